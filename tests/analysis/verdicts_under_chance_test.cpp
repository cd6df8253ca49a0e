#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "analysis/forecast_check.h"
#include "analysis/journal_pairs.h"
#include "analysis/number_statistics.h"
#include "analysis/progress.h"
#include "forecast/lottery_selection.h"
#include "journal_builder.h"

// Journals of simulated draws, to see how often the verdicts speak when
// nothing but chance is at work, and whether they speak when something is.
// Seeded, and the random numbers are mapped to ranges by our own code (the
// standard distributions differ between libraries), so every run and every
// platform gives the same figures.

namespace {

using namespace analysis_test;

class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_engine(seed)
    { }

    /// 0..n − 1, each equally likely: values of the top incomplete block are drawn again.
    int below(int n)
    {
        const auto range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % range;
        std::uint64_t value = 0;
        do
            value = m_engine();
        while (value >= limit);
        return static_cast<int>(value % range);
    }

    /// [0, 1) in steps of 2^−53.
    double unit() { return double(m_engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_engine;
};

/// One of the set's numbers, each equally likely.
int pick(Random &random, analysis::NumberSet set)
{
    int skip = random.below(analysis::countNumbers(set));
    for (int number = 1;; ++number)
        if (((set >> number) & 1U) != 0 && skip-- == 0)
            return number;
}

/// How the draws relate to the groups shown after the draw before.
struct Bias
{
    /// Per position, the number lands in its shown group this much more often
    /// than chance (less, when negative); 0 for fair draws.
    double points = 0;
};

/// A journal of `draws` draws as "Добавить" writes them, the groups from the
/// window's own rules: the numbers of each draw are drawn without
/// repetition, position by position.
journal::DrawJournal simulatedJournal(
    const forecast::LotteryWindowSpec &lottery, int draws, Bias bias, Random &random)
{
    journal::DrawJournal journal;
    journal.setColumns(journal::journalRowsFor(lottery.positions).columns);
    forecast::LotterySelection selection(lottery);
    const int m = lottery.largestNumber;
    const analysis::NumberSet all = ((analysis::NumberSet {1} << m) - 1) << 1;
    std::array<analysis::NumberSet, analysis::kMaxPositions> shown {};
    std::string groups;
    std::string numbers;
    for (int draw = 0; draw < draws; ++draw) {
        analysis::NumberSet taken = 0;
        numbers.clear();
        for (int p = 0; p < lottery.positions; ++p) {
            const analysis::NumberSet free = all & ~taken;
            const analysis::NumberSet group = shown[static_cast<std::size_t>(p)];
            const double chance = double(analysis::countNumbers(group)) / m;
            // Drawn from the group (or from outside it) with the share that
            // moves the chance of landing in it by `points`; else from all.
            analysis::NumberSet from = free;
            if (bias.points > 0 && draw > 0 && random.unit() < bias.points / (1 - chance))
                from = free & group;
            else if (bias.points < 0 && draw > 0 && random.unit() < -bias.points / chance)
                from = free & ~group;
            if (from == 0)
                from = free;
            const int number = pick(random, from);
            taken |= analysis::NumberSet {1} << number;
            if (p != 0)
                numbers += '\t';
            numbers += std::to_string(number);
            selection.entryChanged(p + 1, std::to_string(number));
        }
        groups.clear();
        for (int p = 0; p < lottery.positions; ++p) {
            const std::string_view text = selection.shownText(p + 1);
            groups.append(text);
            groups += '\t';
            analysis::readGroupText(text, m, shown[static_cast<std::size_t>(p)]);
        }
        groups += std::to_string(draw + 1);
        journal.addRow(groups);
        journal.addRow(numbers);
    }
    return journal;
}

struct Shares
{
    double anyPosition = 0; ///< journals with a verdict at some position
    double wholeDraw = 0; ///< journals with a verdict on the whole draw
    double anyRow = 0; ///< journals with a verdict in any row
    double better = 0; ///< journals with a "better" verdict somewhere
    double marked = 0; ///< journals with a hot or cold number
    double chiSquare = 0; ///< journals whose counts differ as a whole
};

bool better(analysis::Verdict verdict, forecast::WindowKind kind)
{
    return verdict
        == (kind == forecast::WindowKind::Exclusion ? analysis::Verdict::BelowChance
                                                    : analysis::Verdict::AboveChance);
}

Shares simulate(const forecast::LotteryWindowSpec &lottery, int journals, int draws, Bias bias,
    std::uint64_t seed)
{
    Random random(seed);
    Shares counts;
    for (int j = 0; j < journals; ++j) {
        const journal::DrawJournal journal = simulatedJournal(lottery, draws, bias, random);
        analysis::Progress progress;
        const analysis::ForecastCheck check = analysis::checkForecast(journal, lottery, progress);
        bool position = false;
        bool anyBetter = better(check.wholeDraw.verdict, lottery.kind);
        for (const analysis::HitRate &rate : check.byPosition) {
            position = position || rate.verdict != analysis::Verdict::LikeChance;
            anyBetter = anyBetter || better(rate.verdict, lottery.kind);
        }
        const bool whole = check.wholeDraw.verdict != analysis::Verdict::LikeChance;
        counts.anyPosition += position ? 1 : 0;
        counts.wholeDraw += whole ? 1 : 0;
        counts.anyRow += position || whole ? 1 : 0;
        counts.better += anyBetter ? 1 : 0;

        const analysis::NumberStatistics statistics
            = analysis::numberStatistics(journal, lottery, 10, progress);
        bool marked = false;
        for (const analysis::NumberFigures &figures : statistics.numbers)
            marked = marked || figures.mark != analysis::NumberMark::LikeChance;
        counts.marked += marked ? 1 : 0;
        counts.chiSquare += statistics.chiSquarePValue < analysis::kSignificanceLevel ? 1 : 0;
    }
    for (double *share : {&counts.anyPosition, &counts.wholeDraw, &counts.anyRow, &counts.better,
             &counts.marked, &counts.chiSquare})
        *share /= journals;
    return counts;
}

struct Kind
{
    const char *name;
    const char *windowId;
    std::uint64_t seed;
};

const Kind kKinds[] = {
    {"Forecast", "15A7A64", 20261225},
    {"Exclusion", "15CD5BC", 20261226},
    {"Mini", "1651264", 20261227},
    {"SixOfFortyFiveExclusion", "15E0DE4", 20261228},
};

class UnderChance : public testing::TestWithParam<Kind>
{
};

constexpr int kJournals = 1000;
constexpr double kLevel = analysis::kSignificanceLevel;
// Three standard errors of a share of 5 % measured on kJournals journals.
const double kSlack = 3 * std::sqrt(kLevel * (1 - kLevel) / kJournals);

TEST_P(UnderChance, FairDrawsGiveAVerdictOrAMarkInAtMostOneJournalInTwenty)
{
    const auto &lottery = window(GetParam().windowId);
    const Shares shares = simulate(lottery, kJournals, 200, {}, GetParam().seed);
    RecordProperty("anyPosition", std::to_string(shares.anyPosition));
    RecordProperty("wholeDraw", std::to_string(shares.wholeDraw));
    RecordProperty("anyRow", std::to_string(shares.anyRow));
    RecordProperty("marked", std::to_string(shares.marked));
    RecordProperty("chiSquare", std::to_string(shares.chiSquare));
    // "Лучше" or "хуже" in any row of the window, a hot or cold number anywhere.
    EXPECT_LE(shares.anyRow, kLevel + kSlack);
    EXPECT_LE(shares.marked, kLevel + kSlack);
    // The chi-square test is of its full size, neither lax nor timid: the
    // scaling for draws of different numbers is what makes it so.
    EXPECT_NEAR(shares.chiSquare, kLevel, kSlack);
}

TEST_P(UnderChance, DrawsThatFavourTheGroupsByFivePointsAreFoundInAThousandDraws)
{
    const auto &lottery = window(GetParam().windowId);
    // In an exclusion window the good groups are those the draws avoid.
    const Bias bias {lottery.kind == forecast::WindowKind::Exclusion ? -0.05 : 0.05};
    const Shares shares = simulate(lottery, 100, 1000, bias, GetParam().seed);
    RecordProperty("better", std::to_string(shares.better));
    EXPECT_GE(shares.better, 0.9);
}

INSTANTIATE_TEST_SUITE_P(Verdicts, UnderChance, testing::ValuesIn(kKinds),
    [](const testing::TestParamInfo<Kind> &info) { return std::string(info.param.name); });

} // namespace
