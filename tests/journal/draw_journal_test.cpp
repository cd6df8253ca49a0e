#include "journal/draw_journal.h"

#include "journal_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using journal::DrawJournal;

namespace {

using journal_views::CapitalDraw;
using journal_views::captions;
using journal_views::cells;
using journal_views::SmallDraw;
using journal_views::Table;
using journal_views::widths;

DrawJournal journalWith(std::string_view definition)
{
    DrawJournal journal;
    journal.setColumns(definition);
    return journal;
}

} // namespace

TEST(DrawJournalColumns, DefinitionEntriesBecomeColumns)
{
    struct Case
    {
        std::string definition;
        std::vector<std::string> captions;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"1\r\n2\r\n3\r\n4\r\n5\r\n" + CapitalDraw, {"1", "2", "3", "4", "5", CapitalDraw},
            {80, 80, 80, 80, 80, 80}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n" + SmallDraw, {"1", "2", "3", "4", "5", "6", SmallDraw},
            {80, 80, 80, 80, 80, 80, 80}},
        {"", {}, {}},
        {"a", {"a"}, {80}},
        {"a\rb", {"a", "b"}, {80, 80}},
        {"a\nb", {"a\nb"}, {80}},
        {"a\r\n", {"a"}, {80}},
        {"a\r\n\r\nb", {"a", "", "b"}, {80, 80, 80}},
        {"\r\n", {""}, {80}},
        {"\r\r", {"", ""}, {80, 80}},
        {"\n", {"\n"}, {80}},
        {"a\r\n\nb", {"a", "\nb"}, {80, 80}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}, {80, 80}},
        {std::string("\0a", 2), {}, {}},
        {"1=120", {"1"}, {120}},
        {"=40", {""}, {40}},
        {"a=", {"a"}, {5}},
        {"x=y=3", {"x"}, {5}},
        {"a=3", {"a"}, {5}},
        {"a=-7", {"a"}, {5}},
        {"a=+90px", {"a"}, {90}},
        {"a= 90", {"a"}, {5}},
        {"a=4294967396", {"a"}, {100}},
        {"a=2147483648", {"a"}, {5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.definition));
        const DrawJournal journal = journalWith(c.definition);
        EXPECT_EQ(captions(journal), c.captions);
        EXPECT_EQ(widths(journal), c.widths);
        for (std::size_t i = 0; i < journal.columnCount(); ++i)
            EXPECT_TRUE(journal.column(i).leftAligned);
    }
}

TEST(DrawJournalColumns, SecondDefinitionAppends)
{
    DrawJournal journal = journalWith("a\r\nb");
    journal.setColumns("c=30");
    EXPECT_EQ(captions(journal), (std::vector<std::string> {"a", "b", "c"}));
    EXPECT_EQ(widths(journal), (std::vector<int> {80, 80, 30}));
}

TEST(DrawJournalRows, RowTextIsCutAtTabs)
{
    struct Case
    {
        std::string rowText;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"a\t\tb", {"a", "", "b", "", "", "", ""}},
        {"a\tb\t", {"a", "b", "", "", "", "", ""}},
        {"", {"", "", "", "", "", "", ""}},
        {"1\t2\t3\t4\t5\t6\t7\t8", {"1", "2", "3", "4", "5", "6", "7"}},
        {"1\t2\t3\t4\t5\t6\t7\t", {"1", "2", "3", "4", "5", "6", "7"}},
        {"\t\t\t\t\t\t", {"", "", "", "", "", "", ""}},
        {" 7\t07\t\r\n\tx\ry", {" 7", "07", "\r\n", "x\ry", "", "", ""}},
        {std::string("a\0b\tc", 5), {std::string("a\0b", 3), "c", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rowText));
        DrawJournal journal = journalWith("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n" + SmallDraw);
        journal.addRow(c.rowText);
        EXPECT_EQ(cells(journal), Table {c.cells});
    }
}

