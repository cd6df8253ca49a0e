#pragma once

#include <QString>

#include <functional>

#include "tickets/tickets.h"

class QWidget;

namespace windows {

/// Runs ticket work off the window's thread, as the other long work of the
/// program runs: a progress dialog with "Отмена" over `owner` once it takes
/// long enough to notice. False when the user cancelled it.
bool runTicketWork(QWidget *owner, const QString &label, tickets::Progress &progress,
    const std::function<void()> &work);

/// How work that goes through phases shows in one progress dialog from
/// start to end: the share of all of it done (0 to 1) and the phase named,
/// both read from the work's progress on the window's thread.
struct PhasedWork
{
    std::function<double(const tickets::Progress &)> share;
    std::function<QString(const tickets::Progress &)> label;
};

/// The same for work in phases.
bool runTicketWork(QWidget *owner, const PhasedWork &shown, tickets::Progress &progress,
    const std::function<void()> &work);

} // namespace windows
