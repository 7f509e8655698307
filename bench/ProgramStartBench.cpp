// On-demand measurement of the built program's start on a private Xvfb: the time from starting `tessavane` to its
// trigger engine's start (the line the program writes with TESSAVANE_REPORT_ENGINE_START set), and its resident
// memory (VmRSS) at that moment. Each run is a later start of a set-up user: a first, unmeasured run does the
// first-run set-up. Goals: at most 300 ms and 60 MB.
// Side by side with a minimal Qt tray program with a window (MinimalTrayApp.cpp), both docked in trayer: the time
// from starting each to its icon in the tray, its resident memory then and the shared objects it has mapped. Goals:
// the program at most 1.3 times the minimal one in time and memory.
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
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Xlib's macros clash with other headers, so it comes last.
#include "platform/x11/WindowTree.h"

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

struct TrayMeasure {
    double seconds = 0;
    double residentMegabytes = 0;
    int sharedObjects = 0;
};

/// The distinct shared objects the process has mapped.
int sharedObjectsMapped(pid_t pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    std::set<QByteArray> objects;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray path = line.mid(line.indexOf('/'));
        if (line.contains('/') && path.contains(".so"))
            objects.insert(path);
    }
    return static_cast<int>(objects.size());
}

// A window that vanishes while it is looked at is simply skipped.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

/// Starts the executable, waits for its icon in the tray (at most 10 s), measures, and ends it.
std::optional<TrayMeasure> startToTray(Display* display, const char* executable) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {executable, nullptr};
    const Clock::time_point started = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, executable, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    std::optional<TrayMeasure> measure;
    while (Clock::now() - started < std::chrono::seconds(10)) {
        if (tessavane::test::dockedWindow(display, [display, pid](Window window) {
                return tessavane::test::windowPid(display, window) == pid;
            }) != None) {
            measure = TrayMeasure{std::chrono::duration<double>(Clock::now() - started).count(), residentMegabytes(pid),
                                  sharedObjectsMapped(pid)};
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    endProgram(pid);
    return measure;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

constexpr double kTrayGoal = 1.3;

// The two programs alternate, so that both meet the same load on the machine.
void BM_ProgramAndMinimalTrayAppToTrayIcon(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    XSetErrorHandler(ignoreXError);
    std::vector<double> programTimes, minimalTimes, programMemory, minimalMemory;
    int programObjects = 0;
    int minimalObjects = 0;
    for (auto _ : state) {
        const auto minimal = startToTray(display, TESSAVANE_MINIMAL_TRAY_APP);
        const auto program = startToTray(display, TESSAVANE_EXECUTABLE);
        if (!minimal || !program) {
            state.SkipWithError("an icon never showed in the tray");
            XCloseDisplay(display);
            return;
        }
        state.SetIterationTime(program->seconds);
        programTimes.push_back(program->seconds * 1000.0);
        minimalTimes.push_back(minimal->seconds * 1000.0);
        programMemory.push_back(program->residentMegabytes);
        minimalMemory.push_back(minimal->residentMegabytes);
        programObjects = program->sharedObjects;
        minimalObjects = minimal->sharedObjects;
    }
    XCloseDisplay(display);
    const double time = median(programTimes) / median(minimalTimes);
    const double memory = median(programMemory) / median(minimalMemory);
    state.counters["tray_ms"] = median(programTimes);
    state.counters["minimal_tray_ms"] = median(minimalTimes);
    state.counters["rss_MB"] = median(programMemory);
    state.counters["minimal_rss_MB"] = median(minimalMemory);
    state.counters["shared_objects"] = programObjects;
    state.counters["minimal_shared_objects"] = minimalObjects;
    std::printf("exec -> tray icon: %.0f ms against %.0f ms, %.2fx (goal <= %.1fx) %s\n"
                "resident memory:   %.1f MB against %.1f MB, %.2fx (goal <= %.1fx) %s\n"
                "shared objects:    %d against %d\n",
                median(programTimes), median(minimalTimes), time, kTrayGoal, time <= kTrayGoal ? "met" : "MISSED",
                median(programMemory), median(minimalMemory), memory, kTrayGoal, memory <= kTrayGoal ? "met" : "MISSED",
                programObjects, minimalObjects);
}
BENCHMARK(BM_ProgramAndMinimalTrayAppToTrayIcon)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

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
    // Without a session bus tray icons dock through the X tray protocol, in trayer.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    pid_t trayHost = -1;
    const char* trayArgv[] = {"trayer", nullptr};
    if (posix_spawnp(&trayHost, "trayer", nullptr, nullptr, const_cast<char**>(trayArgv), environ) != 0) {
        std::fprintf(stderr, "trayer could not be started\n");
        return 1;
    }
    struct TrayHostEnd {
        pid_t pid;
        ~TrayHostEnd() { endProgram(pid); }
    } trayHostEnd{trayHost};
    // The first run sets the user up (stored defaults, autostart entry); the measured runs are later starts.
    if (!startOnce())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
