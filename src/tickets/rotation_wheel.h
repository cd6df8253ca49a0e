#pragma once

// Wheels that turning the pool's numbers in cycles carries onto themselves.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tickets/search_progress.h"
#include "tickets/search_shape.h"

namespace tickets::detail {

/// Whether the rotations are worth a try for this case (t == p, a pool past
/// the small ones, few enough t-subsets).
bool rotationFits(const Shape &s);

/// The smallest wheel found for one to three cycles of one length and up to
/// two fixed numbers, each orbit count tried from `bound` tickets down while
/// the search meets every orbit within its share of `budget`; empty if none
/// was found (or the search was told to stop). Progress runs from `done`
/// towards `total`.
std::vector<Mask> rotationWheel(const Shape &s, std::size_t bound, std::uint64_t budget,
    std::uint64_t seed, SearchProgress &progress, std::uint64_t &work, std::uint64_t done,
    std::uint64_t total);

} // namespace tickets::detail
