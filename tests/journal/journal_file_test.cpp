#include "journal/draw_journal.h"

#include "journal_files.h"
#include "journal_views.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using journal::DrawJournal;
using journal_files::FiveColumns;
using journal_files::JournalFile;
using journal_files::readBytes;
using journal_files::sampleJournal;
using journal_files::SixColumns;
using journal_files::speaksRussianOnly;
using journal_files::writeBytes;
using journal_views::CapitalDraw;
using journal_views::captions;
using journal_views::cells;
using journal_views::SmallDraw;
using journal_views::Table;
using journal_views::widths;

TEST_F(JournalFile, FileBytesLoadAsColumnsAndRows)
{
    struct Case
    {
        const char *what;
        std::string bytes;
        std::vector<std::string> captions;
        std::vector<int> widths;
        Table rows;
    };
    const Case cases[] = {
        {"a saved 5-position journal",
            "1\t2\t3\t4\t5\t" + CapitalDraw + "\r\n1-11-21\t\t3\t4\t5\t17\r\n7\t \t07\t4\t5\t\r\n",
            {"1", "2", "3", "4", "5", CapitalDraw}, {80, 80, 80, 80, 80, 80},
            {{"1-11-21", "", "3", "4", "5", "17"}, {"7", " ", "07", "4", "5", ""}}},
        {"LF only: one header line", "a\tb\nc\td\n", {"a", "b\nc", "d\n"}, {80, 80, 80}, {}},
        {"CR only", "a\tb\rc\td\r", {"a", "b"}, {80, 80}, {{"c", "d"}}},
        {"last line without a break", "a\tb\r\nc\td", {"a", "b"}, {80, 80}, {{"c", "d"}}},
        {"empty line between rows", "a\r\nx\r\n\r\ny\r\n", {"a"}, {80}, {{"x"}, {""}, {"y"}}},
        {"two CR LF at the end", "a\r\nx\r\n\r\n", {"a"}, {80}, {{"x"}, {""}}},
        {"surplus and missing pieces", "a\tb\r\n1\t2\t3\r\n1\r\n", {"a", "b"}, {80, 80},
            {{"1", "2"}, {"1", ""}}},
        {"widths in the header", "a=120\tb=\t=3\tc\tx=y=9\r\n", {"a", "b", "", "c", "x"},
            {120, 5, 5, 80, 5}, {}},
        {"TAB at the end of the header", "a\tb\t\r\n1\t2\t3\r\n", {"a", "b"}, {80, 80},
            {{"1", "2"}}},
        {"empty pieces of the header", "\ta\t\tb\r\n", {"", "a", "", "b"}, {80, 80, 80, 80}, {}},
        {"a lone TAB as header", "\t\r\n", {""}, {80}, {}},
        {"empty header line", "\r\nx\ty\r\n\r\n", {}, {}, {{}, {}}},
        {"CR LF LF", "a\r\n\nb\r\n", {"a"}, {80}, {{"\nb"}}},
        {"CR CR LF", "a\r\r\nb\r\n", {"a"}, {80}, {{""}, {"b"}}},
        {"zero bytes", "", {}, {}, {}},
        {"only a line break", "\r\n", {}, {}, {}},
        {"begins with NUL", std::string("\0a\tb\r\nc\r\n", 9), {}, {}, {}},
        {"NUL inside a row", std::string("a\tb\r\nx\ty\0z\r\nw\r\n", 15), {"a", "b"}, {80, 80},
            {{"x", "y"}}},
        {"bytes above 0x7F", "\xC0\xFF\t\x98\r\n\xE0\x01\x7F\r\n", {"\xC0\xFF", "\x98"}, {80, 80},
            {{"\xE0\x01\x7F", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("j.txt"), c.bytes);
        DrawJournal journal = sampleJournal();
        ASSERT_FALSE(journal::loadJournal(journal, path("j.txt")));
        EXPECT_EQ(captions(journal), c.captions);
        EXPECT_EQ(widths(journal), c.widths);
        EXPECT_EQ(journal.rowCount(), c.rows.size());
        EXPECT_EQ(cells(journal), c.rows);
        EXPECT_TRUE(journal == journal::journalFromFileText(c.bytes));
    }
}

TEST_F(JournalFile, JournalSavesAsExactBytes)
{
    struct Case
    {
        const char *what;
        std::string definition;
        std::vector<std::string> rows;
        std::string bytes;
    };
    const Case cases[] = {
        {"one press in a 5-position window", FiveColumns,
            {"1-11-21\t2-12-22\t\t4-14\t5\t17", "7\t8\t\t4\t 5"},
            "1\t2\t3\t4\t5\t" + CapitalDraw + "\r\n1-11-21\t2-12-22\t\t4-14\t5\t17\r\n"
                + "7\t8\t\t4\t 5\t\r\n"},
        {"no rows", SixColumns, {}, "1\t2\t3\t4\t5\t6\t" + SmallDraw + "\r\n"},
        {"no columns, with rows", "", {"a\tb", ""}, "\r\n"},
        {"empty captions", "\r\n\r\n", {"x"}, "\t\r\nx\t\r\n"},
        {"widths are not written", "a=120\r\nb=7", {"1\t2"}, "a\tb\r\n1\t2\r\n"},
        {"missing cells", "a\r\nb\r\nc", {"1", "", "\t2"}, "a\tb\tc\r\n1\t\t\r\n\t\t\r\n\t2\t\r\n"},
        {"surplus cells", "a\r\nb", {"1\t2\t3\t4"}, "a\tb\r\n1\t2\r\n"},
        {"one column", "a", {"1", ""}, "a\r\n1\r\n\r\n"},
        {"texts byte for byte", "a\nb", {"\r\n\x98\xFF"}, "a\nb\r\n\r\n\x98\xFF\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DrawJournal journal;
        journal.setColumns(c.definition);
        for (const std::string &row : c.rows)
            journal.addRow(row);
        ASSERT_FALSE(journal::saveJournal(journal, path("j.txt")));
        EXPECT_EQ(readBytes(path("j.txt")), c.bytes);
        EXPECT_EQ(journal::journalFileText(journal), c.bytes);
    }
}

TEST_F(JournalFile, SavedJournalLoadsBackTheSame)
{
    DrawJournal journal;
    journal.setColumns("1=120\r\n2\r\n" + CapitalDraw);
    journal.addRow("1-11-21\t2\t17");
    journal.addRow("");
    journal.addRow("7\t\t");
    journal.addRow("\t\t9\tsurplus");
    journal.setCell(1, 1, "edited");
    journal.setColumns("late");
    journal.addRow("a\tb\tc\td");

    ASSERT_FALSE(journal::saveJournal(journal, path("j.txt")));
    DrawJournal loaded;
    ASSERT_FALSE(journal::loadJournal(loaded, path("j.txt")));
    EXPECT_EQ(captions(loaded), captions(journal));
    EXPECT_EQ(widths(loaded), (std::vector<int> {80, 80, 80, 80}));
    EXPECT_EQ(cells(loaded), cells(journal));

    ASSERT_FALSE(journal::saveJournal(loaded, path("again.txt")));
    EXPECT_EQ(readBytes(path("again.txt")), readBytes(path("j.txt")));
}

TEST_F(JournalFile, LoadedAndChangedJournalsSaveAsExactBytes)
{
    const std::string longText(300000, 'w');
    const std::string longCell(100000, 'e');
    // More TABs of missing cells in one row than one write takes.
    std::string wide = "c";
    std::string wideHeader = "c";
    for (int i = 1; i < 70000; ++i) {
        wide += "\r\nc";
        wideHeader += "\tc";
    }
    struct Case
    {
        const char *what;
        std::function<DrawJournal()> journal;
        std::string bytes;
    };
    const Case cases[] = {
        {"loaded with CR-only line ends",
            [] { return journal::journalFromFileText("a\tb\rc\td\r1\r"); },
            "a\tb\r\nc\td\r\n1\t\r\n"},
        {"loaded: surplus pieces, a last line without a break",
            [] { return journal::journalFromFileText("a\tb\r\n1\t2\t3\r\n4\t5\r\n\r\n6"); },
            "a\tb\r\n1\t2\r\n4\t5\r\n\t\r\n6\t\r\n"},
        {"loaded, then rows added and a cell edited",
            [] {
                DrawJournal j = journal::journalFromFileText("a\tb\r\nx\ty\r\nz\r\n");
                j.addRow("1\t2");
                j.addRow("3");
                j.setCell(0, 1, "e");
                return j;
            },
            "a\tb\r\nx\te\r\nz\t\r\n1\t2\r\n3\t\r\n"},
        {"a copy of a loaded journal",
            [] {
                const DrawJournal loaded = journal::journalFromFileText("a\tb\rc\td\r\n1\r");
                DrawJournal copy(loaded);
                copy.addRow("2\t3\t4");
                return copy;
            },
            "a\tb\r\nc\td\r\n1\t\r\n2\t3\r\n"},
        {"rows added before and after more columns",
            [] {
                DrawJournal j;
                j.addRow("0");
                j.setColumns("a");
                j.addRow("1\t2");
                j.setColumns("b\r\nc");
                j.addRow("3\t4\t5\t6");
                j.addRow("");
                return j;
            },
            "a\tb\tc\r\n\t\t\r\n1\t\t\r\n3\t4\t5\r\n\t\t\r\n"},
        {"no columns after loading an empty header",
            [] {
                DrawJournal j = journal::journalFromFileText("\r\nx\ty\r\n");
                j.addRow("z");
                return j;
            },
            "\r\n"},
        {"long rows and a long edited cell",
            [&] {
                DrawJournal j;
                j.setColumns("a\r\nb");
                j.addRow("1\t2");
                j.addRow(longText);
                j.addRow("3\t" + longText + "\tsurplus");
                j.setCell(0, 1, longCell);
                return j;
            },
            "a\tb\r\n1\t" + longCell + "\r\n" + longText + "\t\r\n3\t" + longText + "\r\n"},
        {"more missing cells than fit one write",
            [&] {
                DrawJournal j;
                j.setColumns(wide);
                j.addRow("x");
                return j;
            },
            wideHeader + "\r\nx" + std::string(69999, '\t') + "\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DrawJournal journal = c.journal();
        ASSERT_FALSE(journal::saveJournal(journal, path("j.txt")));
        EXPECT_EQ(readBytes(path("j.txt")), c.bytes);
        EXPECT_EQ(journal::journalFileText(journal), c.bytes);
    }
}

TEST_F(JournalFile, EditedCellsAreSavedAsTyped)
{
    // No quoting: a TAB or line break typed into a cell goes to the file as it is.
    DrawJournal journal;
    journal.setColumns("a\r\nb\r\nc");
    journal.addRow("1\t2\t3");
    journal.addRow("4");
    journal.setCell(0, 1, "x\ty");
    journal.setCell(1, 2, "\r\n");
    ASSERT_FALSE(journal::saveJournal(journal, path("j.txt")));
    EXPECT_EQ(readBytes(path("j.txt")), "a\tb\tc\r\n1\tx\ty\t3\r\n4\t\t\r\n\r\n");
}

TEST_F(JournalFile, LargeJournalLoadsBackTheSame)
{
    // Enough rows for several write chunks and text blocks, and one row
    // longer than a block.
    DrawJournal journal;
    journal.setColumns(SixColumns);
    for (int i = 0; i < 40000; ++i) {
        journal.addRow(std::to_string(i) + "-1-21\t2-12-22\t3-13-23\t4-14-24\t5-15-25\t6\t"
            + std::to_string(1000 + i));
        if (i == 20000)
            journal.addRow(std::string(200000, 'w') + "\tlong");
    }
    journal.setCell(journal.rowCount() - 1, 6, "last");
    ASSERT_FALSE(journal::saveJournal(journal, path("large.txt")));
    const std::string bytes = readBytes(path("large.txt"));
    EXPECT_GT(bytes.size(), std::size_t {2} << 20);
    EXPECT_EQ(bytes, journal::journalFileText(journal));

    DrawJournal loaded;
    ASSERT_FALSE(journal::loadJournal(loaded, path("large.txt")));
    EXPECT_TRUE(loaded == journal);
    EXPECT_EQ(loaded.cell(20001, 1), "long");
    EXPECT_EQ(loaded.cell(40000, 6), "last");
}

TEST_F(JournalFile, SixPositionFileInFivePositionWindow)
{
    DrawJournal six;
    six.setColumns(SixColumns);
    six.addRow("1\t2\t3\t4\t5\t6\t100");
    ASSERT_FALSE(journal::saveJournal(six, path("six.txt")));

    DrawJournal five;
    five.setColumns(FiveColumns);
    ASSERT_FALSE(journal::loadJournal(five, path("six.txt")));
    EXPECT_EQ(captions(five), (std::vector<std::string> {"1", "2", "3", "4", "5", "6", SmallDraw}));

    // The rows of the next press in the 5-position window.
    const std::string_view groups[] = {"g1", "g2", "g3", "g4", "g5", "200"};
    const std::string_view numbers[] = {"n1", "n2", "n3", "n4", "n5"};
    five.addRow(journal::THIFormatStr("%1\t%2\t%3\t%4\t%5\t%6", groups));
    five.addRow(journal::THIFormatStr("%1\t%2\t%3\t%4\t%5", numbers));
    EXPECT_EQ(cells(five),
        (Table {{"1", "2", "3", "4", "5", "6", "100"}, {"g1", "g2", "g3", "g4", "g5", "200", ""},
            {"n1", "n2", "n3", "n4", "n5", "", ""}}));
}

TEST_F(JournalFile, FailedSaveKeepsTheOldFile)
{
    const std::string old = "old\r\njournal\r\n";
    writeBytes(path("old.txt"), old);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));

    struct Case
    {
        const char *what;
        QString target;
    };
    const Case cases[] = {
        {"a folder in the way", path("folder")},
        {"no such folder", path("missing/j.txt")},
        {"a path through a file", path("old.txt/j.txt")},
    };
    const DrawJournal journal = sampleJournal();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = journal::saveJournal(journal, c.target);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->message.contains(c.target)) << error->message.toStdString();
        EXPECT_TRUE(speaksRussianOnly(error->message, c.target)) << error->message.toStdString();
        EXPECT_EQ(readBytes(path("old.txt")), old);
        EXPECT_EQ(entries(), (QStringList {"folder", "old.txt"}));
        EXPECT_TRUE(QDir(path("folder")).isEmpty());
    }
}

