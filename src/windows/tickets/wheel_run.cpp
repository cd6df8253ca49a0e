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
    run.made = {request, std::move(result.tickets), check.subsetsChecked,
        tickets::lowerBound(
            static_cast<int>(request.pool.size()), request.ticketSize, request.guarantee),
        result.stoppedEarly};
    return run;
}

} // namespace

tickets::WheelProblem checkRequest(const WheelRequest &request)
{
    const int v = static_cast<int>(request.pool.size());
    tickets::WheelProblem problem = tickets::validate(v, request.ticketSize, request.guarantee);
    if (problem == tickets::WheelProblem::None && request.full
        && tickets::binomial(v, request.ticketSize) > tickets::kMaxFullWheelTickets)
        problem = tickets::WheelProblem::TooManyTickets;
    return problem;
}

WheelRun runWheel(QWidget *owner, const WheelRequest &request, double seconds)
{
    if (const tickets::WheelProblem problem = checkRequest(request);
        problem != tickets::WheelProblem::None)
        return refused(problem);

    tickets::WheelResult result;
    tickets::GuaranteeCheck check;
    tickets::Progress progress;
    const PhasedWork shown {shareDone, [&request](const tickets::Progress &now) {
                                return wheelPhaseText(now.phase(), request.full);
                            }};
    const bool finished = runTicketWork(owner, shown, progress, [&] {
        result = request.full ? tickets::fullWheel(request.pool, request.ticketSize)
                              : tickets::searchWheel(request.pool, request.ticketSize,
                                  request.guarantee, tickets::SearchOptions {1, seconds}, progress);
        if (result.problem == tickets::WheelProblem::None && !progress.cancelled())
            check = tickets::checkGuarantee(
                request.pool, result.tickets, request.guarantee, progress);
    });
    if (!finished || result.problem == tickets::WheelProblem::Cancelled || check.cancelled)
        return refused(tickets::WheelProblem::Cancelled);
    if (result.problem != tickets::WheelProblem::None)
        return refused(result.problem);
    return proven(request, std::move(result), std::move(check));
}

} // namespace windows
