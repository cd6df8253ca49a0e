#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <string>

#include "analysis/draw_archive.h"
#include "analysis/progress.h"
#include "journal_builder.h"

namespace {

using namespace analysis_test;
using analysis::ArchiveFault;
using analysis::ArchiveReading;
using analysis::Encoding;
using analysis::Progress;
using analysis::SkipReason;

ArchiveReading read(std::string_view bytes, std::string_view windowId = "15A7A64")
{
    Progress progress;
    return analysis::readDrawArchive(bytes, window(windowId), progress);
}

/// The draws as "number date: n n n n n", for comparing in one line.
std::vector<std::string> drawTexts(const ArchiveReading &reading)
{
    std::vector<std::string> texts;
    for (const analysis::ArchiveDraw &draw : reading.draws) {
        std::string text = draw.drawNumberText().string();
        if (!draw.dateText().empty())
            text += " " + std::string(draw.dateText());
        text += ":";
        for (std::size_t p = 0; p < static_cast<std::size_t>(reading.positions); ++p)
            text += " " + draw.numberText(p).string();
        texts.push_back(text);
    }
    return texts;
}

/// A skipped line's values in one text: reason, figure, field.
std::string valuesOf(const analysis::SkippedLine &line)
{
    static const char *const reasons[]
        = {"WrongCount", "OutOfRange", "Repeated", "NotANumber", "NotADrawNumber", "RepeatedDraw"};
    return std::string(reasons[static_cast<int>(line.reason)]) + " " + std::to_string(line.count)
        + " " + line.field;
}

struct ReadCase
{
    const char *name;
    std::string bytes;
    Encoding encoding;
    std::vector<std::string> draws;
    std::size_t headerLines;
};

class ArchiveRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ArchiveRead, GivesTheDrawsOldestFirst)
{
    const ReadCase &c = GetParam();
    const ArchiveReading reading = read(c.bytes);
    ASSERT_FALSE(reading.problem) << static_cast<int>(reading.problem->fault);
    EXPECT_TRUE(reading.usable());
    EXPECT_EQ(reading.encoding, c.encoding);
    EXPECT_EQ(drawTexts(reading), c.draws);
    EXPECT_EQ(reading.headerLines, c.headerLines);
    EXPECT_TRUE(reading.skipped.empty());
}

