#pragma once

// Sets of pool positions as 64-bit masks (position i of the ascending pool is
// bit i), their subsets and the colex rank that indexes them.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tickets::detail {

using Mask = std::uint64_t;

/// Pools of up to this many numbers fit in a mask.
inline constexpr int kMaxPoolSize = 64;

/// C(n, k) for 0 <= n, k <= 64 by Pascal's triangle, saturated like `binomial`.
class BinomialTable
{
public:
    constexpr BinomialTable()
    {
        for (std::size_t n = 0; n <= 64; ++n) {
            m_table[n][0] = 1;
            for (std::size_t k = 1; k <= n; ++k) {
                const std::uint64_t a = m_table[n - 1][k - 1];
                const std::uint64_t b = m_table[n - 1][k];
                m_table[n][k] = a > UINT64_MAX - b ? UINT64_MAX : a + b;
            }
        }
    }
    constexpr std::uint64_t operator()(int n, int k) const noexcept
    {
        return k < 0 || n < 0 || k > n
            ? 0
            : m_table[static_cast<unsigned>(n)][static_cast<unsigned>(k)];
    }

private:
    std::array<std::array<std::uint64_t, 65>, 65> m_table {};
};

inline constexpr BinomialTable kBinomials;

inline const BinomialTable &binomials()
{
    return kBinomials;
}

/// Colex rank of a set among the sets of its size: sum of C(e_i, i + 1) over
/// its elements e_0 < e_1 < ..., so the sets inside 0..n-1 rank 0..C(n, k)-1.
inline std::uint64_t rank(Mask set) noexcept
{
    const BinomialTable &c = binomials();
    std::uint64_t r = 0;
    for (int i = 1; set != 0; ++i, set &= set - 1)
        r += c(std::countr_zero(set), i);
    return r;
}

/// The set of `size` elements with colex rank `r`.
inline Mask unrank(std::uint64_t r, int size) noexcept
{
    const BinomialTable &c = binomials();
    Mask set = 0;
    for (int i = size; i >= 1; --i) {
        int e = i - 1;
        while (c(e + 1, i) <= r)
            ++e;
        r -= c(e, i);
        set |= Mask {1} << e;
    }
    return set;
}

/// The positions of the set bits, ascending.
inline int positions(Mask set, std::array<int, 64> &out) noexcept
{
    int n = 0;
    for (; set != 0; set &= set - 1)
        out[static_cast<unsigned>(n++)] = std::countr_zero(set);
    return n;
}

/// Calls f(subset) for every subset of `set` with `size` elements, in colex
/// order; stops early when f returns false. Returns false if stopped.
template<typename F> bool forEachSubset(Mask set, int size, F &&f)
{
    if (size == 0)
        return f(Mask {0});
    std::array<int, 64> elements {};
    const int n = positions(set, elements);
    if (size < 0 || size > n)
        return true;
    std::array<int, 64> index {};
    for (int i = 0; i < size; ++i)
        index[static_cast<unsigned>(i)] = i;
    for (;;) {
        Mask subset = 0;
        for (int i = 0; i < size; ++i)
            subset |= Mask {1} << elements[static_cast<unsigned>(index[static_cast<unsigned>(i)])];
        if (!f(subset))
            return false;
        // Colex successor: raise the lowest index that can move, reset those below.
        int i = 0;
        while (i < size - 1
            && index[static_cast<unsigned>(i)] + 1 == index[static_cast<unsigned>(i + 1)])
            ++i;
        if (i == size - 1 && index[static_cast<unsigned>(i)] + 1 == n)
            return true;
        ++index[static_cast<unsigned>(i)];
        for (int j = 0; j < i; ++j)
            index[static_cast<unsigned>(j)] = j;
    }
}

inline Mask lowBits(int n) noexcept
{
    return n >= 64 ? ~Mask {0} : (Mask {1} << n) - 1;
}

/// Positions of `numbers` in the ascending `pool`; numbers not in the pool
/// are left out.
Mask maskOf(const std::vector<int> &pool, const std::vector<int> &numbers);

/// The pool numbers at the set's positions, ascending.
std::vector<int> numbersOf(const std::vector<int> &pool, Mask set);

} // namespace tickets::detail
