#include "windows/ticket_worth_run.h"

#include <QString>

#include "windows/ticket_work.h"

namespace windows {

std::optional<tickets::TicketWorth> runTicketWorth(QWidget *owner,
    const std::vector<tickets::Ticket> &tickets, tickets::Lottery lottery,
    const tickets::WorthOptions &options)
{
    tickets::TicketWorth worth;
    tickets::Progress progress;
    const bool finished
        = runTicketWork(owner, QString::fromUtf8("Расчёт шансов и таблицы выигрышей…"), progress,
            [&] { worth = tickets::ticketWorth(tickets, lottery, options, progress); });
    if (!finished || worth.problem == tickets::WorthProblem::Cancelled)
        return std::nullopt;
    return worth;
}

} // namespace windows
