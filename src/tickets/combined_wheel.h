#pragma once

// Wheels combined from smaller designs: a design on most of the pool and
// coverings of fewer numbers that take care of the subsets reaching into
// the few numbers left.

#include <cstdint>
#include <vector>

#include "tickets/search_progress.h"
#include "tickets/search_shape.h"

namespace tickets::detail {

/// For t == p: the pool split into v - m numbers that a built design covers
/// (a Steiner system, see `constructedWheel`) and m = 1 or 2 numbers more.
/// A t-subset with i numbers in the first part and t - i in the second lies
/// in A + B for A of a covering of the first part's i-subsets by tickets of
/// k1 numbers and B of the second part's (t - i)-subsets by k - k1, so the
/// union over i of those products covers the pool (the combining
/// construction of the covering literature). The part coverings are
/// searched on `budget` each. Empty where no design fits or if cancelled.
std::vector<Mask> combinedWheel(
    const Shape &s, std::uint64_t budget, SearchProgress &progress, std::uint64_t &work);

} // namespace tickets::detail
