#pragma once

#include <cstdint>
#include <vector>

#include "tickets/ticket_worth.h"
#include "tickets/tickets.h"

class QWidget;

namespace windows {

/// What the wheel window asks for: tickets of `ticketSize` from `pool` with
/// `guarantee`, or with `full` every ticket of the pool. With key numbers,
/// every ticket holds them and `guarantee` is for the other numbers on the
/// places left.
struct WheelRequest
{
    std::vector<int> pool; ///< ascending
    int ticketSize = 0;
    tickets::Guarantee guarantee;
    bool full = false;
    std::vector<int> keys; ///< ascending, in the pool
    friend bool operator==(const WheelRequest &, const WheelRequest &) = default;
};

/// Tickets just made and what was proven of them.
struct MadeWheel
{
    WheelRequest request;
    std::vector<tickets::Ticket> tickets;
    std::uint64_t subsetsChecked = 0;
    std::uint64_t lowerBound = 0;
    /// The time limit ended the search before its work was done: another
    /// computer may give other tickets.
    bool stoppedEarly = false;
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
    /// Why key numbers refuse the request, where they do.
    tickets::KeyProblem keyProblem = tickets::KeyProblem::None;
    std::vector<int> counterexample;
    MadeWheel made;
};

/// The problem of a request before any work, or None; for a request with
/// key numbers, GuaranteeOutOfRange and `keyProblem` say which.
tickets::WheelProblem checkRequest(const WheelRequest &request, tickets::KeyProblem &keyProblem);

/// How long the window lets a search improve its tickets at most. The search
/// spends the work its case calls for, so that the same pool and guarantee
/// give the same tickets on every computer; only a very slow one stops it
/// earlier, with the best tickets found so far, and is told so.
inline constexpr double kSearchSeconds = 30.0;

/// Searches (or lists) the tickets and then checks the guarantee over every
/// p numbers of the pool, off the window's thread with one progress over
/// both, its phase named, and "Отмена" over `owner`. Nothing comes out as
/// Made that has not been proven.
WheelRun runWheel(QWidget *owner, const WheelRequest &request, double seconds = kSearchSeconds);

} // namespace windows
