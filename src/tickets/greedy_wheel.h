#pragma once

// Greedy wheels: tickets added one at a time until every subset is met.

#include <cstdint>
#include <vector>

#include "tickets/search_progress.h"
#include "tickets/search_shape.h"

namespace tickets::detail {

/// Takes the first p-subset no ticket meets yet, starts a ticket on t of its
/// numbers and adds, one at a time, the number that lets the ticket meet the
/// most subsets still unmet; once out of time, the rest of tickets are
/// filled without weighing. Empty if cancelled.
std::vector<Mask> greedyWheel(const Shape &s, SearchProgress &progress, std::uint64_t &work);

/// Whether the tickets of the pool are few enough for `bestFirstWheel`.
bool bestFirstFits(const Shape &s);

/// The greedy construction of the covering literature (t == p), each time
/// the ticket of the pool that holds the most t-subsets still unmet (the
/// first such in colex order). Empty if told to stop.
std::vector<Mask> bestFirstWheel(const Shape &s, SearchProgress &progress, std::uint64_t &work);

} // namespace tickets::detail
