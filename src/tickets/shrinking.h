#pragma once

// Shrinking: from a wheel down, one ticket at a time, each smaller wheel
// repaired by the local search.

#include <cstdint>
#include <vector>

#include "tickets/search_progress.h"
#include "tickets/search_shape.h"

namespace tickets::detail {

/// The work a case of v pool numbers may take: about 2 s of one core of this
/// decade up to 13 pool numbers, growing as v^12 beyond, up to about 8 s
/// from 15 numbers on.
std::uint64_t workBudget(int v);

/// Drops the ticket that is needed least, searches until every subset is
/// met again, keeps that wheel, and so on until `budget` is spent, the
/// search is told to stop, or `lowerBound` is reached; a size the search
/// does not reach within a quarter of a large budget is tried again from the
/// last wheel without another of its tickets (the restarts of the
/// literature). The budget counts work (tickets looked at and subsets
/// ranked), not time, so the same request gives the same tickets on every
/// machine. Progress runs from `done` towards `total`. Returns the smallest
/// wheel found (the one given at worst), empty if cancelled.
std::vector<Mask> shrinkWheel(const Shape &s, std::vector<Mask> wheel, std::uint64_t lowerBound,
    std::uint64_t budget, std::uint64_t seed, SearchProgress &progress, std::uint64_t done,
    std::uint64_t total);

} // namespace tickets::detail
