#include <gtest/gtest.h>

#include <numeric>

#include "tickets/combined_wheel.h"
#include "tickets/subsets.h"

namespace {

using tickets::detail::Mask;

TEST(CombinedWheel, CoversThePoolFromADesignAndCoveringsOfTheNumbersLeft)
{
    struct Case
    {
        int v, k, t;
        std::size_t most; ///< 0: no design to start from
    };
    const Case cases[] = {
        {27, 6, 3, 167}, // S(3,6,26) and C(26,5,2) = 37 through the new number: the bound
        {28, 6, 3, 196}, // S(3,6,26), C(26,4,2) with both new numbers, and a few more
        {18, 5, 3, 95}, // S(3,5,17) and C(17,4,2) through the new number
        {22, 5, 2, 27}, // PG(2,4) and a ticket of the new number
        {29, 6, 3, 0},
        {30, 6, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.v << "," << c.k << "," << c.t << ")");
        tickets::Progress quiet;
        tickets::detail::SearchProgress progress(quiet, 1e9);
        std::uint64_t work = 0;
        const std::vector<Mask> wheel
            = tickets::detail::combinedWheel({c.v, c.k, c.t, c.t}, 20'000'000, progress, work);
        if (c.most == 0) {
            EXPECT_TRUE(wheel.empty());
            continue;
        }
        EXPECT_LE(wheel.size(), c.most);
        EXPECT_GE(wheel.size(), tickets::lowerBound(c.v, c.k, {c.t, c.t}));
        std::vector<int> pool(static_cast<std::size_t>(c.v));
        std::iota(pool.begin(), pool.end(), 1);
        std::vector<tickets::Ticket> tickets;
        for (const Mask ticket : wheel) {
            EXPECT_EQ(std::popcount(ticket), c.k);
            tickets.push_back(tickets::detail::numbersOf(pool, ticket));
        }
        EXPECT_TRUE(tickets::checkGuarantee(pool, tickets, {c.t, c.t}, quiet).holds);
    }
}

} // namespace
