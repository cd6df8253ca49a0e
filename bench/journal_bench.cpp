// Journal load and save against the limits of the machine (reading the
// same bytes with a plain read, writing them with a plain write) and
// against a peer (Python's csv module reading the same file), printed as
// ratios measured in this one run. Each benchmark runs several times,
// interleaved in a random order, and the ratios are of the medians, so
// that a moment of load on a shared machine does not decide them; pin the
// program to one core (taskset -c N) for figures worth comparing.

#include "journal/draw_journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int64_t SmallJournal = 10'000;
constexpr std::int64_t MiddleJournal = 100'000;
constexpr std::int64_t LargeJournal = 1'000'000;
constexpr std::int64_t Sizes[] = {SmallJournal, MiddleJournal, LargeJournal};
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

// The bytes of a fixture written as SafeWriteLimit does, and with the
// folder flushed after the rename too: what a save must do for the new
// name to survive a power loss.
void writeFsyncRename(const Fixture &f, const std::string &target, bool syncFolder)
{
    const std::string temporary = target + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, f.bytes.data(), f.bytes.size()) != static_cast<ssize_t>(f.bytes.size())
        || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    ::rename(temporary.c_str(), target.c_str());
    if (syncFolder) {
        const int folderFd = ::open(localPath(folder().path()).c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Threads of this process: the save lets a replaced file go on one of its own.
std::size_t threadCount()
{
    std::size_t count = 0;
    std::error_code failed;
    for (std::filesystem::directory_iterator entry("/proc/self/task", failed), end;
         !failed && entry != end; entry.increment(failed))
        ++count;
    return count;
}

// The save against write + fsync + rename of the same bytes, and against
// that with the folder flushed too, one of each in turn in a shuffled
// order: on a disk that other programs keep busy the three meet the same
// load, and the median of the ratios is the figure. What a save leaves to
// a thread of its own ends before the next one is timed, so that none is
// charged with another's work.
void SaveAgainstLimits(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    const QString target = folder().filePath(QStringLiteral("saved.txt"));
    const std::string written = localPath(folder().filePath(QStringLiteral("written.txt")));
    const std::string synced = localPath(folder().filePath(QStringLiteral("synced.txt")));
    std::vector<double> toLimit;
    std::vector<double> toSyncedLimit;
    using Clock = std::chrono::steady_clock;
    const std::size_t threads = threadCount();
    std::mt19937 random(7);
    std::array<int, 3> order {0, 1, 2};
    for (auto _ : state) {
        std::array<double, 3> seconds {};
        std::shuffle(order.begin(), order.end(), random);
        for (const int step : order) {
            const Clock::time_point start = Clock::now();
            if (step == 0 && journal::saveJournal(f.journal, target))
                std::abort();
            if (step > 0)
                writeFsyncRename(f, step == 1 ? written : synced, step == 2);
            seconds[static_cast<std::size_t>(step)]
                = std::chrono::duration<double>(Clock::now() - start).count();
            state.PauseTiming();
            while (threadCount() > threads)
                std::this_thread::yield();
            state.ResumeTiming();
        }
        toLimit.push_back(seconds[0] / seconds[1]);
        toSyncedLimit.push_back(seconds[0] / seconds[2]);
    }
    state.counters["to_limit"] = median(toLimit);
    state.counters["to_synced_limit"] = median(toSyncedLimit);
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

BENCHMARK(Load)
    ->Arg(SmallJournal)
    ->Arg(MiddleJournal)
    ->Arg(LargeJournal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLimit)
    ->Arg(SmallJournal)
    ->Arg(MiddleJournal)
    ->Arg(LargeJournal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PythonCsv)
    ->Arg(SmallJournal)
    ->Arg(LargeJournal)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Save)
    ->Arg(SmallJournal)
    ->Arg(MiddleJournal)
    ->Arg(LargeJournal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLoaded)
    ->Arg(SmallJournal)
    ->Arg(MiddleJournal)
    ->Arg(LargeJournal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WriteLimit)
    ->Arg(SmallJournal)
    ->Arg(MiddleJournal)
    ->Arg(LargeJournal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SafeWriteLimit)
    ->Arg(SmallJournal)
    ->Arg(MiddleJournal)
    ->Arg(LargeJournal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAgainstLimits)
    ->Arg(SmallJournal)
    ->Arg(MiddleJournal)
    ->Arg(LargeJournal)
    ->Repetitions(1)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);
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
            if (run.run_type == Run::RT_Iteration && !run.error_occurred
                && run.run_name.function_name == "SaveAgainstLimits")
                for (const auto &[name, counter] : run.counters)
                    m_paired[name + "/" + run.run_name.args] = counter.value;
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_runs[run.run_name.function_name + "/" + run.run_name.args].push_back(
                    run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit));
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[name, times] : m_runs)
            m_nanoseconds[name] = median(times);
        std::ostream &out = GetOutputStream();
        out << "\nJournal comparisons (same machine, same run, medians of interleaved runs):\n";
        for (const std::int64_t rows : Sizes) {
            const std::string n = std::to_string(rows);
            if (m_nanoseconds.count("Load/" + n) == 0 && m_nanoseconds.count("Save/" + n) == 0
                && m_paired.count("to_limit/" + n) == 0)
                continue;
            const Fixture &f = fixture(rows);
            out << "  " << rows << " rows x 7 columns, " << f.bytes.size() << " bytes:\n";
            ratio(out, "load / plain read", "Load/" + n, "ReadLimit/" + n, "at most 3");
            ratio(out, "python csv / load", "PythonCsv/" + n, "Load/" + n, "at least 10");
            ratio(out, "save / plain write", "Save/" + n, "WriteLimit/" + n, "at most 3");
            paired(out, "save / write+fsync+rename", "to_limit/" + n, "at most 1.0");
            paired(out, "save / same + folder sync", "to_synced_limit/" + n, "");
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

    // The median ratio of runs made in pairs (SaveAgainstLimits).
    void paired(std::ostream &out, const char *what, const std::string &name, const char *target)
    {
        if (m_paired.count(name) == 0)
            return;
        char line[160];
        std::snprintf(line, sizeof line, "    %-28s %8.2f%s%s%s   (pairs in turn)\n", what,
            m_paired[name], *target ? "   (target " : "", target, *target ? ")" : "");
        out << line;
    }

    std::map<std::string, double> m_paired;
    std::map<std::string, std::vector<double>> m_runs;
    std::map<std::string, double> m_nanoseconds;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--measure-load") == 0)
        return measureLoad(argv[2]);
    // Unless told otherwise, every benchmark runs five times, the runs of
    // all of them shuffled together.
    std::vector<char *> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    const auto given = [&](std::string_view flag) {
        return std::any_of(arguments.begin() + 1, arguments.end(),
            [&](const char *a) { return std::string_view(a).starts_with(flag); });
    };
    if (!given("--benchmark_repetitions"))
        arguments.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving"))
        arguments.push_back(interleaving.data());
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
