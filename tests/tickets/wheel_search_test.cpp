#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

#include "tickets/tickets.h"

namespace {

using tickets::Guarantee;
using tickets::Progress;
using tickets::SearchOptions;
using tickets::Ticket;
using tickets::WheelProblem;
using tickets::WheelResult;

std::vector<int> numbers(int from, int to)
{
    std::vector<int> pool(static_cast<std::size_t>(to - from + 1));
    std::iota(pool.begin(), pool.end(), from);
    return pool;
}

// A short search: the tests need wheels that keep their guarantee, not the
// smallest ones (the benchmark measures those).
constexpr std::uint64_t kQuickWork = 2'000'000;

WheelResult search(const std::vector<int> &pool, int ticketSize, Guarantee guarantee,
    std::uint64_t work = kQuickWork)
{
    Progress progress;
    SearchOptions options;
    options.workLimit = work;
    return tickets::searchWheel(pool, ticketSize, guarantee, options, progress);
}

struct WheelCase
{
    const char *name;
    std::vector<int> pool;
    int ticketSize;
    Guarantee guarantee;
};

TEST(SearchWheel, GivesTicketsOfThePoolThatKeepTheGuarantee)
{
    const WheelCase cases[] = {
        {"3 of 7 covering pairs", numbers(1, 7), 3, {2, 2}},
        {"5 of 12 with gaps", {2, 3, 5, 8, 13, 17, 19, 21, 30, 31, 33, 36}, 5, {3, 3}},
        {"6 of 14, 4 of 4", numbers(20, 33), 6, {4, 4}},
        {"6 of 16, 3 of 4", numbers(1, 16), 6, {3, 4}},
        {"5 of 15, 2 of 5", numbers(10, 24), 5, {2, 5}},
        {"6 of 10, 5 of 6", numbers(1, 10), 6, {5, 6}},
        {"a pool of one ticket", numbers(40, 45), 6, {3, 6}},
        {"the whole 5 of 36", numbers(1, 36), 5, {2, 2}},
    };
    for (const WheelCase &c : cases) {
        SCOPED_TRACE(c.name);
        const WheelResult wheel = search(c.pool, c.ticketSize, c.guarantee);
        ASSERT_EQ(wheel.problem, WheelProblem::None);
        for (const Ticket &ticket : wheel.tickets) {
            EXPECT_EQ(ticket.size(), static_cast<std::size_t>(c.ticketSize));
            EXPECT_TRUE(std::is_sorted(ticket.begin(), ticket.end()));
            EXPECT_EQ(std::adjacent_find(ticket.begin(), ticket.end()), ticket.end());
            EXPECT_TRUE(std::includes(c.pool.begin(), c.pool.end(), ticket.begin(), ticket.end()));
        }
        EXPECT_TRUE(std::is_sorted(wheel.tickets.begin(), wheel.tickets.end()));
        EXPECT_GE(wheel.tickets.size(),
            tickets::lowerBound(static_cast<int>(c.pool.size()), c.ticketSize, c.guarantee));
        Progress progress;
        EXPECT_TRUE(tickets::checkGuarantee(c.pool, wheel.tickets, c.guarantee, progress).holds);
    }
}

TEST(SearchWheel, ReachesTheProvenOptimumOfSmallCases)
{
    struct Optimum
    {
        int v;
        int k;
        Guarantee guarantee;
        std::size_t tickets;
    };
    const Optimum cases[] = {
        {7, 3, {2, 2}, 7}, // the Fano plane
        {9, 3, {2, 2}, 12}, // the affine plane of order 3
        {8, 4, {3, 3}, 14}, // the Steiner quadruple system of 8 points
        {10, 5, {4, 4}, 51}, // one above the Schönheim bound
        {11, 5, {4, 4}, 66}, // the Steiner system S(4,5,11), out of S(5,6,12)
        {10, 5, {2, 3}, 2}, // two disjoint tickets
    };
    for (const Optimum &c : cases) {
        SCOPED_TRACE(testing::Message()
            << "v=" << c.v << " k=" << c.k << " t=" << c.guarantee.t << " p=" << c.guarantee.p);
        const std::vector<int> pool = numbers(1, c.v);
        const WheelResult wheel = search(pool, c.k, c.guarantee, 20'000'000);
        EXPECT_EQ(wheel.tickets.size(), c.tickets);
        Progress progress;
        EXPECT_TRUE(tickets::checkGuarantee(pool, wheel.tickets, c.guarantee, progress).holds);
    }
}

// Every request the library accepts for pools up to 12 numbers, on a small
// budget: each gives a wheel that keeps its guarantee (and, under the
// sanitizers, touches no memory it does not own).
TEST(SearchWheel, KeepsTheGuaranteeOfEveryCaseUpToTwelveNumbers)
{
    int cases = 0;
    for (int v = 2; v <= 12; ++v)
        for (int k = 2; k <= v; ++k)
            for (int t = 2; t <= k; ++t)
                for (int p = t; p <= k; ++p) {
                    SCOPED_TRACE(
                        testing::Message() << "v=" << v << " k=" << k << " t=" << t << " p=" << p);
                    const std::vector<int> pool = numbers(1, v);
                    const WheelResult wheel = search(pool, k, {t, p}, 20'000);
                    ASSERT_EQ(wheel.problem, WheelProblem::None);
                    Progress progress;
                    ASSERT_TRUE(
                        tickets::checkGuarantee(pool, wheel.tickets, {t, p}, progress).holds);
                    ++cases;
                }
    EXPECT_EQ(cases, 1001);
}

TEST(SearchWheel, GivesTheSameTicketsEveryTime)
{
    const std::vector<int> pool = numbers(3, 17);
    const WheelResult first = search(pool, 6, {3, 3});
    const WheelResult second = search(pool, 6, {3, 3});
    ASSERT_EQ(first.problem, WheelProblem::None);
    EXPECT_EQ(first.tickets, second.tickets);
}

TEST(SearchWheel, RefusesWhatNoWheelCanGive)
{
    struct Refusal
    {
        const char *name;
        std::vector<int> pool;
        int ticketSize;
        Guarantee guarantee;
        WheelProblem problem;
    };
    const Refusal cases[] = {
        {"pool smaller than a ticket", numbers(1, 5), 6, {2, 2},
            WheelProblem::PoolSmallerThanTicket},
        {"t below 2", numbers(1, 10), 6, {1, 3}, WheelProblem::GuaranteeOutOfRange},
        {"t above p", numbers(1, 10), 6, {4, 3}, WheelProblem::GuaranteeOutOfRange},
        {"p above the ticket", numbers(1, 10), 5, {3, 6}, WheelProblem::GuaranteeOutOfRange},
        {"a repeated pool number", {1, 2, 3, 3, 4, 5, 6, 7}, 5, {2, 2},
            WheelProblem::GuaranteeOutOfRange},
        {"millions of tickets", numbers(1, 56), 6, {5, 5}, WheelProblem::TooManyTickets},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        const WheelResult wheel = search(c.pool, c.ticketSize, c.guarantee);
        EXPECT_EQ(wheel.problem, c.problem);
        EXPECT_TRUE(wheel.tickets.empty());
    }
}

TEST(SearchWheel, StopsWhenCancelled)
{
    Progress progress;
    progress.cancel();
    const WheelResult wheel
        = tickets::searchWheel(numbers(1, 20), 6, {4, 4}, SearchOptions {}, progress);
    EXPECT_EQ(wheel.problem, WheelProblem::Cancelled);
    EXPECT_TRUE(wheel.tickets.empty());
}

TEST(SearchWheel, ReportsOneProgressThatNeverGoesBackOverItsPhases)
{
    Progress progress;
    std::atomic<bool> done {false};
    std::thread search([&] {
        SearchOptions options;
        options.workLimit = 20'000'000;
        tickets::searchWheel(numbers(1, 16), 6, {3, 3}, options, progress);
        done = true;
    });
    std::uint64_t lastDone = 0;
    std::uint64_t total = 0;
    int lastPhase = 0;
    bool backwards = false;
    while (!done) {
        const int phase = progress.phase();
        const std::uint64_t now = progress.done();
        backwards = backwards || now < lastDone || phase < lastPhase
            || (total != 0 && progress.total() != total);
        total = progress.total();
        lastDone = now;
        lastPhase = phase;
    }
    search.join();
    EXPECT_FALSE(backwards);
    EXPECT_EQ(progress.phases(), tickets::kWheelPhases);
    EXPECT_EQ(progress.phase(), static_cast<int>(tickets::WheelPhase::Shrinking));
    EXPECT_EQ(progress.done(), progress.total());

    tickets::checkGuarantee(numbers(1, 16), {}, {3, 3}, progress);
    EXPECT_EQ(progress.phase(), static_cast<int>(tickets::WheelPhase::Checking));
}

TEST(SearchWheel, SaysWhenTheTimeLimitEndedTheSearch)
{
    Progress progress;
    SearchOptions options;
    options.secondsLimit = 0.05;
    const WheelResult hurried = tickets::searchWheel(numbers(1, 24), 6, {3, 3}, options, progress);
    ASSERT_EQ(hurried.problem, WheelProblem::None);
    EXPECT_TRUE(hurried.stoppedEarly);
    EXPECT_TRUE(tickets::checkGuarantee(numbers(1, 24), hurried.tickets, {3, 3}, progress).holds);

    EXPECT_FALSE(search(numbers(1, 24), 6, {3, 3}).stoppedEarly);

    // A lotto design whose greedy start alone takes seconds is still whole.
    const WheelResult lotto = tickets::searchWheel(numbers(1, 32), 6, {3, 6}, options, progress);
    ASSERT_EQ(lotto.problem, WheelProblem::None);
    EXPECT_TRUE(lotto.stoppedEarly);
    EXPECT_TRUE(tickets::checkGuarantee(numbers(1, 32), lotto.tickets, {3, 6}, progress).holds);
}

TEST(SearchWheel, StopsWhenCancelledWhileSearching)
{
    Progress progress;
    std::thread canceller([&] {
        while (progress.done() == 0)
            std::this_thread::yield();
        progress.cancel();
    });
    const WheelResult wheel
        = tickets::searchWheel(numbers(1, 30), 6, {3, 3}, SearchOptions {}, progress);
    canceller.join();
    EXPECT_EQ(wheel.problem, WheelProblem::Cancelled);
    EXPECT_TRUE(wheel.tickets.empty());
}

TEST(Validate, RefusesBeforeAnyWork)
{
    EXPECT_EQ(tickets::validate(20, 6, {3, 4}), WheelProblem::None);
    EXPECT_EQ(tickets::validate(6, 6, {6, 6}), WheelProblem::None);
    EXPECT_EQ(tickets::validate(5, 6, {2, 2}), WheelProblem::PoolSmallerThanTicket);
    EXPECT_EQ(tickets::validate(20, 6, {2, 7}), WheelProblem::GuaranteeOutOfRange);
    EXPECT_EQ(tickets::validate(20, 6, {0, 0}), WheelProblem::GuaranteeOutOfRange);
}

TEST(FullWheel, HoldsEveryTicketOfThePoolInOrder)
{
    const WheelResult wheel = tickets::fullWheel({4, 8, 15, 16, 23}, 3);
    ASSERT_EQ(wheel.problem, WheelProblem::None);
    const std::vector<Ticket> expected = {{4, 8, 15}, {4, 8, 16}, {4, 8, 23}, {4, 15, 16},
        {4, 15, 23}, {4, 16, 23}, {8, 15, 16}, {8, 15, 23}, {8, 16, 23}, {15, 16, 23}};
    EXPECT_EQ(wheel.tickets, expected);

    const WheelResult twenty = tickets::fullWheel(numbers(1, 20), 5);
    EXPECT_EQ(twenty.tickets.size(), tickets::binomial(20, 5));
    EXPECT_TRUE(std::is_sorted(twenty.tickets.begin(), twenty.tickets.end()));
    EXPECT_EQ(
        std::adjacent_find(twenty.tickets.begin(), twenty.tickets.end()), twenty.tickets.end());
}

TEST(FullWheel, IsRefusedPastItsLimit)
{
    // C(26, 6) = 230,230 tickets; C(25, 5) = 53,130 are still given.
    EXPECT_EQ(tickets::fullWheel(numbers(1, 26), 6).problem, WheelProblem::TooManyTickets);
    EXPECT_TRUE(tickets::fullWheel(numbers(1, 26), 6).tickets.empty());
    EXPECT_EQ(tickets::fullWheel(numbers(1, 25), 5).tickets.size(), 53'130u);
    EXPECT_EQ(tickets::fullWheel(numbers(1, 4), 5).problem, WheelProblem::PoolSmallerThanTicket);
}

} // namespace
