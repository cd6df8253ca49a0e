#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string_view>
#include <vector>

#include "analysis/binomial_test.h"
#include "analysis/forecast_check.h"
#include "analysis/progress.h"
#include "journal_builder.h"

namespace {

using namespace analysis_test;
using analysis::checkForecast;
using analysis::ForecastCheck;
using analysis::ProblemKind;
using analysis::Progress;
using analysis::Verdict;

double power(double base, int exponent)
{
    return std::pow(base, exponent);
}

double choose(int n, int k)
{
    double value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

ForecastCheck check(const journal::DrawJournal &journal, const forecast::LotteryWindowSpec &lottery)
{
    Progress progress;
    return checkForecast(journal, lottery, progress);
}

// "5 из 36" forecast window; each groups row is what the window shows for
// the numbers row after it.
//   draw 1: 7 2 3 9 5     → shows 1-11-21 | 22-2-12 | 3-13-23 | 9-19-29 | 5-15-25
//   draw 2: 11 12 4 30 25 → hits at 1, 2, 5;  shows 1-11-21 | 22-2-12 | 28-8-18 | 24-4-14 | 5-15-25
//   draw 3: 21 1 8 14 36  → hits at 1, 3, 4
journal::DrawJournal threeForecastDraws()
{
    return journalOf(window("15A7A64"),
        {
            "1-11-21|22-2-12|3-13-23|9-19-29|5-15-25|101",
            "7|2|3|9|5",
            "1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|102",
            "11|12|4|30|25",
            "1-11-21|7-17-27|28-8-18|24-4-14|30-20-10|103",
            "21|1|8|14|36",
        });
}

TEST(ForecastCheck, CountsHitsPerPositionAgainstTheGroupsShownAfterTheDrawBefore)
{
    const ForecastCheck result = check(threeForecastDraws(), window("15A7A64"));
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.draws, 3U);
    EXPECT_EQ(result.comparisons, 2U);
    EXPECT_EQ(result.skippedRows, 0U);
    ASSERT_EQ(result.byPosition.size(), 5U);
    const std::size_t hits[] = {2, 1, 1, 1, 1};
    for (std::size_t p = 0; p < 5; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(result.byPosition[p].trials, 2U);
        EXPECT_EQ(result.byPosition[p].hits, hits[p]);
        EXPECT_DOUBLE_EQ(result.byPosition[p].chance, 3.0 / 36);
    }
    // Position 1, 2 hits of 2 at p = 1/12: only k = 2 is no likelier, P(2) = 1/144.
    EXPECT_NEAR(result.byPosition[0].pValue, 1.0 / 144, 1e-12);
    // Positions 2 to 5, 1 hit of 2: P(1) = 2·(1/12)·(11/12) = 22/144, P(2) = 1/144 → 23/144.
    for (std::size_t p = 1; p < 5; ++p)
        EXPECT_NEAR(result.byPosition[p].pValue, 23.0 / 144, 1e-12) << p + 1;
    // Holm over the 5 positions and the whole draw (p = 0.105, below): the
    // smallest times 6, 6/144 = 0.042, still below 0.05; the whole draw's
    // times 5; the next times 4, 92/144, and the rest no lower than that.
    EXPECT_NEAR(result.byPosition[0].adjustedPValue, 6.0 / 144, 1e-12);
    EXPECT_EQ(result.byPosition[0].verdict, Verdict::AboveChance);
    for (std::size_t p = 1; p < 5; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_NEAR(result.byPosition[p].adjustedPValue, 92.0 / 144, 1e-12);
        EXPECT_EQ(result.byPosition[p].verdict, Verdict::LikeChance);
    }
    // The exact 95 % interval of 2 of 2 is [√0.025, 1], of 1 of 2 [1 − √0.975, √0.975];
    // the difference from chance is that less 1/12.
    EXPECT_NEAR(result.byPosition[0].interval.lower, std::sqrt(0.025), 1e-9);
    EXPECT_DOUBLE_EQ(result.byPosition[0].interval.upper, 1.0);
    EXPECT_NEAR(result.byPosition[1].interval.lower, 1 - std::sqrt(0.975), 1e-9);
    EXPECT_NEAR(result.byPosition[1].interval.upper - 1.0 / 12, std::sqrt(0.975) - 1.0 / 12, 1e-9);
    EXPECT_DOUBLE_EQ(result.byPosition[1].difference(), 0.5 - 1.0 / 12);
    // 1 hit in 2 draws where chance expects 2/12: 100·(1 − 1/6)/2 more per 100 draws.
    EXPECT_DOUBLE_EQ(result.byPosition[1].extraHitsPer100Draws(), 100 * (1 - 1.0 / 6) / 2);
}

// Draws are compared with the next by draw number wherever every draw has
// one: an import after a draw typed by hand leaves the rows out of order.
TEST(ForecastCheck, ComparesEachDrawWithTheNextByDrawNumber)
{
    constexpr std::string_view kDraw101[]
        = {"1-11-21|22-2-12|3-13-23|9-19-29|5-15-25|101", "7|2|3|9|5"};
    constexpr std::string_view kDraw102[]
        = {"1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|102", "11|12|4|30|25"};
    constexpr std::string_view kDraw103[]
        = {"1-11-21|7-17-27|28-8-18|24-4-14|30-20-10|103", "21|1|8|14|36"};
    struct Case
    {
        const char *name;
        journal::DrawJournal journal;
        std::vector<std::size_t> hits;
        bool byDrawNumber;
        bool reordered;
    };
    const Case cases[] = {
        {"in order",
            journalOf(window("15A7A64"),
                {kDraw101[0], kDraw101[1], kDraw102[0], kDraw102[1], kDraw103[0], kDraw103[1]}),
            {2, 1, 1, 1, 1}, true, false},
        {"the newest typed first",
            journalOf(window("15A7A64"),
                {kDraw103[0], kDraw103[1], kDraw101[0], kDraw101[1], kDraw102[0], kDraw102[1]}),
            {2, 1, 1, 1, 1}, true, true},
        // Without a number for every draw, the rows give the order: 103 → 101 → 102.
        {"a draw without its number",
            journalOf(window("15A7A64"),
                {kDraw103[0], kDraw103[1], "1-11-21|22-2-12|3-13-23|9-19-29|5-15-25|", kDraw101[1],
                    kDraw102[0], kDraw102[1]}),
            {1, 1, 0, 0, 1}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ForecastCheck result = check(c.journal, window("15A7A64"));
        ASSERT_TRUE(result.usable());
        EXPECT_EQ(result.comparisons, 2U);
        EXPECT_EQ(result.byDrawNumber, c.byDrawNumber);
        EXPECT_EQ(result.reordered, c.reordered);
        std::vector<std::size_t> hits;
        for (const analysis::HitRate &rate : result.byPosition)
            hits.push_back(rate.hits);
        EXPECT_EQ(hits, c.hits);
    }
}

// Position 1 of these draws caught 2 of 2 (p = 1/81): alone that is beyond
// luck and its 95 % interval leaves chance out, but after Holm's correction
// over six rows it is like chance, and the interval shown must say the same.
TEST(ForecastCheck, TheIntervalShownAgreesWithTheVerdictAfterTheCorrection)
{
    const ForecastCheck result = check(threeExclusionDraws(), window("15CD5BC"));
    ASSERT_TRUE(result.usable());
    const analysis::HitRate &first = result.byPosition[0];
    ASSERT_EQ(first.hits, 2U);
    EXPECT_EQ(first.verdict, Verdict::LikeChance);
    EXPECT_GT(first.interval.lower, first.chance) << "the row's own 95 % interval";
    EXPECT_LE(first.differenceInterval().lower, 0);
    EXPECT_GE(first.differenceInterval().upper, 0);
    // The threeForecastDraws' position 1, 2 of 2 at chance 1/12, is beyond
    // luck after the correction too: its interval stays above chance.
    const ForecastCheck forecast = check(threeForecastDraws(), window("15A7A64"));
    EXPECT_EQ(forecast.byPosition[0].verdict, Verdict::AboveChance);
    EXPECT_GT(forecast.byPosition[0].differenceInterval().lower, 0);
    EXPECT_DOUBLE_EQ(forecast.byPosition[0].differenceInterval().upper, 1 - 1.0 / 12);
}

// Whatever the rows, an interval leaves chance out exactly where its
// verdict speaks, on the verdict's side, and holds the observed rate.
TEST(ForecastCheck, EveryIntervalAgreesWithItsVerdict)
{
    std::mt19937_64 random(20270101);
    int verdicts = 0;
    for (int family = 0; family < 400; ++family) {
        const int rows = 2 + static_cast<int>(random() % 6);
        std::vector<analysis::HitRate> rates(static_cast<std::size_t>(rows));
        for (analysis::HitRate &rate : rates) {
            rate.trials = 1 + random() % 3000;
            rate.chance = std::uniform_real_distribution<double>(0.02, 0.6)(random);
            // Around chance, a few standard deviations either way.
            const double sd = std::sqrt(double(rate.trials) * rate.chance * (1 - rate.chance));
            const double hits = double(rate.trials) * rate.chance
                + std::uniform_real_distribution<double>(-4.5, 4.5)(random) * sd;
            rate.hits = static_cast<std::size_t>(
                std::clamp(std::round(hits), 0.0, static_cast<double>(rate.trials)));
            rate.pValue = analysis::binomialTestPValue(rate.hits, rate.trials, rate.chance);
        }
        std::vector<analysis::HitRate *> together(rates.size());
        for (std::size_t i = 0; i < rates.size(); ++i)
            together[i] = &rates[i];
        analysis::judgeTogether(together);
        for (const analysis::HitRate &rate : rates) {
            SCOPED_TRACE(testing::Message() << rate.hits << " of " << rate.trials << " at "
                                            << rate.chance << ", family " << family);
            const analysis::RateInterval d = rate.differenceInterval();
            EXPECT_LE(d.lower, rate.difference());
            EXPECT_GE(d.upper, rate.difference());
            EXPECT_GE(rate.judgedLevel, analysis::kSignificanceLevel / rows - 1e-12);
            EXPECT_LE(rate.judgedLevel, analysis::kSignificanceLevel + 1e-12);
            switch (rate.verdict) {
            case Verdict::LikeChance:
                EXPECT_TRUE(d.lower <= 0 && d.upper >= 0) << d.lower << ' ' << d.upper;
                break;
            case Verdict::AboveChance:
                ++verdicts;
                EXPECT_GT(d.lower, 0);
                break;
            case Verdict::BelowChance:
                ++verdicts;
                EXPECT_LT(d.upper, 0);
                break;
            }
        }
    }
    EXPECT_GT(verdicts, 100) << "the families hold verdicts of both kinds";
}

TEST(ForecastCheck, CountsTheNextDrawsNumbersInTheUnionOfAllShownGroups)
{
    const ForecastCheck result = check(threeForecastDraws(), window("15A7A64"));
    ASSERT_TRUE(result.usable());
    // After draw 1 the union holds 15 numbers; draw 2 has 11, 12, 25 in it (3).
    // After draw 2 the union holds 15 numbers; draw 3 has 21, 1, 8, 14 in it (4).
    EXPECT_EQ(result.wholeDraw.trials, 10U);
    EXPECT_EQ(result.wholeDraw.hits, 7U);
    EXPECT_DOUBLE_EQ(result.wholeDraw.chance, 15.0 / 36);
    EXPECT_DOUBLE_EQ(result.wholeDraw.expectedHits(), 10 * 15.0 / 36);
    EXPECT_EQ(result.drawsByHits, (std::vector<std::size_t> {0, 0, 0, 1, 1, 0}));
    // 7 of 10 at p = 5/12, mode 4. P(k) = C(10,k)·5^k·7^(10−k) / 12^10; P(7) =
    // 120·5^7·7^3 / 12^10 ≈ 0.0519. No likelier: k = 7..10 and, below the mode,
    // k = 0 (7^10) and k = 1 (10·5·7^9); k = 2 (45·5²·7^8 ≈ 0.105) is likelier.
    auto term = [](int k) { return choose(10, k) * power(5, k) * power(7, 10 - k); };
    const double expected
        = (term(0) + term(1) + term(7) + term(8) + term(9) + term(10)) / power(12, 10);
    EXPECT_NEAR(result.wholeDraw.pValue, expected, 1e-12);
    EXPECT_NEAR(expected, 6'523'593'099.0 / 61'917'364'224.0, 1e-12);
    EXPECT_EQ(result.wholeDraw.verdict, Verdict::LikeChance);
    // A test of its own, judged with the positions: second smallest of six.
    EXPECT_NEAR(result.wholeDraw.adjustedPValue, 5 * expected, 1e-12);
    // 7 hits in 2 draws where chance expects 10·15/36: per 100 draws 50·(7 − 150/36) more.
    EXPECT_DOUBLE_EQ(result.wholeDraw.extraHitsPer100Draws(), 50 * (7 - 150.0 / 36));
}

TEST(ForecastCheck, AveragesChanceOverGroupsOfDifferentSizesInAnExclusionWindow)
{
    // "5 из 36" exclusion window.
    //   draw 1: 7 8 3 4 5    → shows 6-16-26-36 | 7-17-27 | 8-18-28 | 9-19-29 | 10-20-30
    //   draw 2: 16 17 1 2 3  → hits at 1, 2; shows 1-11-21-31 | 2-12-22-32 | 8-18-28 | 9-19-29 |
    //   10-20-30 draw 3: 31 5 6 7 8   → hit at 1
    const auto &lottery = window("15CD5BC");
    const ForecastCheck result = check(threeExclusionDraws(), lottery);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.kind, forecast::WindowKind::Exclusion);
    EXPECT_EQ(result.byPosition[0].hits, 2U);
    EXPECT_DOUBLE_EQ(result.byPosition[0].chance, (4.0 + 4.0) / (2 * 36));
    EXPECT_EQ(result.byPosition[1].hits, 1U);
    EXPECT_DOUBLE_EQ(result.byPosition[1].chance, (3.0 + 4.0) / (2 * 36));
    // Position 1: 2 of 2 at p = 1/9; P(0) = 64/81, P(1) = 16/81, P(2) = 1/81.
    EXPECT_NEAR(result.byPosition[0].pValue, 1.0 / 81, 1e-12);
    // Alone it would be beyond luck at 5 %; one of six rows, it is not:
    // Holm gives 6/81 = 0.074.
    EXPECT_NEAR(result.byPosition[0].adjustedPValue, 6.0 / 81, 1e-12);
    EXPECT_EQ(result.byPosition[0].verdict, Verdict::LikeChance);
    // The unions hold 16 and 17 numbers; draws 2 and 3 have 2 numbers each in them.
    EXPECT_EQ(result.wholeDraw.hits, 4U);
    EXPECT_DOUBLE_EQ(result.wholeDraw.chance, (5 * 16.0 + 5 * 17.0) / (10 * 36));
}

TEST(ForecastCheck, TreatsTheMiniWindowsShiftedNumbersAsGroupsOfOne)
{
    // Shifts 17, 20, 23, 26, 28: draw 1 (1 2 3 4 5) shows 18 22 26 30 33.
    const auto &lottery = window("1651264");
    const ForecastCheck result = check(journalOf(lottery,
                                           {
                                               "18|22|26|30|33|1",
                                               "1|2|3|4|5",
                                               "35|6|24|28|31|2",
                                               "18|22|1|2|3",
                                           }),
        lottery);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.comparisons, 1U);
    const std::size_t hits[] = {1, 1, 0, 0, 0};
    for (std::size_t p = 0; p < 5; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(result.byPosition[p].hits, hits[p]);
        EXPECT_DOUBLE_EQ(result.byPosition[p].chance, 1.0 / 36);
    }
    EXPECT_EQ(result.wholeDraw.hits, 2U);
    EXPECT_DOUBLE_EQ(result.wholeDraw.chance, 5.0 / 36);
}

