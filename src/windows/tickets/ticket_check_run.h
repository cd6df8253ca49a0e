#pragma once

#include <optional>
#include <vector>

#include "tickets/ticket_worth.h"

class QWidget;

namespace windows {

struct JournalDraw;

/// Counts, off the window's thread with progress and "Отмена" over `owner`,
/// how many tickets matched each number of the draw `chosen` of `draws`, or
/// of every draw for kAllDraws. Only the counts are kept per draw, so the
/// check of many tickets against a long journal stays small; nothing when
/// cancelled.
std::optional<tickets::TicketTally> runTicketTally(QWidget *owner,
    const std::vector<tickets::Ticket> &tickets, const std::vector<JournalDraw> &draws, int chosen,
    int ticketSize);

} // namespace windows
