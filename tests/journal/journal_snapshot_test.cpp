#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "journal/draw_journal.h"

namespace {

journal::DrawJournal journalOf(int rows)
{
    journal::DrawJournal journal;
    journal.setColumns("1\r\n2\r\n3");
    for (int row = 0; row < rows; ++row) {
        std::string text = std::to_string(row);
        text += "\tb\tc";
        journal.addRow(text);
    }
    return journal;
}

// A snapshot reads as the journal did when it was taken, whatever the
// journal does afterwards: rows added, cells edited, the journal replaced.
TEST(JournalSnapshot, KeepsTheJournalAsItWasWhileTheJournalGoesOn)
{
    journal::DrawJournal journal = journal::journalFromFileText("x\ty\r\nfile\trow\r\n");
    journal.appendRows(journalOf(3));
    journal.setCell(1, 1, "edited");
    const journal::DrawJournal copy = journal;
    const std::string text = journal::journalFileText(journal);

    const journal::DrawJournal snapshot = journal.snapshot();
    EXPECT_EQ(snapshot, copy);
    // Rows added to the snapshot never land in the journal's storage.
    journal::DrawJournal grown = journal.snapshot();
    grown.addRow("own\trow");
    journal.addRow("later\trow");
    EXPECT_EQ(journal.cell(4, 0), "later");
    EXPECT_EQ(grown.cell(4, 0), "own");

    journal.setCell(0, 0, "changed");
    journal = journalOf(1);
    journal::returnFreedMemory();
    EXPECT_EQ(snapshot, copy);
    EXPECT_EQ(journal::journalFileText(snapshot), text);
}

// The journal grows on one thread while its snapshot is written on another.
TEST(JournalSnapshot, IsWrittenOnAnotherThreadWhileTheJournalGrows)
{
    journal::DrawJournal journal = journalOf(100'000);
    const journal::DrawJournal snapshot = journal.snapshot();
    const std::string expected = journal::journalFileText(journalOf(100'000));
    std::string written;
    std::thread writer([&] { written = journal::journalFileText(snapshot); });
    for (int row = 0; row < 100'000; ++row)
        journal.addRow("more\trows");
    writer.join();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(journal.rowCount(), 200'000u);
}

} // namespace
