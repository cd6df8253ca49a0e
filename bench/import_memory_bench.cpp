// Memory and time of the draw import at its limits, each measured in a
// process of its own so that its peak is its own:
//   - an archive of a million draws ("6 из 56", with a header line) read,
//     compared with the journal, shown in the preview and added: the peak
//     against the journal it makes, and what stays once it is done (a
//     preview closed without adding, and the import itself);
//   - a file of one good line and one line with a 250 MB field: the time
//     from the end of the reading to the painted preview, and the peak
//     against the file.
// The program writes its archives into a temporary folder and runs itself
// on each; figures come from /proc/self/status (Linux).

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/archive_comparison.h"
#include "analysis/archive_rows.h"
#include "analysis/draw_archive.h"
#include "analysis/progress.h"
#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"
#include "journal/journal_rows.h"
#include "windows/draw_import_preview.h"

namespace {

constexpr std::size_t kDraws = 1'000'000;
constexpr std::size_t kLongField = std::size_t {250} << 20;

const forecast::LotteryWindowSpec &lottery()
{
    return *forecast::findByWindowClass("TClassChildForm_1614B84");
}

/// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 elsewhere.
double statusBytes(const char *name)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == std::string(name) + ":") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

double megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

bool writeDraws(const QString &path)
{
    std::mt19937 random(20240305);
    std::vector<int> numbers(56);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<int>(i) + 1;
    std::string text = "Тираж;Дата;Ч1;Ч2;Ч3;Ч4;Ч5;Ч6\r\n";
    char date[16];
    for (std::size_t k = kDraws; k > 0; --k) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::snprintf(
            date, sizeof date, "%02zu.%02zu.%04zu", 1 + k % 28, 1 + k % 12, 1990 + k % 30);
        text += std::to_string(k) + ';' + date;
        for (int p = 0; p < 6; ++p)
            text += ';' + std::to_string(numbers[static_cast<std::size_t>(p)]);
        text += "\r\n";
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(text.data(), static_cast<qint64>(text.size()))
        == static_cast<qint64>(text.size());
}

bool writeLongField(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("1;05.03.2024;1;2;3;4;5;6\r\n2;05.03.2024;1;");
    const std::string chunk(std::size_t {1} << 20, 'x');
    for (std::size_t written = 0; written < kLongField; written += chunk.size())
        file.write(chunk.data(), static_cast<qint64>(chunk.size()));
    file.write(";3;4;5;6\r\n");
    return file.error() == QFileDevice::NoError;
}

/// Shows the preview until it has painted once, then closes it.
void showPreview(
    const analysis::ArchiveReading &reading, const analysis::ArchiveComparison &comparison)
{
    windows::DrawImportPreview preview(reading, comparison, QStringLiteral("archive.csv"), nullptr);
    preview.show();
    QApplication::processEvents();
    (void)preview.grab();
    preview.close();
}

/// The import as the window does it; `add` tells whether the preview is accepted.
int measureImport(const QString &path, bool add)
{
    const double before = statusBytes("VmRSS");
    journal::DrawJournal journal;
    journal.setColumns(journal::journalRowsFor(lottery().positions).columns);
    {
        analysis::Progress progress;
        analysis::ArchiveReading reading = analysis::readDrawArchiveFile(path, lottery(), progress);
        if (!reading.usable())
            return 1;
        analysis::ArchiveComparison comparison
            = analysis::compareWithJournal(reading, journal, lottery(), progress);
        showPreview(reading, comparison);
        if (add) {
            analysis::keepNewDraws(reading, comparison);
            comparison = {};
            journal::DrawJournal rows = analysis::archiveJournal(
                lottery(), reading.draws, journal.columnCount(), progress);
            reading = {};
            journal.appendRows(std::move(rows));
        }
    }
    journal::returnFreedMemory();
    const double peak = statusBytes("VmHWM");
    const double after = statusBytes("VmRSS");
    // The size of the journal's own file, for scale, counted without writing it.
    std::vector<std::string_view> cells(journal.columnCount());
    std::size_t bytes = 1; // the header's LF
    for (std::size_t column = 0; column < journal.columnCount(); ++column)
        bytes += journal.column(column).caption.size() + 1;
    for (std::size_t row = 0; row < journal.rowCount(); ++row) {
        journal.rowCells(row, cells);
        for (const std::string_view cell : cells)
            bytes += cell.size() + 1; // the TAB after it, or the CR of CR LF
        bytes += 1;
    }
    const double file = static_cast<double>(bytes);
    std::printf("%.0f %.0f %.0f %.0f %zu\n", before, peak, after, file, journal.rowCount());
    return 0;
}

