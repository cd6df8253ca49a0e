#include "analysis/number_statistics.h"

#include <algorithm>
#include <bit>

#include "analysis/binomial_test.h"
#include "analysis/chi_square_test.h"
#include "analysis/holm_correction.h"
#include "analysis/journal_check.h"
#include "analysis/journal_pairs.h"
#include "analysis/progress.h"

namespace analysis {
namespace {

void judgeNumbers(NumberStatistics &statistics, double perDraw)
{
    const double expected = statistics.expected;
    const int m = statistics.largestNumber;
    const int n = statistics.positions;
    double sum = 0;
    std::vector<double> pValues;
    for (NumberFigures &figures : statistics.numbers) {
        const double away = double(figures.drawn) - expected;
        sum += away * away / expected;
        figures.pValue = binomialTestPValue(figures.drawn, statistics.draws, perDraw);
        pValues.push_back(figures.pValue);
    }
    statistics.degreesOfFreedom = m - 1;
    statistics.pearsonChiSquare = sum;
    statistics.pearsonPValue = analysis::chiSquarePValue(sum, m - 1);
    statistics.chiSquare = m > n ? sum * double(m - 1) / double(m - n) : 0.0;
    statistics.chiSquarePValue
        = analysis::chiSquarePValue(statistics.chiSquare, statistics.degreesOfFreedom);
    const std::vector<double> adjusted = holmAdjusted(pValues);
    for (std::size_t i = 0; i < statistics.numbers.size(); ++i) {
        NumberFigures &figures = statistics.numbers[i];
        figures.adjustedPValue = adjusted[i];
        if (figures.adjustedPValue < kSignificanceLevel)
            figures.mark = double(figures.drawn) > expected ? NumberMark::Hot : NumberMark::Cold;
    }
}

} // namespace

NumberStatistics numberStatistics(const journal::DrawJournal &journal,
    const forecast::LotteryWindowSpec &window, int recentDraws, Progress &progress)
{
    NumberStatistics statistics;
    statistics.positions = window.positions;
    statistics.largestNumber = window.largestNumber;
    statistics.rows = journal.rowCount();
    statistics.recentDraws = std::max(1, recentDraws);
    if (auto problem = checkJournalColumns(journal, window)) {
        statistics.problem = std::move(problem);
        return statistics;
    }

    const auto m = static_cast<std::size_t>(window.largestNumber);
    std::vector<std::size_t> drawn(m + 1, 0);
    std::vector<std::size_t> lastDraw(m + 1, 0); // 1-based draw index; 0: never
    // The last K draws, as a ring: no draw needs keeping beyond them.
    const std::size_t ringSize
        = std::min(static_cast<std::size_t>(statistics.recentDraws), journal.rowCount() / 2 + 1);
    std::vector<NumberSet> ring(ringSize, 0);
    std::size_t draws = 0;

    auto restart = [&] {
        std::fill(drawn.begin(), drawn.end(), 0);
        std::fill(lastDraw.begin(), lastDraw.end(), 0);
        std::fill(ring.begin(), ring.end(), 0);
        draws = 0;
    };
    const OrderedScan counts
        = scanDrawsInNumberOrder(journal, window, progress, restart, [&](const JournalDraw &draw) {
              ++draws;
              for (NumberSet rest = draw.drawn; rest != 0; rest &= rest - 1) {
                  const auto number = static_cast<std::size_t>(std::countr_zero(rest));
                  ++drawn[number];
                  lastDraw[number] = draws;
              }
              ring[draws % ringSize] = draw.drawn;
          });

    statistics.draws = counts.draws;
    statistics.skippedRows = counts.skippedRows;
    statistics.byDrawNumber = counts.byDrawNumber;
    statistics.reordered = counts.reordered;
    if (counts.cancelled) {
        statistics.cancelled = true;
        return statistics;
    }
    if (statistics.draws == 0) {
        statistics.problem = Problem::tooFewDraws(0, 1);
        return statistics;
    }

    statistics.recentUsed = std::min(static_cast<std::size_t>(statistics.recentDraws), draws);
    const double perDraw = double(window.positions) / double(window.largestNumber);
    statistics.expected = double(draws) * perDraw;
    statistics.expectedRecent = double(statistics.recentUsed) * perDraw;
    for (std::size_t number = 1; number <= m; ++number) {
        NumberFigures figures;
        figures.number = static_cast<int>(number);
        figures.drawn = drawn[number];
        if (lastDraw[number] != 0)
            figures.drawsSince = draws - lastDraw[number];
        statistics.numbers.push_back(figures);
    }
    judgeNumbers(statistics, perDraw);
    for (std::size_t i = 0; i < statistics.recentUsed; ++i)
        for (NumberSet rest = ring[(draws - i) % ringSize]; rest != 0; rest &= rest - 1)
            ++statistics.numbers[static_cast<std::size_t>(std::countr_zero(rest)) - 1].recent;
    return statistics;
}

} // namespace analysis
