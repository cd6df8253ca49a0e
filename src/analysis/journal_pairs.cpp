#include "analysis/journal_pairs.h"

#include <algorithm>

#include "analysis/draw_archive.h"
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

bool readDrawNumber(std::string_view cell, std::uint64_t &value)
{
    const std::size_t first = cell.find_first_not_of('0');
    const std::string_view digits
        = first == std::string_view::npos ? std::string_view() : cell.substr(first);
    if (cell.empty() || digits.size() > kArchiveNumberDigits
        || !std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    value = 0;
    for (const char c : digits)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
}

} // namespace analysis
