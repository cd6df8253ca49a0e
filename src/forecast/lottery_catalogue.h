#pragma once

#include <span>
#include <string_view>

#include "forecast/cyclic_shift_rule.h"
#include "forecast/parity_pair_rule.h"
#include "forecast/win1251_literal.h"

namespace forecast {

/// Which menu opens the window.
enum class WindowKind { Forecast, Exclusion };

enum class RuleKind { ParityPair, CyclicShift };

struct SpinSettings
{
    int minimum;
    int maximum;
    int start; ///< one below the minimum: the control starts outside its range
    int step;
};

using CatalogueText = Win1251Literal<40>;

/// One lottery window: what sets it apart from the seven others.
struct LotteryWindowSpec
{
    std::string_view windowClass;
    WindowKind kind;
    CatalogueText caption; ///< Windows-1251
    int itemIndex; ///< 0-based index in the kind's popup
    CatalogueText itemText;
    int positions; ///< N, 5 or 6
    int largestNumber; ///< M
    SpinSettings spin;
    RuleKind rule;
    std::span<const ParityPairRule> pairs; ///< N entries for ParityPair, else empty
    std::span<const CyclicShiftRule> shifts; ///< N entries for CyclicShift, else empty
};

/// All eight windows: the forecast popup's in its order, then the exclusion popup's.
std::span<const LotteryWindowSpec> lotteryCatalogue();

/// The row of a window class such as "TClassChildForm_15A7A64", or nullptr.
const LotteryWindowSpec *findByWindowClass(std::string_view windowClass);

/// The row a popup choice opens, or nullptr outside 0..3.
const LotteryWindowSpec *findByMenuChoice(WindowKind kind, int itemIndex);

} // namespace forecast
