#include <algorithm>
#include <array>

#include "tickets/tickets.h"

namespace tickets {

namespace {

// Windows-1251 0x80..0xBF as Unicode; 0xC0..0xFF are А..я in a row; 0x98 is unassigned.
constexpr std::array<char16_t, 64> kCp1251High = {0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026,
    0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C,
    0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9,
    0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5,
    0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB};

constexpr std::size_t kMaxFieldBytes = 40;

bool isValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        else
            return false;
        if (i + length > s.size())
            return false;
        for (std::size_t j = 1; j < length; ++j)
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A field as UTF-8, cut to kMaxFieldBytes at a character boundary.
std::string shownField(std::string_view field, bool utf8)
{
    std::string out;
    if (utf8) {
        out.assign(field.substr(0, kMaxFieldBytes + 4));
    } else {
        for (const char byte : field.substr(0, kMaxFieldBytes)) {
            const auto c = static_cast<unsigned char>(byte);
            if (c < 0x80)
                appendUtf8(out, c);
            else if (c < 0xC0)
                appendUtf8(out, kCp1251High[c - 0x80]);
            else
                appendUtf8(out, 0x0410 + (c - 0xC0));
        }
    }
    if (out.size() > kMaxFieldBytes) {
        std::size_t cut = kMaxFieldBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}

// Length of the separator at `i`, 0 if none: comma, semicolon, TAB, blank,
// a double quote (fields may stand in quotes) and the no-break space.
std::size_t separatorAt(std::string_view line, std::size_t i, bool utf8)
{
    const char c = line[i];
    if (c == ',' || c == ';' || c == '\t' || c == ' ' || c == '"')
        return 1;
    if (utf8 && c == '\xC2' && i + 1 < line.size() && line[i + 1] == '\xA0')
        return 2;
    if (!utf8 && c == '\xA0')
        return 1;
    return 0;
}

bool isBinaryByte(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v';
}

struct Field
{
    std::string_view text;
    int value = 0;
};

// The number a field of digits stands for, saturated far above any lottery's range.
int valueOf(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = std::min(value * 10 + (c - '0'), 1'000'000);
    return value;
}

void readLine(std::string_view line, std::size_t lineNumber, bool utf8, int ticketSize,
    int largestNumber, std::vector<Field> &fields, TicketFile &file)
{
    fields.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (const std::size_t separator = separatorAt(line, i, utf8)) {
            i += separator;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && separatorAt(line, i, utf8) == 0)
            ++i;
        const std::string_view text = line.substr(start, i - start);
        if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            file.skipped.push_back(
                {lineNumber, TicketLineProblem::NotANumber, shownField(text, utf8), 0});
            return;
        }
        fields.push_back({text, valueOf(text)});
    }
    if (fields.empty())
        return; // an empty line
    if (static_cast<int>(fields.size()) != ticketSize) {
        file.skipped.push_back(
            {lineNumber, TicketLineProblem::WrongCount, {}, static_cast<int>(fields.size())});
        return;
    }
    for (const Field &field : fields) {
        if (field.value < 1 || field.value > largestNumber) {
            file.skipped.push_back(
                {lineNumber, TicketLineProblem::OutOfRange, shownField(field.text, utf8), 0});
            return;
        }
    }
    Ticket ticket;
    ticket.reserve(fields.size());
    for (const Field &field : fields) {
        if (std::find(ticket.begin(), ticket.end(), field.value) != ticket.end()) {
            file.skipped.push_back(
                {lineNumber, TicketLineProblem::Repeated, shownField(field.text, utf8), 0});
            return;
        }
        ticket.push_back(field.value);
    }
    std::sort(ticket.begin(), ticket.end());
    file.tickets.push_back(std::move(ticket));
}

} // namespace

TicketFile readTickets(std::string_view bytes, int ticketSize, int largestNumber)
{
    TicketFile file;
    if (bytes.size() > kMaxTicketFileBytes) {
        file.problem = TicketFileProblem::TooLarge;
        return file;
    }
    // One pass over the bytes counts the lines before any of them is read.
    std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (!bytes.empty() && bytes.back() != '\n')
        ++lines;
    if (lines > kMaxTicketLines) {
        file.problem = TicketFileProblem::TooLarge;
        return file;
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    const bool utf8 = isValidUtf8(bytes);
    if (utf16 || std::any_of(bytes.begin(), bytes.end(), isBinaryByte)
        || (!utf8 && bytes.find('\x98') != std::string_view::npos)) {
        file.problem = TicketFileProblem::NotText;
        return file;
    }
    std::vector<Field> fields;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        ++lineNumber;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\f' || line.back() == '\v'))
            line.remove_suffix(1);
        readLine(line, lineNumber, utf8, ticketSize, largestNumber, fields, file);
    }
    if (file.tickets.empty())
        file.problem = TicketFileProblem::NoTickets;
    return file;
}

} // namespace tickets