const ReadCase kReads[] = {
    {"Utf8WithBomHeaderSemicolonsNewestFirst",
        "\xEF\xBB\xBF"
        "Тираж;Дата;Ч1;Ч2;Ч3;Ч4;Ч5\r\n"
        "102;12.03.2024;11;12;4;30;25\r\n"
        "101;05.03.2024;7;2;3;9;5\r\n",
        Encoding::Utf8WithBom, {"101 05.03.2024: 7 2 3 9 5", "102 12.03.2024: 11 12 4 30 25"}, 1},
    {"Windows1251HeaderAndTabs",
        "\xD2\xE8\xF0\xE0\xE6\t\xC4\xE0\xF2\xE0\tN1\tN2\tN3\tN4\tN5\r\n" // Тираж Дата
        "1\t2024-03-05\t7\t2\t3\t9\t5\r\n",
        Encoding::Windows1251, {"1 2024-03-05: 7 2 3 9 5"}, 1},
    {"Utf8WithoutBom", "Тираж,1,2,3,4,5\n5,1,2,3,4,5\n", Encoding::Utf8, {"5: 1 2 3 4 5"}, 1},
    {"BlanksAndNoDate", "17 1 2 3 4 5\n18  36 35 34 33 32\n", Encoding::Utf8,
        {"17: 1 2 3 4 5", "18: 36 35 34 33 32"}, 0},
    {"CommaAndBlankTogether", "3, 1, 2, 3, 4, 5\r\n", Encoding::Utf8, {"3: 1 2 3 4 5"}, 0},
    {"EmptyLinesAndTrailingBlanks", "\r\n1;1;2;3;4;5  \r\n\r\n   \r\n2;6;7;8;9;10", Encoding::Utf8,
        {"1: 1 2 3 4 5", "2: 6 7 8 9 10"}, 0},
    {"NumbersAsWrittenLeadingZerosKept", "0101;07;02;03;09;05\n", Encoding::Utf8,
        {"0101: 07 02 03 09 05"}, 0},
    {"SortedByDrawNumberValueNotText", "10;1;2;3;4;5\n9;1;2;3;4;5\n0100;1;2;3;4;5\n",
        Encoding::Utf8, {"9: 1 2 3 4 5", "10: 1 2 3 4 5", "0100: 1 2 3 4 5"}, 0},
    {"SlashDateAndTime", "7;05/03/2024;21:30;1;2;3;4;5\n", Encoding::Utf8,
        {"7 05/03/2024: 1 2 3 4 5"}, 0},
    {"DateBeforeDrawNumber", "2024-03-05;7;1;2;3;4;5\n", Encoding::Utf8,
        {"7 2024-03-05: 1 2 3 4 5"}, 0},
    {"QuotedFields", "\"7\";\"05.03.2024\";\"1\";\"2\";\"3\";\"4\";\"5\"\n", Encoding::Utf8,
        {"7 05.03.2024: 1 2 3 4 5"}, 0},
    {"QuotedDateAndTime", "7,\"05.03.2024 21:30\",1,2,3,4,5\n", Encoding::Utf8,
        {"7 05.03.2024: 1 2 3 4 5"}, 0},
    {"EmptyQuotedDate", "\"7\";\"\";\"1\";\"2\";\"3\";\"4\";\"5\"\n", Encoding::Utf8,
        {"7: 1 2 3 4 5"}, 0},
    {"CarriageReturnsOnly", "1;1;2;3;4;5\r2;6;7;8;9;10\r", Encoding::Utf8,
        {"1: 1 2 3 4 5", "2: 6 7 8 9 10"}, 0},
};

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveRead, testing::ValuesIn(kReads),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(Archive, ListsEverySkippedLineWithItsNumberAndReason)
{
    const ArchiveReading reading = read("Тираж;Ч1;Ч2;Ч3;Ч4;Ч5\n" // 1: header
                                        "1;1;2;3;4;5\n" // 2
                                        "2;1;2;3;4\n" // 3: four numbers
                                        "3;1;2;3;4;5;6\n" // 4: six numbers
                                        "4;1;2;3;4;37\n" // 5: beyond 36
                                        "5;0;2;3;4;5\n" // 6: below 1
                                        "6;1;2;3;2;5\n" // 7: 2 twice
                                        "7;1;x;3;4;5\n" // 8: not a number
                                        "Итого;1;2;3;4;5\n" // 9: not a draw number
                                        "1;6;7;8;9;10\n" // 10: draw 1 again
                                        "\n" // 11: empty, passed over
                                        "8;+1;2;3;4;5\n"); // 12: a sign is not a number
    ASSERT_FALSE(reading.problem);
    EXPECT_EQ(drawTexts(reading), (std::vector<std::string> {"1: 1 2 3 4 5"}));
    EXPECT_EQ(reading.lines, 12U);
    EXPECT_EQ(reading.headerLines, 1U);
    const std::pair<std::size_t, const char *> expected[] = {
        {3, "WrongCount 4 "},
        {4, "WrongCount 6 "},
        {5, "OutOfRange 0 37"},
        {6, "OutOfRange 0 0"},
        {7, "Repeated 2 2"},
        {8, "NotANumber 0 x"},
        {9, "NotADrawNumber 0 Итого"},
        {10, "RepeatedDraw 2 1"},
        {12, "NotANumber 0 +1"},
    };
    ASSERT_EQ(reading.skipped.size(), std::size(expected));
    EXPECT_EQ(reading.skippedLines, std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(reading.skipped[i].line, expected[i].first);
        EXPECT_EQ(valuesOf(reading.skipped[i]), expected[i].second);
        EXPECT_FALSE(reading.skipped[i].fieldCut);
        EXPECT_FALSE(reading.skipped[i].textCut);
    }
    EXPECT_EQ(reading.skipped[0].text, "2;1;2;3;4");
    EXPECT_EQ(reading.skipped[6].text, "Итого;1;2;3;4;5");
}

TEST(Archive, AWindowsCodePageLineIsListedWithItsOwnBytes)
{
    const ArchiveReading reading = read("1;1;2;3;4;5\r\n\xC8\xF2\xEE\xE3\xEE;1;2;3;4;5\r\n");
    EXPECT_EQ(reading.encoding, Encoding::Windows1251);
    ASSERT_EQ(reading.skipped.size(), 1U);
    EXPECT_EQ(reading.skipped[0].text, "\xC8\xF2\xEE\xE3\xEE;1;2;3;4;5"); // Итого in 1251
}

TEST(Archive, ASixPositionWindowWantsSixNumbersUpToItsLargest)
{
    const ArchiveReading reading = read("1;1;2;3;4;5;45\n2;1;2;3;4;5;46\n3;1;2;3;4;5\n", "16B6AC8");
    EXPECT_EQ(drawTexts(reading), (std::vector<std::string> {"1: 1 2 3 4 5 45"}));
    ASSERT_EQ(reading.skipped.size(), 2U);
    EXPECT_EQ(reading.skipped[0].reason, SkipReason::OutOfRange);
    EXPECT_EQ(reading.skipped[1].reason, SkipReason::WrongCount);
}

