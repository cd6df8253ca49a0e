#include "journal/draw_journal.h"

namespace journal {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// One pass over the mask: "%%" is a "%", and "%" with the whole run of digits
// after it names value i when the run is i written plainly (no leading zero)
// and 1 <= i <= n; otherwise it stays as written. So "%1" is never taken
// from "%10", and a value is copied as it stands, never scanned again, which
// keeps a typed "%2" or a NUL byte in a box from changing the row.
std::string THIFormatStr(std::string_view mask, std::span<const std::string_view> values)
{
    std::string text;
    text.reserve(mask.size());
    std::size_t i = 0;
    while (i < mask.size()) {
        const char c = mask[i];
        if (c != '%') {
            text += c;
            ++i;
            continue;
        }
        if (i + 1 < mask.size() && mask[i + 1] == '%') {
            text += '%';
            i += 2;
            continue;
        }
        std::size_t end = i + 1;
        while (end < mask.size() && isDigit(mask[end]))
            ++end;
        const std::string_view digits = mask.substr(i + 1, end - i - 1);
        std::size_t index = 0;
        bool named = !digits.empty() && digits.front() != '0' && digits.size() <= 19;
        for (const char d : digits) {
            if (!named)
                break;
            index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        named = named && index >= 1 && index <= values.size();
        if (named) {
            text += values[index - 1];
            i = end;
        } else {
            text += '%';
            ++i;
        }
    }
    return text;
}

} // namespace journal
