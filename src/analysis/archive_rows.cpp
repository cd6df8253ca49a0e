#include "analysis/archive_rows.h"

#include "analysis/progress.h"
#include "forecast/lottery_catalogue.h"
#include "forecast/lottery_selection.h"
#include "journal/draw_journal.h"
#include "journal/journal_rows.h"

namespace analysis {

std::vector<std::string> archiveRows(const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, Progress &progress)
{
    const journal::JournalRows &masks = journal::journalRowsFor(window.positions);
    const auto positions = static_cast<std::size_t>(window.positions);
    std::vector<std::string> rows;
    rows.reserve(draws.size() * 2);
    std::vector<std::string_view> values(positions + 1);
    // Every position is typed for every draw, so one selection serves them
    // all: each draw overwrites what the one before selected.
    forecast::LotterySelection selection(window);
    progress.set(0, draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (i % kProgressStride == 0) {
            progress.set(i, draws.size());
            if (progress.cancelled())
                return {};
        }
        const ArchiveDraw &draw = draws[i];
        for (std::size_t p = 0; p < positions; ++p) {
            const std::string_view number
                = p < draw.numbers.size() ? std::string_view(draw.numbers[p]) : std::string_view();
            selection.entryChanged(static_cast<int>(p) + 1, number);
            values[p] = selection.shownText(static_cast<int>(p) + 1);
        }
        values[positions] = draw.drawNumber;
        rows.push_back(journal::THIFormatStr(masks.groupsMask, values));
        for (std::size_t p = 0; p < positions; ++p)
            values[p]
                = p < draw.numbers.size() ? std::string_view(draw.numbers[p]) : std::string_view();
        rows.push_back(journal::THIFormatStr(
            masks.numbersMask, std::span<const std::string_view>(values).first(positions)));
    }
    progress.set(draws.size(), draws.size());
    return rows;
}

bool appendArchiveDraws(journal::DrawJournal &journal, const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, Progress &progress)
{
    const std::vector<std::string> rows = archiveRows(window, draws, progress);
    if (progress.cancelled())
        return false;
    for (const std::string &row : rows)
        journal.addRow(row);
    return true;
}

} // namespace analysis
