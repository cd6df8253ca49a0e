// The journal out of the program: a 100,000-row journal to a spreadsheet
// file and to PDF, against the journal's own file (the same bytes of cells)
// and against painting the same cells into a PDF with nothing else (the
// limit of Qt's PDF writer), printed as ratios measured in this one run.
// The longest page is the longest time the window waits for its events.
// Then the long and the wide: 1,000,000 rows, and 10 rows of 100,000
// columns, to CSV against the journal's own save, 1,000,000 rows to XLSX
// against CSV, and PDF pages per second against enscript + ps2pdf printing
// the journal's own file, at 10,000 and 100,000 rows, with what a page
// costs at each length.

#include "journal/draw_journal.h"
#include "journal/journal_csv.h"
#include "journal/journal_xlsx.h"
#include "windows/journal_printout.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

namespace {

constexpr std::int64_t Rows = 100'000;
constexpr std::int64_t ShortRows = 10'000;
constexpr std::int64_t LongRows = 1'000'000;
constexpr std::int64_t WideColumns = 100'000;
constexpr std::int64_t WideRows = 10;
const std::string Header = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n\xF2\xE8\xF0\xE0\xE6\xB9";
const QDate PrintDate(2026, 12, 22);

// What "Добавить" adds in a 6-position window: a row of groups with the
// draw number, then a row of the entered numbers with an empty last cell.
const journal::DrawJournal &journalOf(std::int64_t rows)
{
    static std::map<std::int64_t, journal::DrawJournal> journals;
    journal::DrawJournal &j = journals[rows];
    if (j.columnCount() > 0)
        return j;
    j.setColumns(Header);
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> number(1, 49);
    for (std::int64_t i = 0; i < rows; ++i) {
        std::string row;
        const bool groups = i % 2 == 0;
        for (int position = 0; position < 6; ++position) {
            row += std::to_string(number(random));
            if (groups) {
                row += '-' + std::to_string(number(random));
                row += '-' + std::to_string(number(random));
            }
            row += '\t';
        }
        if (groups)
            row += std::to_string(1000 + i / 2);
        j.addRow(row);
    }
    return j;
}

// `rows` rows of `columns` columns of draw numbers: the shape that looking
// every cell up from the start of its row made slow.
const journal::DrawJournal &wideJournal()
{
    static journal::DrawJournal j;
    if (j.columnCount() > 0)
        return j;
    std::string file;
    for (std::int64_t row = 0; row <= WideRows; ++row) {
        for (std::int64_t c = 0; c < WideColumns; ++c) {
            if (c > 0)
                file += '\t';
            file += std::to_string((row * 7 + c) % 49 + 1);
        }
        file += "\r\n";
    }
    j = journal::journalFromFileText(file);
    return j;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

double longestPageMs = 0;
// From the last page to the file on disk: the PDF's end and the save.
double lastStepMs = 0;
// Pages of the PDF of each journal length, ours and the peer's.
std::map<std::int64_t, int> pdfPages;
std::map<std::int64_t, int> peerPages;

void CsvText(benchmark::State &state)
{
    const journal::DrawJournal &j = journalOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(journal::journalCsvText(j).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The journal's own file text: the same cells, without quoting or UTF-8.
void FileText(benchmark::State &state)
{
    const journal::DrawJournal &j = journalOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(journal::journalFileText(j).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SaveCsv(benchmark::State &state)
{
    const journal::DrawJournal &j = journalOf(state.range(0));
    const QString path = folder().filePath("journal.csv");
    for (auto _ : state)
        if (journal::saveJournalCsv(j, path))
            state.SkipWithError("CSV save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SaveJournal(benchmark::State &state)
{
    const journal::DrawJournal &j = journalOf(state.range(0));
    const QString path = folder().filePath("journal.txt");
    for (auto _ : state)
        if (journal::saveJournal(j, path))
            state.SkipWithError("journal save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SaveXlsx(benchmark::State &state)
{
    const journal::DrawJournal &j = journalOf(state.range(0));
    const QString path = folder().filePath("journal.xlsx");
    for (auto _ : state)
        if (journal::saveJournalXlsx(j, "ЗЕНТА ЛОТО 6_45", path))
            state.SkipWithError("XLSX save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SaveCsvWide(benchmark::State &state)
{
    const journal::DrawJournal &j = wideJournal();
    const QString path = folder().filePath("wide.csv");
    for (auto _ : state)
        if (journal::saveJournalCsv(j, path))
            state.SkipWithError("CSV save failed");
}

void SaveJournalWide(benchmark::State &state)
{
    const journal::DrawJournal &j = wideJournal();
    const QString path = folder().filePath("wide.txt");
    for (auto _ : state)
        if (journal::saveJournal(j, path))
            state.SkipWithError("journal save failed");
}

int pdfFilePages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(60000);
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// The peer: the journal's own file printed by a plain text-to-PDF tool,
// enscript to PostScript and Ghostscript's ps2pdf to PDF, with its page
// headers.
void EnscriptPdf(benchmark::State &state)
{
    if (QStandardPaths::findExecutable("enscript").isEmpty()
        || QStandardPaths::findExecutable("ps2pdf").isEmpty()) {
        state.SkipWithError("enscript and ps2pdf are needed (scripts/install-deps bench)");
        return;
    }
    const QString text = folder().filePath("journal-peer.txt");
    const QString ps = folder().filePath("journal-peer.ps");
    const QString pdf = folder().filePath("journal-peer.pdf");
    if (journal::saveJournal(journalOf(state.range(0)), text))
        state.SkipWithError("journal save failed");
    for (auto _ : state) {
        QProcess enscript;
        enscript.start(
            QStringLiteral("enscript"), {"-q", "-X", "latin1", "-f", "Courier9", "-o", ps, text});
        QProcess ps2pdf;
        if (!enscript.waitForFinished(600000) || enscript.exitCode() != 0) {
            state.SkipWithError("enscript failed");
            break;
        }
        ps2pdf.start(QStringLiteral("ps2pdf"), {ps, pdf});
        if (!ps2pdf.waitForFinished(600000) || ps2pdf.exitCode() != 0) {
            state.SkipWithError("ps2pdf failed");
            break;
        }
    }
    peerPages[state.range(0)] = pdfFilePages(pdf);
    state.counters["pages"] = peerPages[state.range(0)];
}

void SavePdf(benchmark::State &state)
{
    const journal::DrawJournal &j = journalOf(state.range(0));
    const QString path = folder().filePath("journal.pdf");
    for (auto _ : state) {
        QElapsedTimer page;
        page.start();
        double longest = 0;
        const auto error = windows::saveJournalPdf(
            j, "ЗЕНТА ЛОТО 6_45", PrintDate, path, [&](int done, int pages) {
                longest = std::max(longest, page.nsecsElapsed() / 1e6);
                pdfPages[state.range(0)] = pages;
                page.restart();
                // What the progress window gives the event loop between pages.
                QCoreApplication::processEvents();
                return done > 0;
            });
        if (state.range(0) == Rows)
            lastStepMs = page.nsecsElapsed() / 1e6;
        if (error)
            state.SkipWithError("PDF save failed");
        if (state.range(0) == Rows)
            longestPageMs = longest;
    }
    state.counters["pages"] = pdfPages[state.range(0)];
    state.counters["longest_page_ms"] = longestPageMs;
    state.counters["last_step_ms"] = lastStepMs;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What "Печать…" shows first: every page painted into the print preview.
void Preview(benchmark::State &state)
{
    const journal::DrawJournal &j = journalOf(state.range(0));
    double longest = 0;
    double afterPages = 0;
    for (auto _ : state) {
        QElapsedTimer sinceLastPage;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        windows::JournalPrintout::useA4Portrait(printer);
        windows::JournalPrintout printout(j, "ЗЕНТА ЛОТО 6_45", PrintDate);
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter *target) {
            printout.layOut(*target);
            QElapsedTimer page;
            page.start();
            printout.print(*target, [&](int, int) {
                longest = std::max(longest, page.nsecsElapsed() / 1e6);
                page.restart();
                QCoreApplication::processEvents();
                return true;
            });
            sinceLastPage.start();
        });
        preview.updatePreview();
        // Laying the pages out in the preview, in one go.
        afterPages = sinceLastPage.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(preview.pageCount());
    }
    state.counters["longest_page_ms"] = longest;
    state.counters["after_pages_ms"] = afterPages;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The limit: the same number of pages with the same cells drawn at fixed
// places in the same font, with no captions, eliding, rules or footers.
void PdfLimit(benchmark::State &state)
{
    const journal::DrawJournal &j = journalOf(state.range(0));
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(300);
        windows::JournalPrintout::useA4Portrait(writer);
        windows::JournalPrintout printout(j, "x", PrintDate);
        printout.layOut(writer);
        const int perPage = printout.rowsPerPage();
        QPainter painter(&writer);
        QFont font({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        font.setPointSizeF(9);
        painter.setFont(font);
        const double line = painter.fontMetrics().height() * 1.4;
        for (std::size_t row = 0; row < j.rowCount(); ++row) {
            const auto onPage = static_cast<int>(row % static_cast<std::size_t>(perPage));
            if (row > 0 && onPage == 0)
                writer.newPage();
            for (std::size_t c = 0; c < j.columnCount(); ++c) {
                const std::string_view cell = j.cell(row, c);
                painter.drawText(QPointF(c * 300.0, (onPage + 3) * line),
                    QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size())));
            }
        }
        painter.end();
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(CsvText)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(FileText)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveCsv)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveJournal)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(SavePdf)->Arg(ShortRows)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Preview)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfLimit)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EnscriptPdf)->Arg(ShortRows)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CsvText)->Arg(LongRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FileText)->Arg(LongRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveCsv)->Arg(LongRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveJournal)->Arg(LongRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveXlsx)->Arg(LongRows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SaveCsvWide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveJournalWide)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints the usual table, then the comparisons of this run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_runs[run.run_name.function_name
                    + (run.run_name.args.empty() || run.run_name.args == std::to_string(Rows)
                            ? std::string()
                            : std::string(1, '/').append(run.run_name.args))]
                    .push_back(run.GetAdjustedRealTime()
                        * (run.time_unit == benchmark::kMillisecond ? 1.0 : 1e-6));
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // With repetitions (interleaved with --benchmark_enable_random_interleaving),
        // each figure is the median of its runs.
        for (auto &[name, times] : m_runs) {
            std::sort(times.begin(), times.end());
            const std::size_t half = times.size() / 2;
            m_ms[name] = times.size() % 2 == 1 ? times[half] : (times[half - 1] + times[half]) / 2;
        }
        std::ostream &out = GetOutputStream();
        out << "\nExport comparisons (same machine, same run), " << Rows << " rows x 7 columns:\n";
        // Each cell is looked up on its own, where the journal's file goes
        // out as stored rows: a few times slower, a few tens of milliseconds.
        ratio(out, "csv text / journal file text", "CsvText", "FileText", "");
        ratio(out, "csv save / journal save", "SaveCsv", "SaveJournal", "");
        ratio(out, "pdf / plain pdf of the cells", "SavePdf", "PdfLimit", "at most 2");
        ratio(out, "preview / pdf", "Preview", "SavePdf", "");
        // Pages per second against the peer at both lengths, and what a page
        // costs at the longer one against the shorter: 1 when the cost
        // follows the rows.
        for (const std::int64_t rows : {ShortRows, Rows}) {
            const std::string suffix
                = rows == Rows ? std::string() : std::string(1, '/').append(std::to_string(rows));
            if (m_ms.count("SavePdf" + suffix) == 0 || m_ms.count("EnscriptPdf" + suffix) == 0
                || pdfPages[rows] == 0 || peerPages[rows] == 0)
                continue;
            const double ours = pdfPages[rows] / m_ms["SavePdf" + suffix];
            const double peer = peerPages[rows] / m_ms["EnscriptPdf" + suffix];
            char line[200];
            std::snprintf(line, sizeof line,
                "    %-30s %8.2f   (target at least 1; %.0f against %.0f pages/s, %lld rows)\n",
                "pdf pages/s / enscript+ps2pdf", ours / peer, ours * 1000, peer * 1000,
                static_cast<long long>(rows));
            out << line;
        }
        const std::string shortRows = std::string(1, '/').append(std::to_string(ShortRows));
        if (m_ms.count("SavePdf") > 0 && m_ms.count("SavePdf" + shortRows) > 0 && pdfPages[Rows] > 0
            && pdfPages[ShortRows] > 0) {
            char line[200];
            std::snprintf(line, sizeof line, "    %-30s %8.2f   (target at most 1.1)\n",
                "pdf page, 100,000 / 10,000 rows",
                (m_ms["SavePdf"] / pdfPages[Rows])
                    / (m_ms["SavePdf" + shortRows] / pdfPages[ShortRows]));
            out << line;
        }
        const std::string longRows = std::string(1, '/').append(std::to_string(LongRows));
        out << "  " << LongRows << " rows x 7 columns, and " << WideRows << " rows x "
            << WideColumns << " columns:\n";
        ratio(out, "csv text / journal file text, long", "CsvText" + longRows,
            "FileText" + longRows, "");
        ratio(out, "csv save / journal save, long", "SaveCsv" + longRows, "SaveJournal" + longRows,
            "at most 3");
        ratio(out, "csv save / journal save, wide", "SaveCsvWide", "SaveJournalWide", "at most 3");
        ratio(out, "xlsx save / csv save, long", "SaveXlsx" + longRows, "SaveCsv" + longRows,
            "at most 2");
        char line[320];
        if (m_ms.count("SaveCsv") > 0) {
            std::snprintf(
                line, sizeof line, "    %-30s %8.2f ms\n", "csv save of all rows", m_ms["SaveCsv"]);
            out << line;
        }
        if (m_ms.count("SavePdf") > 0 && pdfPages[Rows] > 0) {
            std::snprintf(line, sizeof line,
                "    %-30s %8d\n    %-30s %8.2f ms\n"
                "    %-30s %8.2f ms   (target at most 100)\n"
                "    %-30s %8.2f ms\n",
                "pdf pages", pdfPages[Rows], "one page on average",
                m_ms["SavePdf"] / pdfPages[Rows], "longest page (window waits)", longestPageMs,
                "last page to file on disk", lastStepMs);
            out << line;
        }
    }

private:
    void ratio(std::ostream &out, const char *what, const std::string &a, const std::string &b,
        const char *target)
    {
        if (m_ms.count(a) == 0 || m_ms.count(b) == 0)
            return;
        char line[160];
        std::snprintf(line, sizeof line, "    %-30s %8.2f%s%s%s\n", what, m_ms[a] / m_ms[b],
            *target ? "   (target " : "", target, *target ? ")" : "");
        out << line;
    }

    std::map<std::string, std::vector<double>> m_runs;
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // With a path, writes the printout of a small journal there to look at.
    if (argc == 3 && std::strcmp(argv[1], "--sample") == 0)
        return windows::saveJournalPdf(journalOf(150), "ЗЕНТА ЛОТО 6_45", PrintDate, argv[2]) ? 1
                                                                                              : 0;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
