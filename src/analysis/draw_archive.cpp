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

// A skipped line is listed with at most this many bytes of its text.
constexpr std::size_t kShownLineBytes = 200;
// Fields beyond these are counted but not kept: such a line is refused anyway.
constexpr std::size_t kKeptFields = 16;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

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

/// The value of a run of digits, or a value above any M for a long run.
long digitsValue(std::string_view digits)
{
    long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 1'000'000)
            return value;
    }
    return value;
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

/// The line's text for the list of skipped lines: cut to a sensible length,
/// never inside a UTF-8 character.
std::string shownLine(std::string_view line, Encoding encoding)
{
    if (line.size() <= kShownLineBytes)
        return std::string(line);
    std::size_t cut = kShownLineBytes;
    if (encoding != Encoding::Windows1251)
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0U) == 0x80U)
            --cut;
    return std::string(line.substr(0, cut)) + "...";
}

/// A draw number's digits without leading zeros: of two, the shorter is the
/// smaller, and of two as long the one first in text order.
std::string_view significant(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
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

/// Why the bytes are no text file, if they are not; `hasNul` tells whether
/// they hold a NUL byte.
std::optional<Problem> binaryProblem(std::string_view bytes, bool hasNul)
{
    const auto startsWith = [&](std::string_view prefix) { return bytes.starts_with(prefix); };
    const Problem utf16 {ProblemKind::NotText,
        text("Файл записан в кодировке UTF-16, её программа не читает. Сохраните его как "
             "текст в UTF-8 или Windows-1251 (в Excel: «CSV (разделители — запятые)» или "
             "«CSV UTF-8») и выберите снова.")};
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF"))
        return utf16;
    if (startsWith("PK\x03\x04") || startsWith("\xD0\xCF\x11\xE0"))
        return Problem {ProblemKind::NotText,
            text("Это не текстовый файл, а книга Excel или архив. Откройте его в своей "
                 "программе, сохраните как CSV или текст и выберите этот файл.")};
    const Problem binary {ProblemKind::NotText,
        text("Файл не похож на текст: в нём двоичные данные. Выберите текстовый файл или "
             "CSV, в котором каждая строка — один тираж.")};
    if (hasNul) {
        // Digits and separators in UTF-16 without a byte order mark: every
        // other byte is NUL, and only those.
        std::array<std::size_t, 2> zeros {}; // at even and at odd offsets
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == 0)
                ++zeros[i % 2];
        const std::size_t halves = bytes.size() / 2;
        for (std::size_t parity = 0; parity < 2; ++parity)
            if (halves > 0 && zeros[1 - parity] == 0 && zeros[parity] * 10 >= halves * 9)
                return utf16;
        return binary;
    }
    std::size_t controls = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && !isBlankByte(c) && b != 0x1A)
            ++controls;
    }
    if (controls > bytes.size() / 100)
        return binary;
    return std::nullopt;
}

QString expectedLineHint(const forecast::LotteryWindowSpec &window)
{
    return text("Каждая строка архива — один тираж: номер тиража, при желании дата, затем %1 "
                "чисел от 1 до %2 через запятую, точку с запятой, табуляцию или пробел.")
        .arg(window.positions)
        .arg(window.largestNumber);
}

/// Reads one line into a draw, or says why it is not one.
struct LineReader
{
    const forecast::LotteryWindowSpec &window;
    Encoding encoding;

