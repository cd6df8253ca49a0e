// A journal of a million rows, loaded the way a user loads it: "Открыть" in
// the "ЗЕНТА ЛОТО 5_36" window, the file typed into the open dialog, then the
// table painted and scrolled. Real widgets on the offscreen platform.
//
// Targets: the table painted within 2 s of confirming the file, and the
// loaded journal within 3x the file's size in memory, however often it is
// opened again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
// Named with its module folder: lint reads bench/ without this program's
// build flags, and finds the header only this way.
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "components/event_gate.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/program_style.h"
#include "components/thi_button.h"
#include "components/thi_string_table.h"
#include "journal/draw_journal.h"
#include "windows/hiChildForm_15A7A64.h"
#include "windows/lottery_window.h"

namespace {

constexpr int kRows = 1'000'000;

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
long long statusKiB(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atoll(line.c_str() + prefix.size());
    return 0;
}

// Starts the peak (VmHWM) afresh from the current resident size.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// A journal file as the 5-position window saves it: the header, then pairs
/// of a groups row and a numbers row.
class MillionRowFile
{
public:
    MillionRowFile()
    {
        m_path = m_dir.filePath(QStringLiteral("million.txt"));
        std::string text = "1\t2\t3\t4\t5\t\xD2\xE8\xF0\xE0\xE6\xB9\r\n";
        text.reserve(40 * static_cast<std::size_t>(kRows));
        std::mt19937 random(1);
        for (int row = 0; row < kRows; row += 2) {
            text += "1-11-21\t26-6-16\t2-12-22\t27-7-17\t3-13-23\t" + std::to_string(row / 2 + 1)
                + "\r\n";
            for (int position = 0; position < 5; ++position)
                text += std::to_string(random() % 36 + 1) + (position < 4 ? "\t" : "\t\r\n");
        }
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.data(), static_cast<qint64>(text.size()));
        m_bytes = static_cast<double>(text.size());
    }

    const QString &path() const { return m_path; }
    double bytes() const { return m_bytes; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    double m_bytes = 0;
};

const MillionRowFile &millionRowFile()
{
    static const MillionRowFile file;
    return file;
}

/// One lottery window, as after start-up, shown and painted.
struct ShownWindow
{
    ShownWindow()
    {
        gate.open();
        scheme = std::make_unique<windows::TClassChildForm_15A7A64>(&owner, gate);
        window().form()->show();
        exposed = QTest::qWaitForWindowExposed(window().form());
    }

    windows::LotteryWindow &window() const { return scheme->window(); }

    QWidget owner;
    components::EventGate gate;
    std::unique_ptr<windows::TClassChildForm_15A7A64> scheme;
    bool exposed = false;
};

/// Notes the first paint of the table's rows after the journal has rows.
class FirstRowsPaint : public QObject
{
public:
    explicit FirstRowsPaint(components::THIStringTable *table)
        : m_table(table)
    {
        table->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && m_table->model()->rowCount() > 0)
            m_painted = true;
        return false;
    }

    bool painted() const { return m_painted; }

private:
    components::THIStringTable *m_table;
    bool m_painted = false;
};

