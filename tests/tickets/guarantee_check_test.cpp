#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "tickets/tickets.h"

namespace {

using tickets::Guarantee;
using tickets::Progress;
using tickets::Ticket;

std::vector<int> numbers(int from, int to)
{
    std::vector<int> pool(static_cast<std::size_t>(to - from + 1));
    std::iota(pool.begin(), pool.end(), from);
    return pool;
}

// The lines of the Fano plane on 1..7: every pair of numbers on exactly one.
const std::vector<Ticket> kFano
    = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};

int caught(const Ticket &ticket, const std::vector<int> &drawn)
{
    return static_cast<int>(std::count_if(ticket.begin(), ticket.end(),
        [&](int n) { return std::find(drawn.begin(), drawn.end(), n) != drawn.end(); }));
}

// The first p-subset (lexicographic) that no ticket meets in t numbers, by
// looking at each one.
std::vector<int> firstUnmet(
    const std::vector<int> &pool, const std::vector<Ticket> &wheel, Guarantee guarantee)
{
    std::vector<bool> chosen(pool.size(), false);
    std::fill(chosen.begin(), chosen.begin() + guarantee.p, true);
    do {
        std::vector<int> drawn;
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (chosen[i])
                drawn.push_back(pool[i]);
        if (std::none_of(wheel.begin(), wheel.end(),
                [&](const Ticket &ticket) { return caught(ticket, drawn) >= guarantee.t; }))
            return drawn;
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    return {};
}

TEST(CheckGuarantee, CountsEverySubsetOfAWheelThatHolds)
{
    Progress progress;
    const tickets::GuaranteeCheck check
        = tickets::checkGuarantee(numbers(1, 7), kFano, {2, 2}, progress);
    EXPECT_TRUE(check.holds);
    EXPECT_EQ(check.subsetsChecked, 21u);
    EXPECT_TRUE(check.counterexample.empty());
    EXPECT_EQ(progress.done(), 21u);
    EXPECT_EQ(progress.total(), 21u);
}

TEST(CheckGuarantee, NamesThePairThatAMissingTicketLeavesUncovered)
{
    struct Case
    {
        std::size_t dropped;
        std::vector<int> counterexample;
    };
    const Case cases[] = {{0, {1, 2}}, {3, {2, 4}}, {6, {3, 5}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dropped);
        std::vector<Ticket> wheel = kFano;
        wheel.erase(wheel.begin() + static_cast<std::ptrdiff_t>(c.dropped));
        Progress progress;
        const tickets::GuaranteeCheck check
            = tickets::checkGuarantee(numbers(1, 7), wheel, {2, 2}, progress);
        EXPECT_FALSE(check.holds);
        EXPECT_FALSE(check.cancelled);
        EXPECT_EQ(check.counterexample, c.counterexample);
    }
}

TEST(CheckGuarantee, AgreesWithLookingAtEverySubsetOnRandomWheels)
{
    struct Case
    {
        int v;
        int k;
        Guarantee guarantee;
        int tickets;
    };
    const Case cases[] = {{8, 3, {2, 2}, 9}, {9, 4, {2, 3}, 3}, {10, 5, {3, 3}, 14},
        {10, 5, {2, 4}, 2}, {11, 6, {3, 5}, 3}, {12, 6, {4, 4}, 40}, {13, 5, {2, 5}, 3}};
    std::mt19937 random(7);
    for (const Case &c : cases) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << "v=" << c.v << " t=" << c.guarantee.t
                                            << " p=" << c.guarantee.p << " round " << round);
            // Pool numbers with gaps, as a player ticks them.
            std::vector<int> pool;
            pool.reserve(static_cast<std::size_t>(c.v));
            for (int i = 0; i < c.v; ++i)
                pool.push_back(3 * i + 2);
            std::vector<Ticket> wheel;
            for (int i = 0; i < c.tickets; ++i) {
                Ticket ticket = pool;
                std::shuffle(ticket.begin(), ticket.end(), random);
                ticket.resize(static_cast<std::size_t>(c.k));
                std::sort(ticket.begin(), ticket.end());
                wheel.push_back(ticket);
            }
            Progress progress;
            const tickets::GuaranteeCheck check
                = tickets::checkGuarantee(pool, wheel, c.guarantee, progress);
            const std::vector<int> unmet = firstUnmet(pool, wheel, c.guarantee);
            EXPECT_EQ(check.holds, unmet.empty());
            EXPECT_EQ(check.counterexample, unmet);
            if (check.holds)
                EXPECT_EQ(check.subsetsChecked, tickets::binomial(c.v, c.guarantee.p));
            else
                EXPECT_LE(check.subsetsChecked, tickets::binomial(c.v, c.guarantee.p));
        }
    }
}

TEST(CheckGuarantee, TwoDisjointTicketsCatchTwoOfAnyThree)
{
    const std::vector<Ticket> wheel = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    Progress progress;
    const tickets::GuaranteeCheck twoOfThree
        = tickets::checkGuarantee(numbers(1, 10), wheel, {2, 3}, progress);
    EXPECT_TRUE(twoOfThree.holds);
    EXPECT_EQ(twoOfThree.subsetsChecked, 120u);
    const tickets::GuaranteeCheck threeOfThree
        = tickets::checkGuarantee(numbers(1, 10), wheel, {3, 3}, progress);
    EXPECT_FALSE(threeOfThree.holds);
    EXPECT_EQ(threeOfThree.counterexample, (std::vector<int> {1, 2, 6}));
}

TEST(CheckGuarantee, NumbersOffThePoolCountForNothing)
{
    // 8 and 9 are not in the pool: the second ticket holds only 6 of it.
    const std::vector<Ticket> wheel = {{1, 2, 3}, {6, 8, 9}};
    Progress progress;
    const tickets::GuaranteeCheck check
        = tickets::checkGuarantee(numbers(1, 7), wheel, {1, 1}, progress);
    EXPECT_FALSE(check.holds);
    EXPECT_EQ(check.counterexample, (std::vector<int> {4}));
}

TEST(CheckGuarantee, StopsWhenCancelled)
{
    Progress progress;
    progress.cancel();
    const tickets::GuaranteeCheck check = tickets::checkGuarantee(
        numbers(1, 30), tickets::fullWheel(numbers(1, 30), 3).tickets, {3, 3}, progress);
    EXPECT_TRUE(check.cancelled);
    EXPECT_FALSE(check.holds);
    EXPECT_LT(check.subsetsChecked, tickets::binomial(30, 3));
}

} // namespace
