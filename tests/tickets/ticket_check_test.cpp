#include <gtest/gtest.h>

#include "tickets/tickets.h"

namespace {

using tickets::MatchSummary;
using tickets::Progress;
using tickets::Ticket;
using tickets::TicketCheck;

TEST(CheckTickets, ListsWhatEachTicketCaughtAndSumsUpPerMatchCount)
{
    const std::vector<Ticket> wheel = {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}, {20, 21, 22, 23, 24}};
    const std::vector<std::vector<int>> draws
        = {{5, 4, 3, 2, 1}, {1, 2, 6, 30, 31}, {30, 31, 32, 33, 34}};
    Progress progress;
    const TicketCheck check = tickets::checkTickets(wheel, draws, 5, progress);
    ASSERT_EQ(check.hits.size(), 4u);
    const std::vector<std::vector<int>> caught = {{1, 2, 3, 4, 5}, {1, 2, 3}, {1, 2}, {1, 2, 6}};
    const std::size_t ticket[] = {0, 1, 0, 1};
    const std::size_t draw[] = {0, 0, 1, 1};
    for (std::size_t i = 0; i < check.hits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(check.hits[i].ticket, ticket[i]);
        EXPECT_EQ(check.hits[i].draw, draw[i]);
        EXPECT_EQ(check.hits[i].caught, caught[i]);
    }
    // matched, pairs, tickets, draws
    const MatchSummary expected[] = {{5, 1, 1, 1}, {4, 0, 0, 0}, {3, 2, 1, 2}, {2, 1, 1, 1}};
    ASSERT_EQ(check.summary.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].matched);
        EXPECT_EQ(check.summary[i].matched, expected[i].matched);
        EXPECT_EQ(check.summary[i].pairs, expected[i].pairs);
        EXPECT_EQ(check.summary[i].tickets, expected[i].tickets);
        EXPECT_EQ(check.summary[i].draws, expected[i].draws);
    }
    EXPECT_FALSE(check.cancelled);
    EXPECT_EQ(progress.done(), 3u);
}

TEST(CheckTickets, StopsWhenCancelled)
{
    Progress progress;
    progress.cancel();
    const TicketCheck check
        = tickets::checkTickets({{1, 2, 3, 4, 5}}, {{1, 2, 3, 4, 5}}, 5, progress);
    EXPECT_TRUE(check.cancelled);
    EXPECT_TRUE(check.hits.empty());
}

} // namespace
