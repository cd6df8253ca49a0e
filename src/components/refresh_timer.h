#pragma once

#include <functional>

namespace components {

class EventGate;

/// A window's 10 ms refresh. Every change the window shows is refreshed at
/// the next tick, at most one interval after it, also while the window is
/// hidden; the first tick comes at most one interval after construction (or
/// after the gate opens). A tick that arrives while the previous one is still
/// being handled is dropped, and ticks do nothing while the gate is closed.
///
/// All refresh timers share one 10 ms tick source that refreshes every window
/// in turn, and the source sleeps while no window has anything to refresh: an
/// idle program is not woken a hundred times a second to set labels to the
/// texts they already show.
class RefreshTimer
{
public:
    static constexpr int kIntervalMs = 10;

    RefreshTimer(const EventGate &gate, std::function<void()> onTick);
    ~RefreshTimer();

    RefreshTimer(const RefreshTimer &) = delete;
    RefreshTimer &operator=(const RefreshTimer &) = delete;

    /// Something the window shows may have changed: the next tick refreshes it.
    void wake();

    /// Whether a refresh is still to come (from construction until the first
    /// tick handled with the gate open, and after every wake()).
    bool isPending() const { return m_pending; }

    /// Handles one tick now, as the tick source does.
    void tick();

    /// Ticks this timer has handled (not dropped).
    long long handledTicks() const { return m_handled; }

private:
    const EventGate &m_gate;
    std::function<void()> m_onTick;
    bool m_pending = true;
    bool m_inTick = false;
    long long m_handled = 0;
};

} // namespace components
