#include "analysis/chi_square_test.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {
namespace {

constexpr int kMaxSteps = 1000;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kTiny = std::numeric_limits<double>::min() / kEpsilon;

/// ln of the common factor e^(−x)·x^a / Γ(a) of both expansions.
double logPrefactor(double a, double x)
{
    return -x + a * std::log(x) - std::lgamma(a);
}

/// P(a, x) = 1 − Q(a, x) by the series Σ x^n / (a (a+1) … (a+n)).
double lowerBySeries(double a, double x)
{
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < kMaxSteps; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * kEpsilon)
            break;
    }
    return sum * std::exp(logPrefactor(a, x));
}

/// Q(a, x) by its continued fraction 1 / (x + 1 − a − 1·(1 − a) / (x + 3 − a − …)),
/// evaluated from the front by the modified Lentz method.
double upperByContinuedFraction(double a, double x)
{
    double b = x + 1 - a;
    double c = 1 / kTiny;
    double d = 1 / b;
    double fraction = d;
    for (int i = 1; i < kMaxSteps; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < kTiny)
            d = kTiny;
        c = b + an / c;
        if (std::abs(c) < kTiny)
            c = kTiny;
        d = 1 / d;
        const double step = d * c;
        fraction *= step;
        if (std::abs(step - 1) < kEpsilon)
            break;
    }
    return std::exp(logPrefactor(a, x)) * fraction;
}

} // namespace

double regularizedUpperGamma(double a, double x)
{
    if (!(a > 0) || std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (x <= 0)
        return 1;
    if (std::isinf(x))
        return 0;
    if (x < a + 1)
        return std::max(0.0, 1 - lowerBySeries(a, x));
    return std::min(1.0, upperByContinuedFraction(a, x));
}

double chiSquarePValue(double statistic, int degreesOfFreedom)
{
    if (degreesOfFreedom <= 0)
        return 1;
    return regularizedUpperGamma(degreesOfFreedom / 2.0, statistic / 2);
}

} // namespace analysis
