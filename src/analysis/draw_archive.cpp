#include "analysis/draw_archive.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>

#include "analysis/progress.h"
#include "forecast/lottery_catalogue.h"

namespace analysis {
namespace {

// Fields beyond these are counted but not kept: such a line is refused anyway.
constexpr std::size_t kKeptFields = 16;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view field)
{
    return !field.empty() && std::all_of(field.begin(), field.end(), isDigit);
}

bool isSeparator(char c)
{
    return c == ',' || c == ';' || c == '\t' || c == ' ';
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

/// A field of digits as a value and its leading zeros; false for any other
/// field and for more digits than an archive writes.
bool readDigits(std::string_view field, std::uint64_t &value, unsigned &zeros)
{
    if (!allDigits(field) || field.size() > kArchiveNumberDigits)
        return false;
    value = 0;
    zeros = 0;
    while (zeros < field.size() && field[zeros] == '0')
        ++zeros;
    for (const char c : field.substr(zeros))
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
}

/// Reads a run of 1 to `most` digits at `at`; returns its length (0: none).
std::size_t digitRun(std::string_view s, std::size_t at, std::size_t most, int &value)
{
    std::size_t n = 0;
    value = 0;
    while (at + n < s.size() && n < most && isDigit(s[at + n])) {
        value = value * 10 + (s[at + n] - '0');
        ++n;
    }
    return n;
}

/// dd.mm.yyyy, dd/mm/yyyy, dd-mm-yyyy (also with one-digit day or month, or
/// a two-digit year), or yyyy-mm-dd, yyyy.mm.dd, yyyy/mm/dd.
bool isDate(std::string_view s)
{
    int a = 0;
    int b = 0;
    int c = 0;
    const std::size_t first = digitRun(s, 0, 4, a);
    if (first == 0 || first + 1 >= s.size())
        return false;
    const char separator = s[first];
    if (separator != '.' && separator != '/' && separator != '-')
        return false;
    const std::size_t second = digitRun(s, first + 1, 2, b);
    const std::size_t at = first + 1 + second;
    if (second == 0 || at >= s.size() || s[at] != separator)
        return false;
    const std::size_t third = digitRun(s, at + 1, 4, c);
    if (third == 0 || at + 1 + third != s.size())
        return false;
    int day = 0;
    int month = b;
    if (first == 4 && third <= 2)
        day = c;
    else if (first <= 2 && (third == 4 || third == 2))
        day = a;
    else
        return false;
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

/// hh:mm or hh:mm:ss, as archives often write the time after the date.
bool isTime(std::string_view s)
{
    int value = 0;
    const std::size_t hours = digitRun(s, 0, 2, value);
    if (hours == 0 || value > 23)
        return false;
    std::size_t at = hours;
    for (int part = 0; part < 2 && at < s.size(); ++part) {
        if (s[at] != ':' || digitRun(s, at + 1, 2, value) != 2 || value > 59)
            return false;
        at += 3;
    }
    return at == s.size() && hours < s.size();
}

struct Fields
{
    std::array<std::string_view, kKeptFields> kept;
    std::size_t count = 0;
};

/// The fields of a line. A field may stand in double quotes, as
/// spreadsheets write them; what the quotes hold is split the same way, so
/// that a quoted "05.03.2024 21:30" gives the date and the time.
Fields splitFields(std::string_view line)
{
    Fields fields;
    const auto addPlain = [&fields](std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && isSeparator(text[i]))
                ++i;
            const std::size_t start = i;
            while (i < text.size() && !isSeparator(text[i]))
                ++i;
            if (i == start)
                break;
            if (fields.count < kKeptFields)
                fields.kept[fields.count] = text.substr(start, i - start);
            ++fields.count;
        }
    };
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t quote = line.find('"', i);
        if (quote == std::string_view::npos)
            break;
        const std::size_t close = line.find('"', quote + 1);
        // Only a quote that opens a field groups; any other stays a character.
        if (close == std::string_view::npos || (quote > 0 && !isSeparator(line[quote - 1]))) {
            const std::size_t next = line.find_first_of(",; \t", quote);
            addPlain(line.substr(i, (next == std::string_view::npos ? line.size() : next) - i));
            i = next == std::string_view::npos ? line.size() : next;
            continue;
        }
        addPlain(line.substr(i, quote - i));
        addPlain(line.substr(quote + 1, close - quote - 1));
        i = close + 1;
    }
    if (i < line.size())
        addPlain(line.substr(i));
    return fields;
}

