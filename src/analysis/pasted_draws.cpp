#include "analysis/pasted_draws.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/progress.h"
#include "forecast/lottery_catalogue.h"

namespace analysis {
namespace {

// Blanks of a results page: the space, the no-break space and the narrow
// and thin ones that Russian pages put between thousands ("1 234 567 ₽").
constexpr std::array<std::string_view, 5> kBlanks
    = {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};
// Hyphen, en dash, em dash: "3-14-22-30-35".
constexpr std::array<std::string_view, 3> kDashes = {"-", "\xE2\x80\x93", "\xE2\x80\x94"};
// What may stand before a draw number: "№ 1234", "#1234", "Тираж 1234", "тираж № 1234".
constexpr std::array<std::string_view, 4> kDrawMarks = {"\xE2\x84\x96", "#",
    "\xD0\xA2\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB6", "\xD1\x82\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB6"};

// Numbers of one cell beyond these are counted, not kept: no draw has so many.
constexpr std::size_t kKeptNumbers = 16;

std::size_t lengthOfAny(
    std::string_view text, std::size_t at, std::span<const std::string_view> any)
{
    for (const std::string_view piece : any)
        if (text.substr(at).starts_with(piece))
            return piece.size();
    return 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool hasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), isDigit);
}

std::string_view trimmed(std::string_view text)
{
    while (const std::size_t n = lengthOfAny(text, 0, kBlanks))
        text.remove_prefix(n);
    for (bool again = true; again;) {
        again = false;
        for (const std::string_view blank : kBlanks)
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                again = true;
            }
    }
    return text;
}

bool isBlankText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n
            = text[i] == '\r' || text[i] == '\n' ? 1 : lengthOfAny(text, i, kBlanks);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

/// A cell of words alone, such as a column's caption.
bool isWords(std::string_view cell)
{
    return !cell.empty() && !hasDigit(cell);
}

/// The numbers of a cell made of digits, blanks, commas, semicolons and
/// dashes only; nothing for any other cell.
struct Numbers
{
    std::array<std::string_view, kKeptNumbers> kept;
    std::size_t count = 0;
};

std::optional<Numbers> numbersOf(std::string_view cell)
{
    Numbers numbers;
    std::size_t i = 0;
    while (i < cell.size()) {
        if (isDigit(cell[i])) {
            const std::size_t start = i;
            while (i < cell.size() && isDigit(cell[i]))
                ++i;
            if (numbers.count < kKeptNumbers)
                numbers.kept[numbers.count] = cell.substr(start, i - start);
            ++numbers.count;
            continue;
        }
        std::size_t n = lengthOfAny(cell, i, kBlanks);
        if (n == 0)
            n = lengthOfAny(cell, i, kDashes);
        if (n == 0 && (cell[i] == ',' || cell[i] == ';'))
            n = 1;
        if (n == 0)
            return std::nullopt;
        i += n;
    }
    return numbers;
}

