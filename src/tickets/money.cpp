#include <limits>

#include "tickets/ticket_worth.h"

namespace tickets {

namespace {

// Length of a blank at `i` that may stand around a sum or between digit
// groups: space, TAB, no-break space, narrow no-break space; 0 if none.
std::size_t blankAt(std::string_view s, std::size_t i)
{
    if (s[i] == ' ' || s[i] == '\t')
        return 1;
    if (s.substr(i).starts_with("\xC2\xA0"))
        return 2;
    if (s.substr(i).starts_with("\xE2\x80\xAF"))
        return 3;
    return 0;
}

std::string_view trimmed(std::string_view s)
{
    for (;;) {
        if (!s.empty() && blankAt(s, 0) != 0) {
            s.remove_prefix(blankAt(s, 0));
        } else if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
            s.remove_suffix(1);
        } else if (s.ends_with("\xC2\xA0")) {
            s.remove_suffix(2);
        } else if (s.ends_with("\xE2\x80\xAF")) {
            s.remove_suffix(3);
        } else {
            return s;
        }
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

MoneyInput parseRubles(std::string_view s)
{
    s = trimmed(s);
    if (s.ends_with("\xE2\x82\xBD")) { // the ruble sign
        s.remove_suffix(3);
        s = trimmed(s);
    }
    if (s.empty())
        return {MoneyProblem::Empty, 0};
    bool negative = false;
    if (s.front() == '-' || s.starts_with("\xE2\x88\x92")) { // hyphen or minus sign
        negative = true;
        s.remove_prefix(s.front() == '-' ? 1 : 3);
        s = trimmed(s);
    } else if (s.front() == '+') {
        s.remove_prefix(1);
    }
    // Whole rubles, saturated just past the limit so that long inputs stay
    // "too large" rather than wrapping.
    constexpr Kopecks kPast = kMaxKopecks + 1;
    Kopecks kopecks = 0;
    std::size_t i = 0;
    bool digits = false;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            kopecks = std::min(kPast, kopecks * 10 + Kopecks {s[i] - '0'} * 100);
            digits = true;
            ++i;
        } else if (const std::size_t blank = blankAt(s, i);
                   blank != 0 && digits && i + blank < s.size() && isDigit(s[i + blank])) {
            i += blank;
        } else {
            break;
        }
    }
    if (!digits)
        return {MoneyProblem::NotANumber, 0};
    if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
        ++i;
        Kopecks scale = 10;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            if (scale == 0)
                return {MoneyProblem::NotANumber, 0}; // finer than a kopeck
            kopecks = std::min(kPast, kopecks + (s[i] - '0') * scale);
            scale /= 10;
        }
    }
    if (i != s.size())
        return {MoneyProblem::NotANumber, 0};
    if (negative && kopecks != 0)
        return {MoneyProblem::Negative, 0};
    if (kopecks > kMaxKopecks)
        return {MoneyProblem::TooLarge, 0};
    return {MoneyProblem::None, kopecks};
}

bool Prizes::any() const noexcept
{
    for (const std::optional<Kopecks> &p : prize)
        if (p)
            return true;
    return false;
}

Kopecks Prizes::forMatched(int m) const noexcept
{
    if (m < 0 || static_cast<std::size_t>(m) >= prize.size() || !prize[static_cast<std::size_t>(m)])
        return 0;
    return *prize[static_cast<std::size_t>(m)];
}

std::optional<Kopecks> totalCost(std::uint64_t tickets, Kopecks price) noexcept
{
    if (price < 0 || tickets > static_cast<std::uint64_t>(std::numeric_limits<Kopecks>::max()))
        return std::nullopt;
    Kopecks total = 0;
    if (__builtin_mul_overflow(static_cast<Kopecks>(tickets), price, &total))
        return std::nullopt;
    return total;
}

} // namespace tickets
