#include <gtest/gtest.h>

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
    EXPECT_EQ(money.spent, Kopecks {3 * 3 * 8'000});

    // Sums past the range of kopecks are reported as such, not wrapped.
    prizes.prize[5] = INT64_MAX / 2 + 1;
    prizes.prize[3] = INT64_MAX / 2 + 1;
    EXPECT_EQ(tickets::drawWinnings(tally, 0, prizes), std::nullopt);
    EXPECT_EQ(tickets::moneyOverDraws(tally, kWheel.size(), prizes).won, std::nullopt);
    prizes.price = INT64_MAX / 2;
    EXPECT_EQ(tickets::moneyOverDraws(tally, kWheel.size(), prizes).spent, std::nullopt);
}

} // namespace