/// The value of a field of digits and its leading zeros, as WrittenNumber keeps them.
std::uint64_t valueOf(std::string_view digits, unsigned &zeros)
{
    zeros = 0;
    while (zeros < digits.size() && digits[zeros] == '0')
        ++zeros;
    std::uint64_t value = 0;
    for (const char c : digits.substr(zeros))
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

/// A draw number cell's value as written, and whether a mark ("№",
/// "Тираж") stood before it.
struct DrawNumberCell
{
    std::uint64_t value = 0;
    unsigned zeros = 0;
    bool marked = false;
};

std::optional<DrawNumberCell> drawNumberOf(std::string_view cell)
{
    DrawNumberCell found;
    for (std::size_t n = 0; (cell = trimmed(cell), n = lengthOfAny(cell, 0, kDrawMarks)) != 0;) {
        cell.remove_prefix(n);
        found.marked = true;
    }
    const auto digitsAt = [&cell](std::size_t at) {
        std::size_t n = 0;
        while (at + n < cell.size() && isDigit(cell[at + n]))
            ++n;
        return n;
    };
    // Thousands may stand apart, as pages write them: "№ 1 234".
    std::string digits(cell.substr(0, digitsAt(0)));
    std::size_t end = digits.size();
    for (std::size_t blank = 0;
         !digits.empty() && (blank = lengthOfAny(cell, end, kBlanks)) != 0;) {
        const std::size_t group = digitsAt(end + blank);
        const std::size_t after = end + blank + group;
        if (group != 3 || (after < cell.size() && lengthOfAny(cell, after, kBlanks) == 0))
            break;
        digits += cell.substr(end + blank, group);
        end = after;
    }
    // After a mark, words may follow the number: "Тираж № 1234 от 05.03.2024".
    const bool whole = end == cell.size();
    if (digits.empty() || digits.size() > kArchiveNumberDigits
        || !(whole || (found.marked && lengthOfAny(cell, end, kBlanks) != 0)))
        return std::nullopt;
    found.value = valueOf(digits, found.zeros);
    return found;
}

/// A date at the start of a cell ("05.03.2024 21:30"), or nothing.
std::string_view dateOf(std::string_view cell)
{
    const std::size_t end = std::min(cell.find(' '), cell.size());
    const std::string_view first = cell.substr(0, end);
    return first.size() <= kArchiveDateBytes && isArchiveDate(first) ? first : std::string_view {};
}

/// The first date among the words of a cell ("№ 88 от 05.03.2024"), or nothing.
std::string_view dateIn(std::string_view cell)
{
    for (std::size_t at = 0; at < cell.size(); ++at)
        if ((at == 0 || cell[at - 1] == ' ') && isDigit(cell[at]))
            if (const std::string_view date = dateOf(cell.substr(at)); !date.empty())
                return date;
    return {};
}

/// The cells of a line, blanks around each taken off.
std::vector<std::string_view> cellsOf(std::string_view line)
{
    std::vector<std::string_view> cells;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(trimmed(line.substr(start, tab - start)));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

/// Why a line with a draw number holds no draw: the nearest it came.
struct Miss
{
    SkipReason reason = SkipReason::WrongCount;
    std::size_t count = 0;
    std::string_view field;
};

/// Looks for the draw in the cells after the draw number.
class DrawFinder
{
public:
    DrawFinder(int positions, int largest)
        : m_positions(static_cast<std::size_t>(positions))
        , m_largest(static_cast<std::uint64_t>(largest))
    { }

    /// True when the cells from `first` on hold a draw; its numbers are in `draw`.
    bool find(const std::vector<std::string_view> &cells, std::size_t first, ArchiveDraw &draw)
    {
        m_miss = {};
        m_run.clear();
        for (std::size_t c = first; c < cells.size(); ++c) {
            const std::string_view cell = cells[c];
            if (cell.empty())
                continue;
            const std::optional<Numbers> numbers = numbersOf(cell);
            if (!numbers || numbers->count == 0) {
                if (draw.dateSize == 0)
                    keepDate(dateOf(cell), draw);
                m_run.clear();
                continue;
            }
            if (numbers->count == 1) {
                if (extendRun(numbers->kept[0]) && fill(m_run, draw))
                    return true;
                continue;
            }
            m_run.clear();
            if (numbers->count == m_positions) {
                const std::span<const std::string_view> all(numbers->kept.data(), m_positions);
                if (checked(all) && fill(all, draw))
                    return true;
            } else {
                note({SkipReason::WrongCount, numbers->count, {}});
            }
        }
        note({SkipReason::WrongCount, m_run.size(), {}});
        return false;
    }

    const Miss &miss() const { return m_miss; }

private:
    /// Adds one cell's number to the run of different numbers in 1..M;
    /// true once the run holds N.
    bool extendRun(std::string_view number)
    {
        unsigned zeros = 0;
        const std::uint64_t value = number.size() <= 2 ? valueOf(number, zeros) : 0;
        if (value < 1 || value > m_largest) {
            note({SkipReason::WrongCount, m_run.size(), {}});
            m_run.clear();
            return false;
        }
        const auto same = std::find_if(m_run.begin(), m_run.end(),
            [&](std::string_view kept) { return valueOf(kept, zeros) == value; });
        if (same != m_run.end())
            m_run.erase(m_run.begin(), same + 1);
        m_run.push_back(number);
        return m_run.size() == m_positions;
    }

    /// Whether the N numbers of one cell make a draw; notes why not.
    bool checked(std::span<const std::string_view> numbers)
    {
        std::uint64_t seen = 0;
        for (const std::string_view number : numbers) {
            unsigned zeros = 0;
            const std::uint64_t value = number.size() <= 2 ? valueOf(number, zeros) : 0;
            if (value < 1 || value > m_largest) {
                note({SkipReason::OutOfRange, 0, number}, true);
                return false;
            }
            if ((seen & (std::uint64_t {1} << value)) != 0) {
                note({SkipReason::Repeated, static_cast<std::size_t>(value), number}, true);
                return false;
            }
            seen |= std::uint64_t {1} << value;
        }
        return true;
    }

    bool fill(std::span<const std::string_view> numbers, ArchiveDraw &draw) const
    {
        for (std::size_t p = 0; p < m_positions; ++p) {
            unsigned zeros = 0;
            draw.numbers[p] = static_cast<std::uint8_t>(valueOf(numbers[p], zeros));
            draw.numberZeros[p] = static_cast<std::uint8_t>(zeros);
        }
        return true;
    }

    static void keepDate(std::string_view date, ArchiveDraw &draw)
    {
        draw.dateSize = static_cast<std::uint8_t>(date.size());
        std::copy(date.begin(), date.end(), draw.date.begin());
    }

    /// Keeps the nearest miss: a cell of N numbers at fault before any
    /// count, and of counts the one nearest to N.
    void note(const Miss &miss, bool atFault = false)
    {
        const auto distance = [this](std::size_t count) {
            return count > m_positions ? count - m_positions : m_positions - count;
        };
        if (m_miss.reason != SkipReason::WrongCount)
            return;
        if (atFault || m_miss.count == 0 || distance(miss.count) < distance(m_miss.count))
            m_miss = miss;
    }

    std::size_t m_positions;
    std::uint64_t m_largest;
    std::vector<std::string_view> m_run;
    Miss m_miss;
};

SkippedLine skippedLine(std::size_t line, const Miss &miss, std::string_view text)
{
    SkippedLine skipped;
    skipped.line = line;
    skipped.reason = miss.reason;
    skipped.count = miss.count;
    skipped.fieldCut = miss.field.size() > kShownFieldBytes;
    skipped.field = std::string(miss.field.substr(0, kShownFieldBytes));
    // Never cut inside a character.
    std::size_t end = std::min(text.size(), kShownLineBytes);
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U)
        --end;
    skipped.textCut = end < text.size();
    skipped.text = std::string(text.substr(0, end));
    return skipped;
}

/// A text of whole draws of another lottery: every line refused, each for
/// holding the same count of numbers, 5 or 6, and not this window's.
void noteOtherLottery(ArchiveReading &reading)
{
    if (!reading.draws.empty() || reading.skipped.empty())
        return;
    const std::size_t count = reading.skipped.front().count;
    const auto positions = static_cast<std::size_t>(reading.positions);
    if (count == positions || (count != 5 && count != 6))
        return;
    if (std::all_of(reading.skipped.begin(), reading.skipped.end(), [&](const SkippedLine &line) {
            return line.reason == SkipReason::WrongCount && line.count == count;
        }))
        reading.problem = ArchiveProblem {ArchiveFault::OtherLottery, count, positions, {}};
}

} // namespace