struct ProblemCase
{
    const char *name;
    std::string bytes;
    ArchiveFault fault;
};

class ArchiveProblem : public testing::TestWithParam<ProblemCase>
{
};

TEST_P(ArchiveProblem, GivesItsFaultAndNoDraws)
{
    const ProblemCase &c = GetParam();
    const ArchiveReading reading = read(c.bytes);
    ASSERT_TRUE(reading.problem);
    EXPECT_EQ(reading.problem->fault, c.fault);
    EXPECT_FALSE(reading.usable());
    EXPECT_TRUE(reading.draws.empty());
}

/// A header line, then `count` draws, newest first.
std::string manyDraws(std::size_t count)
{
    std::string bytes = "Тираж;Ч1;Ч2;Ч3;Ч4;Ч5\n";
    bytes.reserve(count * 20);
    for (std::size_t i = count; i > 0; --i)
        bytes += std::to_string(i) + ";1;2;3;4;5\n";
    return bytes;
}

/// UTF-16 without a byte order mark, little or big endian.
std::string utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    for (const char16_t c : text) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>(c >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

constexpr std::u16string_view kRussianUtf16 = u"Тираж;Дата;Числа\r\n1;05.03.2024;1;2;3;4;5\r\n";

const ProblemCase kProblems[] = {
    {"NothingAtAll", "", ArchiveFault::Empty},
    {"OnlyLineBreaksAndBlanks", "\r\n  \r\n\t\r\n", ArchiveFault::Empty},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", ArchiveFault::Empty},
    {"BinaryWithNulBytes", std::string("1;1;2;3;4;5\n\0\0\x01\x02", 16), ArchiveFault::Binary},
    {"Utf16",
        std::string("\xFF\xFE"
                    "1\0;\0",
            6),
        ArchiveFault::Utf16},
    {"Utf16WithoutByteOrderMark", std::string("1\0;\0001\0;\0002\0\r\0\n\0", 14),
        ArchiveFault::Utf16},
    {"RussianUtf16LittleEndianWithoutByteOrderMark", utf16(kRussianUtf16, false),
        ArchiveFault::Utf16},
    {"RussianUtf16BigEndianWithoutByteOrderMark", utf16(kRussianUtf16, true), ArchiveFault::Utf16},
    {"ExcelWorkbook", std::string("PK\x03\x04\x14\0\x06\0", 8), ArchiveFault::Workbook},
    {"HeaderOnly", "Тираж;Ч1;Ч2;Ч3;Ч4;Ч5\r\n", ArchiveFault::NoDrawLine},
    {"NoLineIsADraw", "1;2;3\r\n4;5;6\r\n", ArchiveFault::NoDrawLine},
    {"MoreDrawsThanAnArchiveHolds", manyDraws(analysis::kMaxArchiveDraws + 1),
        ArchiveFault::TooManyDraws},
};

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveProblem, testing::ValuesIn(kProblems),
    [](const testing::TestParamInfo<ProblemCase> &info) { return std::string(info.param.name); });

TEST(Archive, LimitsCountDrawsNotLines)
{
    // As many draws as an archive may hold, after a header line.
    const ArchiveReading full = read(manyDraws(analysis::kMaxArchiveDraws));
    ASSERT_FALSE(full.problem);
    EXPECT_EQ(full.draws.size(), analysis::kMaxArchiveDraws);
    EXPECT_EQ(full.draws.back().drawNumber, analysis::kMaxArchiveDraws);
    // More lines than that, which are no draws, are just lines to skip.
    std::string lines = "1;1;2;3;4;5\n";
    for (std::size_t i = 0; i <= analysis::kMaxArchiveDraws; ++i)
        lines += "x\n";
    const ArchiveReading skipping = read(lines);
    ASSERT_FALSE(skipping.problem);
    EXPECT_EQ(skipping.draws.size(), 1U);
    EXPECT_EQ(skipping.skippedLines, analysis::kMaxArchiveDraws + 1);
    EXPECT_EQ(skipping.skipped.size(), analysis::kListedSkippedLines);
    EXPECT_EQ(skipping.skipped.back().line, analysis::kListedSkippedLines + 1);
    // A limit refused says which.
    const ArchiveReading refused = read(manyDraws(analysis::kMaxArchiveDraws + 1));
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(refused.problem->limit, analysis::kMaxArchiveDraws);
}

