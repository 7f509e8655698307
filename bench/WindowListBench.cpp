// The whole window list for 300 windows of 30 helper processes under openbox, on a private Xvfb (goal: 10 ms).
// Usage: tessavane_window_list_bench [Google Benchmark flags]
#include "platform/linux/LinuxWindows.h"
#include "platform/x11/XvfbServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

// Xlib's macros clash with other headers, so they come last.
#include "platform/x11/WindowManagerReady.h"

#include <X11/Xlib.h>

namespace {

constexpr int helperCount = 30;
constexpr int windowsPerHelper = 10;
constexpr int windowCount = helperCount * windowsPerHelper;

void BM_FullWindowList(benchmark::State& state) {
    tessavane::desktop::LinuxWindows windows;
    std::size_t listed = 0;
    for (auto _ : state) {
        auto list = windows.windowList({});
        listed = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["windows"] = static_cast<double>(listed);
}
BENCHMARK(BM_FullWindowList)->Unit(benchmark::kMillisecond);

// Waits until the window manager manages this many clients.
bool waitForClients(int count) {
    tessavane::desktop::LinuxWindows windows;
    const QDeadlineTimer deadline(20000);
    int managed = 0;
    while ((managed = static_cast<int>(windows.windowList({}).size())) < count) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "%d windows managed\n", managed);
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

// Openbox announces the work area early, and manages windows once it takes map requests.
bool waitForWindowManager() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool ready = tessavane::test::waitUntilWindowManagerManages(display);
    XCloseDisplay(display);
    return ready;
}

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    tessavane::test::XvfbServer server;
    if (!server.ok()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    QProcess windowManager;
    windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!windowManager.waitForStarted()) {
        std::fprintf(stderr, "openbox could not be started\n");
        return 1;
    }
    if (!waitForWindowManager()) {
        std::fprintf(stderr, "openbox did not start\n");
        return 1;
    }
    std::vector<std::unique_ptr<QProcess>> helpers;
    for (int i = 0; i < helperCount; ++i) {
        auto& helper = helpers.emplace_back(std::make_unique<QProcess>());
        helper->start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                      {QStringLiteral("--title"), QStringLiteral("Helper window %1").arg(i),
                       QStringLiteral("--opacity"), QStringLiteral("0.9"), QStringLiteral("--size"),
                       QStringLiteral("240x160"), QStringLiteral("--count"), QString::number(windowsPerHelper)});
    }
    const bool ready = waitForClients(windowCount);
    if (ready)
        benchmark::RunSpecifiedBenchmarks();
    else
        std::fprintf(stderr, "the window manager did not manage %d windows in time\n", windowCount);
    for (auto& helper : helpers) {
        helper->terminate();
        helper->waitForFinished(1000);
    }
    windowManager.terminate();
    windowManager.waitForFinished(2000);
    benchmark::Shutdown();
    return ready ? 0 : 1;
}
