#pragma once

#include <QString>

#include <vector>

#include "tickets/tickets.h"

namespace windows {

struct MadeWheel;

/// How the wheel window speaks of the tickets it made: what they are, the
/// bound on their number, and that the guarantee was proven.
QString madeWheelText(const MadeWheel &made);

/// The phase of making a wheel (a tickets::WheelPhase) that its progress
/// names; with `full` every ticket of the pool is being listed.
QString wheelPhaseText(int phase, bool full);

/// Why tickets found were not shown: no ticket meets `missed` in t numbers.
QString guaranteeNotKeptText(tickets::Guarantee guarantee, const std::vector<int> &missed);

} // namespace windows
