#include <limits>

#include "tickets/tickets.h"

namespace tickets {

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

// ceil(a * b / c), saturated.
std::uint64_t ceilMulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t c) noexcept
{
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return kSaturated;
    return product / c + (product % c != 0 ? 1 : 0);
}

std::uint64_t saturatedAdd(std::uint64_t a, std::uint64_t b) noexcept
{
    return a > kSaturated - b ? kSaturated : a + b;
}

std::uint64_t saturatedMul(std::uint64_t a, std::uint64_t b) noexcept
{
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kSaturated : product;
}

} // namespace

std::uint64_t lowerBound(int v, int k, Guarantee guarantee) noexcept
{
    const int t = guarantee.t;
    const int p = guarantee.p;
    if (t < 1 || t > p || p > k || k > v)
        return 0;
    if (t == p) {
        // Schönheim: a covering's tickets through any one number cover the
        // (t-1)-subsets of the other v-1 numbers, so
        // C(v,k,t) >= ceil(v/k * C(v-1,k-1,t-1)), unfolded down to t = 0.
        std::uint64_t bound = 1;
        for (int i = t - 1; i >= 0; --i)
            bound = ceilMulDiv(
                bound, static_cast<std::uint64_t>(v - i), static_cast<std::uint64_t>(k - i));
        return bound;
    }
    // p > t: every p-subset of the pool must meet some ticket in t numbers, and
    // one ticket meets sum_{i>=t} C(k,i) C(v-k,p-i) of them; the counting
    // bound ceil(C(v,p) / that) is proven, if weaker than the best known
    // bounds for lotto designs.
    std::uint64_t perTicket = 0;
    for (int i = t; i <= p; ++i)
        perTicket = saturatedAdd(perTicket, saturatedMul(binomial(k, i), binomial(v - k, p - i)));
    const std::uint64_t all = binomial(v, p);
    if (perTicket == 0 || all == kSaturated)
        return 1;
    return ceilMulDiv(all, 1, perTicket);
}

} // namespace tickets
