#include "components/refresh_timer.h"

#include <QTimer>

#include <algorithm>
#include <vector>

#include "components/event_gate.h"

namespace components {
namespace {

// The one tick source of the GUI thread: exists while at least one refresh
// timer does, so it never outlives the application, and runs its timer only
// while some refresh is pending.
class TickSource : public QObject
{
public:
    static void attach(RefreshTimer *timer)
    {
        if (!s_source)
            s_source = new TickSource;
        s_source->m_timers.push_back(timer);
        s_source->wake();
    }

    static void detach(RefreshTimer *timer)
    {
        auto &timers = s_source->m_timers;
        // During a round a slot is only emptied, so the round's indices hold.
        std::replace(timers.begin(), timers.end(), timer, static_cast<RefreshTimer *>(nullptr));
        if (!s_source->m_inRound)
            s_source->compact();
    }

    static TickSource &instance() { return *s_source; }

    void wake()
    {
        // A running timer is left alone: restarting it would put off the tick.
        if (!m_timer.isActive())
            m_timer.start();
    }

private:
    TickSource()
    {
        m_timer.setInterval(RefreshTimer::kIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, &TickSource::round);
    }

    // Qt never delivers a timer's tick while its previous one is being handled,
    // so rounds do not nest.
    void round()
    {
        m_inRound = true;
        bool pending = false;
        for (std::size_t i = 0; i < m_timers.size(); ++i) {
            RefreshTimer *timer = m_timers[i];
            if (timer && timer->isPending())
                timer->tick();
            // Still pending: the gate is closed, or the refresh woke it again.
            pending = pending || (m_timers[i] && m_timers[i]->isPending());
        }
        m_inRound = false;
        if (!pending)
            m_timer.stop();
        std::erase(m_timers, nullptr);
        if (m_timers.empty()) {
            // The last window went during a round: the timer is still emitting.
            s_source = nullptr;
            m_timer.stop();
            deleteLater();
        }
    }

    void compact()
    {
        std::erase(m_timers, nullptr);
        if (m_timers.empty()) {
            s_source = nullptr;
            delete this;
        }
    }

    static inline TickSource *s_source = nullptr;
    QTimer m_timer;
    std::vector<RefreshTimer *> m_timers;
    bool m_inRound = false;
};

} // namespace

RefreshTimer::RefreshTimer(const EventGate &gate, std::function<void()> onTick)
    : m_gate(gate)
    , m_onTick(std::move(onTick))
{
    TickSource::attach(this);
}

RefreshTimer::~RefreshTimer()
{
    TickSource::detach(this);
}

void RefreshTimer::wake()
{
    m_pending = true;
    TickSource::instance().wake();
}

void RefreshTimer::tick()
{
    if (m_inTick || !m_gate.isOpen())
        return;
    // A wake() during the refresh asks for another tick.
    m_pending = false;
    m_inTick = true;
    m_onTick();
    m_inTick = false;
    ++m_handled;
}

} // namespace components
