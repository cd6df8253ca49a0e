#include <gtest/gtest.h>

#include "windows/analysis_common.h"

namespace {

// Figures as a Russian reader writes them: thousands apart by a no-break
// space, a decimal comma, a blank before the per cent sign.
TEST(RussianFigures, GroupThousandsAndUseADecimalComma)
{
    const QString nbsp(QChar(0x00A0));
    struct Case
    {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {windows::countText(0), "0"},
        {windows::countText(999), "999"},
        {windows::countText(800'000), "800" + nbsp + "000"},
        {windows::countText(1'234'567), "1" + nbsp + "234" + nbsp + "567"},
        {windows::countText(-2'500), "-2" + nbsp + "500"},
        {windows::decimalText(16.666), "16,7"},
        {windows::decimalText(2'777.78), "2" + nbsp + "777,8"},
        {windows::decimalText(0.4166, 2), "0,42"},
        {windows::percentText(0.417), "41,7 %"},
        {windows::percentText(1.0 / 12), "8,3 %"},
        {windows::percentText(12.5), "1" + nbsp + "250,0 %"},
        {windows::pValueText(0.0345), "0,035"},
        {windows::pValueText(1), "1,000"},
        {windows::pValueText(0.0004), "< 0,001"},
        {windows::axisText(25'000), "25" + nbsp + "000"},
        {windows::axisText(12.5), "12,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, c.expected);
}

} // namespace
