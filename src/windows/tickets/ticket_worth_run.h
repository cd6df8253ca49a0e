#pragma once

#include <optional>
#include <vector>

#include "tickets/ticket_worth.h"

class QWidget;

namespace windows {

/// The win table and odds of `tickets`, off the window's thread with
/// progress and "Отмена" over `owner`; nothing when cancelled.
std::optional<tickets::TicketWorth> runTicketWorth(QWidget *owner,
    const std::vector<tickets::Ticket> &tickets, tickets::Lottery lottery,
    const tickets::WorthOptions &options);

} // namespace windows
