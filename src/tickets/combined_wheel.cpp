#include "tickets/combined_wheel.h"

#include <algorithm>

#include "tickets/design_constructions.h"
#include "tickets/greedy_wheel.h"
#include "tickets/shrinking.h"

namespace tickets::detail {

namespace {

// Up to this many numbers beyond the design; more would call for products
// of larger coverings, which come out far above the bound.
constexpr int kMaxAdded = 2;

// A covering of the i-subsets of n numbers by sets of j, searched briefly;
// for i = 0 one set does.
std::vector<Mask> partCovering(
    int n, int j, int i, std::uint64_t budget, SearchProgress &progress, std::uint64_t &work)
{
    if (j > n || i > j)
        return {};
    if (i == 0 || j == n)
        return {lowBits(j)};
    const Shape part {n, j, i, i};
    std::vector<Mask> wheel = greedyWheel(part, progress, work);
    if (wheel.empty())
        return {};
    const std::vector<Mask> built = constructedWheel(part);
    if (!built.empty() && built.size() < wheel.size())
        wheel = built;
    const std::uint64_t bound = lowerBound(n, j, {i, i});
    if (wheel.size() > bound && binomial(n, i) > 1) {
        // The part's search runs quietly: its progress is the whole's.
        Progress quiet;
        SearchProgress partProgress(quiet, 1e9);
        wheel = shrinkWheel(part, std::move(wheel), bound, budget, 1, partProgress, 0, budget);
        work += budget;
    }
    return progress.cancelled() ? std::vector<Mask> {} : wheel;
}

} // namespace

std::vector<Mask> combinedWheel(
    const Shape &s, std::uint64_t budget, SearchProgress &progress, std::uint64_t &work)
{
    std::vector<Mask> best;
    if (s.t != s.p)
        return best;
    for (int m = 1; m <= kMaxAdded; ++m) {
        const int first = s.v - m;
        if (first < s.k)
            break;
        const std::vector<Mask> design = constructedWheel({first, s.k, s.t, s.t});
        if (design.empty() || design.size() != lowerBound(first, s.k, {s.t, s.t}))
            continue;
        std::vector<Mask> wheel = design;
        for (int i = std::max(0, s.t - m); i < s.t; ++i) {
            // The cheapest split of the ticket between the parts.
            std::vector<Mask> cheapest;
            std::size_t cheapestSize = SIZE_MAX;
            std::vector<Mask> firstPart;
            std::vector<Mask> secondPart;
            for (int k2 = s.t - i; k2 <= std::min(m, s.k); ++k2) {
                const int k1 = s.k - k2;
                std::vector<Mask> a = partCovering(first, k1, i, budget, progress, work);
                std::vector<Mask> b = partCovering(m, k2, s.t - i, budget, progress, work);
                if (progress.cancelled())
                    return {};
                if (a.empty() || b.empty() || a.size() * b.size() >= cheapestSize)
                    continue;
                cheapestSize = a.size() * b.size();
                firstPart = std::move(a);
                secondPart = std::move(b);
            }
            for (const Mask a : firstPart)
                for (const Mask b : secondPart)
                    wheel.push_back(a | (b << first));
        }
        std::sort(wheel.begin(), wheel.end());
        wheel.erase(std::unique(wheel.begin(), wheel.end()), wheel.end());
        if (best.empty() || wheel.size() < best.size())
            best = std::move(wheel);
    }
    return best;
}

} // namespace tickets::detail
