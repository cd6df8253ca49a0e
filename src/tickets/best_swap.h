#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace tickets::detail {

/// The best one-number swap seen so far; of equally good ones each is kept
/// with the same chance, so that no ticket is favoured by its place.
struct BestSwap
{
    std::size_t ticket = 0;
    int out = -1;
    int in = -1;
    std::int64_t delta = INT64_MAX;
    std::uint64_t ties = 0;

    void consider(std::size_t i, int o, int n, std::int64_t d, std::mt19937_64 &random)
    {
        if (d < delta) {
            delta = d;
            ticket = i;
            out = o;
            in = n;
            ties = 1;
        } else if (d == delta && random() % ++ties == 0) {
            ticket = i;
            out = o;
            in = n;
        }
    }
};

} // namespace tickets::detail
