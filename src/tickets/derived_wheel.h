#pragma once

// Derivation: a covering design with t+1 and k+1 on one point more gives one
// for t and k.

#include <vector>

#include "tickets/search_shape.h"

namespace tickets::detail {

/// The tickets through the point of `wheel` (on v numbers) that the fewest
/// go through, without it: they hold every t-subset of the other points
/// when `wheel` holds every (t+1)-subset.
std::vector<Mask> derivedWheel(const std::vector<Mask> &wheel, int v);

} // namespace tickets::detail
