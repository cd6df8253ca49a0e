// Editing a row of a very wide journal: a double click opens the editors,
// Enter commits them into the row and opens them again, Esc closes them. Real
// widgets on the offscreen platform, the table as big as in a lottery window.
//
// Target: opening and committing stays proportional to the columns in view,
// not to the journal's width; 100,000 columns within 100 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "components/journal_model.h"
#include "components/program_style.h"
#include "components/thi_string_table.h"

namespace {

/// A journal of `columns` columns, shown in a table of the lottery windows'
/// size.
struct WideTable
{
    explicit WideTable(int columns)
    {
        std::string definition;
        for (int c = 0; c < columns; ++c)
            definition += std::to_string(c + 1) + "\r\n";
        model.setColumns(definition);
        table.setJournal(&model);
        table.setGeometry(0, 0, 545, 161);
        table.show();
        QApplication::processEvents();
    }

    void send(QObject *to, QEvent &&event) { QApplication::sendEvent(to, &event); }

    /// Adds a row of a few cells and selects it: its first edit is the one
    /// that splits the row into cells.
    int freshRow()
    {
        model.addRow("1-11-21\t26-6-16\t2-12-22");
        const int row = model.rowCount() - 1;
        table.selectRow(row);
        table.scrollTo(model.index(row, 0));
        return row;
    }

    void doubleClick(int row)
    {
        const QPointF at(table.columnViewportPosition(0) + 5, table.rowViewportPosition(row) + 5);
        send(table.viewport(),
            QMouseEvent(QEvent::MouseButtonDblClick, at, table.viewport()->mapToGlobal(at),
                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }

    void key(int code)
    {
        if (QWidget *focus = QApplication::focusWidget())
            send(focus, QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier));
    }

    components::JournalModel model;
    components::THIStringTable table;
};

double seconds(const QElapsedTimer &clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

std::map<int, double> &openSeconds()
{
    static std::map<int, double> byColumns;
    return byColumns;
}

void EditWideRow(benchmark::State &state)
{
    const int columns = static_cast<int>(state.range(0));
    WideTable wide(columns);
    double open = 0;
    double commit = 0;
    for (auto _ : state) {
        const int row = wide.freshRow();
        QElapsedTimer clock;
        clock.start();
        wide.doubleClick(row);
        const double opening = seconds(clock);
        if (!wide.table.isEditing() || !wide.table.editor(0)) {
            state.SkipWithError("the editors did not open");
            return;
        }
        const QString typed = QString::number(row);
        wide.table.editor(0)->setText(typed);
        clock.start();
        wide.key(Qt::Key_Return);
        const double committing = seconds(clock);
        wide.key(Qt::Key_Escape);
        if (wide.model.data(wide.model.index(row, 0)).toString() != typed) {
            state.SkipWithError("the commit did not reach the row");
            return;
        }
        open += opening;
        commit += committing;
        state.SetIterationTime(opening + committing);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / runs * 1e3;
    state.counters["commit_ms"] = commit / runs * 1e3;
    openSeconds()[columns] = (open + commit) / runs;
}
BENCHMARK(EditWideRow)
    ->Arg(1'000)
    ->Arg(4'000)
    ->Arg(16'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void printComparison()
{
    const auto &byColumns = openSeconds();
    const auto narrow = byColumns.find(1'000);
    const auto widest = byColumns.find(100'000);
    if (narrow == byColumns.end() || widest == byColumns.end() || narrow->second <= 0)
        return;
    std::printf("\nopening and committing the editors, 100,000 columns against 1,000:\n"
                "  %.1f ms against %.1f ms: %.2fx for 100x the columns (target: within 100 ms)\n",
        widest->second * 1e3, narrow->second * 1e3, widest->second / narrow->second);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    components::installProgramLook();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printComparison();
    return 0;
}
