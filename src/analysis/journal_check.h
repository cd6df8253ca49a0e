#pragma once

#include <optional>

#include "analysis/problem.h"

namespace forecast {
struct LotteryWindowSpec;
}

namespace journal {
class DrawJournal;
}

namespace analysis {

/// Whether the journal's columns are the window's: N position columns and
/// the draw number column. A journal saved in another window (a 6-position
/// file in a 5-position window, or a journal without columns) gives the
/// columns it has and those the window's journal has.
std::optional<Problem> checkJournalColumns(
    const journal::DrawJournal &journal, const forecast::LotteryWindowSpec &window);

} // namespace analysis
