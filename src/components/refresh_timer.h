#pragma once

#include <functional>

namespace components {

class EventGate;

/// A window's 10 ms refresh timer. It runs from construction on, also while
/// its window is hidden, and never stops; a tick that arrives while the
/// previous one is still being handled is dropped, and ticks do nothing while
/// the event gate is closed.
///
/// All refresh timers of the program share one 10 ms tick source that
/// refreshes every window in turn: the behaviour of one timer per window at
/// an eighth of the wake-ups.
class RefreshTimer
{
public:
    static constexpr int kIntervalMs = 10;

    RefreshTimer(const EventGate &gate, std::function<void()> onTick);
    ~RefreshTimer();

    RefreshTimer(const RefreshTimer &) = delete;
    RefreshTimer &operator=(const RefreshTimer &) = delete;

    /// Handles one tick now, as the tick source does.
    void tick();

    /// Ticks this timer has handled (not dropped), for tests and benchmarks.
    long long handledTicks() const { return m_handled; }

private:
    const EventGate &m_gate;
    std::function<void()> m_onTick;
    bool m_inTick = false;
    long long m_handled = 0;
};

} // namespace components
