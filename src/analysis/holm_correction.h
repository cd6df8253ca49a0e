#pragma once

#include <span>
#include <vector>

namespace analysis {

/// Holm's step-down correction of p-values for testing them together: the
/// i-th smallest of m becomes the largest of (m − j + 1)·p₍ⱼ₎ over j ≤ i, at
/// most 1. A corrected value below α rejects exactly where Holm's procedure
/// at level α does, and the chance that any true "no difference" is rejected
/// stays at most α, however the tests depend on each other.
/// Returned in the order given.
std::vector<double> holmAdjusted(std::span<const double> pValues);

} // namespace analysis
