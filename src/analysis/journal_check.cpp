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
    if (columns == 0)
        return Problem {ProblemKind::OtherWindowColumns,
            QString::fromUtf8("В журнале нет столбцов: он загружен из пустого или нечитаемого "
                              "файла. Откройте журнал этого окна или добавьте тиражи заново.")};
    const std::size_t positions = columns - 1;
    QString hint;
    if (positions == 5 || positions == 6)
        hint = QString::fromUtf8("Откройте его в окне лотереи с %1 номерами.").arg(positions);
    else
        hint = QString::fromUtf8("Откройте журнал, сохранённый в этом окне.");
    return Problem {ProblemKind::OtherWindowColumns,
        QString::fromUtf8("Журнал не от этого окна: в нём %1 столбцов, а в журнале окна с %2 "
                          "номерами их %3. %4")
            .arg(columns)
            .arg(window.positions)
            .arg(expected)
            .arg(hint)};
}

} // namespace analysis
