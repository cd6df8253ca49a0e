#include "analysis/binomial_test.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {
namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
// Probabilities that differ by less than this count as equal, so that a
// count as likely as the observed one is not left out by rounding.
constexpr double kRelativeTie = 1e-7;
// A tail's terms fall off without end; later terms below this share of the
// sum so far change nothing a double can hold.
constexpr double kNegligible = 1e-18;

double logChoose(double n, double k)
{
    return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1);
}

/// ln of the sum of P(X = k) from `start` away from the mode, one step at a
/// time (`up` towards n, else towards 0). The terms only fall on that side.
double logTail(std::size_t start, std::size_t n, double p, bool up)
{
    const double first = binomialLogProbability(start, n, p);
    const double odds = p / (1 - p);
    double term = 1;
    double sum = 1;
    std::size_t k = start;
    while (up ? k < n : k > 0) {
        const auto kd = static_cast<double>(k);
        const auto nd = static_cast<double>(n);
        term *= up ? (nd - kd) / (kd + 1) * odds : kd / (nd - kd + 1) / odds;
        sum += term;
        k = up ? k + 1 : k - 1;
        if (term < kNegligible * sum)
            break;
    }
    return first + std::log(sum);
}

double logAdd(double a, double b)
{
    if (a == kMinusInfinity)
        return b;
    if (b == kMinusInfinity)
        return a;
    const double high = std::max(a, b);
    return high + std::log1p(std::exp(std::min(a, b) - high));
}

/// The rate p in [low, high] at which ln `tail`(p) crosses `target`, for a
/// tail that rises with p (or falls, when `rising` is false).
template<class Tail>
double solveRate(double low, double high, double target, bool rising, Tail tail)
{
    // Halving the bracket to a width far below anything shown: about 40
    // steps, each a sum over the tail's significant terms.
    constexpr double kWidth = 1e-12;
    while (high - low > kWidth) {
        const double mid = low + (high - low) / 2;
        ((tail(mid) < target) == rising ? low : high) = mid;
    }
    return low + (high - low) / 2;
}

} // namespace

RateInterval clopperPearsonInterval(std::size_t successes, std::size_t trials, double confidence)
{
    RateInterval interval;
    if (trials == 0 || successes > trials)
        return interval;
    const std::size_t n = trials;
    const std::size_t x = successes;
    const double target = std::log((1 - confidence) / 2);
    const double observed = double(x) / double(n);
    // Below the observed rate the mode lies at or below x, so the upper tail
    // from x falls term by term; above it, the lower tail does.
    if (x > 0)
        interval.lower = solveRate(
            0, observed, target, true, [&](double p) { return logTail(x, n, p, true); });
    if (x < n)
        interval.upper = solveRate(
            observed, 1, target, false, [&](double p) { return logTail(x, n, p, false); });
    return interval;
}

RateInterval acceptedRates(
    std::size_t successes, std::size_t trials, double level, double chance, bool chanceAccepted)
{
    RateInterval interval;
    if (trials == 0 || successes > trials)
        return interval;
    const double estimate = double(successes) / double(trials);
    const auto accepted
        = [&](double p) { return binomialTestPValue(successes, trials, p) >= level; };
    // Each edge lies between a rate the test accepts and one it rejects; the
    // observed rate is always accepted, and so is chance where the verdict
    // says so. Where it does not, chance bounds the search, so the interval
    // stays on the verdict's side of it.
    double lowAccepted = estimate;
    double highAccepted = estimate;
    double lowRejected = 0;
    double highRejected = 1;
    if (chanceAccepted) {
        lowAccepted = std::min(estimate, chance);
        highAccepted = std::max(estimate, chance);
    } else if (chance < estimate) {
        lowRejected = chance;
    } else if (chance > estimate) {
        highRejected = chance;
    }
    // Far below the hundredth of a point a report shows.
    constexpr double kWidth = 1e-10;
    if (successes > 0) {
        while (lowAccepted - lowRejected > kWidth) {
            const double mid = lowRejected + (lowAccepted - lowRejected) / 2;
            (accepted(mid) ? lowAccepted : lowRejected) = mid;
        }
        interval.lower = lowAccepted;
    }
    if (successes < trials) {
        while (highRejected - highAccepted > kWidth) {
            const double mid = highAccepted + (highRejected - highAccepted) / 2;
            (accepted(mid) ? highAccepted : highRejected) = mid;
        }
        interval.upper = highAccepted;
    }
    return interval;
}

double binomialLogProbability(std::size_t k, std::size_t n, double p)
{
    if (k > n)
        return kMinusInfinity;
    if (p <= 0)
        return k == 0 ? 0.0 : kMinusInfinity;
    if (p >= 1)
        return k == n ? 0.0 : kMinusInfinity;
    const auto kd = static_cast<double>(k);
    const auto nd = static_cast<double>(n);
    return logChoose(nd, kd) + kd * std::log(p) + (nd - kd) * std::log1p(-p);
}

double binomialTestPValue(std::size_t successes, std::size_t trials, double chance)
{
    if (successes > trials)
        return 0;
    if (trials == 0)
        return 1;
    if (chance <= 0)
        return successes == 0 ? 1.0 : 0.0;
    if (chance >= 1)
        return successes == trials ? 1.0 : 0.0;

    const std::size_t n = trials;
    const std::size_t mode
        = std::min(n, static_cast<std::size_t>(std::floor(static_cast<double>(n + 1) * chance)));
    const double observed = binomialLogProbability(successes, n, chance);
    const double limit = observed + std::log1p(kRelativeTie);
    if (binomialLogProbability(mode, n, chance) <= limit)
        return 1;

    // The observed count's own tail, then the counts on the mode's other side
    // that are no more likely: P(X = k) rises up to the mode and falls after.
    const bool above = successes > mode;
    double total = logTail(successes, n, chance, above);
    if (above) {
        // The largest k below the mode with P(X = k) within the limit, if any.
        if (binomialLogProbability(0, n, chance) <= limit) {
            std::size_t low = 0;
            std::size_t high = mode; // P(X = high) above the limit
            while (high - low > 1) {
                const std::size_t mid = low + (high - low) / 2;
                (binomialLogProbability(mid, n, chance) <= limit ? low : high) = mid;
            }
            total = logAdd(total, logTail(low, n, chance, false));
        }
    } else if (binomialLogProbability(n, n, chance) <= limit) {
        std::size_t low = mode; // P(X = low) above the limit
        std::size_t high = n;
        while (high - low > 1) {
            const std::size_t mid = low + (high - low) / 2;
            (binomialLogProbability(mid, n, chance) <= limit ? high : low) = mid;
        }
        total = logAdd(total, logTail(high, n, chance, true));
    }
    return std::min(1.0, std::exp(total));
}

} // namespace analysis
