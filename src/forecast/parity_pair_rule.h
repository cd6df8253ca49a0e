#pragma once

#include <string_view>

namespace forecast {

/// The two fixed group texts of one position: bit 0 of the entered number
/// picks the odd-case or the even-case group.
struct ParityPairRule
{
    std::string_view oddCase;
    std::string_view evenCase;
};

/// The group text the rule gives for an entry text.
std::string_view parityGroup(const ParityPairRule &rule, std::string_view entryText);

} // namespace forecast
