#include <gtest/gtest.h>

#include <string>

#include "tickets/tickets.h"

namespace {

using tickets::Ticket;
using tickets::TicketFile;
using tickets::TicketFileProblem;
using tickets::TicketLineProblem;

struct Skip
{
    std::size_t line;
    TicketLineProblem problem;
    std::string field;
    int count;
};

struct FileCase
{
    const char *name;
    std::string bytes;
    std::vector<Ticket> tickets;
    std::vector<Skip> skipped;
};

TEST(ReadTickets, TakesEveryGoodLineAndNamesWhatIsWrongWithTheOthers)
{
    // Tickets of 5 numbers from 1..36.
    const FileCase cases[] = {
        {"separators in any mix", "1 2 3 4 5\n6,7;8\t9  10\n\"11\";\"12\";\"13\";\"14\";\"15\"\n",
            {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}, {}},
        {"CRLF, BOM, no last line end, leading zeros",
            "\xEF\xBB\xBF"
            "05 04 03 02 01\r\n\r\n36 35 34 33 32",
            {{1, 2, 3, 4, 5}, {32, 33, 34, 35, 36}}, {}},
        {"no-break spaces in UTF-8",
            "1\xC2\xA0"
            "2\xC2\xA0"
            "3 4 5\n",
            {{1, 2, 3, 4, 5}}, {}},
        {"each problem of a line",
            "1 2 3 4\n1 2 3 4 37\n1 2 3 4 0\n7 7 8 9 10\n1 2 x 4 5\n1 2 3 4 5 6\n99999999999 1 2 3 "
            "4\n"
            "1 2 3 4 5\n",
            {{1, 2, 3, 4, 5}},
            {{1, TicketLineProblem::WrongCount, "", 4}, {2, TicketLineProblem::OutOfRange, "37", 0},
                {3, TicketLineProblem::OutOfRange, "0", 0},
                {4, TicketLineProblem::Repeated, "7", 0},
                {5, TicketLineProblem::NotANumber, "x", 0},
                {6, TicketLineProblem::WrongCount, "", 6},
                {7, TicketLineProblem::OutOfRange, "99999999999", 0}}},
        {"a Russian word in UTF-8", "Билет 1 2 3 4 5\n1 2 3 4 5\n", {{1, 2, 3, 4, 5}},
            {{1, TicketLineProblem::NotANumber, "Билет", 0}}},
        {"a Russian word in Windows-1251", "\xC1\xE8\xEB\xE5\xF2 1 2 3 4 5\n1 2 3 4 5\n",
            {{1, 2, 3, 4, 5}}, {{1, TicketLineProblem::NotANumber, "Билет", 0}}},
        {"a long field is cut at a letter", std::string(60, 'z') + "\n1 2 3 4 5\n",
            {{1, 2, 3, 4, 5}}, {{1, TicketLineProblem::NotANumber, std::string(40, 'z'), 0}}},
    };
    for (const FileCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TicketFile file = tickets::readTickets(c.bytes, 5, 36);
        EXPECT_EQ(file.problem, TicketFileProblem::None);
        EXPECT_EQ(file.tickets, c.tickets);
        ASSERT_EQ(file.skipped.size(), c.skipped.size());
        for (std::size_t i = 0; i < c.skipped.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(file.skipped[i].line, c.skipped[i].line);
            EXPECT_EQ(file.skipped[i].problem, c.skipped[i].problem);
            EXPECT_EQ(file.skipped[i].field, c.skipped[i].field);
            EXPECT_EQ(file.skipped[i].count, c.skipped[i].count);
        }
    }
}

TEST(ReadTickets, CutsALongCyrillicFieldAtACharacterBoundary)
{
    std::string word;
    for (int i = 0; i < 30; ++i)
        word += "ж"; // two bytes each
    const TicketFile file = tickets::readTickets(word + "\n", 5, 36);
    ASSERT_EQ(file.skipped.size(), 1u);
    EXPECT_EQ(file.skipped[0].field, word.substr(0, 40));
}

TEST(ReadTickets, RefusesWhatIsNoTicketFile)
{
    struct Refusal
    {
        const char *name;
        std::string bytes;
        TicketFileProblem problem;
    };
    // Text of a given number of empty lines.
    const auto emptyLines = [](std::size_t count) { return std::string(count, '\n'); };
    // "1 2" in UTF-16 with its byte order mark.
    const std::string utf16 = {'\xFF', '\xFE', '1', '\0', ' ', '\0', '2', '\0'};
    std::string withNul = "1 2 3 4 5\n";
    withNul += '\0';
    const Refusal cases[] = {
        {"ten million lines", emptyLines(10'000'000), TicketFileProblem::TooLarge},
        {"one line too many", emptyLines(tickets::kMaxTicketLines + 1),
            TicketFileProblem::TooLarge},
        {"the most lines and one more without a line end",
            emptyLines(tickets::kMaxTicketLines) + "1 2 3 4 5", TicketFileProblem::TooLarge},
        {"too many bytes", std::string(tickets::kMaxTicketFileBytes + 1, ' '),
            TicketFileProblem::TooLarge},
        {"a NUL byte", withNul, TicketFileProblem::NotText},
        {"control bytes", "1 2 3 4 5\n\x01\x02\x03", TicketFileProblem::NotText},
        {"UTF-16", utf16, TicketFileProblem::NotText},
        {"a byte no encoding has", "1 2 3 4 5 \x98\n", TicketFileProblem::NotText},
        {"nothing", "", TicketFileProblem::NoTickets},
        {"only bad lines", "1 2 3\n", TicketFileProblem::NoTickets},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        const TicketFile file = tickets::readTickets(c.bytes, 5, 36);
        EXPECT_EQ(file.problem, c.problem);
        EXPECT_TRUE(file.tickets.empty());
    }
}

TEST(ReadTickets, TakesAFileOfTheMostLinesAllowed)
{
    std::string bytes;
    for (std::size_t i = 0; i < tickets::kMaxTicketLines; ++i)
        bytes += "1 2 3 4 5\n";
    EXPECT_EQ(tickets::readTickets(bytes, 5, 36).tickets.size(), tickets::kMaxTicketLines);
    // The same lines, the last without its line end.
    bytes.pop_back();
    EXPECT_EQ(tickets::readTickets(bytes, 5, 36).tickets.size(), tickets::kMaxTicketLines);
}

} // namespace
