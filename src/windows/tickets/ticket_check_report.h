#pragma once

#include <QString>

#include <string>
#include <vector>

#include "tickets/ticket_worth.h"

namespace windows {

struct JournalDraw;

/// What a ticket check's report holds: the figures the window shows.
struct TicketCheckFigures
{
    QString title; ///< the window's caption
    QString source; ///< where the tickets came from
    QString summary; ///< the window's summary
    const std::vector<tickets::Ticket> *tickets = nullptr;
    const std::vector<JournalDraw> *draws = nullptr;
    int chosen = 0; ///< the draw checked, or kAllDraws
    const tickets::TicketTally *tally = nullptr;
    tickets::Prizes prizes;
};

/// "Сохранить отчёт…" of the ticket check as a spreadsheet reads it: the
/// summary per match count, then every ticket against the draw checked, or
/// every draw with its counts, won and spent (rubles with a decimal comma).
std::string ticketCheckReport(const TicketCheckFigures &figures);

} // namespace windows