/// Presses "Открыть", types the path into the dialog and confirms it; gives
/// the seconds from the confirmation to the first paint of the loaded rows.
double openThroughDialog(windows::LotteryWindow &window, const QString &path)
{
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(path);
        clock.start();
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll.start();
    FirstRowsPaint paint(window.table());
    QTest::mouseClick(window.openButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return paint.painted(); }, 60'000))
        return -1;
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void OpenMillionRows(benchmark::State &state)
{
    const MillionRowFile &file = millionRowFile();
    double seconds = 0;
    double heldKiB = 0;
    double peakKiB = 0;
    for (auto _ : state) {
        ShownWindow shown;
        if (!shown.exposed) {
            state.SkipWithError("the window was not shown");
            return;
        }
        // Memory that earlier runs freed is handed back first, so that no run
        // is measured on memory a run before it left behind.
        journal::returnFreedMemory();
        const long long before = statusKiB("VmRSS");
        resetPeak();
        const double elapsed = openThroughDialog(shown.window(), file.path());
        if (elapsed < 0 || shown.window().journal()->rowCount() != kRows) {
            state.SkipWithError("the journal was not loaded and painted");
            return;
        }
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        heldKiB += static_cast<double>(statusKiB("VmRSS") - before);
        peakKiB += static_cast<double>(statusKiB("VmHWM") - before);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["file_MiB"] = file.bytes() / (1 << 20);
    state.counters["first_paint_s"] = seconds / runs;
    state.counters["held_x_file"] = heldKiB * 1024 / runs / file.bytes();
    state.counters["peak_x_file"] = peakKiB * 1024 / runs / file.bytes();
}
BENCHMARK(OpenMillionRows)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same file opened again and again in one window, as a user reopens a
// journal after changing it elsewhere: what the window holds after the first
// open and after the eleventh, each against the file's size. Memory freed
// with the journal before must be reused or handed back, not piled up.
void ReopenMillionRows(benchmark::State &state)
{
    constexpr int Opens = 11;
    const MillionRowFile &file = millionRowFile();
    for (auto _ : state) {
        ShownWindow shown;
        if (!shown.exposed) {
            state.SkipWithError("the window was not shown");
            return;
        }
        journal::returnFreedMemory();
        const long long before = statusKiB("VmRSS");
        double seconds = 0;
        double afterFirst = 0;
        for (int open = 1; open <= Opens; ++open) {
            const double elapsed = openThroughDialog(shown.window(), file.path());
            if (elapsed < 0 || shown.window().journal()->rowCount() != kRows) {
                state.SkipWithError("the journal was not loaded and painted");
                return;
            }
            seconds += elapsed;
            if (open == 1)
                afterFirst = static_cast<double>(statusKiB("VmRSS") - before);
        }
        const double afterLast = static_cast<double>(statusKiB("VmRSS") - before);
        state.SetIterationTime(seconds / Opens);
        state.counters["held_x_file_after_1"] = afterFirst * 1024 / file.bytes();
        state.counters["held_x_file_after_11"] = afterLast * 1024 / file.bytes();
    }
}
BENCHMARK(ReopenMillionRows)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The one step of a draw archive's import on the window's own thread: the
// rows of a million draws, made beforehand in the background beside the
// journal, join the journal of a shown window, and the table is scrolled to
// them and painted. Anything beyond 100 ms there would need a progress window.
void AppendMillionImportedRows(benchmark::State &state)
{
    std::mt19937 random(3);
    for (auto _ : state) {
        journal::DrawJournal rows;
        rows.setColumns("1\r\n2\r\n3\r\n4\r\n5\r\n6");
        for (int draw = 1; draw <= kRows; ++draw) {
            rows.addRow("1-11-21\t26-6-16\t2-12-22\t27-7-17\t3-13-23\t" + std::to_string(draw));
            std::string numbers;
            for (int position = 0; position < 5; ++position)
                numbers += std::to_string(random() % 36 + 1) + "\t";
            rows.addRow(numbers);
        }
        ShownWindow shown;
        if (!shown.exposed) {
            state.SkipWithError("the window was not shown");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        shown.window().journal()->addRows(std::move(rows));
        shown.window().table()->scrollToBottom();
        shown.window().table()->viewport()->repaint();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (shown.window().journal()->rowCount() != 2 * kRows) {
            state.SkipWithError("the rows were not appended");
            return;
        }
    }
    state.counters["rows"] = 2.0 * kRows;
}
BENCHMARK(AppendMillionImportedRows)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The table scrolled with its rows repainted at once: by pages, as with the
// Page Down key, and by jumps anywhere, as when the scroll box is dragged.
void ScrollMillionRows(benchmark::State &state)
{
    static ShownWindow *shown = nullptr;
    if (!shown) {
        shown = new ShownWindow; // kept for the rest of the run
        if (openThroughDialog(shown->window(), millionRowFile().path()) < 0) {
            state.SkipWithError("the journal was not loaded and painted");
            return;
        }
    }
    components::THIStringTable *table = shown->window().table();
    QScrollBar *bar = table->verticalScrollBar();
    const bool jumps = state.range(0) == 1;
    std::mt19937 random(2);
    for (auto _ : state) {
        const int next = jumps ? static_cast<int>(random() % static_cast<unsigned>(bar->maximum()))
                               : (bar->value() + bar->pageStep()) % bar->maximum();
        bar->setValue(next);
        table->viewport()->repaint();
    }
    state.SetLabel(jumps ? "jumps" : "pages");
}
BENCHMARK(ScrollMillionRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    components::installProgramLook();
    // The folders the runs open journals in stay out of the user's settings.
    const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
