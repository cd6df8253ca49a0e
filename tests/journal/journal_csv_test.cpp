#include "journal/journal_csv.h"

#include "journal_views.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using journal::DrawJournal;

namespace {

using journal_views::CapitalDraw;

const std::string Bom = "\xEF\xBB\xBF";

std::string readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll().toStdString();
}

struct CsvCase
{
    const char *name;
    std::string fileText; // the journal, as its own file holds it (Windows-1251)
    std::string csv; // what the spreadsheet file holds after the byte order mark
};

// Each journal is given by its own file's bytes, so cells hold exactly what
// a loaded journal can hold, a lone LF included.
const CsvCase CsvCases[] = {
    {"OnePressOfAddInAFivePositionWindow",
        "1\t2\t3\t4\t5\t" + CapitalDraw
            + "\r\n1-11-21\t2-12-22\t3-13-23\t4-14-24\t5-15-25\t15\r\n"
              "7\t12\t17\t22\t27\t\r\n",
        "1;2;3;4;5;Тираж№\r\n1-11-21;2-12-22;3-13-23;4-14-24;5-15-25;15\r\n7;12;17;22;27;\r\n"},
    {"EmptyCellsStayEmptyFields", "a\tb\tc\r\n\t\t\r\n\tx\t\r\n", "a;b;c\r\n;;\r\n;x;\r\n"},
    {"MissingCellsAreEmptyFields", "a\tb\tc\r\nx\r\n\r\n", "a;b;c\r\nx;;\r\n;;\r\n"},
    {"PartsPastTheLastColumnAreDropped", "a\tb\r\n1\t2\t3\r\n4-14\t5\t=6\t\r\n",
        "a;b\r\n1;2\r\n4-14;5\r\n"},
    {"QuotesAreDoubledInsideQuotes", "a\tb\r\nsay \"hi\"\t\"\r\n",
        "a;b\r\n\"say \"\"hi\"\"\";\"\"\"\"\r\n"},
    {"SeparatorsAndCommasAreQuoted", "a;b\tc,d\r\n1;2\t3,5\r\n",
        "\"a;b\";\"c,d\"\r\n\"1;2\";\"3,5\"\r\n"},
    {"LoneLineFeedStaysInsideItsQuotedCell", "a\tb\r\nline 1\nline 2\tz\r\n",
        "a;b\r\n\"line 1\nline 2\";z\r\n"},
    {"CyrillicBecomesUtf8", "\xC8\xEC\xFF\t\xB8\xEB\xEA\xE0\r\n\xC0\xE1\xE2\xE3\t\xA8\xB9\x98\r\n",
        "Имя;ёлка\r\nАбвг;Ё№\xC2\x98\r\n"},
    {"FormulaLikeCellsAreKeptAsText", "a\tb\tc\td\r\n=1+2\t+A1\t-2+3\t@SUM(A1)\r\n",
        "a;b;c;d\r\n'=1+2;'+A1;'-2+3;'@SUM(A1)\r\n"},
    {"FormulaLikeCellsWithSeparatorsAreQuotedWithTheirApostrophe",
        "a\tb\r\n=HYPERLINK(\"x\";\"y\")\t-1,5,6\r\n",
        "a;b\r\n\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\";\"'-1,5,6\"\r\n"},
    {"NumbersWithASignStayNumbers", "a\tb\tc\td\te\tf\r\n-5\t+7\t-\t5-\t-1,5\t-1,\r\n",
        "a;b;c;d;e;f\r\n-5;+7;'-;5-;\"-1,5\";\"'-1,\"\r\n"},
    {"CellsStartingWithALineFeedAreKeptAsText", "a\tb\r\n\nx\t\n-1,5\r\n",
        "a;b\r\n\"'\nx\";\"'\n-1,5\"\r\n"},
    {"FormulaLikeCaptionsAreKeptAsText", "@cmd\t-\r\n1\t2\r\n", "'@cmd;'-\r\n1;2\r\n"},
    {"EmptyJournalGivesTheCaptionsAlone", "1\t2\t3\r\n", "1;2;3\r\n"},
    {"EmptyCaptionsAreEmptyFields", "\ta\t\t\r\nx\ty\tz\r\n", ";a;\r\nx;y;z\r\n"},
    {"JournalWithoutColumnsGivesNoLines", "\r\nrow\r\nrow\r\n", ""},
    {"EmptyFileGivesNoLines", "", ""},
};

void PrintTo(const CsvCase &c, std::ostream *out)
{
    *out << c.name;
}

class CsvText : public testing::TestWithParam<CsvCase>
{
};

TEST_P(CsvText, HoldsTheJournalAsSpreadsheetFields)
{
    const DrawJournal journal = journal::journalFromFileText(GetParam().fileText);
    EXPECT_EQ(journal::journalCsvText(journal), Bom + GetParam().csv);
}

INSTANTIATE_TEST_SUITE_P(Journals, CsvText, testing::ValuesIn(CsvCases),
    [](const testing::TestParamInfo<CsvCase> &info) { return std::string(info.param.name); });