TEST(ForecastCheck, AStrayRowInTheMiniWindowDoesNotShiftTheDrawsAfterIt)
{
    // Groups and numbers rows both hold single numbers here; only the draw
    // number cell, empty in a numbers row, tells them apart.
    const auto &lottery = window("1651264");
    const ForecastCheck result = check(journalOf(lottery,
                                           {
                                               "1|2|3|4|5", // a numbers row without its groups
                                               "18|22|26|30|33|1",
                                               "1|2|3|4|5",
                                               "35|6|24|28|31|2",
                                               "18|22|1|2|3",
                                           }),
        lottery);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.draws, 2U);
    EXPECT_EQ(result.skippedRows, 1U);
    const std::size_t hits[] = {1, 1, 0, 0, 0};
    for (std::size_t p = 0; p < 5; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(result.byPosition[p].hits, hits[p]);
    }
}

TEST(ForecastCheck, SkipsRowsThatDoNotFormAPairAndCountsThem)
{
    const auto &lottery = window("15A7A64");
    const ForecastCheck result
        = check(journalOf(lottery,
                    {
                        "7|2|3|9|5", // a numbers row with no groups row before it
                        "Label|Label|Label|Label|Label|", // pressed before any entry
                        "1-11-21|22-2-12|3-13-23|9-19-29|5-15-25|101",
                        "1-11-21|22-2-12|3-13-23|9-19-29|5-15-25|101", // groups again
                        "7|2|3|9|5", "1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|102",
                        "0|12|4|30|25", // 0 is not a number 1..36
                        "1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|103",
                        "11|12|4|30|37", // nor is 37
                        "1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|104", "11|12|4|30|25",
                        "", // a row of empty cells
                    }),
            lottery);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.draws, 2U);
    EXPECT_EQ(result.skippedRows, 8U);
    EXPECT_EQ(result.rows, 12U);
    // The two draws found are compared: 11, 12, 25 hit as in the draws above.
    EXPECT_EQ(result.byPosition[0].hits, 1U);
    EXPECT_EQ(result.wholeDraw.hits, 3U);
}

