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

TEST(RefreshTimer, TicksOnlyWhileTheGateIsOpen)
{
    EventGate gate;
    int ticks = 0;
    RefreshTimer timer(gate, [&] { ++ticks; });

    QTest::qWait(5 * RefreshTimer::kIntervalMs);
    EXPECT_EQ(ticks, 0);

    gate.open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));

    gate.close();
    const int atClose = ticks;
    QTest::qWait(5 * RefreshTimer::kIntervalMs);
    EXPECT_EQ(ticks, atClose);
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
        QTimer::singleShot(20 * RefreshTimer::kIntervalMs, &loop, &QEventLoop::quit);
        loop.exec();
        ticksInLoop = ticks - before;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticksInLoop > 0; }, 5000));
}

TEST(RefreshTimer, ATimerRemovedDuringARoundIsNotTickedAgain)
{
    EventGate gate;
    gate.open();
    int doomedTicks = 0;
    int survivorTicks = 0;
    std::unique_ptr<RefreshTimer> doomed;
    RefreshTimer remover(gate, [&] { doomed.reset(); });
    doomed = std::make_unique<RefreshTimer>(gate, [&] { ++doomedTicks; });
    RefreshTimer survivor(gate, [&] { ++survivorTicks; });

    EXPECT_TRUE(QTest::qWaitFor([&] { return survivorTicks >= 3; }, 5000));
    EXPECT_EQ(doomedTicks, 0);
}

} // namespace