TEST(CsvText, SeparatorIsTheSemicolonOfARussianExcel)
{
    EXPECT_EQ(journal::CsvSeparator, ';');
}

TEST(CsvText, EditedAndAddedRowsAreExportedAsShown)
{
    DrawJournal journal;
    journal.setColumns("1\r\n2");
    journal.addRow("a\tb\tdropped");
    journal.addRow("c");
    journal.setCell(1, 1, "=d");
    EXPECT_EQ(journal::journalCsvText(journal), Bom + "1;2\r\na;b\r\nc;'=d\r\n");
}

TEST(CsvText, RowsAddedBeforeAColumnHaveItEmpty)
{
    DrawJournal journal;
    journal.setColumns("1\r\n2");
    journal.addRow("a\tb");
    journal.setColumns("3");
    journal.addRow("c\td\te");
    EXPECT_EQ(journal::journalCsvText(journal), Bom + "1;2;3\r\na;b;\r\nc;d;e\r\n");
}

// A journal file cannot bring a TAB or a CR into a cell, but the export
// guards whatever a cell holds: a spreadsheet drops such a blank and may
// run what follows.
TEST(CsvText, CellsStartingWithABlankASpreadsheetDropsAreKeptAsText)
{
    struct Case
    {
        const char *cell;
        const char *field;
    };
    const Case cases[]
        = {{"\t=1+2", "\"'\t=1+2\""}, {"\r=1+2", "\"'\r=1+2\""}, {"\n=1+2", "\"'\n=1+2\""},
            {"\t", "\"'\t\""}, {"x\t", "\"x\t\""}, {"-1,5", "\"-1,5\""}, {"=", "'="}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        DrawJournal journal;
        journal.setColumns("a");
        journal.addRow("");
        journal.setCell(0, 0, c.cell);
        EXPECT_EQ(journal::journalCsvText(journal), Bom + "a\r\n" + c.field + "\r\n");
    }
}

TEST(CsvText, WideAndLongJournalsGiveEveryCellInOrder)
{
    struct Shape
    {
        std::size_t rows;
        std::size_t columns;
    };
    for (const Shape shape : {Shape {3, 20000}, Shape {20000, 3}}) {
        SCOPED_TRACE(shape.columns);
        std::string file;
        std::string csv = Bom;
        for (std::size_t row = 0; row <= shape.rows; ++row) {
            for (std::size_t column = 0; column < shape.columns; ++column) {
                const std::string cell = std::to_string(row * 7 + column);
                file += (column > 0 ? "\t" : "") + cell;
                csv += (column > 0 ? ";" : "") + cell;
            }
            file += "\r\n";
            csv += "\r\n";
        }
        EXPECT_EQ(journal::journalCsvText(journal::journalFromFileText(file)), csv);
    }
}

// Plain rows are checked many bytes at a time: a field that needs quotes,
// UTF-8 or an apostrophe is found wherever it starts in the row.
TEST(CsvText, EveryFieldIsFoundWhereverItStartsInTheRow)
{
    struct Case
    {
        const char *cell;
        const char *field;
    };
    const Case cases[] = {{"-x", "'-x"}, {"-5", "-5"}, {"=1", "'=1"}, {"+A", "'+A"}, {"@a", "'@a"},
        {"5-1", "5-1"}, {"a\"b", "\"a\"\"b\""}, {"a;b", "\"a;b\""}, {"a,b", "\"a,b\""},
        {"\xC0", "А"}, {"12345678", "12345678"}};
    for (const Case &c : cases)
        for (std::size_t offset = 0; offset <= 17; ++offset) {
            SCOPED_TRACE(std::string(c.cell) + " after " + std::to_string(offset));
            const std::string before(offset, '7');
            std::string file = "a\tb\tc\r\n";
            file.append(before).append("\t").append(c.cell).append("\t9\r\n");
            std::string csv = Bom;
            csv.append("a;b;c\r\n").append(before).append(";").append(c.field).append(";9\r\n");
            EXPECT_EQ(journal::journalCsvText(journal::journalFromFileText(file)), csv);
        }
}

TEST(CsvTable, ReadsFieldsBackAsTheyWereWritten)
{
    using Table = std::vector<std::vector<std::string>>;
    struct Case
    {
        const char *csv;
        Table table;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "a;b\r\n1;2,5\r\n",
            {{"a", "b"}, {"1", "2,5"}}},
        {"title\r\n\r\nx;;\r\n", {{"title"}, {""}, {"x", "", ""}}},
        {"\"a;b\";\"say \"\"hi\"\"\";\"line\r\nbreak\"\n",
            {{"a;b", "say \"hi\"", "line\r\nbreak"}}},
        {"no end", {{"no end"}}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.csv);
        EXPECT_EQ(journal::csvTable(c.csv), c.table);
    }
    // A journal's export reads back as its cells.
    const DrawJournal journal = journal::journalFromFileText("a\tb\r\n1-11-21\t=x;\"y\"\r\n");
    EXPECT_EQ(journal::csvTable(journal::journalCsvText(journal)),
        (Table {{"a", "b"}, {"1-11-21", "'=x;\"y\""}}));
}

