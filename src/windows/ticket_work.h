#pragma once

#include <functional>

#include "tickets/tickets.h"

class QString;
class QWidget;

namespace windows {

/// Runs ticket work off the window's thread, as the other long work of the
/// program runs: a progress dialog with "Отмена" over `owner` once it takes
/// long enough to notice. False when the user cancelled it.
bool runTicketWork(QWidget *owner, const QString &label, tickets::Progress &progress,
    const std::function<void()> &work);

} // namespace windows
