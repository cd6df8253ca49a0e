#pragma once

#include <QString>

#include <vector>

#include "tickets/ticket_worth.h"
#include "tickets/tickets.h"

namespace windows {

struct MadeWheel;

/// How the wheel window speaks of the tickets it made: what they are, the
/// bound on their number, and that the guarantee was proven.
QString madeWheelText(const MadeWheel &made);

/// Why key numbers refuse a wheel of `poolSize` ticked numbers, `keyCount`
/// of them in every ticket of `ticketSize`; empty for None.
QString keyProblemText(tickets::KeyProblem problem, int poolSize, int keyCount, int ticketSize);

/// A guarantee offered with key numbers: "3 если все ключевые и 2".
QString keyGuaranteeText(int keyCount, tickets::Guarantee rest);

/// The phase of making a wheel (a tickets::WheelPhase) that its progress
/// names; with `full` every ticket of the pool is being listed.
QString wheelPhaseText(int phase, bool full);

/// Why tickets found were not shown: no ticket meets `missed` in t numbers.
QString guaranteeNotKeptText(tickets::Guarantee guarantee, const std::vector<int> &missed);

} // namespace windows
