#include "tickets/shrinking.h"

#include <algorithm>
#include <memory>

#include "tickets/local_search.h"

namespace tickets::detail {

namespace {

// A swap is not undone for this many steps.
constexpr std::uint64_t kTenure = 1;
// One try at a size may take this share of the budget.
constexpr std::uint64_t kAttempts = 4;
constexpr std::uint64_t kMinAttemptWork = 250'000'000; // a small case is one try

} // namespace

std::uint64_t workBudget(int v)
{
    constexpr std::uint64_t kSmall = 250'000'000;
    constexpr std::uint64_t kLarge = 1'500'000'000;
    constexpr int kSmallPool = 13;
    std::uint64_t budget = kSmall;
    for (int i = 0; i < 12 && budget < kLarge; ++i)
        budget = budget * static_cast<std::uint64_t>(std::max(v, kSmallPool)) / kSmallPool;
    return std::min(budget, kLarge);
}

std::vector<Mask> shrinkWheel(const Shape &s, std::vector<Mask> wheel, std::uint64_t lowerBound,
    std::uint64_t budget, std::uint64_t seed, SearchProgress &progress, std::uint64_t done,
    std::uint64_t total)
{
    const std::uint64_t attemptWork = std::max(kMinAttemptWork, budget / kAttempts);
    std::uint64_t spent = 0;
    std::uint64_t attempt = 0;
    std::uint64_t steps = 0;
    auto search = std::make_unique<LocalSearch>(s, seed);
    for (const Mask ticket : wheel)
        search->add(ticket);
    while (wheel.size() > lowerBound && spent + search->work() < budget) {
        if (attempt == 0)
            search->removeAt(search->leastNeeded());
        else
            search->removeAt(static_cast<std::size_t>(attempt * 7919 % wheel.size()));
        const std::uint64_t limit = std::min(budget - spent, search->work() + attemptWork);
        while (search->unmet() > 0 && search->work() < limit) {
            search->step(kTenure);
            if (progress.stop())
                return progress.cancelled() ? std::vector<Mask> {} : wheel;
            if ((++steps & 0x3ff) == 0)
                progress.work(
                    WheelPhase::Shrinking, done + std::min(spent + search->work(), budget), total);
        }
        if (search->unmet() == 0) {
            wheel = search->tickets();
            attempt = 0;
            continue;
        }
        spent += search->work();
        ++attempt;
        search = std::make_unique<LocalSearch>(s, seed + attempt);
        for (const Mask ticket : wheel)
            search->add(ticket);
    }
    progress.work(WheelPhase::Shrinking, done + budget, total);
    return wheel;
}

} // namespace tickets::detail
