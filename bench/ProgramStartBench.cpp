// On-demand measurement of the built program's start on a private Xvfb: the time from starting `tessavane` to its
// trigger engine's start (the line the program writes with TESSAVANE_REPORT_ENGINE_START set), and its resident
// memory (VmRSS) at that moment. Each run is a later start of a set-up user: a first, unmeasured run does the
// first-run set-up. Goals: at most 300 ms and 60 MB.
// Usage: tessavane_program_start_bench [Google Benchmark flags] (on $TESSAVANE_BENCH_DISPLAY, ":N", when set; else on
// a free display)
#include "platform/x11/XvfbServer.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kEngineStarted[] = "Tessavane: engine started";

struct StartMeasure {
    double seconds = 0;
    double residentMegabytes = 0;
};

/// VmRSS of the process, in MB (10^6 bytes).
double residentMegabytes(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024.0 / 1e6;
    }
    return 0;
}

void endProgram(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

/// Starts the program, waits for its line (at most 10 s), measures, and ends it. None when it never said it.
std::optional<StartMeasure> startOnce() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    const char* argv[] = {TESSAVANE_EXECUTABLE, nullptr};
    const Clock::time_point started = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, TESSAVANE_EXECUTABLE, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::optional<StartMeasure> measure;
    QByteArray output;
    pollfd readable{pipeFds[0], POLLIN, 0};
    while (!measure && poll(&readable, 1, 10000) > 0) {
        char buffer[512];
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        output.append(buffer, count);
        if (output.contains(kEngineStarted))
            measure =
                StartMeasure{std::chrono::duration<double>(Clock::now() - started).count(), residentMegabytes(pid)};
    }
    endProgram(pid);
    close(pipeFds[0]);
    if (!measure)
        std::fprintf(stderr, "the program did not report its engine's start; it wrote:\n%s\n", output.constData());
    return measure;
}

void BM_ProgramStartToEngineStart(benchmark::State& state) {
    double resident = 0;
    double slowest = 0;
    for (auto _ : state) {
        const auto measure = startOnce();
        if (!measure) {
            state.SkipWithError("the program did not report its engine's start");
            return;
        }
        state.SetIterationTime(measure->seconds);
        resident = std::max(resident, measure->residentMegabytes);
        slowest = std::max(slowest, measure->seconds);
    }
    state.counters["rss_MB_max"] = resident;
    state.counters["slowest_ms"] = slowest * 1000.0;
}
BENCHMARK(BM_ProgramStartToEngineStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char* argv[]) {
    tessavane::test::XvfbServer server(1440, 900, qgetenv("TESSAVANE_BENCH_DISPLAY"));
    if (!server.ok()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("TESSAVANE_REPORT_ENGINE_START", "1");
    qputenv("HOME", QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath().toLocal8Bit());
    // The first run sets the user up (stored defaults, autostart entry); the measured runs are later starts.
    if (!startOnce())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