bool validUtf8(std::string_view s)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        // Runs of ASCII, eight bytes at a time.
        if (i + 8 <= n) {
            std::uint64_t word = 0;
            std::memcpy(&word, s.data() + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (b < 0x80)
            extra = 0;
        else if (b >= 0xC2 && b <= 0xDF)
            extra = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            extra = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            extra = 3;
        else
            return false;
        if (i + extra >= n && extra > 0)
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0U) != 0x80U)
                return false;
        i += extra + 1;
    }
    return true;
}

/// The start of a text, at most `most` bytes, never cut inside a UTF-8
/// character; true in `cut` when something was left off.
std::string textStart(std::string_view text, std::size_t most, Encoding encoding, bool &cut)
{
    cut = text.size() > most;
    if (!cut)
        return std::string(text);
    std::size_t end = most;
    if (encoding != Encoding::Windows1251)
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U)
            --end;
    return std::string(text.substr(0, end));
}

std::size_t countByte(std::string_view s, char c)
{
    std::size_t count = 0;
    for (const char *p = s.data(), *end = p + s.size();
         (p = static_cast<const char *>(std::memchr(p, c, static_cast<std::size_t>(end - p))))
         != nullptr;
         ++p)
        ++count;
    return count;
}

/// UTF-16 without a byte order mark: every character's high byte at one
/// parity of offsets, 0 for digits and separators, 0x04 for Russian letters;
/// zeros there and hardly any at the other parity.
bool looksLikeUtf16(std::string_view bytes)
{
    const std::size_t halves = bytes.size() / 2;
    if (halves == 0)
        return false;
    std::array<std::size_t, 2> zeros {};
    std::array<std::size_t, 2> highs {}; // 0 or 0x04
    for (std::size_t i = 0; i < 2 * halves; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        zeros[i % 2] += b == 0 ? 1 : 0;
        highs[i % 2] += (b == 0 || b == 0x04) ? 1 : 0;
    }
    for (std::size_t parity = 0; parity < 2; ++parity)
        if (zeros[parity] > 0 && zeros[1 - parity] * 100 <= halves
            && highs[parity] * 10 >= halves * 9)
            return true;
    return false;
}

/// Why the bytes are no text file, if they are not; `hasNul` tells whether
/// they hold a NUL byte.
std::optional<ArchiveFault> binaryFault(std::string_view bytes, bool hasNul)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return ArchiveFault::Utf16;
    if (bytes.starts_with("PK\x03\x04") || bytes.starts_with("\xD0\xCF\x11\xE0"))
        return ArchiveFault::Workbook;
    std::size_t controls = 0;
    if (!hasNul)
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 && !isBlankByte(c) && b != 0x1A)
                ++controls;
        }
    if (!hasNul && controls <= bytes.size() / 100)
        return std::nullopt;
    return looksLikeUtf16(bytes) ? ArchiveFault::Utf16 : ArchiveFault::Binary;
}

/// Why a line is no draw: the reason, its figure and the field at fault.
struct Refusal
{
    SkipReason reason;
    std::size_t count = 0;
    std::string_view field;
};

/// Reads one line into a draw, or says why it is not one.
struct LineReader
{
    const forecast::LotteryWindowSpec &window;

    /// `given` is how many numbers followed the draw number (and date), once known.
    std::optional<Refusal> read(const Fields &fields, ArchiveDraw &draw, std::size_t &given) const
    {
        given = 0;
        std::size_t at = 0;
        std::string_view date;
        // The draw number comes first, or second after a date.
        if (fields.count > 1 && isDate(fields.kept[0]) && allDigits(fields.kept[1])) {
            date = fields.kept[0];
            at = 1;
        }
        const std::string_view number = fields.kept[at++];
        unsigned zeros = 0;
        if (!readDigits(number, draw.drawNumber, zeros))
            return Refusal {SkipReason::NotADrawNumber, 0, number};
        draw.drawNumberZeros = static_cast<std::uint8_t>(zeros);
        if (date.empty() && at < fields.count && at < kKeptFields && isDate(fields.kept[at]))
            date = fields.kept[at++];
        if (!date.empty() && at < fields.count && at < kKeptFields && isTime(fields.kept[at]))
            ++at;

        const auto positions = static_cast<std::size_t>(window.positions);
        given = fields.count - at;
        for (std::size_t i = at; i < std::min(fields.count, kKeptFields); ++i)
            if (!allDigits(fields.kept[i]))
                return Refusal {SkipReason::NotANumber, 0, fields.kept[i]};
        if (given != positions)
            return Refusal {SkipReason::WrongCount, given, {}};

        std::uint64_t seen = 0;
        for (std::size_t p = 0; p < positions; ++p) {
            const std::string_view field = fields.kept[at + p];
            std::uint64_t value = 0;
            if (!readDigits(field, value, zeros) || value < 1
                || value > static_cast<std::uint64_t>(window.largestNumber))
                return Refusal {SkipReason::OutOfRange, 0, field};
            const std::uint64_t bit = std::uint64_t {1} << value;
            if ((seen & bit) != 0)
                return Refusal {SkipReason::Repeated, static_cast<std::size_t>(value), field};
            seen |= bit;
            draw.numbers[p] = static_cast<std::uint8_t>(value);
            draw.numberZeros[p] = static_cast<std::uint8_t>(zeros);
        }
        draw.dateSize = static_cast<std::uint8_t>(date.size());
        std::copy(date.begin(), date.end(), draw.date.begin());
        return std::nullopt;
    }
};

