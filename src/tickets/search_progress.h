#pragma once

#include <chrono>
#include <cstdint>

#include "tickets/tickets.h"

namespace tickets::detail {

/// One count from 0 to kTotal over every phase of a search (the greedy start
/// takes the first twentieth, the work budget the rest), a count that never
/// goes back however the phases estimate their own part; and the one place
/// that tells a method to stop, for "Отмена" or the time limit.
class SearchProgress
{
public:
    static constexpr std::uint64_t kTotal = 1'000'000;
    static constexpr std::uint64_t kGreedyPart = kTotal / 20;

    SearchProgress(Progress &progress, double secondsLimit);

    /// The greedy start has met `done` of `of` subsets.
    void greedy(std::uint64_t done, std::uint64_t of);
    /// `done` of the work budget is spent, in `phase`.
    void work(WheelPhase phase, std::uint64_t done, std::uint64_t budget);
    void finished();

    /// True once "Отмена" was asked; a method must then give up its result.
    bool cancelled();
    /// True once cancelled or out of time; cheap enough to ask at every step.
    bool stop();
    /// The time limit, not the work budget, ended the improving.
    bool timedOut() const { return m_timedOut; }

private:
    void report(WheelPhase phase, std::uint64_t done);

    Progress &m_progress;
    std::chrono::steady_clock::time_point m_deadline;
    std::uint64_t m_done = 0;
    int m_phase = 0;
    bool m_cancelled = false;
    bool m_timedOut = false;
};

} // namespace tickets::detail
