#include "journal/journal_csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "journal/safe_save.h"
#include "journal/win1251.h"

namespace journal {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

// The UTF-8 bytes of every Windows-1251 byte, at most three each.
struct Utf8Byte
{
    std::array<char, 3> bytes {};
    std::size_t size = 0;
};

constexpr std::array<Utf8Byte, 256> utf8Bytes()
{
    std::array<Utf8Byte, 256> table {};
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned code = b < 0x80 ? b : Win1251HighHalf[b - 0x80];
        Utf8Byte &out = table[b];
        if (code < 0x80) {
            out.bytes[0] = static_cast<char>(code);
            out.size = 1;
        } else if (code < 0x800) {
            out.bytes[0] = static_cast<char>(0xC0 | (code >> 6));
            out.bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
            out.size = 2;
        } else {
            out.bytes[0] = static_cast<char>(0xE0 | (code >> 12));
            out.bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out.bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
            out.size = 3;
        }
    }
    return table;
}

constexpr std::array<Utf8Byte, 256> Utf8 = utf8Bytes();

// A number as a Russian spreadsheet reads one: a sign, digits, and maybe a
// decimal comma with digits after it ("-5", "+7", "-1,5").
bool isSignedNumber(std::string_view text)
{
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    const auto digits = [](std::string_view part) {
        return !part.empty()
            && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return digits(text);
    return digits(text.substr(0, comma)) && digits(text.substr(comma + 1));
}

// A spreadsheet runs a field that starts with one of these as a formula, or
// drops the leading blank and reads on (TAB, CR, LF); a number with a sign
// it reads as the number it is.
bool looksLikeFormula(std::string_view text)
{
    constexpr std::string_view formulaStarts("=+-@\t\r\n", 7);
    return !text.empty() && formulaStarts.find(text.front()) != std::string_view::npos
        && !isSignedNumber(text);
}

// What each byte asks of a field: quotes around it, or more than one
// byte in UTF-8.
enum ByteKind : unsigned char { Plain = 0, Quoted = 1, Wide = 2 };

constexpr std::array<unsigned char, 256> byteKinds()
{
    std::array<unsigned char, 256> kinds {};
    for (unsigned b = 0x80; b < 256; ++b)
        kinds[b] = Wide;
    for (const char c : std::string_view("\"\t\r\n,;"))
        kinds[static_cast<unsigned char>(c)] = Quoted;
    return kinds;
}

constexpr std::array<unsigned char, 256> ByteKinds = byteKinds();

// Where a cell starting with one of these is a formula or a signed number,
// it takes the field by field way.
constexpr std::array<bool, 256> formulaStarts()
{
    std::array<bool, 256> starts {};
    for (const char c : std::string_view("=+-@"))
        starts[static_cast<unsigned char>(c)] = true;
    return starts;
}

constexpr std::array<bool, 256> FormulaStarts = formulaStarts();

// Eight bytes at a time: the high bit of each byte of `word` that is zero.
constexpr std::uint64_t Ones = 0x0101010101010101;
constexpr std::uint64_t Highs = Ones * 0x80;
constexpr std::uint64_t Lows = Ones * 0x7F;

constexpr std::uint64_t zeroBytes(std::uint64_t word)
{
    return ~(((word & Lows) + Lows) | word) & Highs;
}

constexpr std::uint64_t bytesEqual(std::uint64_t word, char c)
{
    return zeroBytes(word ^ (Ones * static_cast<unsigned char>(c)));
}

// A row whose cells are all plain, TAB between them and none starting like
// a formula, goes out as one copy with the separator for each TAB: most rows
// of a journal are digits and dashes. The copy is checked and changed eight
// bytes at a time, as such rows run to tens of megabytes. False, and
// nothing appended, for any other row, or one without `columns` cells.
bool appendPlainRow(std::string &out, std::string_view row, std::size_t columns)
{
    const std::size_t from = out.size();
    out += row;
    char *const text = out.data() + from;
    std::uint64_t special = 0;
    std::size_t tabs = 0;
    // The high bit of the lowest byte: the next byte starts a cell.
    std::uint64_t cellStart = 0x80;
    std::size_t at = 0;
    // The bytes of a word are in memory order from its lowest end.
    if constexpr (std::endian::native == std::endian::little)
        for (; at + sizeof(std::uint64_t) <= row.size(); at += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, text + at, sizeof word);
            const std::uint64_t tab = bytesEqual(word, '\t');
            const std::uint64_t starts = (tab << 8) | cellStart;
            cellStart = tab >> 56;
            const std::uint64_t formula = bytesEqual(word, '=') | bytesEqual(word, '+')
                | bytesEqual(word, '-') | bytesEqual(word, '@');
            special |= (word & Highs) | bytesEqual(word, '"') | bytesEqual(word, '\r')
                | bytesEqual(word, '\n') | bytesEqual(word, ',') | bytesEqual(word, ';')
                | (starts & formula);
            // The flags summed into the top byte: at most eight.
            tabs += ((tab >> 7) * Ones) >> 56;
            word ^= (tab >> 7) * static_cast<unsigned char>('\t' ^ CsvSeparator);
            std::memcpy(text + at, &word, sizeof word);
        }
    bool starting = cellStart != 0;
    for (; at < row.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool tab = byte == '\t';
        special |= (starting && FormulaStarts[byte]) || (!tab && ByteKinds[byte] != Plain) ? 1 : 0;
        tabs += tab ? 1 : 0;
        text[at] = tab ? CsvSeparator : text[at];
        starting = tab;
    }
    // A TAB inside a cell (an edited one can hold any byte) is a cell's own.
    if (special == 0 && tabs + 1 == columns)
        return true;
    out.resize(from);
    return false;
}

