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

/// An interval for a hit rate that holds the true rate with at least the
/// given confidence (two-sided, each tail at most half the rest).
struct RateInterval
{
    double lower = 0;
    double upper = 1;
};

/// The exact (Clopper–Pearson) interval for the rate behind `successes` out
/// of `trials`: the rates p at which neither P(X ≥ successes) nor
/// P(X ≤ successes) falls below (1 − confidence) / 2. No tries give [0, 1].
RateInterval clopperPearsonInterval(
    std::size_t successes, std::size_t trials, double confidence = 0.95);

/// The rates p at which the exact two-sided test (binomialTestPValue) of
/// `successes` out of `trials` gives a p-value of at least `level`: the
/// interval that inverts that test, from the lowest such rate to the
/// highest. `chance` is a rate the caller's own verdict accepted or
/// rejected (`chanceAccepted`); the interval holds it or not accordingly,
/// whatever rounding does at the edge, so that interval and verdict agree.
RateInterval acceptedRates(
    std::size_t successes, std::size_t trials, double level, double chance, bool chanceAccepted);

/// ln P(X = k) for X ~ Binomial(n, p); -infinity where the probability is 0.
double binomialLogProbability(std::size_t k, std::size_t n, double p);

} // namespace analysis