TEST(ForecastCheck, AnEmptyGroupCatchesNothingAndCountsAsSizeZero)
{
    const auto &lottery = window("15A7A64");
    const ForecastCheck result = check(journalOf(lottery,
                                           {
                                               "1-11-21||3-13-23|9-19-29|5-15-25|1",
                                               "7|2|3|9|5",
                                               "1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|2",
                                               "11|12|4|30|25",
                                           }),
        lottery);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.byPosition[1].hits, 0U);
    EXPECT_DOUBLE_EQ(result.byPosition[1].chance, 0.0);
    EXPECT_DOUBLE_EQ(result.byPosition[1].pValue, 1.0);
    EXPECT_DOUBLE_EQ(result.wholeDraw.chance, 12.0 / 36);
    EXPECT_EQ(result.wholeDraw.hits, 2U); // 11 and 25; 12 was not shown
}

TEST(ForecastCheck, NumbersReadByTextToIntegerLikeTheWindowReadsThem)
{
    const auto &lottery = window("15A7A64");
    const ForecastCheck result = check(journalOf(lottery,
                                           {
                                               "1-11-21|22-2-12|3-13-23|9-19-29|5-15-25|1",
                                               "07|+2|3x|9 |5",
                                               "1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|2",
                                               "011|12|4|30|25",
                                           }),
        lottery);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.draws, 2U);
    EXPECT_EQ(result.byPosition[0].hits, 1U);
}

