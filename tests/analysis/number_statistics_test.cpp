#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/number_statistics.h"
#include "analysis/progress.h"
#include "journal_builder.h"

namespace {

using namespace analysis_test;
using analysis::NumberStatistics;
using analysis::Progress;

NumberStatistics statistics(const journal::DrawJournal &journal, int recent)
{
    Progress progress;
    return analysis::numberStatistics(journal, window("15A7A64"), recent, progress);
}

// Four draws, oldest first; the last one holds 7 twice, which counts once.
journal::DrawJournal fourDraws()
{
    return journalOf(window("15A7A64"),
        {
            "1-11-21|22-2-12|3-13-23|9-19-29|5-15-25|1",
            "7|2|3|9|5",
            "1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|2",
            "11|12|4|30|25",
            "1-11-21|7-17-27|28-8-18|24-4-14|30-20-10|3",
            "21|1|8|14|36",
            "1-11-21|7-17-27|28-8-18|24-4-14|30-20-10|4",
            "7|7|12|13|14",
        });
}

TEST(NumberStatistics, CountsEachNumberTheDrawsSinceAndTheRecentDraws)
{
    const NumberStatistics result = statistics(fourDraws(), 2);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.draws, 4U);
    EXPECT_EQ(result.recentUsed, 2U);
    // Chance: 4 draws · 5 numbers / 36 = 20/36; over the last 2 draws 10/36.
    EXPECT_DOUBLE_EQ(result.expected, 20.0 / 36);
    EXPECT_DOUBLE_EQ(result.expectedRecent, 10.0 / 36);
    ASSERT_EQ(result.numbers.size(), 36U);

    struct Row
    {
        int number;
        std::size_t drawn;
        std::optional<std::size_t> since;
        std::size_t recent;
    };
    const Row rows[] = {
        {7, 2, 0, 1}, // draws 1 and 4
        {2, 1, 3, 0}, // draw 1: three draws came after it
        {12, 2, 0, 1}, // draws 2 and 4
        {14, 2, 0, 2}, // draws 3 and 4
        {11, 1, 2, 0},
        {21, 1, 1, 1},
        {36, 1, 1, 1},
        {6, 0, std::nullopt, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.number);
        const analysis::NumberFigures &figures
            = result.numbers[static_cast<std::size_t>(row.number) - 1];
        EXPECT_EQ(figures.number, row.number);
        EXPECT_EQ(figures.drawn, row.drawn);
        EXPECT_EQ(figures.drawsSince, row.since);
        EXPECT_EQ(figures.recent, row.recent);
    }
    std::size_t total = 0;
    for (const analysis::NumberFigures &figures : result.numbers)
        total += figures.drawn;
    EXPECT_EQ(total, 19U); // 20 numbers written, 7 twice in one draw
}

// "Since" and the last draws follow the draw numbers, not the rows: the
// newest draw, typed before an import of the older ones, is still newest.
TEST(NumberStatistics, TakesTheDrawsByTheirNumbers)
{
    const NumberStatistics inOrder = statistics(fourDraws(), 2);
    const NumberStatistics typedFirst
        = statistics(journalOf(window("15A7A64"),
                         {
                             "1-11-21|7-17-27|28-8-18|24-4-14|30-20-10|4",
                             "7|7|12|13|14",
                             "1-11-21|22-2-12|3-13-23|9-19-29|5-15-25|1",
                             "7|2|3|9|5",
                             "1-11-21|22-2-12|28-8-18|24-4-14|5-15-25|2",
                             "11|12|4|30|25",
                             "1-11-21|7-17-27|28-8-18|24-4-14|30-20-10|3",
                             "21|1|8|14|36",
                         }),
            2);
    ASSERT_TRUE(typedFirst.usable());
    EXPECT_TRUE(inOrder.byDrawNumber);
    EXPECT_FALSE(inOrder.reordered);
    EXPECT_TRUE(typedFirst.byDrawNumber);
    EXPECT_TRUE(typedFirst.reordered);
    for (std::size_t i = 0; i < 36; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(typedFirst.numbers[i].drawn, inOrder.numbers[i].drawn);
        EXPECT_EQ(typedFirst.numbers[i].drawsSince, inOrder.numbers[i].drawsSince);
        EXPECT_EQ(typedFirst.numbers[i].recent, inOrder.numbers[i].recent);
    }
    EXPECT_EQ(typedFirst.numbers[1].drawsSince, 3U); // 2, drawn in draw 1 only
}