/// Where one stage of a longer piece of work reports: its steps count from
/// `before` within the `total` steps of the whole.
struct Stage
{
    Progress &progress;
    std::size_t before = 0;
    std::size_t total = 0;

    void set(std::size_t done) const { progress.set(before + done, total); }
    bool cancelled() const { return progress.cancelled(); }
};

ArchiveProblem tooManyBytes()
{
    return {ArchiveFault::TooManyBytes, 0, kMaxArchiveBytes, {}};
}

/// A file of whole draws of another lottery: every line refused, each for
/// holding the same count of numbers, the count of another window.
std::optional<ArchiveProblem> otherLotteryProblem(
    const ArchiveReading &reading, std::size_t given, const forecast::LotteryWindowSpec &window)
{
    const auto positions = static_cast<std::size_t>(window.positions);
    if (!reading.draws.empty() || reading.skipped.empty() || given == positions
        || (given != 5 && given != 6))
        return std::nullopt;
    if (!std::all_of(reading.skipped.begin(), reading.skipped.end(),
            [](const SkippedLine &line) { return line.reason == SkipReason::WrongCount; }))
        return std::nullopt;
    return ArchiveProblem {ArchiveFault::OtherLottery, given, positions, {}};
}

/// A draw as read, for putting the draws in order: its draw number and its
/// place among the draws.
struct DrawKey
{
    std::uint64_t number = 0;
    std::size_t index = 0;

    friend bool operator<(const DrawKey &a, const DrawKey &b)
    {
        return a.number != b.number ? a.number < b.number : a.index < b.index;
    }
};

SkippedLine skippedLine(
    std::size_t line, const Refusal &refusal, std::string_view text, Encoding encoding)
{
    SkippedLine skipped;
    skipped.line = line;
    skipped.reason = refusal.reason;
    skipped.count = refusal.count;
    skipped.field = textStart(refusal.field, kShownFieldBytes, encoding, skipped.fieldCut);
    skipped.text = textStart(text, kShownLineBytes, encoding, skipped.textCut);
    return skipped;
}

/// Puts the draws oldest first by draw number and skips each later line of
/// a draw number read before. Newest-first files, the usual kind, are only
/// turned round.
void orderDraws(ArchiveReading &reading, const std::vector<std::string_view> &lines)
{
    std::vector<ArchiveDraw> &draws = reading.draws;
    const auto older
        = [](const ArchiveDraw &a, const ArchiveDraw &b) { return a.drawNumber < b.drawNumber; };
    if (std::adjacent_find(draws.begin(), draws.end(),
            [&](const ArchiveDraw &a, const ArchiveDraw &b) { return !older(a, b); })
        == draws.end())
        return; // oldest first already, no draw twice
    if (std::adjacent_find(draws.begin(), draws.end(),
            [&](const ArchiveDraw &a, const ArchiveDraw &b) { return !older(b, a); })
        == draws.end()) {
        std::reverse(draws.begin(), draws.end());
        return;
    }

    std::vector<DrawKey> keys(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i)
        keys[i] = {draws[i].drawNumber, i};
    std::sort(keys.begin(), keys.end());
    std::vector<ArchiveDraw> ordered;
    ordered.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ArchiveDraw &draw = draws[keys[i].index];
        if (i > 0 && keys[i - 1].number == keys[i].number) {
            // Of one draw number, the line read first stays: its key sorts first.
            const std::string written = draw.drawNumberText().string();
            reading.skipped.push_back(
                skippedLine(draw.line, {SkipReason::RepeatedDraw, ordered.back().line, written},
                    lines[keys[i].index], reading.encoding));
            ++reading.skippedLines;
            continue;
        }
        ordered.push_back(draw);
    }
    draws = std::move(ordered);
    std::stable_sort(reading.skipped.begin(), reading.skipped.end(),
        [](const SkippedLine &a, const SkippedLine &b) { return a.line < b.line; });
    if (reading.skipped.size() > kListedSkippedLines)
        reading.skipped.resize(kListedSkippedLines);
}

