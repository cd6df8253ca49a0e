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
using analysis::ArchiveReading;
using analysis::Encoding;
using analysis::ProblemKind;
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
        std::string text = draw.drawNumber;
        if (!draw.date.empty())
            text += " " + draw.date;
        text += ":";
        for (const std::string &number : draw.numbers)
            text += " " + number;
        texts.push_back(text);
    }
    return texts;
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
    ASSERT_FALSE(reading.problem) << reading.problem->message.toStdString();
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
    struct Expected
    {
        std::size_t line;
        SkipReason reason;
        const char *explanation;
    };
    const Expected expected[] = {
        {3, SkipReason::WrongCount, "чисел 4, а нужно 5"},
        {4, SkipReason::WrongCount, "чисел 6, а нужно 5"},
        {5, SkipReason::OutOfRange, "число 37 вне 1–36"},
        {6, SkipReason::OutOfRange, "число 0 вне 1–36"},
        {7, SkipReason::Repeated, "число 2 повторяется"},
        {8, SkipReason::NotANumber, "«x» — не число"},
        {9, SkipReason::NotANumber, "номер тиража «Итого» — не число"},
        {10, SkipReason::RepeatedDraw, "тираж 1 уже есть в строке 2"},
        {12, SkipReason::NotANumber, "«+1» — не число"},
    };
    ASSERT_EQ(reading.skipped.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].line);
        EXPECT_EQ(reading.skipped[i].line, expected[i].line);
        EXPECT_EQ(reading.skipped[i].reason, expected[i].reason);
        EXPECT_EQ(reading.skipped[i].explanation.toStdString(), expected[i].explanation);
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
    ProblemKind kind;
};

class ArchiveProblem : public testing::TestWithParam<ProblemCase>
{
};

TEST_P(ArchiveProblem, GivesAMessageAndNoDraws)
{
    const ProblemCase &c = GetParam();
    const ArchiveReading reading = read(c.bytes);
    ASSERT_TRUE(reading.problem);
    EXPECT_EQ(reading.problem->kind, c.kind);
    EXPECT_FALSE(reading.problem->message.isEmpty());
    EXPECT_FALSE(reading.usable());
    EXPECT_TRUE(reading.draws.empty());
}

std::string manyLines(std::size_t count)
{
    std::string bytes;
    bytes.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i)
        bytes += "1\n";
    return bytes;
}

const ProblemCase kProblems[] = {
    {"NothingAtAll", "", ProblemKind::Empty},
    {"OnlyLineBreaksAndBlanks", "\r\n  \r\n\t\r\n", ProblemKind::Empty},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", ProblemKind::Empty},
    {"BinaryWithNulBytes", std::string("1;1;2;3;4;5\n\0\0\x01\x02", 16), ProblemKind::NotText},
    {"Utf16",
        std::string("\xFF\xFE"
                    "1\0;\0",
            6),
        ProblemKind::NotText},
    {"Utf16WithoutByteOrderMark", std::string("1\0;\0001\0;\0002\0\r\0\n\0", 14),
        ProblemKind::NotText},
    {"ExcelWorkbook", std::string("PK\x03\x04\x14\0\x06\0", 8), ProblemKind::NotText},
    {"HeaderOnly", "Тираж;Ч1;Ч2;Ч3;Ч4;Ч5\r\n", ProblemKind::NoUsableLine},
    {"NoLineIsADraw", "1;2;3\r\n4;5;6\r\n", ProblemKind::NoUsableLine},
    {"MoreLinesThanAnArchiveHolds", manyLines(analysis::kMaxArchiveLines + 1),
        ProblemKind::TooLarge},
};

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveProblem, testing::ValuesIn(kProblems),
    [](const testing::TestParamInfo<ProblemCase> &info) { return std::string(info.param.name); });

