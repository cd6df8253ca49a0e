#include "forecast/text_to_integer.h"

namespace forecast {

std::int32_t TextToInteger(std::string_view text)
{
    std::uint32_t value = 0;
    bool negative = false;
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    // Unsigned arithmetic wraps modulo 2^32, which is exactly the rule.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10U + static_cast<std::uint32_t>(text[i] - '0');
    if (negative)
        value = 0U - value;
    return static_cast<std::int32_t>(value);
}

} // namespace forecast
