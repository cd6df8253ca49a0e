#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tickets/ticket_worth.h"

namespace {

using tickets::Guarantee;
using tickets::KeyGuarantee;
using tickets::KeyProblem;
using tickets::Progress;
using tickets::Ticket;

std::vector<int> numbers(int from, int to)
{
    std::vector<int> pool(static_cast<std::size_t>(to - from + 1));
    std::iota(pool.begin(), pool.end(), from);
    return pool;
}

// A short search: these tests need a wheel that keeps its promise, not the smallest.
tickets::SearchOptions quick()
{
    tickets::SearchOptions options;
    options.workLimit = 20'000;
    return options;
}

// Whether every draw of all keys and `others` of the other numbers leaves
// some ticket with `matched` drawn numbers, by looking at each one.
bool holdsByLooking(const std::vector<int> &pool, const std::vector<int> &keys,
    const std::vector<Ticket> &wheel, KeyGuarantee guarantee)
{
    std::vector<int> rest;
    std::set_difference(
        pool.begin(), pool.end(), keys.begin(), keys.end(), std::back_inserter(rest));
    std::vector<bool> chosen(rest.size(), false);
    std::fill(chosen.begin(), chosen.begin() + guarantee.others, true);
    do {
        std::vector<int> drawn = keys;
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (chosen[i])
                drawn.push_back(rest[i]);
        const bool met = std::any_of(wheel.begin(), wheel.end(), [&](const Ticket &ticket) {
            return std::count_if(ticket.begin(), ticket.end(), [&](int n) {
                return std::find(drawn.begin(), drawn.end(), n) != drawn.end();
            }) >= guarantee.matched;
        });
        if (!met)
            return false;
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    return true;
}

TEST(KeyWheel, EveryTicketHoldsTheKeysAndThePromiseHoldsOverEveryDraw)
{
    struct Case
    {
        std::vector<int> pool;
        std::vector<int> keys;
        int ticketSize;
        Guarantee rest;
    };
    const Case cases[] = {
        {numbers(1, 12), {3}, 5, {2, 2}}, {numbers(1, 14), {1, 14}, 6, {3, 4}},
        {numbers(5, 20), {7, 9, 11}, 6, {2, 3}},
        {numbers(1, 10), {2, 4, 6, 8}, 5, {1, 1}}, // one place left
        {numbers(1, 11), {5, 6}, 5, {1, 3}},
        {numbers(1, 9), {1}, 6, {5, 5}}, // every 5 of 8 others: the full wheel
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pool.size() << " numbers, " << c.keys.size()
                                        << " keys, " << c.rest.t << " если " << c.rest.p);
        const int keys = static_cast<int>(c.keys.size());
        ASSERT_EQ(
            tickets::validateKeys(static_cast<int>(c.pool.size()), keys, c.ticketSize, c.rest),
            KeyProblem::None);
        Progress progress;
        const tickets::WheelResult wheel
            = tickets::searchKeyWheel(c.pool, c.keys, c.ticketSize, c.rest, quick(), progress);
        ASSERT_EQ(wheel.problem, tickets::WheelProblem::None);
        ASSERT_FALSE(wheel.tickets.empty());
        for (const Ticket &ticket : wheel.tickets) {
            EXPECT_EQ(ticket.size(), static_cast<std::size_t>(c.ticketSize));
            EXPECT_TRUE(std::is_sorted(ticket.begin(), ticket.end()));
            EXPECT_TRUE(std::includes(ticket.begin(), ticket.end(), c.keys.begin(), c.keys.end()));
            EXPECT_TRUE(std::includes(c.pool.begin(), c.pool.end(), ticket.begin(), ticket.end()));
        }
        EXPECT_GE(wheel.tickets.size(),
            tickets::keyLowerBound(static_cast<int>(c.pool.size()), keys, c.ticketSize, c.rest));
        const KeyGuarantee promise = tickets::keyGuarantee(keys, c.rest);
        EXPECT_EQ(promise, (KeyGuarantee {keys, keys + c.rest.t, c.rest.p}));
        const tickets::GuaranteeCheck check
            = tickets::checkKeyGuarantee(c.pool, c.keys, wheel.tickets, promise, progress);
        EXPECT_TRUE(check.holds);
        EXPECT_TRUE(holdsByLooking(c.pool, c.keys, wheel.tickets, promise));

        // Without one ticket the check names a draw that breaks the promise
        // whenever looking at every draw finds one.
        std::vector<Ticket> fewer = wheel.tickets;
        fewer.pop_back();
        const tickets::GuaranteeCheck short_
            = tickets::checkKeyGuarantee(c.pool, c.keys, fewer, promise, progress);
        EXPECT_EQ(short_.holds, holdsByLooking(c.pool, c.keys, fewer, promise));
        if (!short_.holds) {
            ASSERT_EQ(short_.counterexample.size(), static_cast<std::size_t>(keys + c.rest.p));
            EXPECT_TRUE(std::includes(short_.counterexample.begin(), short_.counterexample.end(),
                c.keys.begin(), c.keys.end()));
        }
    }
}

TEST(KeyWheel, ChecksTicketsThatHoldDifferentKeysAsWhatTheyAre)
{
    // Tickets of 5 from 1..9, keys 1 and 2; one ticket lacks key 2.
    const std::vector<int> pool = numbers(1, 9);
    const std::vector<int> keys = {1, 2};
    const std::vector<Ticket> wheel = {{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}, {1, 3, 6, 9, 4}};
    for (int matched = 2; matched <= 5; ++matched) {
        for (int others = 0; others <= 3; ++others) {
            SCOPED_TRACE(testing::Message() << matched << " if " << others);
            const KeyGuarantee promise {2, matched, others};
            Progress progress;
            std::vector<Ticket> sorted = wheel;
            for (Ticket &t : sorted)
                std::sort(t.begin(), t.end());
            const tickets::GuaranteeCheck check
                = tickets::checkKeyGuarantee(pool, keys, sorted, promise, progress);
            EXPECT_EQ(check.holds, holdsByLooking(pool, keys, sorted, promise));
        }
    }
}

TEST(KeyWheel, NamesWhatIsWrongWithARequest)
{
    struct Case
    {
        int pool;
        int keys;
        int ticketSize;
        Guarantee rest;
        KeyProblem problem;
    };
    const Case cases[] = {
        {20, 5, 5, {1, 1}, KeyProblem::TooManyKeys},
        {20, -1, 5, {2, 2}, KeyProblem::TooManyKeys},
        {6, 2, 6, {2, 2}, KeyProblem::None}, // 4 others on 4 places: one ticket
        {5, 2, 6, {2, 2}, KeyProblem::TooFewOthers},
        {20, 2, 6, {0, 2}, KeyProblem::GuaranteeOutOfRange},
        {20, 2, 6, {3, 2}, KeyProblem::GuaranteeOutOfRange},
        {20, 2, 6, {2, 5}, KeyProblem::GuaranteeOutOfRange}, // p past the 4 places
        {20, 0, 6, {2, 6}, KeyProblem::None},
        {20, 5, 6, {1, 1}, KeyProblem::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pool << "/" << c.keys << "/" << c.ticketSize);
        EXPECT_EQ(tickets::validateKeys(c.pool, c.keys, c.ticketSize, c.rest), c.problem);
    }
    Progress progress;
    EXPECT_EQ(tickets::searchKeyWheel(numbers(1, 10), {11}, 5, {2, 2}, {}, progress).problem,
        tickets::WheelProblem::GuaranteeOutOfRange);
    EXPECT_EQ(tickets::searchKeyWheel(numbers(1, 10), {1, 2, 3, 4, 5}, 5, {1, 1}, quick(), progress)
                  .problem,
        tickets::WheelProblem::GuaranteeOutOfRange);
}

TEST(KeyWheel, TheFullWheelHoldsEveryTicketOfTheOthers)
{
    const tickets::WheelResult full = tickets::fullKeyWheel(numbers(1, 8), {4}, 5);
    ASSERT_EQ(full.problem, tickets::WheelProblem::None);
    EXPECT_EQ(full.tickets.size(), 35u); // C(7, 4)
    for (const Ticket &ticket : full.tickets)
        EXPECT_TRUE(std::binary_search(ticket.begin(), ticket.end(), 4));
}

} // namespace
