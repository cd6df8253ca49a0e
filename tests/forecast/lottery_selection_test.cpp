#include <gtest/gtest.h>

#include "forecast/lottery_catalogue.h"
#include "forecast/lottery_selection.h"

namespace {

using forecast::findByWindowClass;
using forecast::LotterySelection;

TEST(LotterySelection, ShowsNothingUntilTheFirstChangeThenNeverEmptyAgain)
{
    LotterySelection selection(*findByWindowClass("TClassChildForm_15A7A64"));
    ASSERT_EQ(selection.positions(), 5);
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(selection.shownText(p), "");

    selection.entryChanged(1, "7");
    EXPECT_EQ(selection.shownText(1), "1-11-21");
    selection.entryChanged(1, "7"); // the same text again changes nothing
    EXPECT_EQ(selection.shownText(1), "1-11-21");
    selection.entryChanged(1, ""); // cleared: the even-case group, not nothing
    EXPECT_EQ(selection.shownText(1), "26-6-16");
    for (int p = 2; p <= 5; ++p)
        EXPECT_EQ(selection.shownText(p), "") << "position " << p;
}

TEST(LotterySelection, TheMiniWindowShowsShiftedNumbersPerPosition)
{
    LotterySelection selection(*findByWindowClass("TClassChildForm_1651264"));
    const char *shownFor1[] = {"18", "21", "24", "27", "29"};
    for (int p = 1; p <= 5; ++p) {
        selection.entryChanged(p, "1");
        EXPECT_EQ(selection.shownText(p), shownFor1[p - 1]);
    }
    selection.entryChanged(3, "37");
    EXPECT_EQ(selection.shownText(3), "");
    selection.entryChanged(3, "");
    EXPECT_EQ(selection.shownText(3), "");
    EXPECT_EQ(selection.shownText(2), "21");
}

TEST(LotterySelection, ExclusionWindowsPairTheOtherWayRound)
{
    LotterySelection selection(*findByWindowClass("TClassChildForm_15FC110"));
    ASSERT_EQ(selection.positions(), 6);
    selection.entryChanged(6, "49");
    EXPECT_EQ(selection.shownText(6), "6-18-30-42");
    selection.entryChanged(6, "abc");
    EXPECT_EQ(selection.shownText(6), "7-19-31-43");
}

} // namespace