TEST(CsvFile, StoppedSaveWritesNothingAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    std::string file = "a\r\n";
    for (int row = 0; row < 10000; ++row)
        file += "1\r\n";
    std::vector<std::size_t> seen;
    bool stopped = false;
    const auto error = journal::saveJournalCsv(
        journal::journalFromFileText(file), path,
        [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, 10000U);
            seen.push_back(done);
            return done == 0;
        },
        &stopped);
    EXPECT_EQ(error, std::nullopt);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(seen, (std::vector<std::size_t> {0, journal::RowProgressStride}));
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"draws.csv"});
}

// A file of many megabytes is written while it is made: saved, it holds
// every row; stopped late, with much of it written, the old file stays.
TEST(CsvFile, LongSaveHoldsEveryRowAndStoppedLateKeepsTheOldFile)
{
    constexpr std::size_t Rows = 300'000;
    std::string file = "1\t2\t3\r\n";
    std::string csv = Bom + "1;2;3\r\n";
    for (std::size_t row = 0; row < Rows; row += 2) {
        file += "1-11-21\t2-12-22\t15\r\n\xC0\xE1\xE2; x\t-5\t=1\r\n";
        csv += "1-11-21;2-12-22;15\r\n\"Абв; x\";-5;'=1\r\n";
    }
    DrawJournal journal = journal::journalFromFileText(file);
    journal.addRow("7\t8\t9");
    csv += "7;8;9\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.csv");
    ASSERT_EQ(journal::saveJournalCsv(journal, path), std::nullopt);
    EXPECT_EQ(readBytes(path), csv);

    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    std::size_t last = 0;
    bool stopped = false;
    const auto error = journal::saveJournalCsv(
        journal, path,
        [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, Rows + 1);
            last = done;
            return done < 200'000;
        },
        &stopped);
    EXPECT_EQ(error, std::nullopt);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(last, (200'000 / journal::RowProgressStride + 1) * journal::RowProgressStride);
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"draws.csv"});
}

TEST(CsvFile, SaveWritesTheBytesAndLeavesTheJournalFileFormatAlone)
{
    QTemporaryDir dir;
    const DrawJournal journal = journal::journalFromFileText("a\tb\r\n1\t\xC0\r\n");
    const QString path = dir.filePath("draws.csv");
    EXPECT_EQ(journal::saveJournalCsv(journal, path), std::nullopt);
    EXPECT_EQ(readBytes(path), Bom + "a;b\r\n1;А\r\n");
    EXPECT_EQ(journal::journalFileText(journal), "a\tb\r\n1\t\xC0\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"draws.csv"});
}

TEST(CsvFile, SaveReplacesAnOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
    }
    EXPECT_EQ(journal::saveJournalCsv(journal::journalFromFileText("a\r\n"), path), std::nullopt);
    EXPECT_EQ(readBytes(path), Bom + "a\r\n");
}

TEST(CsvFile, FailedSaveSaysWhereAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/draws.csv");
    const auto error = journal::saveJournalCsv(journal::journalFromFileText("a\r\n"), path);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->message.startsWith(QStringLiteral("Не удалось сохранить таблицу в файл")))
        << error->message.toStdString();
    EXPECT_TRUE(error->message.contains(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {});
}

// The same failures as the journal's own save, in the same words; the old
// file and the folder stay as they were.
TEST(CsvFile, FailedSaveGivesTheJournalSavesReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString old = dir.filePath("old.csv");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case
    {
        const char *what;
        QString target;
        QString reason;
    };
    std::vector<Case> cases = {
        {"a folder in the way", dir.filePath("folder"), "на этом месте находится папка"},
        {"no such folder", dir.filePath("missing/more/t.csv"),
            "нет папки, в которой он должен лежать"},
        {"a path through a file", dir.filePath("old.csv/t.csv"),
            "в пути к нему стоит файл, а не папка"},
    };
#ifdef Q_OS_UNIX
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    cases.push_back(
        {"a pipe nobody reads (must not hang)", dir.filePath("pipe"), "это канал, а не файл"});
    cases.push_back({"a full disk", QStringLiteral("/dev/full"), "на диске нет места"});
#endif
    const DrawJournal journal = journal::journalFromFileText("a\tb\r\n1\t2\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = journal::saveJournalCsv(journal, c.target);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message,
            QStringLiteral("Не удалось сохранить таблицу в файл «%1»: %2.")
                .arg(c.target, c.reason));
        EXPECT_EQ(readBytes(old), "old");
        EXPECT_TRUE(QDir(dir.filePath("folder")).isEmpty());
    }
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    left.removeAll("pipe");
    EXPECT_EQ(left, (QStringList {"folder", "old.csv"}));
}

#ifdef Q_OS_UNIX
TEST(CsvFile, DeviceIsWrittenInPlaceAndStaysADevice)
{
    EXPECT_EQ(
        journal::saveJournalCsv(journal::journalFromFileText("a\r\n"), "/dev/null"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}
#endif

} // namespace
