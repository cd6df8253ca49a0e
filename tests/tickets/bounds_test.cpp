#include <gtest/gtest.h>

#include "tickets/tickets.h"

namespace {

using tickets::Guarantee;

struct BoundCase
{
    int v;
    int k;
    Guarantee guarantee;
    std::uint64_t bound;
};

TEST(LowerBound, IsSchoenheimsForCoveringsAndTheCountingBoundForLottoDesigns)
{
    const BoundCase cases[] = {
        // Schönheim, unfolded by hand: ceil(v/k * ceil((v-1)/(k-1) * ...)).
        {7, 3, {2, 2}, 7}, // ceil(7/3 * 3)
        {9, 3, {2, 2}, 12}, // ceil(9/3 * 4)
        {8, 4, {3, 3}, 14}, // ceil(8/4 * ceil(7/3 * 3))
        {10, 5, {3, 3}, 14}, // ceil(10/5 * ceil(9/4 * ceil(8/3)))
        {15, 6, {4, 4}, 93}, // ceil(15/6 * ceil(14/5 * ceil(13/4 * 4)))
        {20, 6, {3, 3}, 64}, // ceil(20/6 * ceil(19/5 * ceil(18/4)))
        {49, 6, {6, 6}, 13'983'816}, // t = k: every ticket, C(49, 6)
        {6, 6, {3, 3}, 1},
        // p > t: C(v,p) over the p-subsets one ticket meets in t numbers.
        {10, 5, {2, 3}, 2}, // 120 / (C(5,2)*5 + C(5,3)) = 120 / 60
        {20, 6, {3, 4}, 17}, // ceil(4845 / (C(6,3)*14 + C(6,4))) = ceil(4845 / 295)
        {12, 6, {2, 6}, 2}, // one ticket misses its complement: 924 / 887
        // Nothing to bound.
        {5, 6, {2, 2}, 0},
        {10, 5, {3, 2}, 0},
        {10, 5, {2, 6}, 0},
    };
    for (const BoundCase &c : cases) {
        SCOPED_TRACE(testing::Message()
            << "v=" << c.v << " k=" << c.k << " t=" << c.guarantee.t << " p=" << c.guarantee.p);
        EXPECT_EQ(tickets::lowerBound(c.v, c.k, c.guarantee), c.bound);
    }
}

TEST(Binomial, SaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(tickets::binomial(49, 6), 13'983'816u);
    EXPECT_EQ(tickets::binomial(64, 32), 1'832'624'140'942'590'534u);
    EXPECT_EQ(tickets::binomial(200, 100), UINT64_MAX);
    EXPECT_EQ(tickets::binomial(5, 6), 0u);
}

} // namespace
