#include "analysis/forecast_check.h"

#include "analysis/binomial_test.h"
#include "analysis/holm_correction.h"
#include "analysis/journal_check.h"
#include "analysis/journal_pairs.h"
#include "analysis/progress.h"

namespace analysis {
namespace {

// Sums kept while the draws are walked; the rates are made at the end.
struct Tally
{
    std::size_t trials = 0;
    std::size_t hits = 0;
    std::size_t chanceNumerator = 0; // sum over tries of the group size
};

HitRate measure(const Tally &tally, std::size_t draws, int largestNumber)
{
    HitRate rate;
    rate.trials = tally.trials;
    rate.hits = tally.hits;
    rate.draws = draws;
    if (tally.trials == 0)
        return rate;
    rate.chance = double(tally.chanceNumerator) / (double(tally.trials) * double(largestNumber));
    rate.pValue = binomialTestPValue(rate.hits, rate.trials, rate.chance);
    rate.adjustedPValue = rate.pValue;
    rate.interval = clopperPearsonInterval(rate.hits, rate.trials);
    return rate;
}

} // namespace

void judgeTogether(std::span<HitRate *const> rates)
{
    std::vector<double> pValues;
    for (const HitRate *rate : rates)
        pValues.push_back(rate->pValue);
    const std::vector<double> adjusted = holmAdjusted(pValues);
    for (std::size_t i = 0; i < rates.size(); ++i) {
        HitRate &rate = *rates[i];
        rate.adjustedPValue = adjusted[i];
        rate.verdict = Verdict::LikeChance;
        if (rate.adjustedPValue < kSignificanceLevel)
            rate.verdict = rate.rate() > rate.chance ? Verdict::AboveChance : Verdict::BelowChance;
        // An interval from the same test at the level the correction set
        // for this row: it leaves chance out exactly where the verdict
        // speaks, which a 95 % interval of the row alone does not.
        rate.judgedLevel = holmLevel(pValues, i, kSignificanceLevel);
        rate.judged = acceptedRates(rate.hits, rate.trials, rate.judgedLevel, rate.chance,
            rate.verdict == Verdict::LikeChance);
    }
}

ForecastCheck checkForecast(const journal::DrawJournal &journal,
    const forecast::LotteryWindowSpec &window, Progress &progress)
{
    ForecastCheck check;
    check.kind = window.kind;
    check.positions = window.positions;
    check.largestNumber = window.largestNumber;
    check.rows = journal.rowCount();
    if (auto problem = checkJournalColumns(journal, window)) {
        check.problem = std::move(problem);
        return check;
    }

    const auto positions = static_cast<std::size_t>(window.positions);
    std::array<Tally, kMaxPositions> byPosition {};
    Tally whole;
    check.drawsByHits.assign(positions + 1, 0);
    bool havePrevious = false;
    std::array<NumberSet, kMaxPositions> shown {};

    auto restart = [&] {
        byPosition = {};
        whole = {};
        check.drawsByHits.assign(positions + 1, 0);
        havePrevious = false;
    };
    const OrderedScan counts = scanDrawsInNumberOrder(
        journal, window, progress, restart, [&](const JournalDraw &draw) {
            if (havePrevious) {
                NumberSet shownUnion = 0;
                for (std::size_t p = 0; p < positions; ++p) {
                    Tally &tally = byPosition[p];
                    ++tally.trials;
                    tally.hits += (shown[p] >> draw.numbers[p]) & 1U;
                    tally.chanceNumerator += static_cast<std::size_t>(countNumbers(shown[p]));
                    shownUnion |= shown[p];
                }
                const auto drawn = static_cast<std::size_t>(countNumbers(draw.drawn));
                const auto caught = static_cast<std::size_t>(countNumbers(draw.drawn & shownUnion));
                whole.trials += drawn;
                whole.hits += caught;
                whole.chanceNumerator += drawn * static_cast<std::size_t>(countNumbers(shownUnion));
                ++check.drawsByHits[caught];
            }
            shown = draw.groups;
            havePrevious = true;
        });

    check.draws = counts.draws;
    check.skippedRows = counts.skippedRows;
    check.byDrawNumber = counts.byDrawNumber;
    check.reordered = counts.reordered;
    if (counts.cancelled) {
        check.cancelled = true;
        return check;
    }
    if (check.draws < 2) {
        check.problem = Problem::tooFewDraws(check.draws, 2);
        return check;
    }
    check.comparisons = check.draws - 1;
    // Every row is judged together: the positions and, as a question of its
    // own, the whole draw.
    std::vector<HitRate *> rows;
    for (std::size_t p = 0; p < positions; ++p)
        check.byPosition.push_back(measure(byPosition[p], check.comparisons, window.largestNumber));
    for (HitRate &rate : check.byPosition)
        rows.push_back(&rate);
    check.wholeDraw = measure(whole, check.comparisons, window.largestNumber);
    rows.push_back(&check.wholeDraw);
    judgeTogether(rows);
    return check;
}

} // namespace analysis