TEST(Archive, NoUsableLineStillListsWhyEachLineWasRefused)
{
    const ArchiveReading reading = read("1;2;3\r\n4;5;6\r\n");
    ASSERT_TRUE(reading.problem);
    EXPECT_EQ(reading.skipped.size(), 2U);
}

TEST(Archive, AFileIsReadAsItsBytesAndAMissingFileOrAFolderGivesAMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("archive.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1;1;2;3;4;5\r\n");
    file.close();

    Progress progress;
    const auto &lottery = window("15A7A64");
    const ArchiveReading reading = analysis::readDrawArchiveFile(path, lottery, progress);
    EXPECT_EQ(drawTexts(reading), (std::vector<std::string> {"1: 1 2 3 4 5"}));

    for (const QString &bad : {folder.filePath("missing.csv"), folder.path()}) {
        SCOPED_TRACE(bad.toStdString());
        const ArchiveReading failed = analysis::readDrawArchiveFile(bad, lottery, progress);
        ASSERT_TRUE(failed.problem);
        EXPECT_EQ(failed.problem->fault,
            bad == folder.path() ? ArchiveFault::Folder : ArchiveFault::CannotOpen);
    }
}

TEST(Archive, ALaterLineOfADrawNumberReadBeforeIsSkippedWhereverTheLinesStand)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> draws;
        std::vector<std::size_t> skippedLines;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"Unordered", "3;1;2;3;4;5\n1;6;7;8;9;10\n03;11;12;13;14;15\n2;1;2;3;4;5\n",
            {"1: 6 7 8 9 10", "2: 1 2 3 4 5", "3: 1 2 3 4 5"}, {3}, {"RepeatedDraw 1 03"}},
        {"NewestFirst", "3;1;2;3;4;5\n2;6;7;8;9;10\n2;11;12;13;14;15\n1;1;2;3;4;5\n",
            {"1: 1 2 3 4 5", "2: 6 7 8 9 10", "3: 1 2 3 4 5"}, {3}, {"RepeatedDraw 2 2"}},
        {"AmongOtherRefusals",
            "5;1;2;3;4;5\n5;1;2;3;4\n4;1;2;3;4;5\n5;6;7;8;9;10\n4;1;1;3;4;5\n5;1;2;3;4;5\n",
            {"4: 1 2 3 4 5", "5: 1 2 3 4 5"}, {2, 4, 5, 6},
            {"WrongCount 4 ", "RepeatedDraw 1 5", "Repeated 1 1", "RepeatedDraw 1 5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveReading reading = read(c.bytes);
        ASSERT_FALSE(reading.problem);
        EXPECT_EQ(drawTexts(reading), c.draws);
        std::vector<std::size_t> lines;
        std::vector<std::string> values;
        for (const analysis::SkippedLine &skipped : reading.skipped) {
            lines.push_back(skipped.line);
            values.push_back(valuesOf(skipped));
        }
        EXPECT_EQ(lines, c.skippedLines);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(reading.skippedLines, c.skippedLines.size());
    }
    // The line of a repeated draw is listed as written.
    const ArchiveReading reading = read("2;1;2;3;4;5\n1;1;2;3;4;5\n2;6;7;8;9;10\n3;1;2;3;4;5\n");
    ASSERT_EQ(reading.skipped.size(), 1U);
    EXPECT_EQ(reading.skipped[0].text, "2;6;7;8;9;10");
    EXPECT_EQ(reading.skipped[0].reason, SkipReason::RepeatedDraw);
}

TEST(Archive, TheFieldAtFaultIsKeptAsItsFileWritesIt)
{
    // "Два" in Windows-1251 and in UTF-8.
    const ArchiveReading codePage = read("1;1;2;3;4;5\r\n2;1;\xC4\xE2\xE0;3;4;5\r\n");
    ASSERT_EQ(codePage.skipped.size(), 1U);
    EXPECT_EQ(codePage.skipped[0].field, "\xC4\xE2\xE0");
    const ArchiveReading utf8 = read("1;1;2;3;4;5\r\n2;1;Два;3;4;5\r\n");
    ASSERT_EQ(utf8.skipped.size(), 1U);
    EXPECT_EQ(utf8.skipped[0].field, "Два");
}

