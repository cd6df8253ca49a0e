#include "windows/wheel_run.h"

#include <QString>

#include <utility>

#include "windows/ticket_work.h"

namespace windows {
namespace {

// The search spends the work its case calls for, so that the same pool and
// guarantee give the same tickets on every computer; only a very slow one
// stops it earlier, with the best tickets found so far.
constexpr double kSearchSeconds = 30.0;

WheelRun refused(tickets::WheelProblem problem)
{
    WheelRun run;
    run.outcome = problem == tickets::WheelProblem::Cancelled ? WheelRun::Outcome::Cancelled
                                                              : WheelRun::Outcome::Refused;
    run.problem = problem;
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

WheelRun runWheel(QWidget *owner, const WheelRequest &request)
{
    if (const tickets::WheelProblem problem = checkRequest(request);
        problem != tickets::WheelProblem::None)
        return refused(problem);

    tickets::WheelResult result;
    tickets::Progress searching;
    if (!runTicketWork(owner, QString::fromUtf8("Подбор билетов…"), searching, [&] {
            if (request.full) {
                result = tickets::fullWheel(request.pool, request.ticketSize);
            } else {
                result = tickets::searchWheel(request.pool, request.ticketSize, request.guarantee,
                    tickets::SearchOptions {1, kSearchSeconds}, searching);
            }
        }))
        return refused(tickets::WheelProblem::Cancelled);
    if (result.problem != tickets::WheelProblem::None)
        return refused(result.problem);

    tickets::GuaranteeCheck check;
    tickets::Progress checking;
    if (!runTicketWork(owner, QString::fromUtf8("Проверка гарантии по всем сочетаниям…"), checking,
            [&] {
                check = tickets::checkGuarantee(
                    request.pool, result.tickets, request.guarantee, checking);
            })
        || check.cancelled)
        return refused(tickets::WheelProblem::Cancelled);

    WheelRun run;
    if (!check.holds) {
        run.outcome = WheelRun::Outcome::NotKept;
        run.counterexample = std::move(check.counterexample);
        return run;
    }
    run.outcome = WheelRun::Outcome::Made;
    run.made = {request, std::move(result.tickets), check.subsetsChecked,
        tickets::lowerBound(
            static_cast<int>(request.pool.size()), request.ticketSize, request.guarantee)};
    return run;
}

} // namespace windows
