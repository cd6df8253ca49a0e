#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forecast {
struct LotteryWindowSpec;
}

namespace analysis {

class Progress;

/// Positions of the widest lottery of the catalogue.
inline constexpr std::size_t kArchivePositions = 6;
/// The longest date an archive writes: "05.03.2024", "2024-03-05".
inline constexpr std::size_t kArchiveDateBytes = 10;
/// A number or draw number of more digits is no number an archive writes.
inline constexpr std::size_t kArchiveNumberDigits = 18;

/// A decimal number as an archive writes it: `zeros` leading zeros, then the
/// digits of `value` (none for 0, so that "0" is one zero and no digits).
class WrittenNumber
{
public:
    WrittenNumber(std::uint64_t value, unsigned zeros);
    /// A view into this object: of a temporary, it would dangle.
    std::string_view text() const & { return {m_text.data(), m_size}; }
    std::string_view text() const && = delete;
    std::string string() const { return std::string(m_text.data(), m_size); }

private:
    std::array<char, 2 * kArchiveNumberDigits + 2> m_text {};
    std::size_t m_size = 0;
};

/// One draw of an archive file, kept as values: a million draws take a few
/// dozen bytes each, and every text comes back exactly as written.
struct ArchiveDraw
{
    std::uint64_t drawNumber = 0; ///< its value; leading zeros in `drawNumberZeros`
    std::uint32_t line = 0; ///< 1-based line of the file
    std::uint8_t drawNumberZeros = 0;
    std::uint8_t dateSize = 0;
    std::array<char, kArchiveDateBytes> date {}; ///< as written; ASCII
    std::array<std::uint8_t, kArchivePositions> numbers {}; ///< in the line's order, 1..M
    std::array<std::uint8_t, kArchivePositions> numberZeros {}; ///< leading zeros as written

    WrittenNumber drawNumberText() const { return {drawNumber, drawNumberZeros}; }
    WrittenNumber numberText(std::size_t position) const
    {
        return {numbers[position], numberZeros[position]};
    }
    std::string_view dateText() const { return {date.data(), dateSize}; }
};

enum class SkipReason {
    WrongCount, ///< not N numbers after the draw number (and date); `count` numbers given
    OutOfRange, ///< `field`, a number outside 1..M
    Repeated, ///< the number `count` twice in one draw
    NotANumber, ///< `field` is neither a number nor a date where one may stand
    NotADrawNumber, ///< `field`, where the draw number stands, is no number
    RepeatedDraw, ///< draw number `field` was read before, in line `count`
};

/// A line that is not a draw (and not a header or an empty line).
struct SkippedLine
{
    std::size_t line = 0; ///< 1-based
    SkipReason reason = SkipReason::WrongCount;
    std::size_t count = 0; ///< see SkipReason
    std::string field; ///< the field at fault, its first bytes only when `fieldCut`
    bool fieldCut = false;
    std::string text; ///< the line's bytes in ArchiveReading::encoding, its start when `textCut`
    bool textCut = false;
};

enum class Encoding {
    Utf8, ///< also a file of ASCII only
    Utf8WithBom,
    Windows1251,
};

/// Why nothing of an archive can be imported.
enum class ArchiveFault {
    Folder, ///< the path names a folder
    NotAFile, ///< a pipe or a device
    CannotOpen, ///< `systemError` says why
    CannotRead, ///< `systemError` says why
    TooManyBytes, ///< more than `limit` bytes
    TooManyDraws, ///< more than `limit` draws
    Utf16, ///< text in UTF-16, with or without a byte order mark
    Workbook, ///< a spreadsheet book or a ZIP archive
    Binary, ///< no text
    Empty, ///< nothing but blanks and line breaks
    NoDrawLine, ///< lines, but not one draw among them
    OtherLottery, ///< every line holds `count` numbers, the count of another lottery
};

struct ArchiveProblem
{
    ArchiveFault fault = ArchiveFault::Empty;
    std::uint64_t count = 0;
    std::uint64_t limit = 0;
    QString systemError; ///< the system's own words for a failed open or read
};

/// Everything read from an archive. `draws` is oldest first by draw number.
/// With a `problem`, or when `cancelled`, nothing may be imported; `skipped`
/// may still be shown (NoDrawLine lists why each line was refused).
struct ArchiveReading
{
    std::vector<ArchiveDraw> draws;
    /// The first kListedSkippedLines skipped lines, by line; `skippedLines` counts all.
    std::vector<SkippedLine> skipped;
    std::size_t skippedLines = 0;
    std::size_t lines = 0; ///< lines of the file, empty ones included
    std::size_t headerLines = 0; ///< lines taken as a header and passed over
    bool dates = false; ///< whether any draw has a date
    int positions = 0; ///< N and M of the window it was read for
    int largestNumber = 0;
    Encoding encoding = Encoding::Utf8;
    std::optional<ArchiveProblem> problem;
    bool cancelled = false;

    bool usable() const { return !problem && !cancelled && !draws.empty(); }
};

/// Archives of more draws are refused (a clear message, no freeze).
inline constexpr std::size_t kMaxArchiveDraws = 1'000'000;
/// Archive files larger than this are refused before being read.
inline constexpr std::size_t kMaxArchiveBytes = std::size_t {256} * 1024 * 1024;
/// Skipped lines beyond these are counted, not kept.
inline constexpr std::size_t kListedSkippedLines = 100'000;
/// A skipped line is kept with at most this many bytes of its text,
inline constexpr std::size_t kShownLineBytes = 200;
/// and the field at fault with at most this many.
inline constexpr std::size_t kShownFieldBytes = 40;

/// Reads a draw archive: one draw per line, a draw number, optionally a date
/// (dd.mm.yyyy, yyyy-mm-dd, dd/mm/yyyy, optionally followed by a time hh:mm
/// or hh:mm:ss), then the window's N numbers; fields separated by commas,
/// semicolons, TABs or blanks, in any mix; a field may stand in double
/// quotes. UTF-8 (with or without BOM) or Windows-1251. Lines before the
/// first draw whose draw number field is not a number are a header. Draws
/// come out sorted by draw number, oldest first; each problem of a line is
/// listed in `skipped`. Safe to call on a worker thread.
ArchiveReading readDrawArchive(
    std::string_view bytes, const forecast::LotteryWindowSpec &window, Progress &progress);

/// Whether `text` is a date as an archive writes it (see readDrawArchive).
bool isArchiveDate(std::string_view text);

/// The last step of every reader of draws: puts `reading.draws`, read one
/// from each of `lines` in order, oldest first by draw number, lists each
/// later line of a draw number read before among the skipped lines, and
/// says when there are too many draws or none.
void finishDraws(ArchiveReading &reading, const std::vector<std::string_view> &lines);

/// The same for a file; a file that cannot be read, or is too large, gives a
/// problem. The file's bytes are let go before this returns.
ArchiveReading readDrawArchiveFile(
    const QString &path, const forecast::LotteryWindowSpec &window, Progress &progress);

} // namespace analysis