// A line of a hostile file may hold a field of megabytes: the reading keeps
// the start of the field and of the line, and says that it cut them.
TEST(Archive, ALongFieldIsKeptCutWhereverItStands)
{
    const std::string letters(1'000'000, 'x');
    const std::string digits(1'000'000, '7');
    std::string russian;
    for (int i = 0; i < 100'000; ++i)
        russian += "Ж";
    struct Case
    {
        const char *name;
        std::string line;
        SkipReason reason;
    };
    const Case cases[] = {
        {"NotANumber", "2;1;" + letters + ";3;4;5", SkipReason::NotANumber},
        {"OutOfRange", "2;1;" + digits + ";3;4;5", SkipReason::OutOfRange},
        {"NotADrawNumber", letters + "5;1;2;3;4;5", SkipReason::NotADrawNumber},
        {"RussianLetters", "2;1;" + russian + ";3;4;5", SkipReason::NotANumber},
        // The limits fall inside a character here.
        {"RussianLettersAtOddBytes", "2;1;x" + russian + ";3;4;5", SkipReason::NotANumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveReading reading = read("1;1;2;3;4;5\n" + c.line + "\n");
        ASSERT_EQ(reading.skipped.size(), 1U);
        const analysis::SkippedLine &line = reading.skipped[0];
        EXPECT_EQ(line.reason, c.reason);
        EXPECT_TRUE(line.fieldCut);
        EXPECT_TRUE(line.textCut);
        EXPECT_LE(line.field.size(), analysis::kShownFieldBytes);
        EXPECT_GT(line.field.size(), analysis::kShownFieldBytes - 4);
        EXPECT_LE(line.text.size(), analysis::kShownLineBytes);
        // Never cut inside a UTF-8 character.
        EXPECT_EQ(QString::fromUtf8(line.field).toUtf8().toStdString(), line.field);
        EXPECT_EQ(QString::fromUtf8(line.text).toUtf8().toStdString(), line.text);
    }
}

TEST(Archive, NumbersOfMoreDigitsThanAnArchiveWritesAreNoNumbers)
{
    const ArchiveReading reading = read("1;1;2;3;4;000000000000000000005\n"
                                        "0000000000000000001;1;2;3;4;5\n"
                                        "000000000000000002;1;2;3;4;000000000000000005\n");
    EXPECT_EQ(drawTexts(reading),
        (std::vector<std::string> {"000000000000000002: 1 2 3 4 000000000000000005"}));
    ASSERT_EQ(reading.skipped.size(), 2U);
    EXPECT_EQ(reading.skipped[0].reason, SkipReason::OutOfRange);
    EXPECT_EQ(reading.skipped[1].reason, SkipReason::NotADrawNumber);
}

TEST(Archive, AnArchiveOfALotteryWithAnotherCountOfNumbersSaysWhereToImportIt)
{
    struct Case
    {
        const char *windowId;
        std::string bytes;
        std::uint64_t count;
    };
    const Case cases[] = {
        {"15A7A64", "Тираж;Ч1;Ч2;Ч3;Ч4;Ч5;Ч6\n1;1;2;3;4;5;6\n2;7;8;9;10;11;12\n", 6},
        {"1651264", "1;05.03.2024;1;2;3;4;5;6\n", 6},
        {"16B6AC8", "1;1;2;3;4;5\n2;6;7;8;9;10\n", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.windowId);
        const ArchiveReading reading = read(c.bytes, c.windowId);
        ASSERT_TRUE(reading.problem);
        EXPECT_EQ(reading.problem->fault, ArchiveFault::OtherLottery);
        EXPECT_EQ(reading.problem->count, c.count);
        EXPECT_TRUE(reading.draws.empty());
        EXPECT_FALSE(reading.skipped.empty());
    }
    // Lines of mixed lengths are no other lottery's archive, just unusable.
    const ArchiveReading mixed = read("1;1;2;3;4;5;6\n2;1;2;3;4\n");
    ASSERT_TRUE(mixed.problem);
    EXPECT_EQ(mixed.problem->fault, ArchiveFault::NoDrawLine);
}

TEST(Archive, AFileReportsItsProgressToTheEnd)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("archive.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int draw = 1; draw <= 20'000; ++draw)
        file.write(QByteArray::number(draw) + " 1 2 3 4 5\r\n");
    file.close();
    Progress progress;
    const ArchiveReading reading = analysis::readDrawArchiveFile(path, window("15A7A64"), progress);
    EXPECT_EQ(reading.draws.size(), 20'000U);
    EXPECT_GT(progress.total(), 0U);
    EXPECT_EQ(progress.done(), progress.total());
}

TEST(Archive, ACancelledReadGivesNoDraws)
{
    Progress progress;
    progress.cancel();
    const ArchiveReading reading
        = analysis::readDrawArchive("1;1;2;3;4;5\n", window("15A7A64"), progress);
    EXPECT_TRUE(reading.cancelled);
    EXPECT_TRUE(reading.draws.empty());
    EXPECT_FALSE(reading.usable());
}

} // namespace
