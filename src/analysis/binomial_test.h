#pragma once

#include <cstddef>

namespace analysis {

/// The level at which a difference from chance counts as beyond luck.
inline constexpr double kSignificanceLevel = 0.05;

/// The two-sided p-value of the exact binomial test: the probability, for
/// `trials` independent tries that each succeed with `chance`, of an outcome
/// no more likely than `successes` (the sum over every count whose
/// probability is at most that of `successes`). Computed in log space, so
/// that it stays exact for millions of trials and tiny values.
double binomialTestPValue(std::size_t successes, std::size_t trials, double chance);

/// ln P(X = k) for X ~ Binomial(n, p); -infinity where the probability is 0.
double binomialLogProbability(std::size_t k, std::size_t n, double p);

} // namespace analysis
