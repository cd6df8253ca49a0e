#include "analysis/archive_rows.h"

#include "analysis/progress.h"
#include "forecast/lottery_catalogue.h"
#include "forecast/lottery_selection.h"
#include "journal/draw_journal.h"
#include "journal/journal_rows.h"

namespace analysis {

namespace {

// Hands each row of the draws to `onRow`, in order; false when cancelled.
template<class OnRow>
bool forEachArchiveRow(const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, Progress &progress, OnRow &&onRow)
{
    const journal::JournalRows &masks = journal::journalRowsFor(window.positions);
    const auto positions = static_cast<std::size_t>(window.positions);
    std::vector<std::string_view> values(positions + 1);
    // Every position is typed for every draw, so one selection serves them
    // all: each draw overwrites what the one before selected.
    forecast::LotterySelection selection(window);
    std::vector<WrittenNumber> written(positions, WrittenNumber(0, 0));
    progress.set(0, draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (i % kProgressStride == 0) {
            progress.set(i, draws.size());
            if (progress.cancelled())
                return false;
        }
        const ArchiveDraw &draw = draws[i];
        for (std::size_t p = 0; p < positions; ++p) {
            written[p] = draw.numberText(p);
            selection.entryChanged(static_cast<int>(p) + 1, written[p].text());
            values[p] = selection.shownText(static_cast<int>(p) + 1);
        }
        const WrittenNumber drawNumber = draw.drawNumberText();
        values[positions] = drawNumber.text();
        onRow(journal::THIFormatStr(masks.groupsMask, values));
        for (std::size_t p = 0; p < positions; ++p)
            values[p] = written[p].text();
        onRow(journal::THIFormatStr(
            masks.numbersMask, std::span<const std::string_view>(values).first(positions)));
    }
    progress.set(draws.size(), draws.size());
    return true;
}

} // namespace

std::vector<std::string> archiveRows(const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, Progress &progress)
{
    std::vector<std::string> rows;
    rows.reserve(draws.size() * 2);
    if (!forEachArchiveRow(
            window, draws, progress, [&](std::string &&row) { rows.push_back(std::move(row)); }))
        return {};
    return rows;
}

journal::DrawJournal archiveJournal(const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, std::size_t columns, Progress &progress)
{
    journal::DrawJournal rows;
    // Columns without captions: only their number matters to the rows.
    std::string definition;
    for (std::size_t c = 0; c < columns; ++c)
        definition += "\r\n";
    rows.setColumns(definition);
    if (!forEachArchiveRow(
            window, draws, progress, [&](const std::string &row) { rows.addRow(row); }))
        return {};
    return rows;
}

bool appendArchiveDraws(journal::DrawJournal &journal, const forecast::LotteryWindowSpec &window,
    std::span<const ArchiveDraw> draws, Progress &progress)
{
    journal::DrawJournal rows = archiveJournal(window, draws, journal.columnCount(), progress);
    if (progress.cancelled())
        return false;
    journal.appendRows(std::move(rows));
    return true;
}

} // namespace analysis
