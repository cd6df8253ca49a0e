#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/archive_comparison.h"
#include "analysis/archive_rows.h"
#include "analysis/draw_archive.h"
#include "analysis/progress.h"
#include "journal_builder.h"

namespace {

using namespace analysis_test;
using analysis::ArchiveComparison;
using analysis::ArchiveReading;
using analysis::DrawStatus;
using analysis::Progress;

const forecast::LotteryWindowSpec &lottery()
{
    return window("15A7A64");
}

ArchiveReading read(std::string_view bytes)
{
    Progress progress;
    return analysis::readDrawArchive(bytes, lottery(), progress);
}

/// The journal that importing the archive into an empty window gives.
journal::DrawJournal imported(std::string_view archive)
{
    journal::DrawJournal journal = journalOf(lottery(), {});
    Progress progress;
    const ArchiveReading reading = read(archive);
    EXPECT_TRUE(analysis::appendArchiveDraws(journal, lottery(), reading.draws, progress));
    return journal;
}

ArchiveComparison compare(const ArchiveReading &reading, const journal::DrawJournal &journal)
{
    Progress progress;
    return analysis::compareWithJournal(reading, journal, lottery(), progress);
}

constexpr const char *kJournalArchive = "101;1;2;3;4;5\n102;6;7;8;9;10\n103;11;12;13;14;15\n";

TEST(ArchiveComparison, TellsEachDrawNewInTheJournalOrAtOddsWithIt)
{
    const journal::DrawJournal journal = imported(kJournalArchive);
    struct Case
    {
        const char *name;
        const char *archive;
        std::vector<DrawStatus> status; // by draw, oldest first
    };
    using enum DrawStatus;
    const Case cases[] = {
        {"TheSameArchive", kJournalArchive, {InJournal, InJournal, InJournal}},
        {"NewDrawsAfterThem", "104;1;2;3;4;5\n103;11;12;13;14;15\n105;2;3;4;5;6\n",
            {InJournal, New, New}},
        {"LeadingZerosOfTheDrawNumberAside", "0102;6;7;8;9;10\n", {InJournal}},
        {"TheSameNumbersInAnotherOrder", "101;5;4;3;2;1\n", {InJournal}},
        {"NumbersWithLeadingZeros", "101;01;02;03;04;05\n", {InJournal}},
        {"OtherNumbers", "100;1;2;3;4;5\n101;1;2;3;4;6\n103;11;12;13;14;15\n",
            {New, Conflict, InJournal}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveReading reading = read(c.archive);
        const ArchiveComparison comparison = compare(reading, journal);
        EXPECT_EQ(comparison.status, c.status);
        EXPECT_EQ(comparison.newDraws,
            static_cast<std::size_t>(std::count(c.status.begin(), c.status.end(), New)));
        EXPECT_EQ(comparison.inJournal,
            static_cast<std::size_t>(std::count(c.status.begin(), c.status.end(), InJournal)));
        EXPECT_EQ(comparison.conflicts.size(),
            static_cast<std::size_t>(std::count(c.status.begin(), c.status.end(), Conflict)));
    }
}

TEST(ArchiveComparison, AConflictNamesBothDraws)
{
    // The journal's second draw, 102, as its rows stand (rows 2 and 3).
    const journal::DrawJournal journal = imported(kJournalArchive);
    const ArchiveReading reading = read("100;1;2;3;4;5\n102;6;7;8;9;11\n");
    const ArchiveComparison comparison = compare(reading, journal);
    ASSERT_EQ(comparison.conflicts.size(), 1U);
    const analysis::DrawConflict &conflict = comparison.conflicts[0];
    EXPECT_EQ(conflict.draw, 1U);
    EXPECT_EQ(reading.draws[conflict.draw].line, 2U);
    EXPECT_EQ(conflict.journalRow, 2U);
    EXPECT_EQ(conflict.journalNumbers, (std::array<int, 6> {6, 7, 8, 9, 10, 0}));
}

// Only a groups row directly followed by its numbers row is a draw of the
// journal; a draw number cell of other text names no draw.
TEST(ArchiveComparison, OnlyTheJournalsDrawsCount)
{
    const journal::DrawJournal journal = journalOf(lottery(),
        {
            "1-11-21|7-17-27|3-13-23|9-19-29|5-15-25|101", // a groups row alone
            "1-11-21|22-2-12|3-13-23|24-4-14|5-15-25|№102",
            "1|2|3|4|5|",
            "1-11-21|22-2-12|3-13-23|24-4-14|5-15-25|103",
            "1|2|3|4|5|",
        });
    const ArchiveReading reading = read("101;1;2;3;4;5\n102;1;2;3;4;5\n103;1;2;3;4;5\n");
    const ArchiveComparison comparison = compare(reading, journal);
    EXPECT_EQ(comparison.status,
        (std::vector<DrawStatus> {DrawStatus::New, DrawStatus::New, DrawStatus::InJournal}));
}

TEST(ArchiveComparison, KeepingTheNewDrawsAddsOnlyThem)
{
    journal::DrawJournal journal = imported(kJournalArchive);
    ArchiveReading reading
        = read("100;1;2;3;4;5\n101;1;2;3;4;6\n103;11;12;13;14;15\n104;1;2;3;4;5\n");
    const ArchiveComparison comparison = compare(reading, journal);
    analysis::keepNewDraws(reading, comparison);
    ASSERT_EQ(reading.draws.size(), 2U);
    EXPECT_EQ(reading.draws[0].drawNumber, 100U);
    EXPECT_EQ(reading.draws[1].drawNumber, 104U);
}

TEST(ArchiveComparison, ACancelledComparisonSaysSo)
{
    const journal::DrawJournal journal = imported(kJournalArchive);
    const ArchiveReading reading = read(kJournalArchive);
    Progress progress;
    progress.cancel();
    const ArchiveComparison comparison
        = analysis::compareWithJournal(reading, journal, lottery(), progress);
    EXPECT_TRUE(comparison.cancelled);
    EXPECT_TRUE(comparison.status.empty());
}

} // namespace
