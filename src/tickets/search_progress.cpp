#include "tickets/search_progress.h"

#include <algorithm>

namespace tickets::detail {

namespace {

std::chrono::steady_clock::time_point deadlineAfter(double seconds)
{
    const auto now = std::chrono::steady_clock::now();
    // Past a day the limit is no limit (and the sum cannot overflow).
    if (!(seconds < 86'400.0))
        return std::chrono::steady_clock::time_point::max();
    return now
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(std::max(seconds, 0.0)));
}

} // namespace

SearchProgress::SearchProgress(Progress &progress, double secondsLimit)
    : m_progress(progress)
    , m_deadline(deadlineAfter(secondsLimit))
{
    m_progress.setPhase(static_cast<int>(WheelPhase::Greedy), kWheelPhases);
    m_progress.set(0, kTotal);
}

void SearchProgress::greedy(std::uint64_t done, std::uint64_t of)
{
    report(WheelPhase::Greedy, of == 0 ? 0 : kGreedyPart * std::min(done, of) / of);
}

void SearchProgress::work(WheelPhase phase, std::uint64_t done, std::uint64_t budget)
{
    const std::uint64_t part = kTotal - kGreedyPart;
    const double share = budget == 0
        ? 1.0
        : static_cast<double>(std::min(done, budget)) / static_cast<double>(budget);
    report(phase, kGreedyPart + static_cast<std::uint64_t>(static_cast<double>(part) * share));
}

void SearchProgress::finished()
{
    report(WheelPhase::Shrinking, kTotal);
}

bool SearchProgress::cancelled()
{
    m_cancelled = m_cancelled || m_progress.cancelled();
    return m_cancelled;
}

bool SearchProgress::stop()
{
    if (cancelled())
        return true;
    m_timedOut = m_timedOut || std::chrono::steady_clock::now() >= m_deadline;
    return m_timedOut;
}

void SearchProgress::report(WheelPhase phase, std::uint64_t done)
{
    m_phase = std::max(m_phase, static_cast<int>(phase));
    m_done = std::max(m_done, std::min(done, kTotal));
    m_progress.setPhase(m_phase, kWheelPhases);
    m_progress.set(m_done, kTotal);
}

} // namespace tickets::detail
