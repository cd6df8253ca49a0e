#pragma once

namespace analysis {

/// Q(a, x) = Γ(a, x) / Γ(a), the regularized upper incomplete gamma
/// function, for a > 0 and x ≥ 0: by its power series where x < a + 1,
/// else by its continued fraction (both converge fast there).
double regularizedUpperGamma(double a, double x);

/// The probability that a chi-square variable with `degreesOfFreedom`
/// reaches `statistic`: Q(df / 2, statistic / 2).
double chiSquarePValue(double statistic, int degreesOfFreedom);

} // namespace analysis
