#pragma once

#include <cstdint>
#include <vector>

#include "tickets/tickets.h"

class QWidget;

namespace windows {

/// What the wheel window asks for: tickets of `ticketSize` from `pool` with
/// `guarantee`, or with `full` every ticket of the pool.
struct WheelRequest
{
    std::vector<int> pool; ///< ascending
    int ticketSize = 0;
    tickets::Guarantee guarantee;
    bool full = false;
    friend bool operator==(const WheelRequest &, const WheelRequest &) = default;
};

/// Tickets just made and what was proven of them.
struct MadeWheel
{
    WheelRequest request;
    std::vector<tickets::Ticket> tickets;
    std::uint64_t subsetsChecked = 0;
    std::uint64_t lowerBound = 0;
};

/// How a run of the wheel ended.
struct WheelRun
{
    enum class Outcome {
        Made,
        Refused, ///< `problem` says why
        NotKept, ///< the guarantee failed on `counterexample`; nothing is shown
        Cancelled,
    };
    Outcome outcome = Outcome::Cancelled;
    tickets::WheelProblem problem = tickets::WheelProblem::None;
    std::vector<int> counterexample;
    MadeWheel made;
};

/// The problem of a request before any work, or None.
tickets::WheelProblem checkRequest(const WheelRequest &request);

/// Searches (or lists) the tickets and then checks the guarantee over every
/// p numbers of the pool, off the window's thread with progress and "Отмена"
/// over `owner`. Nothing comes out as Made that has not been proven.
WheelRun runWheel(QWidget *owner, const WheelRequest &request);

} // namespace windows