TEST_F(JournalFile, SaveReplacesTheOldFileWhole)
{
    writeBytes(path("j.txt"), std::string(10000, 'x'));
    DrawJournal journal;
    journal.setColumns("a");
    journal.addRow("1");
    ASSERT_FALSE(journal::saveJournal(journal, path("j.txt")));
    EXPECT_EQ(readBytes(path("j.txt")), "a\r\n1\r\n");
    EXPECT_EQ(entries(), QStringList {"j.txt"});
}

TEST_F(JournalFile, UnreadableFileLeavesTheJournalAsItWas)
{
    writeBytes(path("file.txt"), "a\r\n");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    const QString targets[] = {path("missing.txt"), path("folder"), path("file.txt/j.txt")};
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        DrawJournal journal = sampleJournal();
        const auto error = journal::loadJournal(journal, target);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->message.contains(target)) << error->message.toStdString();
        EXPECT_TRUE(speaksRussianOnly(error->message, target)) << error->message.toStdString();
        EXPECT_TRUE(journal == sampleJournal());
        EXPECT_EQ(journal.cell(1, 5), "edited");
    }
}

TEST_F(JournalFile, CyrillicAndBlanksInPaths)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Мои журналы")));
    const QString target = path(QStringLiteral("Мои журналы/тираж 5 из 36.txt"));
    const DrawJournal journal = sampleJournal();
    ASSERT_FALSE(journal::saveJournal(journal, target));
    EXPECT_EQ(readBytes(target), journal::journalFileText(journal));
    ASSERT_FALSE(journal::saveJournal(journal, target)); // over the file saved before
    DrawJournal loaded;
    ASSERT_FALSE(journal::loadJournal(loaded, target));
    EXPECT_TRUE(loaded == journal);
    EXPECT_EQ(QDir(path(QStringLiteral("Мои журналы"))).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("тираж 5 из 36.txt")});
}

