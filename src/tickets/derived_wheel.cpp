#include "tickets/derived_wheel.h"

#include <cstddef>
#include <cstdint>

namespace tickets::detail {

std::vector<Mask> derivedWheel(const std::vector<Mask> &wheel, int v)
{
    int point = 0;
    std::size_t fewest = SIZE_MAX;
    for (int x = 0; x < v; ++x) {
        const auto through = static_cast<std::size_t>(std::count_if(
            wheel.begin(), wheel.end(), [x](Mask ticket) { return (ticket >> x) & 1; }));
        if (through < fewest) {
            fewest = through;
            point = x;
        }
    }
    std::vector<Mask> result;
    for (const Mask ticket : wheel)
        if ((ticket >> point) & 1)
            result.push_back((ticket & lowBits(point)) | ((ticket >> (point + 1)) << point));
    return result;
}

} // namespace tickets::detail