TEST(DrawJournalRows, RowsKeepTheirOrder)
{
    DrawJournal journal = journalWith("a\r\nb");
    journal.addRow("1\t2");
    journal.addRow("3");
    journal.addRow("\t4");
    journal.addRow("5\t6");
    EXPECT_EQ(cells(journal), (Table {{"1", "2"}, {"3", ""}, {"", "4"}, {"5", "6"}}));
}

TEST(DrawJournalRows, RowWithoutColumnsIsStillAppended)
{
    DrawJournal journal;
    journal.addRow("a\tb");
    journal.addRow("");
    EXPECT_EQ(journal.rowCount(), 2U);
    EXPECT_EQ(journal.cell(0, 0), "");
}

TEST(DrawJournalRows, DroppedCellsStayDroppedWhenColumnsAreAppended)
{
    // A row never holds more cells than its table had columns.
    DrawJournal journal = journalWith("a");
    journal.addRow("1\t2\t3");
    journal.setColumns("b\r\nc");
    journal.addRow("4\t5\t6");
    EXPECT_EQ(cells(journal), (Table {{"1", "", ""}, {"4", "5", "6"}}));
}

// Rows made in a journal of their own join another one as if each had been
// added there with its cells: as they lie when they came from addRow with as
// many columns, copied otherwise. The file bytes tell both apart from
// nothing; the journal they came from is left empty.
TEST(DrawJournalRows, RowsMadeBesideAJournalJoinItAsIfAddedThere)
{
    const auto made
        = [](std::string_view definition, std::initializer_list<std::string_view> rows) {
              DrawJournal journal = journalWith(definition);
              for (const std::string_view row : rows)
                  journal.addRow(row);
              return journal;
          };
    DrawJournal edited = made("a\r\nb\r\nc", {"1\t2\t3", "4"});
    edited.setCell(1, 2, "x");
    DrawJournal grown = made("a", {"1\t2"});
    grown.setColumns("b\r\nc");
    grown.addRow("3\t4\t5");
    struct Case
    {
        const char *name;
        DrawJournal rows;
    };
    Case cases[] = {
        {"added with as many columns", made("x\r\ny\r\nz", {"1\t2\t3", "", "\t5", "6\t7\t8\t9"})},
        {"added with more columns", made("a\r\nb\r\nc\r\nd", {"1\t2\t3\t4"})},
        {"added with fewer columns", made("a", {"1\t2"})},
        {"loaded from a file", journal::journalFromFileText("a\tb\tc\r\n1\t2\t3\r\n4\r\n")},
        {"edited", std::move(edited)},
        {"older than its last columns", std::move(grown)},
        {"none", made("a\r\nb\r\nc", {})},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The journal joined: loaded, edited, with rows of its own.
        DrawJournal journal = journal::journalFromFileText("p\tq\tr\r\n0\t0\t0\r\n");
        journal.addRow("a\tb\tc");
        journal.setCell(0, 1, "e");
        DrawJournal expected = journal;
        for (std::size_t row = 0; row < c.rows.rowCount(); ++row) {
            std::string text;
            for (std::size_t column = 0; column < c.rows.columnCount(); ++column) {
                if (column > 0)
                    text += '\t';
                text += c.rows.cell(row, column);
            }
            expected.addRow(text);
        }
        journal.appendRows(std::move(c.rows));
        EXPECT_EQ(c.rows.rowCount(), 0U);
        EXPECT_EQ(cells(journal), cells(expected));
        EXPECT_EQ(journal::journalFileText(journal), journal::journalFileText(expected));
        // Rows added and cells edited after them land where they belong.
        journal.addRow("y\tz");
        expected.addRow("y\tz");
        journal.setCell(journal.rowCount() - 2, 0, "w");
        expected.setCell(expected.rowCount() - 2, 0, "w");
        EXPECT_EQ(cells(journal), cells(expected));
        EXPECT_EQ(journal::journalFileText(journal), journal::journalFileText(expected));
    }
}