/// The checks of the whole file before its lines: size, encoding, whether it
/// is text at all. The checks that the C library does fast come first, so
/// that a file that is refused anyway is refused at once. Leaves in `text`
/// the bytes after a byte order mark.
std::optional<ArchiveProblem> checkBytes(
    std::string_view bytes, ArchiveReading &reading, std::string_view &text)
{
    if (bytes.size() > kMaxArchiveBytes)
        return tooManyBytes();
    text = bytes;
    if (text.starts_with("\xEF\xBB\xBF")) {
        reading.encoding = Encoding::Utf8WithBom;
        text.remove_prefix(3);
    }
    if (std::all_of(text.begin(), text.end(), isBlankByte))
        return ArchiveProblem {ArchiveFault::Empty, 0, 0, {}};
    const bool hasNul = std::memchr(text.data(), 0, text.size()) != nullptr;
    if (const auto fault = binaryFault(text, hasNul))
        return ArchiveProblem {*fault, 0, 0, {}};
    if (reading.encoding != Encoding::Utf8WithBom && !validUtf8(text))
        reading.encoding = Encoding::Windows1251;
    return std::nullopt;
}

/// The counts of numbers of the lines refused for a wrong count: whether
/// they were one count, and which.
struct WrongCounts
{
    std::optional<std::size_t> count;
    bool one = true;

    void note(std::size_t given)
    {
        one = one && (!count || *count == given);
        count = given;
    }
};

/// Before the first draw, a line that does not start with a draw number is a header.
bool isHeader(const ArchiveReading &reading, const Refusal &refusal, const Fields &fields)
{
    return reading.draws.empty() && reading.skippedLines == 0
        && (refusal.reason == SkipReason::NotADrawNumber
            || refusal.reason == SkipReason::NotANumber)
        && !allDigits(fields.kept[0]) && !isDate(fields.kept[0]);
}

void skipLine(
    ArchiveReading &reading, std::size_t lineNumber, const Refusal &refusal, std::string_view line)
{
    if (reading.skipped.size() < kListedSkippedLines)
        reading.skipped.push_back(skippedLine(lineNumber, refusal, line, reading.encoding));
    ++reading.skippedLines;
}

/// Takes the lines apart into draws and skipped lines, in the file's order.
/// Returns false when cancelled or when the file holds too many draws.
bool readLines(std::string_view text, std::size_t base, std::size_t fileSize,
    const forecast::LotteryWindowSpec &window, const Stage &stage, ArchiveReading &reading,
    std::vector<std::string_view> &drawLines)
{
    // Lines end at LF (with or without CR before it); a file of CR alone ends them at CR.
    const char lineEnd = text.find('\n') == std::string_view::npos ? '\r' : '\n';
    reading.lines = countByte(text, lineEnd) + (text.empty() || text.back() == lineEnd ? 0 : 1);
    const LineReader reader {window};
    WrongCounts wrongCounts;
    std::size_t lineNumber = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t end = std::min(text.find(lineEnd, offset), text.size());
        std::string_view line = text.substr(offset, end - offset);
        offset = end + 1;
        if (lineNumber++ % kProgressStride == 0) {
            stage.set(std::min(base + offset, fileSize));
            if (stage.cancelled()) {
                reading.cancelled = true;
                return false;
            }
        }
        while (!line.empty() && isBlankByte(line.back()))
            line.remove_suffix(1);
        const Fields fields = splitFields(line);
        if (fields.count == 0)
            continue;
        ArchiveDraw draw;
        std::size_t given = 0;
        if (const auto refused = reader.read(fields, draw, given)) {
            if (isHeader(reading, *refused, fields)) {
                ++reading.headerLines;
                continue;
            }
            if (refused->reason == SkipReason::WrongCount)
                wrongCounts.note(given);
            skipLine(reading, lineNumber, *refused, line);
            continue;
        }
        // Repeated draws are dropped only once all are read, so a file may
        // hold some more lines of draws than an archive may hold draws.
        if (reading.draws.size() == 2 * kMaxArchiveDraws) {
            reading.problem = ArchiveProblem {ArchiveFault::TooManyDraws, 0, kMaxArchiveDraws, {}};
            return false;
        }
        draw.line = static_cast<std::uint32_t>(lineNumber);
        reading.dates = reading.dates || draw.dateSize > 0;
        drawLines.push_back(line);
        reading.draws.push_back(draw);
    }
    if (reading.draws.empty() && wrongCounts.count && wrongCounts.one)
        reading.problem = otherLotteryProblem(reading, *wrongCounts.count, window);
    return true;
}

