#include "tickets/subsets.h"

#include <algorithm>

#include "tickets/tickets.h"

namespace tickets::detail {

Mask maskOf(const std::vector<int> &pool, const std::vector<int> &numbers)
{
    Mask set = 0;
    for (const int number : numbers) {
        const auto at = std::lower_bound(pool.begin(), pool.end(), number);
        if (at != pool.end() && *at == number && at - pool.begin() < kMaxPoolSize)
            set |= Mask {1} << (at - pool.begin());
    }
    return set;
}

std::vector<int> numbersOf(const std::vector<int> &pool, Mask set)
{
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(std::popcount(set)));
    for (; set != 0; set &= set - 1)
        numbers.push_back(pool[static_cast<std::size_t>(std::countr_zero(set))]);
    return numbers;
}

} // namespace tickets::detail
