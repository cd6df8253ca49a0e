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
        // result * (n - k + i) / i stays exact: result is C(n - k + i - 1, i - 1).
        const std::uint64_t factor = static_cast<std::uint64_t>(n - k + i);
        if (result > std::numeric_limits<std::uint64_t>::max() / factor)
            return std::numeric_limits<std::uint64_t>::max();
        result = result * factor / static_cast<std::uint64_t>(i);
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
