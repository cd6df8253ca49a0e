#include <gtest/gtest.h>

#include <numeric>

#include "tickets/design_constructions.h"
#include "tickets/finite_field.h"
#include "tickets/subsets.h"

namespace {

using tickets::detail::Mask;

std::vector<int> numbers(int v)
{
    std::vector<int> pool(static_cast<std::size_t>(v));
    std::iota(pool.begin(), pool.end(), 1);
    return pool;
}

// C(v,t)/C(k,t) blocks of k points that hold every t-subset of v points
// exactly once: a Steiner system S(t,k,v).
void expectSteinerSystem(const std::vector<Mask> &blocks, int v, int k, int t)
{
    ASSERT_EQ(blocks.size(), tickets::binomial(v, t) / tickets::binomial(k, t));
    std::vector<int> seen(tickets::binomial(v, t), 0);
    for (const Mask block : blocks) {
        EXPECT_EQ(std::popcount(block), k);
        EXPECT_EQ(block & ~tickets::detail::lowBits(v), 0U);
        tickets::detail::forEachSubset(block, t, [&](Mask subset) {
            ++seen[tickets::detail::rank(subset)];
            return true;
        });
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<std::ptrdiff_t>(seen.size()));
}

TEST(FiniteField, HasAnInverseForEveryNonzeroElement)
{
    for (const int q : {2, 3, 4, 5, 7, 8, 9, 16, 25, 27, 32, 49, 64}) {
        SCOPED_TRACE(q);
        const auto field = tickets::detail::FiniteField::of(q);
        ASSERT_TRUE(field.has_value());
        for (int a = 1; a < q; ++a)
            EXPECT_EQ(field->mul(a, field->inv(a)), 1);
        for (int a = 0; a < q; ++a)
            EXPECT_EQ(field->add(a, field->neg(a)), 0);
        // Distributive: the tables make a field, not just a group each.
        for (int a = 0; a < q; a += 3)
            for (int b = 0; b < q; b += 2)
                EXPECT_EQ(field->mul(a, field->add(b, 1)), field->add(field->mul(a, b), a));
    }
    for (const int q : {1, 6, 10, 12, 65})
        EXPECT_FALSE(tickets::detail::FiniteField::of(q).has_value()) << q;
}

TEST(DesignConstructions, BuildTheSteinerSystemsOfTheFiniteGeometries)
{
    struct Case
    {
        const char *name;
        std::vector<Mask> blocks;
        int v, k, t;
    };
    const Case cases[] = {
        {"PG(2,2), the Fano plane", tickets::detail::projectivePlane(2), 7, 3, 2},
        {"PG(2,4)", tickets::detail::projectivePlane(4), 21, 5, 2},
        {"PG(2,5)", tickets::detail::projectivePlane(5), 31, 6, 2},
        {"AG(2,5)", tickets::detail::affinePlane(5), 25, 5, 2},
        {"AG(2,8)", tickets::detail::affinePlane(8), 64, 8, 2},
        {"the inversive plane of order 4", tickets::detail::inversivePlane(4), 17, 5, 3},
        {"the inversive plane of order 5", tickets::detail::inversivePlane(5), 26, 6, 3},
        {"the Witt design", tickets::detail::wittDesign(), 24, 8, 5},
        {"S(5,6,12) from PSL(2,11)", tickets::detail::projectiveLineDesign(11, 6, 5), 12, 6, 5},
        {"Denniston's S(5,7,28) from PSL(2,27)", tickets::detail::projectiveLineDesign(27, 7, 5),
            28, 7, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectSteinerSystem(c.blocks, c.v, c.k, c.t);
    }
}

TEST(DesignConstructions, FindNoSteinerSystemOnTheLineWhereNoneExists)
{
    // No S(3,5,12) exists: the C(11,2) = 55 pairs beside a point are no
    // multiple of the C(4,2) = 6 that a block through it holds.
    EXPECT_TRUE(tickets::detail::projectiveLineDesign(11, 5, 3).empty());
    EXPECT_TRUE(tickets::detail::projectiveLineDesign(6, 4, 3).empty()); // 6 is no prime power
}

TEST(DesignConstructions, GiveCoveringsForPoolsTheyFitAfterDerivingAndCutting)
{
    struct Case
    {
        int v, k, t;
        std::size_t tickets; ///< 0: nothing fits
    };
    const Case cases[] = {
        {22, 6, 3, 77}, // S(3,6,22), twice derived from the Witt design
        {23, 7, 4, 253}, // S(4,7,23)
        {26, 5, 3, 260}, // S(3,5,26), twice derived from S(5,7,28)
        {26, 6, 3, 130},
        {25, 6, 3, 130}, // the inversive plane without a point
        {16, 4, 2, 20}, // AG(2,4) from the inversive plane of order 4, derived
        {30, 6, 2, 31}, // PG(2,5) without a point
        {20, 6, 3, 77}, // S(3,6,22) without two points
        {20, 6, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.v << "," << c.k << "," << c.t << ")");
        const tickets::detail::Shape shape {c.v, c.k, c.t, c.t};
        const std::vector<Mask> wheel = tickets::detail::constructedWheel(shape);
        ASSERT_EQ(wheel.size(), c.tickets);
        std::vector<tickets::Ticket> tickets;
        for (const Mask ticket : wheel) {
            EXPECT_EQ(std::popcount(ticket), c.k);
            tickets.push_back(tickets::detail::numbersOf(numbers(c.v), ticket));
        }
        tickets::Progress progress;
        EXPECT_EQ(tickets::checkGuarantee(numbers(c.v), tickets, {c.t, c.t}, progress).holds,
            c.tickets > 0);
    }
}

} // namespace