TEST(Archive, AFileInUtf16SaysSoWithOrWithoutAByteOrderMark)
{
    for (const std::string &bytes : {std::string("\xFF\xFE"
                                                 "1\0;\0",
                                         6),
             std::string("1\0;\0001\0;\0002\0\r\0\n\0", 14),
             std::string("\0001\0;\0001\0;\0002\0\r\0\n", 14)}) {
        const ArchiveReading reading = read(bytes);
        ASSERT_TRUE(reading.problem);
        EXPECT_NE(reading.problem->message.indexOf(QStringLiteral("UTF-16")), -1);
    }
    const ArchiveReading binary = read(std::string("1;1;2;3;4;5\n\0\0\x01\x02", 16));
    ASSERT_TRUE(binary.problem);
    EXPECT_EQ(binary.problem->message.indexOf(QStringLiteral("UTF-16")), -1);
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
        EXPECT_EQ(failed.problem->kind, ProblemKind::Unreadable);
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
        std::vector<std::string> explanations;
    };
    const Case cases[] = {
        {"Unordered", "3;1;2;3;4;5\n1;6;7;8;9;10\n03;11;12;13;14;15\n2;1;2;3;4;5\n",
            {"1: 6 7 8 9 10", "2: 1 2 3 4 5", "3: 1 2 3 4 5"}, {3},
            {"тираж 03 уже есть в строке 1"}},
        {"NewestFirst", "3;1;2;3;4;5\n2;6;7;8;9;10\n2;11;12;13;14;15\n1;1;2;3;4;5\n",
            {"1: 1 2 3 4 5", "2: 6 7 8 9 10", "3: 1 2 3 4 5"}, {3},
            {"тираж 2 уже есть в строке 2"}},
        {"AmongOtherRefusals",
            "5;1;2;3;4;5\n5;1;2;3;4\n4;1;2;3;4;5\n5;6;7;8;9;10\n4;1;1;3;4;5\n5;1;2;3;4;5\n",
            {"4: 1 2 3 4 5", "5: 1 2 3 4 5"}, {2, 4, 5, 6},
            {"чисел 4, а нужно 5", "тираж 5 уже есть в строке 1", "число 1 повторяется",
                "тираж 5 уже есть в строке 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveReading reading = read(c.bytes);
        ASSERT_FALSE(reading.problem);
        EXPECT_EQ(drawTexts(reading), c.draws);
        std::vector<std::size_t> lines;
        std::vector<std::string> explanations;
        for (const analysis::SkippedLine &skipped : reading.skipped) {
            lines.push_back(skipped.line);
            explanations.push_back(skipped.explanation.toStdString());
        }
        EXPECT_EQ(lines, c.skippedLines);
        EXPECT_EQ(explanations, c.explanations);
    }
    // The line of a repeated draw is listed as written.
    const ArchiveReading reading = read("2;1;2;3;4;5\n1;1;2;3;4;5\n2;6;7;8;9;10\n3;1;2;3;4;5\n");
    ASSERT_EQ(reading.skipped.size(), 1U);
    EXPECT_EQ(reading.skipped[0].text, "2;6;7;8;9;10");
    EXPECT_EQ(reading.skipped[0].reason, SkipReason::RepeatedDraw);
}

TEST(Archive, ALineOfAWindowsCodePageFileIsNotMisquotedInItsReason)
{
    // "Два" in Windows-1251 and in UTF-8.
    const ArchiveReading codePage = read("1;1;2;3;4;5\r\n2;1;\xC4\xE2\xE0;3;4;5\r\n");
    ASSERT_EQ(codePage.skipped.size(), 1U);
    EXPECT_EQ(codePage.skipped[0].explanation.toStdString(), "«…» — не число");
    const ArchiveReading utf8 = read("1;1;2;3;4;5\r\n2;1;Два;3;4;5\r\n");
    ASSERT_EQ(utf8.skipped.size(), 1U);
    EXPECT_EQ(utf8.skipped[0].explanation.toStdString(), "«Два» — не число");
}

TEST(Archive, AnArchiveOfALotteryWithAnotherCountOfNumbersSaysWhereToImportIt)
{
    struct Case
    {
        const char *windowId;
        std::string bytes;
        const char *count;
    };
    const Case cases[] = {
        {"15A7A64", "Тираж;Ч1;Ч2;Ч3;Ч4;Ч5;Ч6\n1;1;2;3;4;5;6\n2;7;8;9;10;11;12\n", "по 6 чисел"},
        {"1651264", "1;05.03.2024;1;2;3;4;5;6\n", "по 6 чисел"},
        {"16B6AC8", "1;1;2;3;4;5\n2;6;7;8;9;10\n", "по 5 чисел"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.windowId);
        const ArchiveReading reading = read(c.bytes, c.windowId);
        ASSERT_TRUE(reading.problem);
        EXPECT_EQ(reading.problem->kind, ProblemKind::OtherWindowColumns);
        EXPECT_NE(reading.problem->message.indexOf(QString::fromUtf8(c.count)), -1)
            << reading.problem->message.toStdString();
        EXPECT_TRUE(reading.draws.empty());
        EXPECT_FALSE(reading.skipped.empty());
    }
    // Lines of mixed lengths are no other lottery's archive, just unusable.
    const ArchiveReading mixed = read("1;1;2;3;4;5;6\n2;1;2;3;4\n");
    ASSERT_TRUE(mixed.problem);
    EXPECT_EQ(mixed.problem->kind, ProblemKind::NoUsableLine);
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
