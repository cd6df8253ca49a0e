#include "forecast/parity_pair_rule.h"

#include <cstdint>

#include "forecast/text_to_integer.h"

namespace forecast {

std::string_view parityGroup(const ParityPairRule &rule, std::string_view entryText)
{
    const auto bits = static_cast<std::uint32_t>(TextToInteger(entryText));
    return (bits & 1U) != 0 ? rule.oddCase : rule.evenCase;
}

} // namespace forecast
