#include "analysis/journal_pairs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using analysis::NumberSet;

NumberSet setOf(std::initializer_list<int> numbers)
{
    NumberSet set = 0;
    for (const int n : numbers)
        set |= NumberSet {1} << n;
    return set;
}

struct GroupCase
{
    const char *text;
    bool reads;
    NumberSet group;
};

class GroupText : public testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupText, ReadsAsTheNumbersItCanCatch)
{
    const GroupCase &c = GetParam();
    NumberSet group = ~NumberSet {0};
    EXPECT_EQ(analysis::readGroupText(c.text, 56, group), c.reads);
    if (c.reads) {
        EXPECT_EQ(group, c.group);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupText,
    testing::Values(GroupCase {"", true, 0}, GroupCase {"7", true, setOf({7})},
        GroupCase {"1-13-25-37-49", true, setOf({1, 13, 25, 37, 49})},
        GroupCase {"56-48-6", true, setOf({56, 48, 6})},
        GroupCase {"05-5", true, setOf({5})}, // leading zeros, a member twice
        // Outside 1..56 a member catches nothing, however long it is.
        GroupCase {"57-0-3", true, setOf({3})},
        GroupCase {"100-99999999999999999999-4", true, setOf({4})}, GroupCase {"1--2", false, 0},
        GroupCase {"1-", false, 0}, GroupCase {"-1", false, 0}, GroupCase {"Label", false, 0},
        GroupCase {" 1", false, 0}, GroupCase {"1 ", false, 0}, GroupCase {"12a", false, 0},
        GroupCase {"1-2-", false, 0}));

// Texts of one or two characters take a short way; every one of them reads
// as the whole way reads it.
TEST(NumberText, ShortTextsReadAsTheWholeWayReadsThem)
{
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            std::string text(1, static_cast<char>(first));
            if (second >= 0)
                text += static_cast<char>(second);
            int quick = -7;
            int whole = -7;
            const bool quickReads = analysis::readNumberText(text, 36, quick);
            const bool wholeReads = analysis::readOtherNumberText(text, 36, whole);
            ASSERT_EQ(quickReads, wholeReads) << first << " " << second;
            ASSERT_EQ(quick, whole) << first << " " << second;
        }
    }
}

struct NumberCase
{
    const char *text;
    int number; // 0: not a number 1..36
};

class NumberText : public testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberText, ReadsByTextToIntegerAndIsNoGroup)
{
    int number = 0;
    const bool reads = analysis::readNumberText(GetParam().text, 36, number);
    EXPECT_EQ(reads, GetParam().number != 0);
    if (reads) {
        EXPECT_EQ(number, GetParam().number);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberText,
    testing::Values(NumberCase {"7", 7}, NumberCase {"07", 7}, NumberCase {"36", 36},
        NumberCase {"37", 0}, NumberCase {"0", 0}, NumberCase {"", 0}, NumberCase {"+5", 5},
        NumberCase {"-5", 0}, NumberCase {"5x", 5}, NumberCase {"1-x", 1},
        NumberCase {"1-11-21", 0}, // a group, though TextToInteger reads 1
        NumberCase {"4294967297", 1})); // TextToInteger wraps at 2^32

TEST(NumberSets, CountsEveryNumberOnce)
{
    EXPECT_EQ(analysis::countNumbers(0), 0);
    EXPECT_EQ(analysis::countNumbers(setOf({1, 13, 25, 37, 49})), 5);
    EXPECT_EQ(analysis::countNumbers(~NumberSet {0}), 64);
}

} // namespace