ArchiveReading readPastedDraws(
    std::string_view text, const forecast::LotteryWindowSpec &window, Progress &progress)
{
    ArchiveReading reading;
    reading.positions = window.positions;
    reading.largestNumber = window.largestNumber;
    reading.encoding = Encoding::Utf8;
    progress.set(0, text.size());
    if (text.size() > kMaxArchiveBytes) {
        reading.problem = ArchiveProblem {ArchiveFault::TooManyBytes, 0, kMaxArchiveBytes, {}};
        return reading;
    }
    if (isBlankText(text)) {
        reading.problem = ArchiveProblem {ArchiveFault::Empty, 0, 0, {}};
        return reading;
    }

    const char lineEnd = text.find('\n') == std::string_view::npos ? '\r' : '\n';
    DrawFinder finder(window.positions, window.largestNumber);
    std::vector<std::string_view> drawLines;
    std::size_t lineNumber = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t end = std::min(text.find(lineEnd, offset), text.size());
        std::string_view line = text.substr(offset, end - offset);
        offset = end + 1;
        ++lineNumber;
        if (lineNumber % kProgressStride == 0) {
            progress.set(offset, text.size());
            if (progress.cancelled()) {
                reading.cancelled = true;
                reading.draws = {};
                return reading;
            }
        }
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (trimmed(line).empty())
            continue;
        const std::vector<std::string_view> cells = cellsOf(line);

        // A marked draw number wherever it stands, else the first cell of digits.
        std::optional<std::size_t> drawCell;
        for (std::size_t c = 0; c < cells.size() && !drawCell; ++c)
            if (const auto number = drawNumberOf(cells[c]); number && number->marked)
                drawCell = c;
        for (std::size_t c = 0; c < cells.size() && !drawCell; ++c)
            if (drawNumberOf(cells[c]))
                drawCell = c;

        // Before the first draw, a line without a draw number, or with a
        // plain one among captions ("Тираж", "1", "2", …), is a header.
        const bool header = !drawCell
            || (!drawNumberOf(cells[*drawCell])->marked
                && std::any_of(cells.begin(), cells.end(), isWords));
        if (header && reading.draws.empty() && reading.skippedLines == 0) {
            ++reading.headerLines;
            continue;
        }
        ArchiveDraw draw;
        if (!drawCell) {
            const auto first = std::find_if(
                cells.begin(), cells.end(), [](std::string_view cell) { return !cell.empty(); });
            const Miss miss {hasDigit(line) ? SkipReason::NotADrawNumber : SkipReason::NotANumber,
                0, first == cells.end() ? std::string_view {} : *first};
            if (reading.skipped.size() < kListedSkippedLines)
                reading.skipped.push_back(skippedLine(lineNumber, miss, line));
            ++reading.skippedLines;
            continue;
        }
        const DrawNumberCell number = *drawNumberOf(cells[*drawCell]);
        draw.drawNumber = number.value;
        draw.drawNumberZeros = static_cast<std::uint8_t>(number.zeros);
        // A date may stand before the draw number too, or in its cell.
        for (std::size_t c = 0; c <= *drawCell && draw.dateSize == 0; ++c)
            if (const std::string_view date = dateIn(cells[c]); !date.empty()) {
                draw.dateSize = static_cast<std::uint8_t>(date.size());
                std::copy(date.begin(), date.end(), draw.date.begin());
            }
        if (!finder.find(cells, *drawCell + 1, draw)) {
            if (reading.skipped.size() < kListedSkippedLines)
                reading.skipped.push_back(skippedLine(lineNumber, finder.miss(), line));
            ++reading.skippedLines;
            continue;
        }
        if (reading.draws.size() == 2 * kMaxArchiveDraws) {
            reading.problem = ArchiveProblem {ArchiveFault::TooManyDraws, 0, kMaxArchiveDraws, {}};
            reading.draws = {};
            return reading;
        }
        draw.line = static_cast<std::uint32_t>(lineNumber);
        reading.dates = reading.dates || draw.dateSize > 0;
        drawLines.push_back(line);
        reading.draws.push_back(draw);
    }
    reading.lines = lineNumber;
    noteOtherLottery(reading);
    finishDraws(reading, drawLines);
    progress.set(text.size(), text.size());
    return reading;
}

} // namespace analysis
