#include "tickets/tickets.h"

#include <limits>

namespace tickets {

std::uint64_t binomial(int n, int k) noexcept
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    if (k > n - k)
        k = n - k;
    std::uint64_t result = 1;
    for (int i = 1; i <= k; ++i) {
        // result * (n - k + i) / i is exact: result is C(n - k + i - 1, i - 1).
        // Dividing first where the product would overflow keeps C(64, 32)
        // and its like exact.
        const std::uint64_t factor = static_cast<std::uint64_t>(n) - static_cast<std::uint64_t>(k)
            + static_cast<std::uint64_t>(i);
        const auto divisor = static_cast<std::uint64_t>(i);
        const std::uint64_t whole = result / divisor;
        const std::uint64_t part = result % divisor * factor / divisor;
        std::uint64_t scaled = 0;
        if (__builtin_mul_overflow(whole, factor, &scaled)
            || scaled > std::numeric_limits<std::uint64_t>::max() - part)
            return std::numeric_limits<std::uint64_t>::max();
        result = scaled + part;
    }
    return result;
}

WheelProblem validate(int poolSize, int ticketSize, Guarantee guarantee) noexcept
{
    if (poolSize < ticketSize)
        return WheelProblem::PoolSmallerThanTicket;
    if (guarantee.t < 2 || guarantee.t > guarantee.p || guarantee.p > ticketSize
        || guarantee.p > poolSize)
        return WheelProblem::GuaranteeOutOfRange;
    return WheelProblem::None;
}

} // namespace tickets
