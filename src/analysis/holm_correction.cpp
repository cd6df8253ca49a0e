#include "analysis/holm_correction.h"

#include <algorithm>
#include <numeric>

namespace analysis {

std::vector<double> holmAdjusted(std::span<const double> pValues)
{
    const std::size_t m = pValues.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
    std::vector<double> adjusted(m, 1.0);
    double running = 0;
    for (std::size_t rank = 0; rank < m; ++rank) {
        const std::size_t i = order[rank];
        running = std::max(running, std::min(1.0, double(m - rank) * pValues[i]));
        adjusted[i] = running;
    }
    return adjusted;
}

double holmLevel(std::span<const double> pValues, std::size_t index, double alpha)
{
    // The corrected value of one p-value rises with it, the others held,
    // so the level is where it reaches α: found by halving, to far below
    // any p-value shown.
    std::vector<double> trial(pValues.begin(), pValues.end());
    const auto reaches = [&](double p) {
        trial[index] = p;
        return holmAdjusted(trial)[index] >= alpha;
    };
    double below = 0;
    double above = 1;
    for (int step = 0; step < 60; ++step) {
        const double mid = below + (above - below) / 2;
        (reaches(mid) ? above : below) = mid;
    }
    return above;
}

} // namespace analysis
