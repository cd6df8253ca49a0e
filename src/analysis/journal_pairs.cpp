#include "analysis/journal_pairs.h"

#include "forecast/text_to_integer.h"

namespace analysis {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool readOtherNumberText(std::string_view text, int largestNumber, int &number)
{
    const std::int32_t value = forecast::TextToInteger(text);
    if (value < 1 || value > largestNumber)
        return false;
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == '-' && isDigit(text[i + 1]))
        return false;
    number = value;
    return true;
}

} // namespace analysis