    /// A field for a message. Letters of a Windows-1251 file cannot be told
    /// apart here; the window shows the line itself beside the reason.
    QString quoted(std::string_view field) const
    {
        const bool ascii = std::all_of(field.begin(), field.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (encoding == Encoding::Windows1251 && !ascii)
            return text("«…»");
        return text("«%1»").arg(QString::fromUtf8(field));
    }

    /// On success `number` views the draw number field in the line; `given`
    /// is how many numbers followed the draw number (and date), once known.
    std::optional<std::pair<SkipReason, QString>> read(
        const Fields &fields, ArchiveDraw &draw, std::string_view &number, std::size_t &given) const
    {
        given = 0;
        std::size_t at = 0;
        std::string_view date;
        // The draw number comes first, or second after a date.
        if (fields.count > 1 && isDate(fields.kept[0]) && allDigits(fields.kept[1])) {
            date = fields.kept[0];
            at = 1;
        }
        number = fields.kept[at++];
        if (!allDigits(number))
            return std::pair {
                SkipReason::NotANumber, text("номер тиража %1 — не число").arg(quoted(number))};
        if (date.empty() && at < fields.count && at < kKeptFields && isDate(fields.kept[at]))
            date = fields.kept[at++];
        if (!date.empty() && at < fields.count && at < kKeptFields && isTime(fields.kept[at]))
            ++at;

        const auto positions = static_cast<std::size_t>(window.positions);
        given = fields.count - at;
        for (std::size_t i = at; i < std::min(fields.count, kKeptFields); ++i)
            if (!allDigits(fields.kept[i]))
                return std::pair {
                    SkipReason::NotANumber, text("%1 — не число").arg(quoted(fields.kept[i]))};
        if (given != positions)
            return std::pair {
                SkipReason::WrongCount, text("чисел %1, а нужно %2").arg(given).arg(positions)};

        std::uint64_t seen = 0;
        for (std::size_t i = at; i < fields.count; ++i) {
            const long value = digitsValue(fields.kept[i]);
            if (value < 1 || value > window.largestNumber)
                return std::pair {SkipReason::OutOfRange,
                    text("число %1 вне 1–%2")
                        .arg(QString::fromUtf8(fields.kept[i]))
                        .arg(window.largestNumber)};
            const std::uint64_t bit = std::uint64_t {1} << value;
            if (seen & bit)
                return std::pair {SkipReason::Repeated, text("число %1 повторяется").arg(value)};
            seen |= bit;
        }

        draw.drawNumber.assign(number);
        draw.date.assign(date);
        draw.numbers.clear();
        draw.numbers.reserve(positions);
        for (std::size_t i = at; i < fields.count; ++i)
            draw.numbers.emplace_back(fields.kept[i]);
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

QString tooLargeMessage()
{
    return text("Файл слишком велик для архива тиражей (больше %1 МБ). Разделите его на части "
                "и импортируйте их по очереди.")
        .arg(kMaxArchiveBytes / (std::size_t {1024} * 1024));
}

/// A file of whole draws of another lottery: every line refused, each for
/// holding the same count of numbers, the count of another window.
std::optional<Problem> otherLotteryProblem(
    const ArchiveReading &reading, std::size_t given, const forecast::LotteryWindowSpec &window)
{
    const auto positions = static_cast<std::size_t>(window.positions);
    if (!reading.draws.empty() || reading.skipped.empty() || given == positions
        || (given != 5 && given != 6))
        return std::nullopt;
    if (!std::all_of(reading.skipped.begin(), reading.skipped.end(),
            [](const SkippedLine &line) { return line.reason == SkipReason::WrongCount; }))
        return std::nullopt;
    return Problem {ProblemKind::OtherWindowColumns,
        text("В строках файла по %1 чисел, а в этом окне номеров %2: похоже, это архив другой "
             "лотереи. Откройте окно лотереи с %1 номерами и импортируйте архив в нём.")
            .arg(given)
            .arg(positions)};
}

/// A draw as read, for putting the draws in order: its draw number's
/// significant digits (a view into the file) and its place among the draws.
struct DrawKey
{
    std::string_view number;
    std::size_t index = 0;
};

bool keyBefore(const DrawKey &a, const DrawKey &b)
{
    if (a.number.size() != b.number.size())
        return a.number.size() < b.number.size();
    if (a.number != b.number)
        return a.number < b.number;
    return a.index < b.index;
}

bool sameNumber(const DrawKey &a, const DrawKey &b)
{
    return a.number == b.number;
}

/// Puts the draws oldest first by draw number and skips each later line of
/// a draw number read before. Newest-first files, the usual kind, are only
/// turned round.
void orderDraws(
    ArchiveReading &reading, std::vector<DrawKey> &keys, const std::vector<std::string_view> &lines)
{
    const auto ascending
        = [](const DrawKey &a, const DrawKey &b) { return keyBefore(a, b) && !sameNumber(a, b); };
    if (std::adjacent_find(keys.begin(), keys.end(),
            [&](const DrawKey &a, const DrawKey &b) { return !ascending(a, b); })
        == keys.end())
        return; // oldest first already, no draw twice
    if (std::adjacent_find(keys.begin(), keys.end(),
            [&](const DrawKey &a, const DrawKey &b) { return !ascending(b, a); })
        == keys.end()) {
        std::reverse(reading.draws.begin(), reading.draws.end());
        return;
    }

    std::sort(keys.begin(), keys.end(), keyBefore);
    std::vector<ArchiveDraw> ordered;
    ordered.reserve(keys.size());
    bool repeats = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ArchiveDraw &draw = reading.draws[keys[i].index];
        if (i > 0 && sameNumber(keys[i - 1], keys[i])) {
            // Of one draw number, the line read first stays: its key sorts first.
            const ArchiveDraw &first = ordered.back();
            reading.skipped.push_back({draw.line, SkipReason::RepeatedDraw,
                text("тираж %1 уже есть в строке %2")
                    .arg(QString::fromUtf8(draw.drawNumber))
                    .arg(first.line),
                shownLine(lines[keys[i].index], reading.encoding)});
            repeats = true;
            continue;
        }
        ordered.push_back(std::move(draw));
    }
    reading.draws = std::move(ordered);
    if (repeats)
        std::stable_sort(reading.skipped.begin(), reading.skipped.end(),
            [](const SkippedLine &a, const SkippedLine &b) { return a.line < b.line; });
}

ArchiveReading readArchive(
    std::string_view bytes, const forecast::LotteryWindowSpec &window, const Stage &stage)
{
    ArchiveReading reading;
    stage.set(0);
    if (bytes.size() > kMaxArchiveBytes) {
        reading.problem = Problem {ProblemKind::TooLarge, tooLargeMessage()};
        return reading;
    }
    std::string_view rest = bytes;
    if (rest.starts_with("\xEF\xBB\xBF")) {
        reading.encoding = Encoding::Utf8WithBom;
        rest.remove_prefix(3);
    }
    if (std::all_of(rest.begin(), rest.end(), isBlankByte)) {
        reading.problem = Problem {ProblemKind::Empty,
            text("Файл пуст: в нём нет ни одного тиража. Выберите файл архива тиражей.")};
        return reading;
    }
    // The checks that the C library does fast come first, so that a file
    // that is refused anyway is refused at once.
    const bool hasNul = std::memchr(rest.data(), 0, rest.size()) != nullptr;
    // Lines end at LF (with or without CR before it); a file of CR alone ends them at CR.
    const char lineEnd = rest.find('\n') == std::string_view::npos ? '\r' : '\n';
    const std::size_t lines
        = countByte(rest, lineEnd) + (rest.empty() || rest.back() == lineEnd ? 0 : 1);
    if (!hasNul && lines > kMaxArchiveLines) {
        reading.problem = Problem {ProblemKind::TooLarge,
            text("В файле %1 строк, а архив может содержать не больше %2. Разделите файл на "
                 "части и импортируйте их по очереди.")
                .arg(lines)
                .arg(kMaxArchiveLines)};
        return reading;
    }
    if (auto problem = binaryProblem(rest, hasNul)) {
        reading.problem = std::move(problem);
        return reading;
    }
    if (reading.encoding != Encoding::Utf8WithBom && !validUtf8(rest))
        reading.encoding = Encoding::Windows1251;
    reading.lines = lines;

    const LineReader reader {window, reading.encoding};
    ArchiveDraw draw;
    std::vector<DrawKey> keys;
    std::vector<std::string_view> drawLines; // the line of each draw, for a later refusal
    // The count of numbers of every line refused for a wrong count, while it is one count.
    std::optional<std::size_t> wrongCount;
    bool wrongCounts = true;
    std::size_t lineNumber = 0;
    std::size_t offset = 0;
    const std::size_t base = bytes.size() - rest.size();
    while (offset < rest.size()) {
        std::size_t end = rest.find(lineEnd, offset);
        if (end == std::string_view::npos)
            end = rest.size();
        std::string_view line = rest.substr(offset, end - offset);
        offset = end + 1;
        ++lineNumber;
        if ((lineNumber - 1) % kProgressStride == 0) {
            stage.set(std::min(base + offset, bytes.size()));
            if (stage.cancelled()) {
                reading.draws.clear();
                reading.cancelled = true;
                return reading;
            }
        }
        while (!line.empty() && isBlankByte(line.back()))
            line.remove_suffix(1);
        const Fields fields = splitFields(line);
        if (fields.count == 0)
            continue;
        std::string_view number;
        std::size_t given = 0;
        if (auto refused = reader.read(fields, draw, number, given)) {
            // Before the first draw, a line that does not start with a draw number is a header.
            if (reading.draws.empty() && reading.skipped.empty()
                && refused->first == SkipReason::NotANumber && !allDigits(fields.kept[0])
                && !isDate(fields.kept[0])) {
                ++reading.headerLines;
                continue;
            }
            if (refused->first == SkipReason::WrongCount && (!wrongCount || *wrongCount == given))
                wrongCount = given;
            else if (refused->first == SkipReason::WrongCount)
                wrongCounts = false;
            reading.skipped.push_back({lineNumber, refused->first, std::move(refused->second),
                shownLine(line, reading.encoding)});
            continue;
        }
        draw.line = lineNumber;
        keys.push_back({significant(number), reading.draws.size()});
        drawLines.push_back(line);
        reading.draws.push_back(std::move(draw));
        draw = {};
    }

    orderDraws(reading, keys, drawLines);

    stage.set(bytes.size());
    if (reading.draws.empty()) {
        if (wrongCount && wrongCounts)
            reading.problem = otherLotteryProblem(reading, *wrongCount, window);
        if (!reading.problem)
            reading.problem = Problem {ProblemKind::NoUsableLine,
                text("В файле нет ни одной строки с тиражом. ") + expectedLineHint(window)};
    }
    return reading;
}

} // namespace

ArchiveReading readDrawArchive(
    std::string_view bytes, const forecast::LotteryWindowSpec &window, Progress &progress)
{
    return readArchive(bytes, window, Stage {progress, 0, bytes.size()});
}

ArchiveReading readDrawArchiveFile(
    const QString &path, const forecast::LotteryWindowSpec &window, Progress &progress)
{
    ArchiveReading reading;
    const QFileInfo info(path);
    if (info.isDir()) {
        reading.problem = Problem {ProblemKind::Unreadable,
            text("«%1» — папка, а не файл. Выберите файл архива тиражей.").arg(path)};
        return reading;
    }
    // A named pipe would hold the reading until another program writes to
    // it, and a device such as /dev/zero never ends: neither is opened.
    if (info.exists() && !info.isFile()) {
        reading.problem = Problem {ProblemKind::Unreadable,
            text("«%1» — не обычный файл, а канал или устройство. Выберите файл архива тиражей.")
                .arg(path)};
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.problem = Problem {ProblemKind::Unreadable,
            text("Не удалось открыть файл «%1»: %2. Проверьте, что файл существует и доступен "
                 "для чтения.")
                .arg(path, file.errorString())};
        return reading;
    }
    const auto size = static_cast<std::size_t>(std::max<qint64>(0, file.size()));
    if (size > kMaxArchiveBytes) {
        reading.problem = Problem {ProblemKind::TooLarge, tooLargeMessage()};
        return reading;
    }

    // Read in steps, so that a large file shows its progress and can be
    // cancelled; reading and taking apart count half of the work each.
    constexpr std::size_t kReadStep = std::size_t {4} << 20;
    const Stage loading {progress, 0, 2 * size};
    std::string bytes;
    std::size_t done = 0;
    for (;;) {
        loading.set(std::min(done, size));
        if (loading.cancelled()) {
            reading.cancelled = true;
            return reading;
        }
        if (done > kMaxArchiveBytes) {
            reading.problem = Problem {ProblemKind::TooLarge, tooLargeMessage()};
            return reading;
        }
        bytes.resize(std::max(size, done) + kReadStep);
        const qint64 got = file.read(bytes.data() + done, static_cast<qint64>(kReadStep));
        if (got < 0) {
            reading.problem = Problem {ProblemKind::Unreadable,
                text("Не удалось прочитать файл «%1»: %2.").arg(path, file.errorString())};
            return reading;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return readArchive(bytes, window, Stage {progress, done, 2 * done});
}

} // namespace analysis
