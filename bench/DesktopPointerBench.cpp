// On-demand measurements of the pointer watcher on a private Xvfb:
//   - detection latency from an XTest move (from rest) to the monitor's callback, median and max over 50 moves;
//   - the main thread's CPU time while another thread moves the pointer 5 000 times at 1 kHz.
// A move the watcher does not report within a second counts as lost: it is counted, and gives no figure.
// Usage: tessavane_desktop_bench (on $TESSAVANE_BENCH_DISPLAY, ":N", when set; else on a free display)
#include "platform/linux/LinuxEventMonitors.h"
#include "platform/x11/XvfbServer.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <sys/resource.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop, sleeping while nothing happens, for the given time.
void spin(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    tessavane::test::XvfbServer server(1440, 900, qgetenv("TESSAVANE_BENCH_DISPLAY"));
    if (!server.ok()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    tessavane::desktop::LinuxEventMonitors monitors;
    std::atomic<long> moves{0};
    Clock::time_point lastMove;
    // TESSAVANE_BENCH_BASELINE=1 watches nothing, to show what the event loop costs by itself.
    if (!qEnvironmentVariableIsSet("TESSAVANE_BENCH_BASELINE"))
        monitors.addGlobalMonitor(tessavane::platform::eventMask(tessavane::platform::EventType::mouseMoved),
                                  [&](const tessavane::platform::InputEvent&) {
                                      lastMove = Clock::now();
                                      ++moves;
                                  });
    Display* hands = XOpenDisplay(nullptr);
    XTestFakeMotionEvent(hands, 0, 700, 450, CurrentTime);
    XFlush(hands);
    spin(100);

    constexpr int kMovesFromRest = 50;
    std::vector<double> latencies;
    int lost = 0;
    for (int i = 0; i < kMovesFromRest; ++i) {
        spin(40); // the watcher is at rest again
        const long before = moves.load();
        const Clock::time_point sent = Clock::now();
        XTestFakeRelativeMotionEvent(hands, (i % 2) ? 5 : -5, 0, CurrentTime);
        XFlush(hands);
        QEventLoop waiting;
        QTimer::singleShot(1000, &waiting, &QEventLoop::quit);
        while (moves.load() == before && Clock::now() - sent < std::chrono::seconds(1))
            waiting.processEvents(QEventLoop::WaitForMoreEvents);
        // Unreported within a second, the move is lost: the last delivery is an earlier move's, no figure of this one.
        if (moves.load() == before)
            ++lost;
        else
            latencies.push_back(std::chrono::duration<double, std::milli>(lastMove - sent).count());
    }
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty())
        std::printf("detection latency over %d moves from rest: none measured, %d lost\n", kMovesFromRest, lost);
    else
        std::printf(
            "detection latency over %d moves from rest: median %.3f ms, max %.3f ms over %zu measured, %d lost\n",
            kMovesFromRest, latencies[latencies.size() / 2], latencies.back(), latencies.size(), lost);

    spin(100);
    std::atomic<bool> done{false};
    const double cpuBefore = threadCpuSeconds();
    const Clock::time_point started = Clock::now();
    QEventLoop running;
    std::thread mover([&] {
        Display* own = XOpenDisplay(nullptr);
        for (int i = 0; i < 5000; ++i) {
            XTestFakeRelativeMotionEvent(own, (i / 50) % 2 ? 1 : -1, 0, CurrentTime);
            XFlush(own);
            std::this_thread::sleep_until(started + std::chrono::microseconds(1000 * (i + 1)));
        }
        XCloseDisplay(own);
        done = true;
        QMetaObject::invokeMethod(&running, &QEventLoop::quit, Qt::QueuedConnection);
    });
    running.exec();
    mover.join();
    spin(50);
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    const double cpu = threadCpuSeconds() - cpuBefore;
    std::printf("5000 moves at 1 kHz over %.2f s: main thread CPU %.3f s = %.2f %% of a core\n", wall, cpu,
                100.0 * cpu / wall);
    const auto activity = monitors.pointerActivity();
    std::printf("watcher: %llu raw events, %llu position reads, %llu timer ticks, %ld moves delivered\n",
                static_cast<unsigned long long>(activity.rawEvents),
                static_cast<unsigned long long>(activity.positionReads),
                static_cast<unsigned long long>(activity.timerTicks), moves.load());
    XCloseDisplay(hands);
    return 0;
}
