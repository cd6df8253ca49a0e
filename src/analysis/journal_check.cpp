#include "analysis/journal_check.h"

#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"

namespace analysis {

std::optional<Problem> checkJournalColumns(
    const journal::DrawJournal &journal, const forecast::LotteryWindowSpec &window)
{
    const std::size_t expected = static_cast<std::size_t>(window.positions) + 1;
    const std::size_t columns = journal.columnCount();
    if (columns == expected)
        return std::nullopt;
    return Problem::otherWindowColumns(columns, expected);
}

} // namespace analysis
