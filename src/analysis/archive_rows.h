#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "analysis/draw_archive.h"
#include "journal/draw_journal.h"

namespace forecast {
struct LotteryWindowSpec;
}

namespace analysis {

class Progress;

/// The journal rows of the draws, oldest first, two per draw exactly as the
/// window's "Добавить" gives them had the user typed the draw's numbers and
/// its draw number: the groups row (the group each position then shows, then
/// the draw number), then the numbers row (the numbers as written). Texts are
/// Windows-1251, cells TAB-separated, ready for `DrawJournal::addRow` or
/// `JournalModel::addRow`. Empty when cancelled.
std::vector<std::string> archiveRows(const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, Progress &progress);

/// The same rows in a journal of `columns` columns of its own, made where
/// the work may take a while (in the background), to join a journal of that
/// many columns at once: DrawJournal::appendRows, JournalModel::addRows.
/// Empty when cancelled.
journal::DrawJournal archiveJournal(const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, std::size_t columns, Progress &progress);

/// Appends those rows to the journal: all of them, or none when cancelled.
/// Returns whether they were appended. A window's journal lives in its
/// JournalModel; add the rows through the model (or give the model a journal
/// filled here in one reset), so that its table learns of them.
bool appendArchiveDraws(journal::DrawJournal &journal, const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, Progress &progress);

} // namespace analysis