TEST(NumberStatistics, TestsTheCountsAsAWholeAndMarksOnlyANumberBeyondLuck)
{
    // 70 draws: 1 in every one, the other four numbers walking through 2..36
    // so that each of them comes 70·4/35 = 8 times.
    journal::DrawJournal journal = journalOf(window("15A7A64"), {});
    for (int draw = 0; draw < 70; ++draw) {
        std::string numbers = "1";
        for (int k = 0; k < 4; ++k)
            numbers += '\t' + std::to_string(2 + (4 * draw + k) % 35);
        journal.addRow("1-11-21\t22-2-12\t3-13-23\t9-19-29\t5-15-25\t" + std::to_string(draw));
        journal.addRow(numbers);
    }
    const NumberStatistics result = statistics(journal, 10);
    ASSERT_TRUE(result.usable());
    // E = 70·5/36 per number; Σ (O − E)² / E, scaled by (M − 1)/(M − N) = 35/31.
    const double e = 70 * 5.0 / 36;
    EXPECT_NEAR(
        result.chiSquare, ((70 - e) * (70 - e) + 35 * (8 - e) * (8 - e)) / e * 35 / 31, 1e-9);
    EXPECT_EQ(result.degreesOfFreedom, 35);
    EXPECT_LT(result.chiSquarePValue, 1e-60);
    // 1 in 70 of 70 draws: P = (5/36)^70, times 36 for Holm, far below 5 %.
    EXPECT_EQ(result.numbers[0].mark, analysis::NumberMark::Hot);
    EXPECT_NEAR(std::log(result.numbers[0].pValue), 70 * std::log(5.0 / 36), 1e-6);
    EXPECT_LT(result.numbers[0].adjustedPValue, 1e-50);
    // 8 where 9,7 are expected is within luck, alone and after the correction.
    for (std::size_t i = 1; i < 36; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(result.numbers[i].drawn, 8U);
        EXPECT_GT(result.numbers[i].pValue, 0.05);
        EXPECT_EQ(result.numbers[i].mark, analysis::NumberMark::LikeChance);
    }
}

TEST(NumberStatistics, ARecentSpanLongerThanTheJournalTakesEveryDraw)
{
    const NumberStatistics result = statistics(fourDraws(), 10);
    ASSERT_TRUE(result.usable());
    EXPECT_EQ(result.recentDraws, 10);
    EXPECT_EQ(result.recentUsed, 4U);
    for (const analysis::NumberFigures &figures : result.numbers)
        EXPECT_EQ(figures.recent, figures.drawn) << figures.number;
}

TEST(NumberStatistics, AJournalWithoutDrawsOrOfAnotherWindowGivesAMessage)
{
    const NumberStatistics empty = statistics(journalOf(window("15A7A64"), {"a", "b"}), 10);
    ASSERT_TRUE(empty.problem);
    EXPECT_EQ(empty.problem->kind, analysis::ProblemKind::NoDraws);
    EXPECT_EQ(empty.skippedRows, 2U);

    const NumberStatistics other = statistics(journalOf(window("16B6AC8"), {}), 10);
    ASSERT_TRUE(other.problem);
    EXPECT_EQ(other.problem->kind, analysis::ProblemKind::OtherWindowColumns);
    EXPECT_TRUE(other.numbers.empty());
}

TEST(NumberStatistics, ACancelledRunGivesNoFigures)
{
    Progress progress;
    progress.cancel();
    const NumberStatistics result
        = analysis::numberStatistics(fourDraws(), window("15A7A64"), 10, progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.numbers.empty());
}

} // namespace
