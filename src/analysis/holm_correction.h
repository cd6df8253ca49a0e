#pragma once

#include <cstddef>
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

/// The level at which Holm's procedure judges the `index`-th p-value, the
/// others as they are: it rejects that hypothesis exactly where its own
/// p-value lies below this level (between α/m and α).
double holmLevel(std::span<const double> pValues, std::size_t index, double alpha);

} // namespace analysis