int measureLongField(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    analysis::Progress progress;
    const analysis::ArchiveReading reading
        = analysis::readDrawArchiveFile(path, lottery(), progress);
    const double reading_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const analysis::ArchiveComparison comparison
        = analysis::compareWithJournal(reading, journal::DrawJournal(), lottery(), progress);
    clock.restart();
    showPreview(reading, comparison);
    const double preview_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("%.1f %.1f %.0f %zu\n", reading_ms, preview_ms, statusBytes("VmHWM"),
        reading.skipped.size());
    return 0;
}

/// Runs this program on one measurement and returns what it printed.
QList<double> child(const QString &mode, const QString &path)
{
    QProcess process;
    process.start(QApplication::applicationFilePath(), {QStringLiteral("--measure"), mode, path});
    process.waitForFinished(-1);
    QList<double> figures;
    for (const QByteArray &word : process.readAllStandardOutput().simplified().split(' '))
        figures << word.toDouble();
    return figures;
}

void line(const char *what, double value, const char *unit, const char *target)
{
    std::printf("    %-44s %9.2f%s%s%s%s\n", what, value, unit, *target ? "   (target " : "",
        target, *target ? ")" : "");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QStringLiteral("--measure")) {
        if (arguments[2] == QStringLiteral("long"))
            return measureLongField(arguments[3]);
        return measureImport(arguments[3], arguments[2] == QStringLiteral("add"));
    }

    QTemporaryDir folder;
    const QString draws = folder.filePath(QStringLiteral("draws.csv"));
    const QString longField = folder.filePath(QStringLiteral("long.csv"));
    if (!folder.isValid() || !writeDraws(draws) || !writeLongField(longField)) {
        std::fprintf(stderr, "import_memory_bench: cannot write the archives\n");
        return 1;
    }
    const double archiveBytes = static_cast<double>(QFile(draws).size());
    const QList<double> added = child(QStringLiteral("add"), draws);
    const QList<double> cancelled = child(QStringLiteral("cancel"), draws);
    const QList<double> longRead = child(QStringLiteral("long"), longField);
    if (added.size() != 5 || cancelled.size() != 5 || longRead.size() != 4) {
        std::fprintf(stderr, "import_memory_bench: a measurement failed\n");
        return 1;
    }
    // What the import keeps beyond what a cancelled one keeps is the journal.
    const double journalMemory = (added[2] - added[0]) - (cancelled[2] - cancelled[0]);
    std::printf("Draw import at its limits (same machine, same run):\n");
    std::printf("  archive of %zu draws (\"6 из 56\"), %.1f MB; journal of %.0f rows:\n", kDraws,
        megabytes(archiveBytes), added[4]);
    line("journal in memory, MB", megabytes(journalMemory), "", "");
    line("journal's file, MB", megabytes(added[3]), "", "");
    line("import peak above start, MB", megabytes(added[1] - added[0]), "", "");
    line("import peak / journal in memory", (added[1] - added[0]) / journalMemory, "", "at most 2");
    line("import peak / journal's file", (added[1] - added[0]) / added[3], "", "at most 2");
    line("kept after a cancelled preview, MB", megabytes(cancelled[2] - cancelled[0]), "", "");
    std::printf("  one good line and a field of %zu MB:\n", kLongField >> 20);
    line("reading", longRead[0], " ms", "");
    line("preview shown after the reading", longRead[1], " ms", "at most 1000 ms");
    line(
        "peak / file", longRead[2] / static_cast<double>(QFile(longField).size()), "", "at most 2");
    return 0;
}
