#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forecast/cyclic_shift_rule.h"
#include "forecast/group_tables.h"

namespace {

using forecast::cyclicLookup;
using forecast::CyclicShiftRule;
using forecast::cyclicText;
using forecast::kMini5of36Shifts;

TEST(CyclicShiftRule, HasTheShiftsOfTheMiniWindow)
{
    const int expected[] = {17, 20, 23, 26, 28};
    ASSERT_EQ(kMini5of36Shifts.size(), 5U);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(kMini5of36Shifts[i].shift, expected[i]) << "position " << i + 1;
}

TEST(CyclicShiftRule, ShowsTheShiftedNumberOrNothing)
{
    const CyclicShiftRule first {17};
    const std::pair<const char *, const char *> cases[] = {
        {"1", "18"}, {"5", "22"}, {"05", "22"}, {"+5", "22"}, {"5x", "22"}, {"19", "36"},
        {"20", "1"}, {"36", "17"}, {"0", ""}, {"", ""}, {"abc", ""}, {" 5", ""}, {"37", ""},
        {"-1", ""}, {"4294967301", "22"}, {"3000000000", ""}, // beyond 2^31: negative, so nothing
    };
    for (const auto &[entry, shown] : cases)
        EXPECT_EQ(cyclicText(first, entry), shown) << "entry \"" << entry << "\"";

    EXPECT_EQ(cyclicText(CyclicShiftRule {28}, "8"), "36");
    EXPECT_EQ(cyclicText(CyclicShiftRule {28}, "9"), "1");
}

TEST(CyclicShiftRule, EachLookupHoldsOneToThirtySixOnceInCyclicOrder)
{
    for (const CyclicShiftRule &rule : kMini5of36Shifts) {
        SCOPED_TRACE("shift " + std::to_string(rule.shift));
        const auto lookup = cyclicLookup(rule);
        EXPECT_EQ(lookup[0], "");
        std::set<std::string_view> seen(lookup.begin() + 1, lookup.end());
        EXPECT_EQ(seen.size(), 36U);
        EXPECT_EQ(lookup[1], std::to_string(rule.shift + 1));
        EXPECT_EQ(lookup[static_cast<std::size_t>(36 - rule.shift)], "36");
        EXPECT_EQ(lookup[static_cast<std::size_t>(37 - rule.shift)], "1");
        EXPECT_EQ(lookup[36], std::to_string(rule.shift));
        for (int i = 1; i <= 36; ++i)
            EXPECT_EQ(lookup[static_cast<std::size_t>(i)], cyclicText(rule, std::to_string(i)));
    }
}

} // namespace