struct ProblemCase
{
    const char *name;
    const char *windowId;
    std::size_t columnsOfPositions; // the journal's columns come from this window size
    std::vector<std::string_view> rows;
    ProblemKind kind;
    std::uint64_t count; // columns or draws found
    std::uint64_t limit; // columns or draws the check needs
};

class CheckProblem : public testing::TestWithParam<ProblemCase>
{
};

TEST_P(CheckProblem, GivesAMessageAndNoFigures)
{
    const ProblemCase &c = GetParam();
    const auto &lottery = window(c.windowId);
    journal::DrawJournal journal;
    if (c.columnsOfPositions != 0)
        journal.setColumns(journal::journalRowsFor(static_cast<int>(c.columnsOfPositions)).columns);
    for (const std::string_view row : c.rows)
        journal.addRow(row);
    const ForecastCheck result = check(journal, lottery);
    ASSERT_TRUE(result.problem);
    EXPECT_EQ(result.problem->kind, c.kind);
    EXPECT_EQ(result.problem->count, c.count);
    EXPECT_EQ(result.problem->limit, c.limit);
    EXPECT_TRUE(result.byPosition.empty());
}

const ProblemCase kProblems[] = {
    {"SixPositionFileInAFivePositionWindow", "15A7A64", 6,
        {"1-13-25-37\t38-26-14-12\t3-15-27-39\t9-21-33-3\t5-17-29-41\t7-19-31-5\t1",
            "1\t2\t3\t4\t5\t6"},
        ProblemKind::OtherWindowColumns, 7, 6},
    {"FivePositionFileInASixPositionWindow", "16B6AC8", 5, {}, ProblemKind::OtherWindowColumns, 6,
        7},
    {"NoColumns", "15A7A64", 0, {"x"}, ProblemKind::OtherWindowColumns, 0, 6},
    {"NoRows", "15A7A64", 5, {}, ProblemKind::NoDraws, 0, 2},
    {"OnlyOneDraw", "15A7A64", 5,
        {"1-11-21\t22-2-12\t3-13-23\t9-19-29\t5-15-25\t1", "7\t2\t3\t9\t5"}, ProblemKind::NoDraws,
        1, 2},
    {"NoPairs", "15A7A64", 5, {"a", "b", "c"}, ProblemKind::NoDraws, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(ForecastCheck, CheckProblem, testing::ValuesIn(kProblems),
    [](const testing::TestParamInfo<ProblemCase> &info) { return std::string(info.param.name); });

TEST(ForecastCheck, ACancelledCheckSaysSoAndGivesNoFigures)
{
    Progress progress;
    progress.cancel();
    const ForecastCheck result = checkForecast(threeForecastDraws(), window("15A7A64"), progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.usable());
    EXPECT_TRUE(result.byPosition.empty());
}

TEST(ForecastCheck, ReportsProgressUpToEveryRow)
{
    Progress progress;
    const ForecastCheck result = checkForecast(threeForecastDraws(), window("15A7A64"), progress);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(progress.done(), 6U);
    EXPECT_EQ(progress.total(), 6U);
}

} // namespace
