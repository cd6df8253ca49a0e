// The journal's figures and the import of a draw archive at the sizes a
// player's history never reaches: the forecast check and the number
// statistics over a million-row journal against one pass that reads every
// cell of it, and the import of 100,000 draws against one pass over the
// archive's bytes; printed as ratios and times measured in this one run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/archive_comparison.h"
#include "analysis/archive_rows.h"
#include "analysis/binomial_test.h"
#include "analysis/draw_archive.h"
#include "analysis/forecast_check.h"
#include "analysis/number_statistics.h"
#include "analysis/progress.h"
#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"
#include "journal/journal_rows.h"

namespace {

constexpr std::size_t kJournalRows = 1'000'000;
constexpr std::size_t kArchiveDraws = 100'000;

const forecast::LotteryWindowSpec &lottery()
{
    // "6 из 56": the widest rows and the largest groups of the catalogue.
    return *forecast::findByWindowClass("TClassChildForm_1614B84");
}

// Draws of distinct numbers 1..M, newest first as archives on the web are,
// one line each: draw number; date; the numbers.
std::string archiveText(std::size_t draws)
{
    const forecast::LotteryWindowSpec &window = lottery();
    std::mt19937 random(20240305);
    std::string text = "Тираж;Дата;Ч1;Ч2;Ч3;Ч4;Ч5;Ч6\r\n";
    text.reserve(draws * 40);
    std::vector<int> numbers(static_cast<std::size_t>(window.largestNumber));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<int>(i) + 1;
    char date[16];
    for (std::size_t k = draws; k > 0; --k) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::snprintf(
            date, sizeof date, "%02zu.%02zu.%04zu", 1 + k % 28, 1 + k % 12, 1990 + k % 30);
        text += std::to_string(k) + ';' + date;
        for (int p = 0; p < window.positions; ++p)
            text += ';' + std::to_string(numbers[static_cast<std::size_t>(p)]);
        text += "\r\n";
    }
    return text;
}

const std::string &archive()
{
    static const std::string text = archiveText(kArchiveDraws);
    return text;
}

// A journal of rows exactly as "Добавить" gives them, made by the import
// itself from random draws.
const journal::DrawJournal &largeJournal()
{
    static const journal::DrawJournal journal = [] {
        analysis::Progress progress;
        const analysis::ArchiveReading reading
            = analysis::readDrawArchive(archiveText(kJournalRows / 2), lottery(), progress);
        journal::DrawJournal made;
        made.setColumns(journal::journalRowsFor(lottery().positions).columns);
        if (!reading.usable()
            || !analysis::appendArchiveDraws(made, lottery(), reading.draws, progress))
            std::abort();
        return made;
    }();
    return journal;
}

// The limit of any work over the journal: every cell looked at once, each
// row split in one pass as the journal offers it.
void ReadEveryCell(benchmark::State &state)
{
    const journal::DrawJournal &j = largeJournal();
    std::vector<std::string_view> cells(j.columnCount());
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::size_t row = 0; row < j.rowCount(); ++row) {
            j.rowCells(row, cells);
            for (const std::string_view cell : cells)
                total += cell.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(j.rowCount()));
}

void CheckForecast(benchmark::State &state)
{
    const journal::DrawJournal &j = largeJournal();
    for (auto _ : state) {
        analysis::Progress progress;
        const analysis::ForecastCheck check = analysis::checkForecast(j, lottery(), progress);
        if (!check.usable() || check.draws != kJournalRows / 2)
            state.SkipWithError("the check did not see every draw");
        benchmark::DoNotOptimize(check.wholeDraw.pValue);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(j.rowCount()));
}

