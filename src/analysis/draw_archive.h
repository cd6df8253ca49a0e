#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/problem.h"

namespace forecast {
struct LotteryWindowSpec;
}

namespace analysis {

class Progress;

/// One draw of an archive file, as written there. All texts are ASCII (draw
/// numbers and numbers are decimal digits), so they are the same bytes in
/// Windows-1251 and UTF-8.
struct ArchiveDraw
{
    std::string drawNumber; ///< as written, leading zeros kept
    std::string date; ///< as written; empty when the line has none
    std::vector<std::string> numbers; ///< the N numbers in the line's order, as written ("07")
    std::size_t line = 0; ///< 1-based line of the file
};

enum class SkipReason {
    WrongCount, ///< not N numbers after the draw number (and date)
    OutOfRange, ///< a number outside 1..M
    Repeated, ///< a number twice in one draw
    NotANumber, ///< a field that is neither a number nor a date where one may stand
    RepeatedDraw, ///< a draw number that an earlier line already had
};

/// A line that is not a draw (and not a header or an empty line).
struct SkippedLine
{
    std::size_t line = 0; ///< 1-based
    SkipReason reason;
    QString explanation; ///< Russian, e.g. "5 чисел вместо 6"
    std::string text; ///< the line's bytes as read, in ArchiveReading::encoding
};

enum class Encoding {
    Utf8, ///< also a file of ASCII only
    Utf8WithBom,
    Windows1251,
};

/// Everything read from an archive. `draws` is oldest first by draw number.
/// With a `problem`, or when `cancelled`, nothing may be imported; `skipped`
/// may still be shown (NoUsableLine lists why each line was refused).
struct ArchiveReading
{
    std::vector<ArchiveDraw> draws;
    std::vector<SkippedLine> skipped;
    std::size_t lines = 0; ///< lines of the file, empty ones included
    std::size_t headerLines = 0; ///< lines taken as a header and passed over
    Encoding encoding = Encoding::Utf8;
    std::optional<Problem> problem;
    bool cancelled = false;

    bool usable() const { return !problem && !cancelled && !draws.empty(); }
};

/// Archives with more lines are refused (a clear message, no freeze).
inline constexpr std::size_t kMaxArchiveLines = 1'000'000;
/// Archive files larger than this are refused before being read.
inline constexpr std::size_t kMaxArchiveBytes = std::size_t {256} * 1024 * 1024;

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

/// The same for a file; a file that cannot be read, or is too large, gives a problem.
ArchiveReading readDrawArchiveFile(
    const QString &path, const forecast::LotteryWindowSpec &window, Progress &progress);

} // namespace analysis
