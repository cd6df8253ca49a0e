#include "analysis/journal_pairs.h"

#include "forecast/text_to_integer.h"

namespace analysis {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool readGroupText(std::string_view text, int largestNumber, NumberSet &group)
{
    group = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // One member: a run of digits, then "-" unless the text ends.
        const std::size_t start = i;
        long value = 0;
        while (i < text.size() && isDigit(text[i])) {
            if (value <= largestNumber)
                value = value * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start)
            return false;
        if (value >= 1 && value <= largestNumber)
            group |= NumberSet {1} << value;
        if (i == text.size())
            break;
        if (text[i] != '-' || i + 1 == text.size())
            return false;
        ++i;
    }
    return true;
}

bool readNumberText(std::string_view text, int largestNumber, int &number)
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
