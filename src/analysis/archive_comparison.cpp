#include "analysis/archive_comparison.h"

#include <algorithm>
#include <string_view>

#include "analysis/journal_pairs.h"
#include "analysis/progress.h"
#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"

namespace analysis {
namespace {

/// A draw of the journal, by its draw number.
struct JournalKey
{
    std::uint64_t number = 0;
    NumberSet drawn = 0;
    std::size_t row = 0;
};

NumberSet numbersOf(const ArchiveDraw &draw, std::size_t positions)
{
    NumberSet set = 0;
    for (std::size_t p = 0; p < positions; ++p)
        set |= NumberSet {1} << draw.numbers[p];
    return set;
}

} // namespace

ArchiveComparison compareWithJournal(const ArchiveReading &reading,
    const journal::DrawJournal &journal, const forecast::LotteryWindowSpec &window,
    Progress &progress)
{
    ArchiveComparison comparison;
    const auto positions = static_cast<std::size_t>(window.positions);
    std::vector<JournalKey> keys;
    const ScanCounts scanned
        = scanJournalDraws(journal, window, progress, [&](const JournalDraw &draw) {
              std::uint64_t number = 0;
              if (readDrawNumber(draw.drawNumber, number))
                  keys.push_back({number, draw.drawn, draw.row});
          });
    if (scanned.cancelled) {
        comparison.cancelled = true;
        return comparison;
    }
    std::sort(keys.begin(), keys.end(), [](const JournalKey &a, const JournalKey &b) {
        return a.number != b.number ? a.number < b.number : a.row < b.row;
    });

    const std::vector<ArchiveDraw> &draws = reading.draws;
    comparison.status.assign(draws.size(), DrawStatus::New);
    progress.set(0, draws.size());
    std::vector<std::string_view> cells(positions);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (i % kProgressStride == 0) {
            progress.set(i, draws.size());
            if (progress.cancelled()) {
                comparison = {};
                comparison.cancelled = true;
                return comparison;
            }
        }
        const auto [first, last]
            = std::equal_range(keys.begin(), keys.end(), JournalKey {draws[i].drawNumber, 0, 0},
                [](const JournalKey &a, const JournalKey &b) { return a.number < b.number; });
        if (first == last) {
            ++comparison.newDraws;
            continue;
        }
        const NumberSet drawn = numbersOf(draws[i], positions);
        if (std::any_of(first, last, [&](const JournalKey &key) { return key.drawn == drawn; })) {
            comparison.status[i] = DrawStatus::InJournal;
            ++comparison.inJournal;
            continue;
        }
        comparison.status[i] = DrawStatus::Conflict;
        DrawConflict conflict {i, first->row, {}};
        journal.rowCells(first->row + 1, cells);
        for (std::size_t p = 0; p < positions; ++p)
            readNumberText(cells[p], window.largestNumber, conflict.journalNumbers[p]);
        comparison.conflicts.push_back(conflict);
    }
    progress.set(draws.size(), draws.size());
    return comparison;
}

void keepNewDraws(ArchiveReading &reading, const ArchiveComparison &comparison)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < reading.draws.size(); ++i)
        if (i < comparison.status.size() && comparison.status[i] == DrawStatus::New)
            reading.draws[kept++] = reading.draws[i];
    reading.draws.resize(kept);
    reading.draws.shrink_to_fit();
}

} // namespace analysis
