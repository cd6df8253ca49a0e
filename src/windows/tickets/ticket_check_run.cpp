#include "windows/ticket_check_run.h"

#include <QString>

#include <span>

#include "windows/journal_draws.h"
#include "windows/ticket_work.h"

namespace windows {

std::optional<tickets::TicketTally> runTicketTally(QWidget *owner,
    const std::vector<tickets::Ticket> &tickets, const std::vector<JournalDraw> &draws, int chosen,
    int ticketSize)
{
    const bool all = chosen == kAllDraws;
    const std::size_t first = all ? 0 : static_cast<std::size_t>(chosen);
    const std::size_t count = all ? draws.size() : 1;
    tickets::TicketTally tally;
    tickets::Progress progress;
    const bool finished
        = runTicketWork(owner, QString::fromUtf8("Проверка билетов…"), progress, [&] {
              tally = tickets::tallyTickets(
                  tickets, count,
                  [&](std::size_t d) { return std::span<const int>(draws[first + d].numbers); },
                  ticketSize, tickets::kNoDetail, progress);
          });
    if (!finished || tally.cancelled)
        return std::nullopt;
    return tally;
}

} // namespace windows
