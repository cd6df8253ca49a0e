// What keeping the recovery copy of a journal of a million rows costs the
// window's thread at each change, against the other ways to write the copy:
// a full copy of the journal handed to the background, and the copy written
// on the window's thread itself. Real journal model and keeper, the copy
// written to a temporary folder.
//
// Target: at most 10 ms on the window's thread per change.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

#include "app/recovery_copy.h"
#include "components/journal_model.h"
#include "journal/draw_journal.h"
#include "journal/journal_rows.h"

namespace {

constexpr int kRows = 1'000'000;

// A journal of a million rows as "Добавить" makes them, in the "5 из 36" window.
std::unique_ptr<components::JournalModel> millionRows()
{
    auto model = std::make_unique<components::JournalModel>();
    model->setColumns(journal::journalRowsFor(5).columns);
    journal::DrawJournal rows;
    rows.setColumns(journal::journalRowsFor(5).columns);
    for (int row = 0; row < kRows / 2; ++row) {
        std::string groups = "1-11-21\t2-12-22\t3-13-23\t4-14-24\t5-15-25\t";
        groups += std::to_string(row);
        rows.addRow(groups);
        rows.addRow("7\t12\t23\t34\t5");
    }
    model->addRows(std::move(rows));
    return model;
}

void waitFor(const app::RecoveryCopy &copy)
{
    while (copy.isWriting())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The change itself and the keeper's step on the window's thread; the
// writing in the background is waited for untimed.
void BM_KeeperOnWindowThread(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto model = millionRows();
    app::RecoveryCopy copy(*model, "TClassChildForm_15A7A64", dir.path());
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        model->addRow("7\t12\t23\t34\t5");
        copy.writeInBackground();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        waitFor(copy);
    }
    state.counters["rows"] = static_cast<double>(model->rowCount());
}

// The same step with a full copy of the journal as the background's snapshot.
void BM_FullCopyOnWindowThread(benchmark::State &state)
{
    const auto model = millionRows();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        model->addRow("7\t12\t23\t34\t5");
        auto copy = std::make_shared<journal::DrawJournal>(model->journal());
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        benchmark::DoNotOptimize(copy);
    }
}

// The copy written on the window's thread: the step it would stand still for.
void BM_WrittenOnWindowThread(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto model = millionRows();
    const QString path = dir.filePath("copy.txt");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        model->addRow("7\t12\t23\t34\t5");
        benchmark::DoNotOptimize(journal::saveJournal(model->journal(), path));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
}

// A change alone, for the floor.
void BM_ChangeAlone(benchmark::State &state)
{
    const auto model = millionRows();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        model->addRow("7\t12\t23\t34\t5");
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
}

BENCHMARK(BM_ChangeAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeeperOnWindowThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FullCopyOnWindowThread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_WrittenOnWindowThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
