#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tickets/ticket_worth.h"

namespace {

using tickets::Kopecks;
using tickets::Progress;
using tickets::Ticket;
using tickets::TicketTally;

const std::vector<Ticket> kWheel = {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}, {20, 21, 22, 23, 24}};
const std::vector<std::vector<int>> kDraws
    = {{5, 4, 3, 2, 1}, {1, 2, 6, 30, 31}, {30, 31, 32, 33, 34}};

TEST(TallyTickets, CountsTicketsPerDrawAndMatchCountAndKeepsOneDrawInDetail)
{
    Progress progress;
    const TicketTally tally = tickets::tallyTickets(kWheel, kDraws, 5, 1, progress);
    ASSERT_EQ(tally.draws, 3u);
    // Per draw, tickets matching 0..5.
    const std::uint32_t counts[3][6] = {{1, 0, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 0}, {3, 0, 0, 0, 0, 0}};
    for (std::size_t d = 0; d < 3; ++d)
        for (int m = 0; m <= 5; ++m) {
            SCOPED_TRACE(testing::Message() << "draw " << d << ", " << m);
            EXPECT_EQ(tally.tickets(d, m), counts[d][m]);
        }
    // The same summary as the check that keeps every pair.
    const tickets::TicketCheck pairs = tickets::checkTickets(kWheel, kDraws, 5, progress);
    ASSERT_EQ(tally.summary.size(), pairs.summary.size());
    for (std::size_t i = 0; i < pairs.summary.size(); ++i) {
        SCOPED_TRACE(pairs.summary[i].matched);
        EXPECT_EQ(tally.summary[i].matched, pairs.summary[i].matched);
        EXPECT_EQ(tally.summary[i].pairs, pairs.summary[i].pairs);
        EXPECT_EQ(tally.summary[i].tickets, pairs.summary[i].tickets);
        EXPECT_EQ(tally.summary[i].draws, pairs.summary[i].draws);
    }
    EXPECT_EQ(tally.detailDraw, 1u);
    ASSERT_EQ(tally.detail.size(), 3u);
    const std::vector<std::vector<int>> caught = {{1, 2}, {1, 2, 6}, {}};
    for (std::size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(tally.detail[t].ticket, t);
        EXPECT_EQ(tally.detail[t].draw, 1u);
        EXPECT_EQ(tally.detail[t].caught, caught[t]);
    }
    EXPECT_EQ(progress.done(), 3u);
}

TEST(TallyTickets, AgreesWithLookingAtEveryTicketAndDraw)
{
    // More tickets than one 64-bit word holds, numbers past 63, draws with a
    // number twice or none of the tickets' numbers.
    std::mt19937 random(3);
    std::vector<int> all(90);
    for (int i = 0; i < 90; ++i)
        all[static_cast<std::size_t>(i)] = i + 1;
    std::vector<Ticket> wheel;
    for (int t = 0; t < 300; ++t) {
        std::shuffle(all.begin(), all.end(), random);
        Ticket ticket(all.begin(), all.begin() + 6);
        std::sort(ticket.begin(), ticket.end());
        wheel.push_back(ticket);
    }
    std::vector<std::vector<int>> draws = {{200, 201, 202, 203, 204, 205}};
    for (int d = 0; d < 200; ++d) {
        std::shuffle(all.begin(), all.end(), random);
        draws.emplace_back(all.begin(), all.begin() + 6);
    }
    draws.push_back(draws[5]);
    draws.back().push_back(draws[5][0]);
    Progress progress;
    const TicketTally tally = tickets::tallyTickets(wheel, draws, 6, 7, progress);
    ASSERT_EQ(tally.draws, draws.size());
    for (std::size_t d = 0; d < draws.size(); ++d) {
        std::vector<std::uint32_t> expected(7, 0);
        for (const Ticket &ticket : wheel)
            ++expected[static_cast<std::size_t>(
                std::count_if(ticket.begin(), ticket.end(), [&](int n) {
                    return std::find(draws[d].begin(), draws[d].end(), n) != draws[d].end();
                }))];
        for (int m = 0; m <= 6; ++m) {
            SCOPED_TRACE(testing::Message() << "draw " << d << ", " << m);
            ASSERT_EQ(tally.tickets(d, m), expected[static_cast<std::size_t>(m)]);
        }
    }
    const tickets::TicketCheck pairs = tickets::checkTickets(wheel, draws, 6, progress);
    ASSERT_EQ(tally.summary.size(), pairs.summary.size());
    for (std::size_t i = 0; i < pairs.summary.size(); ++i) {
        SCOPED_TRACE(pairs.summary[i].matched);
        EXPECT_EQ(tally.summary[i].pairs, pairs.summary[i].pairs);
        EXPECT_EQ(tally.summary[i].tickets, pairs.summary[i].tickets);
        EXPECT_EQ(tally.summary[i].draws, pairs.summary[i].draws);
    }
    ASSERT_EQ(tally.detail.size(), wheel.size());
    std::vector<int> seventh = draws[7];
    std::sort(seventh.begin(), seventh.end());
    for (std::size_t t = 0; t < wheel.size(); ++t) {
        std::vector<int> caught;
        std::set_intersection(wheel[t].begin(), wheel[t].end(), seventh.begin(), seventh.end(),
            std::back_inserter(caught));
        EXPECT_EQ(tally.detail[t].caught, caught);
    }
}

TEST(TallyTickets, NumbersPastSixtyThreeAreCountedToo)
{
    Progress progress;
    const TicketTally tally = tickets::tallyTickets(
        {{1, 70, 80, 90, 99}}, {{99, 90, 80, 2, 3}}, 5, tickets::kNoDetail, progress);
    EXPECT_EQ(tally.tickets(0, 3), 1u);
    EXPECT_TRUE(tally.detail.empty());
}

TEST(TallyTickets, StopsWhenCancelled)
{
    Progress progress;
    progress.cancel();
    const TicketTally tally = tickets::tallyTickets(kWheel, kDraws, 5, 0, progress);
    EXPECT_TRUE(tally.cancelled);
    EXPECT_EQ(tally.draws, 0u);
}

TEST(TallyTickets, WinningsPerDrawAndOverAllDrawsAgainstWhatWasSpent)
{
    Progress progress;
    const TicketTally tally
        = tickets::tallyTickets(kWheel, kDraws, 5, tickets::kNoDetail, progress);
    tickets::Prizes prizes;
    prizes.price = 8'000; // 80 ₽
    prizes.prize = {std::nullopt, std::nullopt, 8'000, 50'000, std::nullopt, 100'000'000};
    const std::optional<Kopecks> won[] = {100'050'000, 58'000, 0};
    for (std::size_t d = 0; d < 3; ++d)
        EXPECT_EQ(tickets::drawWinnings(tally, d, prizes), won[d]);
    const tickets::MoneyOverDraws money = tickets::moneyOverDraws(tally, kWheel.size(), prizes);
    EXPECT_EQ(money.won, Kopecks {100'108'000});
    EXPECT_EQ(money.spent, Kopecks {9} * 8'000);

    // Sums past the range of kopecks are reported as such, not wrapped.
    prizes.prize[5] = INT64_MAX / 2 + 1;
    prizes.prize[3] = INT64_MAX / 2 + 1;
    EXPECT_EQ(tickets::drawWinnings(tally, 0, prizes), std::nullopt);
    EXPECT_EQ(tickets::moneyOverDraws(tally, kWheel.size(), prizes).won, std::nullopt);
    prizes.price = INT64_MAX / 2;
    EXPECT_EQ(tickets::moneyOverDraws(tally, kWheel.size(), prizes).spent, std::nullopt);
}

} // namespace
