#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/draw_archive.h"

namespace forecast {
struct LotteryWindowSpec;
}

namespace journal {
class DrawJournal;
}

namespace analysis {

class Progress;

/// What the journal already says of a draw of an archive.
enum class DrawStatus : std::uint8_t {
    New, ///< its draw number is in no draw of the journal
    InJournal, ///< a draw of the journal has its draw number and its numbers
    Conflict, ///< the journal has its draw number with other numbers
};

/// A draw number that the archive and the journal give different numbers.
struct DrawConflict
{
    std::size_t draw = 0; ///< index into ArchiveReading::draws
    std::size_t journalRow = 0; ///< the journal's groups row, 0-based; its numbers row follows
    std::array<int, kArchivePositions> journalNumbers {}; ///< the numbers row, as values
};

struct ArchiveComparison
{
    std::vector<DrawStatus> status; ///< one per draw of the reading
    std::size_t newDraws = 0;
    std::size_t inJournal = 0;
    std::vector<DrawConflict> conflicts; ///< in the order of the draws
    bool cancelled = false;
};

/// Compares each draw of the reading with the journal's draws (a groups row
/// whose draw number cell holds the draw number, directly followed by its
/// numbers row). Draw numbers are compared by value, leading zeros aside;
/// numbers as the set drawn, in whatever order they are written.
ArchiveComparison compareWithJournal(const ArchiveReading &reading,
    const journal::DrawJournal &journal, const forecast::LotteryWindowSpec &window,
    Progress &progress);

/// Leaves in the reading only the draws that the comparison found new.
void keepNewDraws(ArchiveReading &reading, const ArchiveComparison &comparison);

} // namespace analysis
