#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forecast/lottery_catalogue.h"

namespace {

using forecast::findByMenuChoice;
using forecast::findByWindowClass;
using forecast::lotteryCatalogue;
using forecast::RuleKind;
using forecast::WindowKind;

// The captions are held as Windows-1251 bytes.
TEST(LotteryCatalogue, HoldsTheEightWindowsInPopupOrder)
{
    struct Row
    {
        const char *windowClass;
        WindowKind kind;
        std::string_view caption;
        int item;
        std::string_view itemText;
        int n, m;
        RuleKind rule;
    };
    using enum WindowKind;
    using enum RuleKind;
    // "ЗЕНТА ЛОТО", "Мини ", " исключение номеров", " из " as Windows-1251.
    const std::string zl = "\xC7\xC5\xCD\xD2\xC0 \xCB\xCE\xD2\xCE";
    const std::string mini = "\xCC\xE8\xED\xE8 ";
    const std::string excl
        = " \xE8\xF1\xEA\xEB\xFE\xF7\xE5\xED\xE8\xE5 \xED\xEE\xEC\xE5\xF0\xEE\xE2";
    const std::string of = " \xE8\xE7 ";
    const std::string captions[] = {zl + " 5_36", mini + zl + " 5_36", zl + " 6_45", zl + " 6_56",
        zl + " 5_36" + excl, zl + " 6_45" + excl, zl + " 6_49" + excl, zl + " 6_56" + excl};
    const std::string items[]
        = {"5" + of + "36", mini + "5" + of + "36 " /* trailing blank */, "6" + of + "45",
            "6" + of + "56", "5" + of + "36", "6" + of + "45", "6" + of + "49", "6" + of + "56"};
    const Row rows[] = {
        {"TClassChildForm_15A7A64", Forecast, captions[0], 0, items[0], 5, 36, ParityPair},
        {"TClassChildForm_1651264", Forecast, captions[1], 1, items[1], 5, 36, CyclicShift},
        {"TClassChildForm_16B6AC8", Forecast, captions[2], 2, items[2], 6, 45, ParityPair},
        {"TClassChildForm_1614B84", Forecast, captions[3], 3, items[3], 6, 56, ParityPair},
        {"TClassChildForm_15CD5BC", Exclusion, captions[4], 0, items[4], 5, 36, ParityPair},
        {"TClassChildForm_15E0DE4", Exclusion, captions[5], 1, items[5], 6, 45, ParityPair},
        {"TClassChildForm_15FC110", Exclusion, captions[6], 2, items[6], 6, 49, ParityPair},
        {"TClassChildForm_163C2F8", Exclusion, captions[7], 3, items[7], 6, 56, ParityPair},
    };
    const auto catalogue = lotteryCatalogue();
    ASSERT_EQ(catalogue.size(), std::size(rows));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const auto &spec = catalogue[i];
        const Row &row = rows[i];
        SCOPED_TRACE(row.windowClass);
        EXPECT_EQ(spec.windowClass, row.windowClass);
        EXPECT_EQ(spec.kind, row.kind);
        EXPECT_EQ(spec.caption.view(), row.caption);
        EXPECT_EQ(spec.itemIndex, row.item);
        EXPECT_EQ(spec.itemText.view(), row.itemText);
        EXPECT_EQ(spec.positions, row.n);
        EXPECT_EQ(spec.largestNumber, row.m);
        EXPECT_EQ(spec.rule, row.rule);
        EXPECT_EQ(spec.spin.minimum, 1);
        EXPECT_EQ(spec.spin.maximum, row.m);
        EXPECT_EQ(spec.spin.start, 0);
        EXPECT_EQ(spec.spin.step, 1);
        const std::size_t tableSize
            = row.rule == ParityPair ? spec.pairs.size() : spec.shifts.size();
        EXPECT_EQ(tableSize, static_cast<std::size_t>(row.n));
    }
}

TEST(LotteryCatalogue, FindsRowsByWindowClassAndByMenuChoice)
{
    for (const auto &spec : lotteryCatalogue()) {
        EXPECT_EQ(findByWindowClass(spec.windowClass), &spec);
        EXPECT_EQ(findByMenuChoice(spec.kind, spec.itemIndex), &spec);
    }
    EXPECT_EQ(findByWindowClass("TClassChildForm_1630494"), nullptr); // an information window
    EXPECT_EQ(findByWindowClass(""), nullptr);
    EXPECT_EQ(findByMenuChoice(WindowKind::Forecast, 4), nullptr);
    EXPECT_EQ(findByMenuChoice(WindowKind::Exclusion, -1), nullptr);
    // Index 0 is "5 из 36" in both lists but names two different windows.
    EXPECT_EQ(findByMenuChoice(WindowKind::Forecast, 0)->windowClass, "TClassChildForm_15A7A64");
    EXPECT_EQ(findByMenuChoice(WindowKind::Exclusion, 0)->windowClass, "TClassChildForm_15CD5BC");
}

} // namespace