TEST_F(JournalFile, LongestNamesCanBeSavedOver)
{
    // 255 bytes, the longest name of most file systems; the temporary file
    // beside it must fit that limit as well. The Cyrillic name is cut for
    // the temporary one in the middle of a two-byte letter.
    struct Case
    {
        const char *what;
        QString name;
    };
    const Case cases[] = {
        {"Latin letters", QString(251, QLatin1Char('j')) + QStringLiteral(".txt")},
        {"Cyrillic letters", QStringLiteral("a") + QString(125, QChar(0x0436)) + ".txt"},
    };
    const DrawJournal journal = sampleJournal();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.name.toUtf8().size(), 255);
        // Wine keeps a Windows name as a Linux name of at most 255 bytes and
        // cuts a longer one short without a word: the temporary name that
        // Windows takes beside a Cyrillic one (up to 255 letters, twice the
        // bytes) is not the one Wine creates.
        if (test_support::runsUnderWine() && c.name.toUtf8().size() > c.name.size())
            GTEST_SKIP() << "Wine cuts names longer than 255 bytes";
        writeBytes(path(c.name), "old\r\n");
        ASSERT_FALSE(journal::saveJournal(journal, path(c.name)));
        EXPECT_EQ(readBytes(path(c.name)), journal::journalFileText(journal));
        EXPECT_EQ(entries(), QStringList {c.name});
        ASSERT_TRUE(QFile::remove(path(c.name)));
    }
}

TEST(WindowsDeviceNames, DeviceNamesWhateverTheCaseAndExtension)
{
    struct Case
    {
        QString name;
        bool device;
    };
    const Case cases[] = {
        {"nul", true},
        {"NUL", true},
        {"Nul.txt", true},
        {"nul.tar.gz", true},
        {"nul ", true},
        {"nul .txt", true},
        {"nul.", true},
        {"con", true},
        {"PRN.log", true},
        {"aux", true},
        {"com0", true},
        {"com1", true},
        {"COM9.txt", true},
        {"LPT0.txt", true},
        {"lpt1", true},
        {"Lpt5.dat", true},
        {"lpt9", true},
        {QStringLiteral("com\u00B9"), true},
        {QStringLiteral("lpt\u00B3.txt"), true},
        {"null", false},
        {"nul1", false},
        {"anul", false},
        {"журнал.nul", false},
        {".nul", false},
        {"con1", false},
        {"com10", false},
        {"com", false},
        {"lpt", false},
        {"console.txt", false},
        {"j.txt", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(journal::isWindowsDeviceName(c.name), c.device);
    }
}
