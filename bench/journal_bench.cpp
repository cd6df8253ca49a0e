// Journal load and save against the limits of the machine (reading the
// same bytes with a plain read, writing them with a plain write) and
// against a peer (Python's csv module reading the same file), printed as
// ratios measured in this one run.

#include "journal/draw_journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr std::int64_t SmallJournal = 10'000;
constexpr std::int64_t LargeJournal = 1'000'000;
const std::string Header = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n\xF2\xE8\xF0\xE0\xE6\xB9";

// What "Добавить" adds in a 6-position window: a row of groups with the
// draw number, then a row of the entered numbers with an empty last cell.
std::vector<std::string> journalRows(std::size_t count)
{
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> number(1, 49);
    std::vector<std::string> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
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
        rows.push_back(std::move(row));
    }
    return rows;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

struct Fixture
{
    QString path;
    std::string bytes;
    journal::DrawJournal journal;
};

const Fixture &fixture(std::int64_t rows)
{
    static std::map<std::int64_t, std::unique_ptr<Fixture>> fixtures;
    auto &slot = fixtures[rows];
    if (!slot) {
        slot = std::make_unique<Fixture>();
        slot->journal.setColumns(Header);
        for (const std::string &row : journalRows(static_cast<std::size_t>(rows)))
            slot->journal.addRow(row);
        slot->bytes = journal::journalFileText(slot->journal);
        slot->path = folder().filePath(QStringLiteral("journal-%1.txt").arg(rows));
        if (journal::saveJournal(slot->journal, slot->path))
            std::abort();
    }
    return *slot;
}

std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

