#pragma once

#include <string_view>

#include "analysis/draw_archive.h"

namespace forecast {
struct LotteryWindowSpec;
}

namespace analysis {

class Progress;

/// Reads draws from text copied off a results page or out of a spreadsheet
/// (UTF-8): one draw per line, cells separated by TABs. A line's draw
/// number is the first cell that starts with "№", "#" or "Тираж" before
/// its digits, else its first cell of digits alone; its numbers are, in
/// the cells after it, the first run of N different numbers in 1..M,
/// either in one cell (separated by blanks, commas or dashes) or one per
/// cell. Every other cell (dates with a time, prize funds such as
/// "1 234 567 ₽", counts of winners) is passed over; a date after the draw
/// number is kept. Lines before the first draw without a draw number are a
/// header; every other line without a draw is listed in `skipped` as the
/// archive reader lists it. Safe to call on a worker thread.
ArchiveReading readPastedDraws(
    std::string_view text, const forecast::LotteryWindowSpec &window, Progress &progress);

} // namespace analysis
