#pragma once

#include <array>
#include <string_view>

namespace forecast {

/// One position of the "Мини" window: an entered number v in 1..36 shows as
/// ((v - 1 + shift) mod 36) + 1, anything else as the empty text.
struct CyclicShiftRule
{
    int shift;
};

inline constexpr int kCyclicLookupSize = 37;

/// The position's 37 lookup texts: entry 0 is empty, entry i (1..36) holds the
/// decimal text of ((i - 1 + shift) mod 36) + 1.
std::array<std::string_view, kCyclicLookupSize> cyclicLookup(const CyclicShiftRule &rule);

/// The lookup entry an entry text selects, or -1 when it selects none
/// (a number below 0 or above 36).
int cyclicEntry(std::string_view entryText);

/// The text the rule gives for an entry text.
std::string_view cyclicText(const CyclicShiftRule &rule, std::string_view entryText);

} // namespace forecast