TEST(DrawJournalCells, SetCellReplacesOneCell)
{
    DrawJournal journal = journalWith("a\r\nb\r\nc");
    journal.addRow("1\t2\t3");
    journal.addRow("4\t5");
    journal.setCell(0, 1, "x\ty");
    journal.setCell(1, 2, "z");
    journal.setCell(1, 0, "");
    EXPECT_EQ(cells(journal), (Table {{"1", "x\ty", "3"}, {"", "5", "z"}}));
}

TEST(DrawJournalCells, OutOfRangeIsIgnoredAndReadsEmpty)
{
    DrawJournal journal = journalWith("a\r\nb");
    journal.addRow("1\t2");
    journal.setCell(1, 0, "x");
    journal.setCell(0, 2, "x");
    EXPECT_EQ(cells(journal), (Table {{"1", "2"}}));
    EXPECT_EQ(journal.cell(0, 2), "");
    EXPECT_EQ(journal.cell(5, 0), "");
    EXPECT_EQ(journal.column(9).caption, "");
    EXPECT_EQ(journal.column(9).width, 80);
}

TEST(DrawJournalCells, EditedRowTakesColumnsAppendedLater)
{
    DrawJournal journal = journalWith("a");
    journal.addRow("1\t2");
    journal.setCell(0, 0, "x");
    journal.setColumns("b");
    EXPECT_EQ(cells(journal), (Table {{"x", ""}}));
    journal.setCell(0, 1, "y");
    EXPECT_EQ(cells(journal), (Table {{"x", "y"}}));
}

// The first edit of a row takes its other cells as they read before it: a row
// added before columns were appended keeps none in the new columns.
TEST(DrawJournalCells, TheFirstEditOfARowKeepsItsOtherCells)
{
    DrawJournal journal = journalWith("a\r\nb");
    journal.addRow("1\t2\t3");
    journal.addRow("4");
    journal.setColumns("c\r\nd");
    journal.addRow("5\t6\t7\t8");
    journal.setCell(0, 3, "x");
    journal.setCell(1, 2, "y");
    journal.setCell(2, 0, "z");
    EXPECT_EQ(
        cells(journal), (Table {{"1", "2", "", "x"}, {"4", "", "y", ""}, {"z", "6", "7", "8"}}));
}

// A row split in one pass reads as its cells one by one, whatever the row's
// history: loaded, added short or long, older than the last columns, edited;
// asked for fewer cells than the columns, for more, or past the last row.
TEST(DrawJournalCells, ARowReadAtOnceReadsAsItsCellsOneByOne)
{
    DrawJournal journal = journal::journalFromFileText("a\tb\r\n1\t\t9\r\n\t2\r\n");
    journal.addRow("3\t4\t5");
    journal.addRow("6");
    journal.setColumns("c");
    journal.addRow("7\t\t8\t99");
    journal.setCell(1, 2, "x");
    for (const std::size_t wanted :
        {std::size_t {0}, std::size_t {2}, std::size_t {3}, std::size_t {5}}) {
        for (std::size_t row = 0; row <= journal.rowCount(); ++row) {
            std::vector<std::string_view> atOnce(wanted, "stale");
            journal.rowCells(row, atOnce);
            for (std::size_t column = 0; column < wanted; ++column)
                EXPECT_EQ(atOnce[column], journal.cell(row, column))
                    << "row " << row << ", column " << column << " of " << wanted;
        }
    }
    std::vector<std::string_view> last(3);
    journal.rowCells(4, last);
    EXPECT_EQ(last, (std::vector<std::string_view> {"7", "", "8"}));
}

