#include "analysis/journal_pairs.h"

#include "forecast/text_to_integer.h"

#include <algorithm>

namespace analysis {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool readGroupText(std::string_view text, int largestNumber, NumberSet &group)
{
    // The journal's widest work reads a group cell per position of every
    // row, so this is one tight pass: a member is a run of digits, members
    // are joined by single "-". Members of one digit and of two come mixed
    // with no pattern, so the second digit is taken without a branch.
    group = 0;
    const char *c = text.data();
    const char *const end = c + text.size();
    const auto largest = static_cast<unsigned>(largestNumber);
    while (c != end) {
        const auto first = static_cast<unsigned>(*c - '0');
        if (first > 9)
            return false;
        unsigned value = first;
        ++c;
        if (c != end) {
            const auto second = static_cast<unsigned>(*c - '0');
            const bool two = second <= 9;
            value = two ? value * 10 + second : value;
            c += two ? 1 : 0;
            // Longer members are rare; past M they catch nothing, and
            // capping the value keeps it from overflowing.
            for (unsigned digit = 0; c != end && (digit = static_cast<unsigned>(*c - '0')) <= 9;
                 ++c)
                value = std::min(value * 10 + digit, largest + 1);
        }
        if (value - 1 < largest)
            group |= NumberSet {1} << value;
        if (c == end)
            break;
        if (*c != '-' || ++c == end)
            return false;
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
