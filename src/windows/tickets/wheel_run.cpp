#include "windows/wheel_run.h"

#include <QString>

#include <utility>

#include "windows/ticket_work.h"
#include "windows/wheel_wording.h"

namespace windows {
namespace {

// Of the one progress shown, the search takes this share and the check the rest.
constexpr double kSearchShare = 0.9;

double shareDone(const tickets::Progress &progress)
{
    const double part = progress.total() == 0
        ? 0.0
        : static_cast<double>(progress.done()) / static_cast<double>(progress.total());
    return progress.phase() == static_cast<int>(tickets::WheelPhase::Checking)
        ? kSearchShare + (1.0 - kSearchShare) * part
        : kSearchShare * part;
}

WheelRun refused(tickets::WheelProblem problem)
{
    WheelRun run;
    run.outcome = problem == tickets::WheelProblem::Cancelled ? WheelRun::Outcome::Cancelled
                                                              : WheelRun::Outcome::Refused;
    run.problem = problem;
    return run;
}

tickets::WheelResult makeWheel(
    const WheelRequest &request, double seconds, tickets::Progress &progress)
{
    const tickets::SearchOptions options {1, seconds};
    if (!request.keys.empty())
        return request.full ? tickets::fullKeyWheel(request.pool, request.keys, request.ticketSize)
                            : tickets::searchKeyWheel(request.pool, request.keys,
                                request.ticketSize, request.guarantee, options, progress);
    return request.full ? tickets::fullWheel(request.pool, request.ticketSize)
                        : tickets::searchWheel(
                            request.pool, request.ticketSize, request.guarantee, options, progress);
}

// Tickets found, once their guarantee was checked.
WheelRun proven(
    const WheelRequest &request, tickets::WheelResult result, tickets::GuaranteeCheck check)
{
    WheelRun run;
    if (!check.holds) {
        run.outcome = WheelRun::Outcome::NotKept;
        run.counterexample = std::move(check.counterexample);
        return run;
    }
    run.outcome = WheelRun::Outcome::Made;
    const int v = static_cast<int>(request.pool.size());
    const int keys = static_cast<int>(request.keys.size());
    run.made = {request, std::move(result.tickets), check.subsetsChecked,
        keys > 0 ? tickets::keyLowerBound(v, keys, request.ticketSize, request.guarantee)
                 : tickets::lowerBound(v, request.ticketSize, request.guarantee),
        result.stoppedEarly};
    return run;
}

} // namespace

tickets::WheelProblem checkRequest(const WheelRequest &request, tickets::KeyProblem &keyProblem)
{
    const int v = static_cast<int>(request.pool.size());
    const int keys = static_cast<int>(request.keys.size());
    keyProblem = tickets::KeyProblem::None;
    if (keys > 0) {
        keyProblem = tickets::validateKeys(v, keys, request.ticketSize, request.guarantee);
        if (keyProblem != tickets::KeyProblem::None)
            return tickets::WheelProblem::GuaranteeOutOfRange;
    }
    tickets::WheelProblem problem = keys > 0
        ? tickets::WheelProblem::None
        : tickets::validate(v, request.ticketSize, request.guarantee);
    if (problem == tickets::WheelProblem::None && request.full
        && tickets::binomial(v - keys, request.ticketSize - keys) > tickets::kMaxFullWheelTickets)
        problem = tickets::WheelProblem::TooManyTickets;
    return problem;
}

WheelRun runWheel(QWidget *owner, const WheelRequest &request, double seconds)
{
    tickets::KeyProblem keyProblem = tickets::KeyProblem::None;
    if (const tickets::WheelProblem problem = checkRequest(request, keyProblem);
        problem != tickets::WheelProblem::None) {
        WheelRun run = refused(problem);
        run.keyProblem = keyProblem;
        return run;
    }

    tickets::WheelResult result;
    tickets::GuaranteeCheck check;
    tickets::Progress progress;
    const PhasedWork shown {shareDone, [&request](const tickets::Progress &now) {
                                return wheelPhaseText(now.phase(), request.full);
                            }};
    const bool finished = runTicketWork(owner, shown, progress, [&] {
        result = makeWheel(request, seconds, progress);
        if (result.problem != tickets::WheelProblem::None || progress.cancelled())
            return;
        progress.setPhase(static_cast<int>(tickets::WheelPhase::Checking), tickets::kWheelPhases);
        check = request.keys.empty()
            ? tickets::checkGuarantee(request.pool, result.tickets, request.guarantee, progress)
            : tickets::checkKeyGuarantee(request.pool, request.keys, result.tickets,
                tickets::keyGuarantee(static_cast<int>(request.keys.size()), request.guarantee),
                progress);
    });
    if (!finished || result.problem == tickets::WheelProblem::Cancelled || check.cancelled)
        return refused(tickets::WheelProblem::Cancelled);
    if (result.problem != tickets::WheelProblem::None)
        return refused(result.problem);
    return proven(request, std::move(result), std::move(check));
}

} // namespace windows
