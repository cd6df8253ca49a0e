#include "forecast/lottery_catalogue.h"

#include <algorithm>
#include <array>

#include "forecast/group_tables.h"

namespace forecast {
namespace {

constexpr SpinSettings spinUpTo(int largestNumber)
{
    return {1, largestNumber, 0, 1};
}

using enum WindowKind;
using enum RuleKind;

const std::array<LotteryWindowSpec, 8> kCatalogue = {{
    {"TClassChildForm_15A7A64", Forecast, "ЗЕНТА ЛОТО 5_36", 0, "5 из 36", 5, 36, spinUpTo(36),
        ParityPair, kForecast5of36, {}},
    {"TClassChildForm_1651264", Forecast, "Мини ЗЕНТА ЛОТО 5_36", 1, "Мини 5 из 36 ", 5, 36,
        spinUpTo(36), CyclicShift, {}, kMini5of36Shifts},
    {"TClassChildForm_16B6AC8", Forecast, "ЗЕНТА ЛОТО 6_45", 2, "6 из 45", 6, 45, spinUpTo(45),
        ParityPair, kForecast6of45, {}},
    {"TClassChildForm_1614B84", Forecast, "ЗЕНТА ЛОТО 6_56", 3, "6 из 56", 6, 56, spinUpTo(56),
        ParityPair, kForecast6of56, {}},
    {"TClassChildForm_15CD5BC", Exclusion, "ЗЕНТА ЛОТО 5_36 исключение номеров", 0, "5 из 36", 5,
        36, spinUpTo(36), ParityPair, kExclusion5of36, {}},
    {"TClassChildForm_15E0DE4", Exclusion, "ЗЕНТА ЛОТО 6_45 исключение номеров", 1, "6 из 45", 6,
        45, spinUpTo(45), ParityPair, kExclusion6of45, {}},
    {"TClassChildForm_15FC110", Exclusion, "ЗЕНТА ЛОТО 6_49 исключение номеров", 2, "6 из 49", 6,
        49, spinUpTo(49), ParityPair, kExclusion6of49, {}},
    {"TClassChildForm_163C2F8", Exclusion, "ЗЕНТА ЛОТО 6_56 исключение номеров", 3, "6 из 56", 6,
        56, spinUpTo(56), ParityPair, kExclusion6of56, {}},
}};

} // namespace

std::span<const LotteryWindowSpec> lotteryCatalogue()
{
    return kCatalogue;
}

const LotteryWindowSpec *findByWindowClass(std::string_view windowClass)
{
    const auto *it = std::ranges::find(kCatalogue, windowClass, &LotteryWindowSpec::windowClass);
    return it == kCatalogue.end() ? nullptr : it;
}

const LotteryWindowSpec *findByMenuChoice(WindowKind kind, int itemIndex)
{
    const auto *it = std::ranges::find_if(kCatalogue, [&](const LotteryWindowSpec &spec) {
        return spec.kind == kind && spec.itemIndex == itemIndex;
    });
    return it == kCatalogue.end() ? nullptr : it;
}

} // namespace forecast