void NumberStatistics(benchmark::State &state)
{
    const journal::DrawJournal &j = largeJournal();
    for (auto _ : state) {
        analysis::Progress progress;
        const analysis::NumberStatistics statistics
            = analysis::numberStatistics(j, lottery(), 10, progress);
        if (!statistics.usable() || statistics.draws != kJournalRows / 2)
            state.SkipWithError("the statistics did not see every draw");
        benchmark::DoNotOptimize(statistics.numbers.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(j.rowCount()));
}

// The arithmetic of the verdicts alone, at the sizes of that journal: the
// check's seven rates (six positions of 500,000 tries, the whole draw of
// 3,000,000) and the statistics' 56 numbers of 500,000 draws.
void VerdictArithmetic(benchmark::State &state)
{
    for (auto _ : state) {
        double sum = 0;
        for (int p = 0; p < 6; ++p) {
            const std::size_t hits = 44'000 + 100 * static_cast<std::size_t>(p);
            sum += analysis::binomialTestPValue(hits, 500'000, 5.0 / 56);
            const analysis::RateInterval interval = analysis::clopperPearsonInterval(hits, 500'000);
            sum += interval.lower + interval.upper;
        }
        sum += analysis::binomialTestPValue(1'400'000, 3'000'000, 26.0 / 56);
        const analysis::RateInterval whole = analysis::clopperPearsonInterval(1'400'000, 3'000'000);
        sum += whole.lower + whole.upper;
        for (std::size_t number = 0; number < 56; ++number)
            sum += analysis::binomialTestPValue(53'000 + 20 * number, 500'000, 6.0 / 56);
        benchmark::DoNotOptimize(sum);
    }
}

// The limit of reading an archive: one pass that finds every line break.
void ArchiveLinePass(benchmark::State &state)
{
    const std::string &bytes = archive();
    for (auto _ : state) {
        std::size_t lines = 0;
        for (const char *p = bytes.data(), *end = p + bytes.size();
             (p = static_cast<const char *>(std::memchr(p, '\n', end - p))) != nullptr; ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void ReadArchive(benchmark::State &state)
{
    const std::string &bytes = archive();
    for (auto _ : state) {
        analysis::Progress progress;
        const analysis::ArchiveReading reading
            = analysis::readDrawArchive(bytes, lottery(), progress);
        if (reading.draws.size() != kArchiveDraws)
            state.SkipWithError("not every draw was read");
        benchmark::DoNotOptimize(reading.draws.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The journal that a player who imported the older half of the archive has:
// the draws 1 to kArchiveDraws / 2, as the import gives them.
const journal::DrawJournal &halfImportedJournal()
{
    static const journal::DrawJournal journal = [] {
        analysis::Progress progress;
        const analysis::ArchiveReading reading
            = analysis::readDrawArchive(archive(), lottery(), progress);
        journal::DrawJournal made;
        made.setColumns(journal::journalRowsFor(lottery().positions).columns);
        if (!reading.usable()
            || !analysis::appendArchiveDraws(
                made, lottery(), std::span(reading.draws).first(kArchiveDraws / 2), progress))
            std::abort();
        return made;
    }();
    return journal;
}

// The whole import as the window does it: the archive read and compared
// with a journal that holds half of its draws, the rows of the new half
// made, and those rows added to the window's journal.
void ImportArchive(benchmark::State &state)
{
    const std::string &bytes = archive();
    for (auto _ : state) {
        state.PauseTiming();
        journal::DrawJournal j = halfImportedJournal();
        state.ResumeTiming();
        analysis::Progress progress;
        analysis::ArchiveReading reading = analysis::readDrawArchive(bytes, lottery(), progress);
        const analysis::ArchiveComparison comparison
            = analysis::compareWithJournal(reading, j, lottery(), progress);
        if (comparison.inJournal != kArchiveDraws / 2 || comparison.newDraws != kArchiveDraws / 2)
            state.SkipWithError("the comparison did not find the journal's half");
        analysis::keepNewDraws(reading, comparison);
        if (!analysis::appendArchiveDraws(j, lottery(), reading.draws, progress)
            || j.rowCount() != 2 * kArchiveDraws)
            state.SkipWithError("not every new draw was imported");
        benchmark::DoNotOptimize(j.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kArchiveDraws));
}

// The comparison alone, for seeing what it adds to the import.
void CompareWithJournal(benchmark::State &state)
{
    analysis::Progress progress;
    const analysis::ArchiveReading reading
        = analysis::readDrawArchive(archive(), lottery(), progress);
    const journal::DrawJournal &j = halfImportedJournal();
    for (auto _ : state) {
        const analysis::ArchiveComparison comparison
            = analysis::compareWithJournal(reading, j, lottery(), progress);
        benchmark::DoNotOptimize(comparison.newDraws);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kArchiveDraws));
}

BENCHMARK(ReadEveryCell)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckForecast)->Unit(benchmark::kMillisecond);
BENCHMARK(NumberStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(VerdictArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveLinePass)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(CompareWithJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportArchive)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the comparisons of this run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_milliseconds[run.run_name.function_name]
                    = run.GetAdjustedRealTime() * millisecondsPer(run.time_unit);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream &out = GetOutputStream();
        out << "\nAnalysis comparisons (same machine, same run):\n";
        out << "  journal of " << kJournalRows << " rows (\"6 из 56\"):\n";
        ratio(out, "check / every cell read", "CheckForecast", "ReadEveryCell", "at most 3");
        ratio(
            out, "statistics / every cell read", "NumberStatistics", "ReadEveryCell", "at most 3");
        time(out, "check", "CheckForecast", "at most 200 ms");
        time(out, "statistics", "NumberStatistics", "at most 200 ms");
        time(out, "verdicts' arithmetic alone", "VerdictArithmetic", "");
        out << "  archive of " << kArchiveDraws << " draws, " << archive().size() << " bytes:\n";
        ratio(out, "reading / line pass", "ReadArchive", "ArchiveLinePass", "");
        time(out, "reading", "ReadArchive", "");
        time(out, "comparison with the journal", "CompareWithJournal", "");
        time(out, "whole import, half new", "ImportArchive", "at most 1000 ms");
    }

private:
    static double millisecondsPer(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1;
        case benchmark::kMicrosecond:
            return 1e-3;
        default:
            return 1e-6;
        }
    }

    void ratio(std::ostream &out, const char *what, const std::string &a, const std::string &b,
        const char *target)
    {
        if (m_milliseconds.count(a) == 0 || m_milliseconds.count(b) == 0)
            return;
        line(out, what, m_milliseconds[a] / m_milliseconds[b], "", target);
    }

    void time(std::ostream &out, const char *what, const std::string &a, const char *target)
    {
        if (m_milliseconds.count(a) != 0)
            line(out, what, m_milliseconds[a], " ms", target);
    }

    static void line(
        std::ostream &out, const char *what, double value, const char *unit, const char *target)
    {
        char text[160];
        std::snprintf(text, sizeof text, "    %-30s %9.2f%s%s%s%s\n", what, value, unit,
            *target ? "   (target " : "", target, *target ? ")" : "");
        out << text;
    }

    std::map<std::string, double> m_milliseconds;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
