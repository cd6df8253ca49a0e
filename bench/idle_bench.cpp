// Idle cost of the eight lottery windows, all alive as after start-up, against
// two peers that refresh them the literal way (one 10 ms timer for all windows,
// one per window) and against an event loop with nothing to do. All run in this
// one process one after the other, so the figures compare side by side.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <memory>
#include <vector>

#include "components/event_gate.h"
#include "components/form.h"
#include "components/program_style.h"
#include "components/refresh_timer.h"
#include "components/thi_label.h"
#include "windows/hiChildForm_15A7A64.h"
#include "windows/hiChildForm_15CD5BC.h"
#include "windows/hiChildForm_15E0DE4.h"
#include "windows/hiChildForm_15FC110.h"
#include "windows/hiChildForm_1614B84.h"
#include "windows/hiChildForm_163C2F8.h"
#include "windows/hiChildForm_1651264.h"
#include "windows/hiChildForm_16B6AC8.h"

namespace {

constexpr int kIdleMs = 5000;

double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the event loop for the idle period and reports CPU time as a share of
// one core.
void idle(benchmark::State &state)
{
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
        const double wall = wallSeconds();
        const double cpu = processCpuSeconds();
        loop.exec();
        const double spent = processCpuSeconds() - cpu;
        const double elapsed = wallSeconds() - wall;
        state.SetIterationTime(elapsed);
        state.counters["cpu_pct_of_core"] = 100.0 * spent / elapsed;
    }
}

/// All eight lottery windows, hidden as after start-up; with the gate closed
/// their own refresh does nothing.
struct EightWindows
{
    explicit EightWindows(bool refreshing)
    {
        if (refreshing)
            gate.open();
        schemes.push_back(std::make_unique<windows::TClassChildForm_15A7A64>(&main, gate));
        schemes.push_back(std::make_unique<windows::TClassChildForm_15CD5BC>(&main, gate));
        schemes.push_back(std::make_unique<windows::TClassChildForm_15E0DE4>(&main, gate));
        schemes.push_back(std::make_unique<windows::TClassChildForm_15FC110>(&main, gate));
        schemes.push_back(std::make_unique<windows::TClassChildForm_1614B84>(&main, gate));
        schemes.push_back(std::make_unique<windows::TClassChildForm_163C2F8>(&main, gate));
        schemes.push_back(std::make_unique<windows::TClassChildForm_1651264>(&main, gate));
        schemes.push_back(std::make_unique<windows::TClassChildForm_16B6AC8>(&main, gate));
    }

    QWidget main;
    components::EventGate gate;
    std::vector<std::unique_ptr<windows::WindowScheme>> schemes;
};

// The program: one shared tick source that sleeps while no window has
// anything to refresh.
void LotteryWindowsIdle(benchmark::State &state)
{
    const EightWindows program(true);
    idle(state);
}

// The result labels of the eight windows, for the timers of the peers below.
std::vector<std::vector<components::THILabel *>> resultLabels(const EightWindows &program)
{
    std::vector<std::vector<components::THILabel *>> labels;
    for (const auto &scheme : program.schemes) {
        std::vector<components::THILabel *> results;
        for (int position = 1; position <= 6; ++position)
            if (auto *label = scheme->form()->findChild<components::THILabel *>(
                    QStringLiteral("result%1").arg(position)))
                results.push_back(label);
        labels.push_back(results);
    }
    return labels;
}

// Starts a 10 ms timer that sets every given label on every tick, guarded
// against its own re-entry.
std::unique_ptr<QTimer> alwaysRunning(const std::vector<components::THILabel *> &labels)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(components::RefreshTimer::kIntervalMs);
    QObject::connect(timer.get(), &QTimer::timeout, [labels, busy = false]() mutable {
        if (busy)
            return;
        busy = true;
        for (components::THILabel *label : labels)
            label->setLabelText(QString());
        busy = false;
    });
    timer->start();
    return timer;
}

// A peer: one 10 ms timer per window, refreshing on every tick.
void EightTimersAlwaysRunning(benchmark::State &state)
{
    const EightWindows program(false); // their own refresh stays still
    std::vector<std::unique_ptr<QTimer>> timers;
    for (auto &labels : resultLabels(program))
        timers.push_back(alwaysRunning(labels));
    idle(state);
}

// A peer: one 10 ms timer refreshing every window on every tick.
void OneTimerAlwaysRunning(benchmark::State &state)
{
    const EightWindows program(false);
    std::vector<components::THILabel *> all;
    for (auto &labels : resultLabels(program))
        all.insert(all.end(), labels.begin(), labels.end());
    const auto timer = alwaysRunning(all);
    idle(state);
}

// The floor: the event loop with no window and no timer.
void EmptyEventLoop(benchmark::State &state)
{
    idle(state);
}

BENCHMARK(EmptyEventLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(LotteryWindowsIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(OneTimerAlwaysRunning)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(EightTimersAlwaysRunning)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    components::installProgramLook();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
