#include "windows/journal_draws.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "analysis/journal_pairs.h"
#include "analysis/progress.h"
#include "components/background_work.h"
#include "components/text_codec.h"
#include "journal/draw_journal.h"

namespace windows {
namespace {

// The draw whose groups row is row `r`, if row r + 1 holds its numbers.
std::optional<JournalDraw> drawAt(const journal::DrawJournal &journal, std::size_t r,
    std::span<std::string_view> row, int largestNumber)
{
    const std::size_t positions = row.size() - 1;
    analysis::NumberSet group = 0;
    journal.rowCells(r, row);
    for (std::size_t p = 0; p < positions; ++p)
        if (!analysis::readGroupText(row[p], largestNumber, group))
            return std::nullopt;
    JournalDraw draw {components::fromWin1251(row[positions]), std::vector<int>(positions)};
    journal.rowCells(r + 1, row);
    if (!row[positions].empty())
        return std::nullopt;
    for (std::size_t p = 0; p < positions; ++p)
        if (!analysis::readNumberText(row[p], largestNumber, draw.numbers[p]))
            return std::nullopt;
    std::sort(draw.numbers.begin(), draw.numbers.end());
    draw.numbers.erase(std::unique(draw.numbers.begin(), draw.numbers.end()), draw.numbers.end());
    return draw;
}

} // namespace

std::optional<std::vector<JournalDraw>> readJournalDraws(
    QWidget *owner, const journal::DrawJournal &journal, int positions, int largestNumber)
{
    std::vector<JournalDraw> draws;
    analysis::Progress progress;
    components::runInBackground(owner, QString::fromUtf8("Чтение тиражей журнала…"), progress, [&] {
        std::array<std::string_view, analysis::kMaxPositions + 1> cells;
        const std::span<std::string_view> row(
            cells.data(), static_cast<std::size_t>(positions) + 1);
        const std::size_t rows = journal.rowCount();
        for (std::size_t r = 0; r + 1 < rows; ++r) {
            if (r % analysis::kProgressStride == 0) {
                progress.set(r, rows);
                if (progress.cancelled())
                    return;
            }
            if (std::optional<JournalDraw> draw = drawAt(journal, r, row, largestNumber)) {
                draws.push_back(std::move(*draw));
                ++r;
            }
        }
    });
    if (progress.cancelled())
        return std::nullopt;
    return draws;
}

} // namespace windows