TEST(DrawJournalCells, ClearRemovesRowsAndColumns)
{
    DrawJournal journal = journalWith("a\r\nb");
    journal.addRow("1\t2");
    journal.setCell(0, 0, "x");
    journal.clear();
    EXPECT_EQ(journal.rowCount(), 0U);
    EXPECT_EQ(journal.columnCount(), 0U);
    journal.setColumns("c");
    journal.addRow("3");
    EXPECT_EQ(cells(journal), (Table {{"3"}}));
}

TEST(DrawJournalCells, CopiesAreIndependent)
{
    DrawJournal original = journalWith("a\r\nb");
    for (int i = 0; i < 5000; ++i)
        original.addRow(
            std::to_string(i) + "\t" + std::string(static_cast<std::size_t>(i % 40), 'x'));
    original.setCell(7, 1, "edited");

    DrawJournal copy = original;
    EXPECT_TRUE(copy == original);
    copy.setCell(8, 0, "other");
    copy.addRow("new");
    EXPECT_FALSE(copy == original);
    EXPECT_EQ(original.cell(8, 0), "8");
    EXPECT_EQ(copy.cell(7, 1), "edited");
    EXPECT_EQ(copy.cell(4999, 0), "4999");

    DrawJournal moved = std::move(copy);
    EXPECT_EQ(moved.cell(8, 0), "other");
    EXPECT_EQ(moved.rowCount(), 5001U);
}

TEST(DrawJournalCells, MovedFromJournalIsEmptyAndApart)
{
    DrawJournal source = journalWith("a");
    source.addRow("1");
    DrawJournal target = std::move(source);
    // A moved-from journal is empty and may be used again.
    // NOLINTBEGIN(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_EQ(source.rowCount(), 0U);
    source.setColumns("b");
    source.addRow("left");
    target.addRow("right");
    EXPECT_EQ(cells(source), (Table {{"left"}}));
    EXPECT_EQ(cells(target), (Table {{"1"}, {"right"}}));

    source = std::move(target);
    EXPECT_EQ(cells(source), (Table {{"1"}, {"right"}}));
    target.setColumns("c");
    target.addRow("again");
    source.addRow("more");
    EXPECT_EQ(cells(target), (Table {{"again"}}));
    EXPECT_EQ(cells(source), (Table {{"1"}, {"right"}, {"more"}}));
    // NOLINTEND(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
}

TEST(FormatStr, PlaceholdersAreFilled)
{
    struct Case
    {
        std::string mask;
        std::vector<std::string_view> values;
        std::string text;
    };
    const Case cases[] = {
        {"%1\t%2\t%3\t%4\t%5\t%6", {"1-11-21", "2", "", "4", "5", "17"}, "1-11-21\t2\t\t4\t5\t17"},
        {"%1\t%2\t%3\t%4\t%5", {"", "", "", "", ""}, "\t\t\t\t"},
        {"%%1", {"x"}, "%1"},
        {"%%%1", {"x"}, "%x"},
        {"%%%%", {}, "%%"},
        {"%%%", {}, "%%"},
        {"%10", {"x"}, "%10"},
        {"%1%10", {"a", "", "", "", "", "", "", "", "", "j"}, "aj"},
        {"%2%1", {"7", "5"}, "57"},
        {"%1%1", {"a"}, "aa"},
        {"%3", {"a", "b"}, "%3"},
        {"%0 %01 %-1 %", {"a"}, "%0 %01 %-1 %"},
        {"%1x", {"7"}, "7x"},
        {"%99999999999999999999999", {"a"}, "%99999999999999999999999"},
        {"", {"a"}, ""},
        // Values are copied as they stand: a typed placeholder stays text.
        {"%1\t%2", {"%2", "5"}, "%2\t5"},
        {"%1\t%2", {"%%", "%1"}, "%%\t%1"},
        {std::string("%1\t\x01%2", 6), {std::string_view("\0a", 2), "\x01"},
            std::string("\0a\t\x01\x01", 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.mask));
        EXPECT_EQ(journal::THIFormatStr(c.mask, c.values), c.text);
    }
}