ArchiveReading readArchive(
    std::string_view bytes, const forecast::LotteryWindowSpec &window, const Stage &stage)
{
    ArchiveReading reading;
    reading.positions = window.positions;
    reading.largestNumber = window.largestNumber;
    stage.set(0);
    std::string_view text;
    if (auto problem = checkBytes(bytes, reading, text)) {
        reading.problem = std::move(problem);
        return reading;
    }
    std::vector<std::string_view> drawLines; // the line of each draw, for a later refusal
    if (!readLines(
            text, bytes.size() - text.size(), bytes.size(), window, stage, reading, drawLines)
        || reading.problem) {
        reading.draws = {};
        return reading;
    }
    finishDraws(reading, drawLines);
    stage.set(bytes.size());
    return reading;
}

} // namespace

bool isArchiveDate(std::string_view text)
{
    return isDate(text);
}

void finishDraws(ArchiveReading &reading, const std::vector<std::string_view> &lines)
{
    orderDraws(reading, lines);
    if (reading.draws.size() > kMaxArchiveDraws)
        reading.problem = ArchiveProblem {
            ArchiveFault::TooManyDraws, reading.draws.size(), kMaxArchiveDraws, {}};
    else if (reading.draws.empty() && !reading.problem)
        reading.problem = ArchiveProblem {ArchiveFault::NoDrawLine, 0, 0, {}};
    if (reading.problem)
        reading.draws = {};
    else
        reading.draws.shrink_to_fit();
}

WrittenNumber::WrittenNumber(std::uint64_t value, unsigned zeros)
{
    zeros = std::min<unsigned>(zeros, kArchiveNumberDigits);
    std::fill_n(m_text.begin(), zeros, '0');
    std::array<char, kArchiveNumberDigits + 2> digits {};
    std::size_t count = 0;
    for (; value != 0; value /= 10)
        digits[count++] = static_cast<char>('0' + value % 10);
    std::reverse_copy(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(count),
        m_text.begin() + zeros);
    m_size = zeros + count;
}

ArchiveReading readDrawArchive(
    std::string_view bytes, const forecast::LotteryWindowSpec &window, Progress &progress)
{
    return readArchive(bytes, window, Stage {progress, 0, bytes.size()});
}

namespace {

/// The file's bytes, read in steps so that a large file shows its progress
/// and can be cancelled; reading them counts half of the work.
std::optional<std::string> readFileBytes(
    QFile &file, std::size_t size, Progress &progress, ArchiveReading &reading)
{
    constexpr std::size_t kReadStep = std::size_t {4} << 20;
    const Stage loading {progress, 0, 2 * size};
    std::string bytes;
    std::size_t done = 0;
    for (;;) {
        loading.set(std::min(done, size));
        if (loading.cancelled()) {
            reading.cancelled = true;
            return std::nullopt;
        }
        if (done > kMaxArchiveBytes) {
            reading.problem = tooManyBytes();
            return std::nullopt;
        }
        bytes.resize(std::max(size, done) + kReadStep);
        const qint64 got = file.read(bytes.data() + done, static_cast<qint64>(kReadStep));
        if (got < 0) {
            reading.problem = ArchiveProblem {ArchiveFault::CannotRead, 0, 0, file.errorString()};
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

ArchiveReading readDrawArchiveFile(
    const QString &path, const forecast::LotteryWindowSpec &window, Progress &progress)
{
    ArchiveReading reading;
    reading.positions = window.positions;
    reading.largestNumber = window.largestNumber;
    const QFileInfo info(path);
    if (info.isDir()) {
        reading.problem = ArchiveProblem {ArchiveFault::Folder, 0, 0, {}};
        return reading;
    }
    // A named pipe would hold the reading until another program writes to
    // it, and a device such as /dev/zero never ends: neither is opened.
    if (info.exists() && !info.isFile()) {
        reading.problem = ArchiveProblem {ArchiveFault::NotAFile, 0, 0, {}};
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.problem = ArchiveProblem {ArchiveFault::CannotOpen, 0, 0, file.errorString()};
        return reading;
    }
    const auto size = static_cast<std::size_t>(std::max<qint64>(0, file.size()));
    if (size > kMaxArchiveBytes) {
        reading.problem = tooManyBytes();
        return reading;
    }
    const std::optional<std::string> bytes = readFileBytes(file, size, progress, reading);
    if (!bytes)
        return reading;
    return readArchive(*bytes, window, Stage {progress, bytes->size(), 2 * bytes->size()});
}

} // namespace analysis