// The text of a row's cells when they lie one after another in memory, a
// TAB between each two; null otherwise.
std::string_view adjoiningCells(std::span<const std::string_view> cells)
{
    const char *const begin = cells.front().data();
    if (begin == nullptr)
        return {};
    for (std::size_t c = 1; c < cells.size(); ++c) {
        const std::string_view before = cells[c - 1];
        if (cells[c].data() != before.data() + before.size() + 1
            || before.data()[before.size()] != '\t')
            return {};
    }
    return {begin, static_cast<std::size_t>(cells.back().data() - begin) + cells.back().size()};
}

void appendUtf8(std::string &out, std::string_view win1251)
{
    for (const char c : win1251) {
        const Utf8Byte &utf8 = Utf8[static_cast<unsigned char>(c)];
        out.append(utf8.bytes.data(), utf8.size);
    }
}

void appendField(std::string &out, std::string_view text)
{
    unsigned kinds = Plain;
    for (const char c : text)
        kinds |= ByteKinds[static_cast<unsigned char>(c)];
    const bool quoted = (kinds & Quoted) != 0;
    if (quoted)
        out += '"';
    if (looksLikeFormula(text))
        out += '\'';
    if (kinds == Plain) {
        // Most cells: digits and dashes, copied as they are.
        out += text;
        return;
    }
    if (!quoted) {
        appendUtf8(out, text);
        return;
    }
    std::size_t from = 0;
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
         quote = text.find('"', from)) {
        appendUtf8(out, text.substr(from, quote + 1 - from));
        out += '"';
        from = quote + 1;
    }
    appendUtf8(out, text.substr(from));
    out += '"';
}

// The spreadsheet text, made row by row in one buffer that is handed to
// `write` whenever it holds about a megabyte: the file is written while it
// is made, and the whole text never lies in memory. False once `progress`
// stopped the work or `write` failed.
bool produceCsv(const DrawJournal &journal, const RowProgress &progress,
    const std::function<bool(std::string_view)> &write)
{
    constexpr std::size_t WriteChunk = std::size_t {1} << 20;
    std::string out;
    out.reserve(WriteChunk + WriteChunk / 4);
    const auto flushIfFull = [&] {
        if (out.size() < WriteChunk)
            return true;
        const bool written = write(out);
        out.clear();
        return written;
    };
    // Fields are handed on as the buffer fills: a wide row of fields that
    // need quotes takes no more room than the buffer.
    const auto appendFields = [&](const auto &fieldOf, std::size_t count) {
        for (std::size_t column = 0; column < count; ++column) {
            if (column > 0)
                out += CsvSeparator;
            appendField(out, fieldOf(column));
            if (!flushIfFull())
                return false;
        }
        return true;
    };

    out += ByteOrderMark;
    const std::size_t columns = journal.columnCount();
    if (columns > 0) {
        if (!appendFields(
                [&](std::size_t c) -> std::string_view { return journal.column(c).caption; },
                columns))
            return false;
        out += LineEnd;
    }
    // Each row is split once; a cell looked up on its own would be sought
    // from the start of its row.
    std::vector<std::string_view> cells(columns);
    const std::size_t rows = columns > 0 ? journal.rowCount() : 0;
    for (std::size_t row = 0; row < rows; ++row) {
        if (progress && (row % RowProgressStride == 0 || columns > RowProgressStride)
            && !progress(row, rows))
            return false;
        // A row kept whole is read as the journal's file reads it; any other
        // is split into its cells once.
        const std::string_view stored = journal.storedRow(row);
        if (stored.data() == nullptr || !appendPlainRow(out, stored, columns)) {
            journal.rowCells(row, cells);
            const std::string_view adjoining = adjoiningCells(cells);
            // Cells that are the whole kept text were tried already.
            const bool tried
                = adjoining.data() == stored.data() && adjoining.size() == stored.size();
            if ((adjoining.data() == nullptr || tried || !appendPlainRow(out, adjoining, columns))
                && !appendFields([&](std::size_t c) { return cells[c]; }, columns))
                return false;
        }
        out += LineEnd;
        if (!flushIfFull())
            return false;
    }
    return out.empty() || write(out);
}

} // namespace

std::string journalCsvText(const DrawJournal &journal, const RowProgress &progress)
{
    std::string text;
    const bool finished = produceCsv(journal, progress, [&text](std::string_view piece) {
        text += piece;
        return true;
    });
    return finished ? text : std::string();
}

std::vector<std::vector<std::string>> csvTable(std::string_view csv)
{
    if (csv.starts_with(ByteOrderMark))
        csv.remove_prefix(ByteOrderMark.size());
    std::vector<std::vector<std::string>> table;
    if (csv.empty())
        return table;
    table.emplace_back(1);
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        std::string &field = table.back().back();
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < csv.size() && csv[i + 1] == '"')
                field += csv[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == CsvSeparator) {
            table.back().emplace_back();
        } else if (c == '\n' || (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n')) {
            i += c == '\r' ? 1 : 0;
            if (i + 1 < csv.size())
                table.emplace_back(1);
        } else {
            field += c;
        }
    }
    return table;
}

std::optional<FileError> saveJournalCsv(
    const DrawJournal &journal, const QString &path, const RowProgress &progress, bool *stopped)
{
    if (stopped != nullptr)
        *stopped = false;
    std::optional<FileError> error = saveFileSafely(
        path,
        [&](FileSink &sink) {
            return produceCsv(
                journal, progress, [&sink](std::string_view piece) { return sink.write(piece); });
        },
        QStringLiteral("Не удалось сохранить таблицу в файл «%1»: %2."));
    // Stopped, the file is left as it was: nothing to tell.
    if (error && error->cancelled) {
        if (stopped != nullptr)
            *stopped = true;
        return std::nullopt;
    }
    return error;
}

} // namespace journal
