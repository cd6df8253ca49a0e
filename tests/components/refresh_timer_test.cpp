#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "components/event_gate.h"
#include "components/refresh_timer.h"

namespace {

using components::EventGate;
using components::RefreshTimer;

constexpr int kInterval = RefreshTimer::kIntervalMs;

TEST(RefreshTimer, TheFirstTickWaitsForTheGateAndAnIdleTimerSleeps)
{
    EventGate gate;
    int ticks = 0;
    RefreshTimer timer(gate, [&] { ++ticks; });

    QTest::qWait(5 * kInterval);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(timer.isPending());

    gate.open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 5000));
    EXPECT_FALSE(timer.isPending());
    QTest::qWait(5 * kInterval);
    EXPECT_EQ(ticks, 1); // nothing changed, nothing to refresh

    timer.wake();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 2; }, 5000));

    gate.close();
    timer.wake();
    QTest::qWait(5 * kInterval);
    EXPECT_EQ(ticks, 2);
}

TEST(RefreshTimer, WakingFasterThanTheIntervalNeverPutsTheTickOff)
{
    EventGate gate;
    gate.open();
    int ticks = 0;
    RefreshTimer timer(gate, [&] { ++ticks; });
    QTimer typing; // a keystroke every few milliseconds
    typing.setInterval(kInterval / 3);
    QObject::connect(&typing, &QTimer::timeout, [&] { timer.wake(); });
    typing.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, 5000));
}

TEST(RefreshTimer, AWakeDuringTheRefreshAsksForAnotherTick)
{
    EventGate gate;
    gate.open();
    int ticks = 0;
    RefreshTimer *self = nullptr;
    RefreshTimer timer(gate, [&] {
        if (++ticks == 1)
            self->wake();
    });
    self = &timer;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 2 && !timer.isPending(); }, 5000));
}

TEST(RefreshTimer, ATickArrivingDuringATickIsDropped)
{
    EventGate gate;
    gate.open();
    int depth = 0;
    int deepest = 0;
    RefreshTimer *self = nullptr;
    RefreshTimer timer(gate, [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        self->tick(); // delivered while this tick is still being handled
        --depth;
    });
    self = &timer;

    timer.tick();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(timer.handledTicks(), 1);
}

TEST(RefreshTimer, KeepsTickingDuringAModalLoop)
{
    EventGate gate;
    gate.open();
    int ticks = 0;
    RefreshTimer timer(gate, [&] { ++ticks; });

    // A modal window runs a nested loop from a click; the refresh goes on in it.
    int ticksInLoop = 0;
    QTimer::singleShot(0, [&] {
        QEventLoop loop;
        const int before = ticks;
        timer.wake();
        QTimer::singleShot(20 * kInterval, &loop, &QEventLoop::quit);
        loop.exec();
        ticksInLoop = ticks - before;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticksInLoop > 0; }, 5000));
}

TEST(RefreshTimer, ATimerRemovedDuringARoundIsNotTicked)
{
    EventGate gate;
    gate.open();
    int doomedTicks = 0;
    int survivorTicks = 0;
    std::unique_ptr<RefreshTimer> doomed;
    RefreshTimer remover(gate, [&] { doomed.reset(); });
    doomed = std::make_unique<RefreshTimer>(gate, [&] { ++doomedTicks; });
    RefreshTimer survivor(gate, [&] { ++survivorTicks; });

    EXPECT_TRUE(QTest::qWaitFor([&] { return survivorTicks == 1; }, 5000));
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(doomedTicks, 0);
}

} // namespace
