#include <gtest/gtest.h>

#include "tickets/ticket_worth.h"

namespace {

using tickets::Kopecks;
using tickets::MoneyProblem;

TEST(ParseRubles, ReadsSumsAsPlayersTypeThem)
{
    struct Case
    {
        const char *typed;
        MoneyProblem problem;
        Kopecks kopecks;
    };
    const Case cases[] = {
        {"150", MoneyProblem::None, 15'000},
        {" 150,5 ", MoneyProblem::None, 15'050},
        {"0.07", MoneyProblem::None, 7},
        {"1 000 000", MoneyProblem::None, 100'000'000},
        {"2\xC2\xA0"
         "500,25 \xE2\x82\xBD",
            MoneyProblem::None, 250'025},
        {"0", MoneyProblem::None, 0},
        {"1000000000", MoneyProblem::None, tickets::kMaxKopecks},
        {"", MoneyProblem::Empty, 0},
        {"   ", MoneyProblem::Empty, 0},
        {"сто", MoneyProblem::NotANumber, 0},
        {"12a", MoneyProblem::NotANumber, 0},
        {"1,2,3", MoneyProblem::NotANumber, 0},
        {"0,005", MoneyProblem::NotANumber, 0},
        {"1e5", MoneyProblem::NotANumber, 0},
        {",", MoneyProblem::NotANumber, 0},
        {"-5", MoneyProblem::Negative, 0},
        {"\xE2\x88\x92"
         "5",
            MoneyProblem::Negative, 0},
        {"1000000000,01", MoneyProblem::TooLarge, 0},
        {"99999999999999999999999999", MoneyProblem::TooLarge, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const tickets::MoneyInput input = tickets::parseRubles(c.typed);
        EXPECT_EQ(input.problem, c.problem);
        EXPECT_EQ(input.value, c.kopecks);
    }
}

TEST(TotalCost, MultipliesExactlyAndRefusesWhatWouldOverflow)
{
    EXPECT_EQ(tickets::totalCost(1'000, 8'000), Kopecks {8'000'000});
    EXPECT_EQ(tickets::totalCost(100'000, tickets::kMaxKopecks), Kopecks {10'000'000'000'000'000});
    EXPECT_EQ(tickets::totalCost(UINT64_MAX, 1), std::nullopt);
    EXPECT_EQ(tickets::totalCost(1'000'000'000, tickets::kMaxKopecks), std::nullopt);
}

TEST(ExpectedReturn, IsThePrizeTimesTheExpectedWinnersOfEachMatchCount)
{
    tickets::Progress progress;
    const tickets::TicketWorth worth
        = tickets::ticketWorth({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, {36, 5}, {}, progress);
    tickets::Prizes prizes;
    prizes.price = 10'000;
    EXPECT_FALSE(prizes.any());
    EXPECT_EQ(tickets::expectedReturn(worth, prizes), 0.0);
    prizes.prize = {std::nullopt, std::nullopt, 10'000, 100'000, std::nullopt, 1'000'000'000};
    EXPECT_TRUE(prizes.any());
    // Two tickets; for one: C(5,m) C(31,5-m) of 376,992 draws.
    const double expected
        = 2 * (10'000.0 * 10 * 4'495 + 100'000.0 * 10 * 465 + 1'000'000'000.0) / 376'992;
    EXPECT_NEAR(tickets::expectedReturn(worth, prizes), expected, 1e-6);
}

} // namespace
