// Start-up and idle cost of the running program against the smallest Qt
// Widgets program that shows one window. Each is started as its own process
// (the probes of this folder), both in the same run, so the figures are
// ratios measured side by side on the same machine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int kIdleSeconds = 10;

std::string probePath(const char *name)
{
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, length > 0 ? static_cast<std::size_t>(length) : 0);
    return path.substr(0, path.rfind('/') + 1) + name;
}

struct ProbeResult
{
    bool ok = false;
    double shownMs = 0; // from the start of the process to its first paint
    long long idleCpuNs = -1; // CPU time of the idle period, when asked for
    double peakMiB = 0; // peak resident memory of the whole run
};

/// One probe process, started at construction and collected by finish().
class Probe
{
public:
    Probe(const std::string &path, std::vector<std::string> arguments)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        arguments.insert(arguments.begin(), path);
        std::vector<char *> argv;
        argv.reserve(arguments.size() + 1);
        for (auto &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        m_start = std::chrono::steady_clock::now();
        if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_output = fdopen(fds[0], "r");
    }

    ~Probe()
    {
        if (m_output)
            std::fclose(m_output);
    }

    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    ProbeResult finish()
    {
        ProbeResult result;
        if (m_pid <= 0 || !m_output)
            return result;
        bool shown = false;
        char line[128];
        while (std::fgets(line, sizeof line, m_output)) {
            if (std::strncmp(line, "shown", 5) == 0) {
                shown = true;
                result.shownMs = std::chrono::duration<double, std::milli>(
                    std::chrono::steady_clock::now() - m_start)
                                     .count();
            } else if (std::strncmp(line, "idle_cpu_ns=", 12) == 0) {
                result.idleCpuNs = std::atoll(line + 12);
            }
        }
        int status = 0;
        rusage usage {};
        if (wait4(m_pid, &status, 0, &usage) != m_pid)
            return result;
        result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
        result.ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return result;
    }

private:
    pid_t m_pid = -1;
    FILE *m_output = nullptr;
    std::chrono::steady_clock::time_point m_start;
};

ProbeResult runProbe(const char *name, std::vector<std::string> arguments)
{
    Probe probe(probePath(name), std::move(arguments));
    return probe.finish();
}

/// The platform the probes started meanwhile take from the environment.
class ScopedPlatform
{
public:
    explicit ScopedPlatform(const char *platform)
        : m_before(std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "")
    {
        setenv("QT_QPA_PLATFORM", platform, 1);
    }
    ~ScopedPlatform() { setenv("QT_QPA_PLATFORM", m_before.c_str(), 1); }

    ScopedPlatform(const ScopedPlatform &) = delete;
    ScopedPlatform &operator=(const ScopedPlatform &) = delete;

private:
    std::string m_before;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Target: the program's main window, with all ten windows built, within
// 1.5x the wall time and 1.5x the peak memory of the minimal program.
//
// Measured on the desktop's own platform (an X display: the program's and
// the minimal program's first window each mapped and painted there), and on
// the offscreen platform, which leaves out what talking to a display costs
// both and so weighs what the program itself builds the most.
void StartUp(benchmark::State &state, const char *platform)
{
    if (std::strcmp(platform, "xcb") == 0 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display; scripts/bench starts one with xvfb-run");
        return;
    }
    const ScopedPlatform probesPlatform(platform);
    // The first start of each warms the file cache; it is not counted.
    runProbe("program_probe", {"startup"});
    runProbe("minimal_probe", {"startup"});
    std::vector<double> programMs, minimalMs, programMiB, minimalMiB;
    for (auto _ : state) {
        const ProbeResult program = runProbe("program_probe", {"startup"});
        const ProbeResult minimal = runProbe("minimal_probe", {"startup"});
        if (!program.ok || !minimal.ok) {
            state.SkipWithError("a probe did not show its window or failed");
            return;
        }
        programMs.push_back(program.shownMs);
        minimalMs.push_back(minimal.shownMs);
        programMiB.push_back(program.peakMiB);
        minimalMiB.push_back(minimal.peakMiB);
    }
    state.counters["program_ms"] = median(programMs);
    state.counters["minimal_ms"] = median(minimalMs);
    state.counters["time_ratio"] = median(programMs) / median(minimalMs);
    state.counters["program_MiB"] = median(programMiB);
    state.counters["minimal_MiB"] = median(minimalMiB);
    state.counters["memory_ratio"] = median(programMiB) / median(minimalMiB);
}
BENCHMARK_CAPTURE(StartUp, desktop, "xcb")->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, offscreen, "offscreen")->Iterations(31)->Unit(benchmark::kMillisecond);

// Target: the running program, every lottery window's 10 ms timer ticking,
// under 1% of one core. The two programs idle at the same time.
void Idle(benchmark::State &state)
{
    const std::string seconds = std::to_string(kIdleSeconds);
    for (auto _ : state) {
        Probe program(probePath("program_probe"), {"idle", seconds});
        Probe minimal(probePath("minimal_probe"), {"idle", seconds});
        const ProbeResult programResult = program.finish();
        const ProbeResult minimalResult = minimal.finish();
        if (!programResult.ok || !minimalResult.ok || programResult.idleCpuNs < 0
            || minimalResult.idleCpuNs < 0) {
            state.SkipWithError("a probe did not idle to the end");
            return;
        }
        const double period = kIdleSeconds * 1e9;
        const double programPct = 100.0 * static_cast<double>(programResult.idleCpuNs) / period;
        const double minimalPct = 100.0 * static_cast<double>(minimalResult.idleCpuNs) / period;
        state.counters["program_core_pct"] = programPct;
        state.counters["minimal_core_pct"] = minimalPct;
        state.counters["cpu_ratio"] = minimalPct > 0 ? programPct / minimalPct : 0;
    }
}
BENCHMARK(Idle)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char *argv[])
{
    // The probes are desktop programs; without a display they run offscreen,
    // and Qt wants a private runtime folder.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char runtime[] = "/tmp/zenta-loto-bench-XXXXXX";
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (std::strcmp(std::getenv("XDG_RUNTIME_DIR"), runtime) == 0)
        rmdir(runtime);
    return 0;
}