void Load(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    for (auto _ : state) {
        journal::DrawJournal loaded;
        if (journal::loadJournal(loaded, f.path))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// The limit of loading: the same bytes into fresh memory with one read,
// then one pass that finds every CR.
void ReadLimit(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    const std::string path = localPath(f.path);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        auto buffer = std::make_unique_for_overwrite<char[]>(f.bytes.size() + 1);
        std::size_t size = 0;
        for (ssize_t n = 0; (n = ::read(fd, buffer.get() + size, f.bytes.size() + 1 - size)) > 0;)
            size += static_cast<std::size_t>(n);
        ::close(fd);
        std::size_t lines = 0;
        for (const char *p = buffer.get(), *end = p + size;
             (p = static_cast<const char *>(std::memchr(p, '\r', end - p))) != nullptr; ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// The peer: Python's csv module reads the same file into a list of rows.
// Python times its own reading, so its start-up is not counted.
void PythonCsv(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    const std::string command = "python3 -c '"
                                "import csv, sys, time\n"
                                "start = time.perf_counter()\n"
                                "with open(sys.argv[1], newline=\"\", encoding=\"cp1251\") as f:\n"
                                "    rows = list(csv.reader(f, delimiter=\"\\t\"))\n"
                                "print(time.perf_counter() - start, len(rows))\n"
                                "' "
        + localPath(f.path);
    for (auto _ : state) {
        FILE *python = ::popen(command.c_str(), "r");
        double seconds = 0;
        long rows = 0;
        if (python == nullptr || std::fscanf(python, "%lf %ld", &seconds, &rows) != 2
            || rows != state.range(0) + 1)
            state.SkipWithError("python3 failed");
        if (python != nullptr)
            ::pclose(python);
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

void Save(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    const QString target = folder().filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        if (journal::saveJournal(f.journal, target))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// A journal opened from its file and saved again, as "Открыть" then
// "Сохранить" do: its rows are the file's lines as they were read.
void SaveLoaded(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    journal::DrawJournal loaded;
    if (journal::loadJournal(loaded, f.path))
        std::abort();
    const QString target = folder().filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        if (journal::saveJournal(loaded, target))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// The limit of saving: the same bytes, already in memory, with one write.
void WriteLimit(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    const std::string target = localPath(folder().filePath(QStringLiteral("written.txt")));
    for (auto _ : state) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, f.bytes.data(), f.bytes.size()) != static_cast<ssize_t>(f.bytes.size()))
            state.SkipWithError("write failed");
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// The limit of a save that cannot destroy the old file: a temporary file,
// written, flushed to the disk and renamed over the target.
void SafeWriteLimit(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    const std::string target = localPath(folder().filePath(QStringLiteral("written.txt")));
    const std::string temporary = target + ".new";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, f.bytes.data(), f.bytes.size()) != static_cast<ssize_t>(f.bytes.size())
            || ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        ::close(fd);
        ::rename(temporary.c_str(), target.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

void ReadCells(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    const journal::DrawJournal &j = f.journal;
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::size_t row = 0; row < j.rowCount(); ++row) {
            for (std::size_t column = 0; column < j.columnCount(); ++column)
                total += j.cell(row, column).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(
        state.iterations() * static_cast<std::int64_t>(j.rowCount() * j.columnCount()));
}

void AddRow(benchmark::State &state)
{
    const std::vector<std::string> rows = journalRows(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        journal::DrawJournal j;
        j.setColumns(Header);
        for (const std::string &row : rows)
            j.addRow(row);
        benchmark::DoNotOptimize(j.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Load)->Arg(SmallJournal)->Arg(LargeJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLimit)->Arg(SmallJournal)->Arg(LargeJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(PythonCsv)
    ->Arg(SmallJournal)
    ->Arg(LargeJournal)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(SmallJournal)->Arg(LargeJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLoaded)->Arg(SmallJournal)->Arg(LargeJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteLimit)->Arg(SmallJournal)->Arg(LargeJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(SafeWriteLimit)->Arg(SmallJournal)->Arg(LargeJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadCells)->Arg(SmallJournal)->Arg(LargeJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(AddRow)->Arg(SmallJournal)->Arg(LargeJournal)->Unit(benchmark::kMillisecond);

// Kilobytes of one line of /proc/self/status, such as "VmHWM".
long statusKilobytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field) + 1));
    }
    return -1;
}

// Run in a fresh process of this program: how far loading the file raises
// the peak of resident memory, in bytes.
int measureLoad(const char *path)
{
    // A first load sets up the file machinery, which a running program has already.
    journal::DrawJournal loaded;
    if (journal::loadJournal(loaded, QStringLiteral("/dev/null")))
        return 1;
    const long before = statusKilobytes("VmRSS");
    if (journal::loadJournal(loaded, QFile::decodeName(path)))
        return 1;
    std::printf("%ld %zu\n", (statusKilobytes("VmHWM") - before) * 1024, loaded.rowCount());
    return 0;
}

double peakLoadBytes(const Fixture &f)
{
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return -1;
    const std::string command = std::string(self) + " --measure-load " + localPath(f.path);
    FILE *child = ::popen(command.c_str(), "r");
    double bytes = 0;
    std::size_t rows = 0;
    if (child == nullptr || std::fscanf(child, "%lf %zu", &bytes, &rows) != 2)
        bytes = -1;
    if (child != nullptr)
        ::pclose(child);
    return bytes;
}

// Prints the usual table, then the comparisons of this run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_nanoseconds[run.run_name.function_name + "/" + run.run_name.args]
                    = run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream &out = GetOutputStream();
        out << "\nJournal comparisons (same machine, same run):\n";
        for (const std::int64_t rows : {SmallJournal, LargeJournal}) {
            const std::string n = std::to_string(rows);
            if (m_nanoseconds.count("Load/" + n) == 0)
                continue;
            const Fixture &f = fixture(rows);
            out << "  " << rows << " rows x 7 columns, " << f.bytes.size() << " bytes:\n";
            ratio(out, "load / plain read", "Load/" + n, "ReadLimit/" + n, "at most 3");
            ratio(out, "python csv / load", "PythonCsv/" + n, "Load/" + n, "at least 10");
            ratio(out, "save / plain write", "Save/" + n, "WriteLimit/" + n, "at most 3");
            ratio(out, "save / write+fsync+rename", "Save/" + n, "SafeWriteLimit/" + n,
                "at most 1.0");
            ratio(out, "save loaded / plain write", "SaveLoaded/" + n, "WriteLimit/" + n, "");
            const double peak = peakLoadBytes(f);
            char line[160];
            std::snprintf(line, sizeof line, "    %-28s %8.2f   (target at most 3; %.1f MB)\n",
                "peak memory / file size", peak / static_cast<double>(f.bytes.size()), peak / 1e6);
            out << line;
            if (m_nanoseconds.count("ReadCells/" + n) > 0
                && m_nanoseconds.count("AddRow/" + n) > 0) {
                const double perCell = m_nanoseconds["ReadCells/" + n]
                    / static_cast<double>(f.journal.rowCount() * f.journal.columnCount());
                const double perRow = m_nanoseconds["AddRow/" + n] / static_cast<double>(rows);
                std::snprintf(line, sizeof line, "    %-28s %8.1f ns\n    %-28s %8.1f ns\n",
                    "one cell read", perCell, "one addRow", perRow);
                out << line;
            }
        }
    }

private:
    static double nanosecondsPer(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }

    void ratio(std::ostream &out, const char *what, const std::string &a, const std::string &b,
        const char *target)
    {
        if (m_nanoseconds.count(a) == 0 || m_nanoseconds.count(b) == 0)
            return;
        char line[160];
        std::snprintf(line, sizeof line, "    %-28s %8.2f%s%s%s\n", what,
            m_nanoseconds[a] / m_nanoseconds[b], *target ? "   (target " : "", target,
            *target ? ")" : "");
        out << line;
    }

    std::map<std::string, double> m_nanoseconds;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--measure-load") == 0)
        return measureLoad(argv[2]);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
