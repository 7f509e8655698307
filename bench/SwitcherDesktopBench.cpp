// The application switcher on a private Xvfb, openbox managing 50 helper processes of one window each (each of its
// own window class, so each is an application of its own), every other one on the second desktop:
//   - switcherWindowAndDesktopReadings: the window and desktop readings of one refresh, that is the grouping by desktop
//     on the desktop's windows and desktops (the desktops, the windows on them, the window list, the desktops of each
//     application's windows; goal: 5 ms), switcherWindowList the window list alone, and switcherWindowListUnnamed
//     the window list without the names of the windows' applications;
//   - switcherApplicationReadings: the running-application readings of one refresh (all of them, the front one and
//     the program's own);
//   - switcherRefresh: the whole refresh;
//   - switcherToggleToFirstFrame: from `toggle()` with the panel hidden to the end of the event-loop turn that
//     delivered the new panel's first paint event, the painting and the flush to the X server included (goal: 50 ms).
//     Between iterations, out of the measurement, the panel is hidden again and gone, and the toggle's debounce has
//     passed.
// Then 150 more helpers start, spread in the same way, and switcherToggleToFirstFrame/windows:200 measures the toggle
// again with 200 windows (goal: 60 ms). Each toggle case prints its goal and whether its mean met it.
// The first toggle of the process is made once, unmeasured, before the first case.
// Beside each toggle (10 windows first, then 50 and 200), peerSwitcherToFirstMap starts a peer window switcher,
// `rofi -show window`, on the same desktop and measures from its start to the mapping of its window; it is then
// killed. Without rofi installed that case is skipped.
// Usage: tessavane_switcher_desktop_bench [Google Benchmark flags]
#include "core/common/Registry.h"
#include "core/tools/switcher/AppSwitcherManager.h"
#include "core/tools/switcher/DesktopGrouping.h"
#include "platform/linux/LinuxApplicationIcon.h"
#include "platform/linux/LinuxPlatform.h"
#include "ui/tools/switcher/QtSwitcherPanel.h"
#include "ui/tools/switcher/SwitcherPanelWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

// Xlib's macros clash with other headers, so they come last.
#include "OpenboxBenchDesktop.h"

#include <X11/Xlib.h>

namespace {

using tessavane::platform::ActivationPolicy;
using tessavane::platform::RunningApplication;
using tessavane::tools::AppSwitcherManager;

constexpr int kSwitcherBenchFewHelpers = 10;
constexpr int kSwitcherBenchHelpers = 50;
constexpr int kSwitcherBenchManyHelpers = 200;

tessavane::desktop::LinuxPlatform* switcherBenchPlatform = nullptr;
// Brings the desktop to at least this many windows, spread over the two desktops; false when it did not grow.
std::function<bool(int)> switcherBenchGrow;

// Grows the desktop to the case's windows, or says why the case cannot run.
bool switcherBenchHasWindows(benchmark::State& state, int windows) {
    if (switcherBenchGrow && switcherBenchGrow(windows))
        return true;
    state.SkipWithError("the desktop did not grow to its windows");
    for (auto _ : state) {
    }
    return false;
}

std::vector<RunningApplication> regularApplications(tessavane::platform::RunningApplications& runningApplications) {
    std::vector<RunningApplication> regular;
    for (const auto& application : runningApplications.allRunningApplications())
        if (application.activationPolicy == ActivationPolicy::regular && !application.terminated)
            regular.push_back(application);
    return regular;
}

// Runs the event loop for the given time.
void runEventLoop(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(deadline.remainingTime()));
        QThread::msleep(1);
    }
}

void switcherWindowAndDesktopReadings(benchmark::State& state) {
    if (!switcherBenchHasWindows(state, kSwitcherBenchHelpers))
        return;
    auto& platform = *switcherBenchPlatform;
    const auto applications = regularApplications(platform.runningApplications());
    const auto own = platform.runningApplications().thisApplication().bundleIdentifier;
    const std::vector<qint64> mru;
    std::size_t groups = 0;
    for (auto _ : state) {
        const auto grouped =
            tessavane::tools::groupAppsBySpace({platform.desktops(), platform.windows()}, applications, mru, own);
        groups = grouped.size();
        benchmark::DoNotOptimize(grouped);
    }
    state.counters["applications"] = static_cast<double>(applications.size());
    state.counters["groups"] = static_cast<double>(groups);
    state.SetLabel("goal: <= 5 ms");
}

// The part of them that the window list is, with the name of each window's application.
void switcherWindowList(benchmark::State& state) {
    if (!switcherBenchHasWindows(state, kSwitcherBenchHelpers))
        return;
    auto& windows = switcherBenchPlatform->windows();
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto list = windows.windowList({.onScreenOnly = false, .excludeDesktopElements = true});
        listed = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["windows"] = static_cast<double>(listed);
}

// The same list without naming the applications (the WM_CLASS class names them), to show what the naming costs.
void switcherWindowListUnnamed(benchmark::State& state) {
    if (!switcherBenchHasWindows(state, kSwitcherBenchHelpers))
        return;
    tessavane::desktop::LinuxWindows windows;
    for (auto _ : state)
        benchmark::DoNotOptimize(windows.windowList({.onScreenOnly = false, .excludeDesktopElements = true}));
}

void switcherApplicationReadings(benchmark::State& state) {
    if (!switcherBenchHasWindows(state, kSwitcherBenchHelpers))
        return;
    auto& runningApplications = switcherBenchPlatform->runningApplications();
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = regularApplications(runningApplications).size();
        benchmark::DoNotOptimize(runningApplications.frontmostApplication());
        benchmark::DoNotOptimize(runningApplications.thisApplication());
    }
    state.counters["applications"] = static_cast<double>(listed);
}

// The icons of a first drawing: each application's picture at the tiles' size, as the panel asks for it.
void switcherIcons(benchmark::State& state) {
    if (!switcherBenchHasWindows(state, kSwitcherBenchHelpers))
        return;
    auto& runningApplications = switcherBenchPlatform->runningApplications();
    const auto applications = regularApplications(runningApplications);
    for (auto _ : state)
        for (const auto& application : applications)
            benchmark::DoNotOptimize(runningApplications.applicationIcon(application, 136));
    state.counters["applications"] = static_cast<double>(applications.size());
}

void switcherRefresh(benchmark::State& state) {
    if (!switcherBenchHasWindows(state, kSwitcherBenchHelpers))
        return;
    const auto manager = AppSwitcherManager::shared();
    for (auto _ : state) {
        manager->refresh();
        // The memory readings it started end on a pool thread and come back through the event loop.
        state.PauseTiming();
        runEventLoop(2);
        state.ResumeTiming();
    }
    state.counters["applications"] = static_cast<double>(manager->runningApps.get().size());
    state.counters["groups"] = static_cast<double>(manager->spaceGroups.get().size());
}

/// Notes the first paint event of any widget of a switcher panel's window.
class SwitcherFirstPaint final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted && watched->isWidgetType() &&
            dynamic_cast<tessavane::ui::SwitcherPanelWindow*>(static_cast<QWidget*>(watched)->window()))
            painted = true;
        return false;
    }
};

void switcherToggleToFirstFrameWith(benchmark::State& state, int windows, std::optional<double> goalMs) {
    if (!switcherBenchHasWindows(state, windows))
        return;
    const auto manager = AppSwitcherManager::shared();
    SwitcherFirstPaint firstPaint;
    qApp->installEventFilter(&firstPaint);
    // Wakes the waiting loop now and then, should the paint never come.
    QTimer wake;
    wake.start(100);
    // The process's first panel, unmeasured, loads what any first window of the process loads (fonts, style).
    static bool warmedUp = false;
    if (!std::exchange(warmedUp, true)) {
        QElapsedTimer warming;
        warming.start();
        manager->toggle();
        while (!firstPaint.painted && warming.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        runEventLoop(300);
        manager->toggle();
        while (manager->hasPanel() && warming.elapsed() < 10000)
            runEventLoop(1);
        runEventLoop(300);
    }
    double totalSeconds = 0;
    int measured = 0;
    for (auto _ : state) {
        firstPaint.painted = false;
        QElapsedTimer elapsed;
        elapsed.start();
        manager->toggle();
        while (!firstPaint.painted && elapsed.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
        if (!firstPaint.painted || !manager->isVisible.get()) {
            state.SkipWithError("the panel did not show and paint within 5 s");
            break;
        }
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        ++measured;
        // Shown until the debounce has passed, then hidden until the panel has gone (and the debounce has passed).
        runEventLoop(300);
        manager->toggle();
        QElapsedTimer hiding;
        hiding.start();
        while (manager->hasPanel() && hiding.elapsed() < 5000)
            runEventLoop(1);
        runEventLoop(300);
        if (manager->hasPanel() || manager->isVisible.get()) {
            state.SkipWithError("the panel did not go within 5 s");
            break;
        }
    }
    qApp->removeEventFilter(&firstPaint);
    if (goalMs && measured > 0) {
        const double meanMs = totalSeconds * 1000 / measured;
        state.SetLabel(QStringLiteral("goal: mean <= %1 ms (%2)")
                           .arg(*goalMs)
                           .arg(QLatin1String(meanMs <= *goalMs ? "met" : "missed"))
                           .toStdString());
    }
}

void switcherToggleToFirstFrame(benchmark::State& state) {
    switcherToggleToFirstFrameWith(state, kSwitcherBenchHelpers, 50);
}

// The peer window switcher's window mode, from its start to the mapping of its window (the top-level windows the
// server creates meanwhile are watched; rofi's is the first mapped one that no window manager frame holds).
void peerSwitcherToFirstMap(benchmark::State& state, int windows) {
    if (!switcherBenchHasWindows(state, windows))
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("rofi")).isEmpty()) {
        state.SkipWithError("rofi is not installed");
        for (auto _ : state) {
        }
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no display");
        for (auto _ : state) {
        }
        return;
    }
    const Window root = XDefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    for (auto _ : state) {
        QProcess rofi;
        QElapsedTimer elapsed;
        elapsed.start();
        rofi.start(QStringLiteral("rofi"), {QStringLiteral("-show"), QStringLiteral("window")});
        bool mapped = false;
        while (!mapped && elapsed.elapsed() < 5000) {
            while (!mapped && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                // Openbox's frames and the helpers' windows are not override-redirect; rofi's window is.
                mapped = event.type == MapNotify && event.xmap.override_redirect;
            }
            if (!mapped)
                QThread::usleep(200);
        }
        const double seconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
        rofi.kill();
        rofi.waitForFinished(2000);
        if (!mapped) {
            state.SkipWithError("rofi showed no window within 5 s");
            break;
        }
        state.SetIterationTime(seconds);
        // Its window's unmapping and anything else it left are out of the next measurement.
        runEventLoop(200);
        XSync(display, True);
    }
    XCloseDisplay(display);
}

void switcherToggleToFirstFrameFew(benchmark::State& state) {
    switcherToggleToFirstFrameWith(state, kSwitcherBenchFewHelpers, std::nullopt);
}
void switcherToggleToFirstFrameMany(benchmark::State& state) {
    switcherToggleToFirstFrameWith(state, kSwitcherBenchManyHelpers, 60);
}
void peerSwitcherToFirstMapFew(benchmark::State& state) {
    peerSwitcherToFirstMap(state, kSwitcherBenchFewHelpers);
}
void peerSwitcherToFirstMapSome(benchmark::State& state) {
    peerSwitcherToFirstMap(state, kSwitcherBenchHelpers);
}
void peerSwitcherToFirstMapMany(benchmark::State& state) {
    peerSwitcherToFirstMap(state, kSwitcherBenchManyHelpers);
}

bool spreadOverTwoDesktops();

// Sends every other managed window to the second desktop, as a pager asks the window manager, and waits until it
// has moved them.
bool spreadOverTwoDesktops() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window root = XDefaultRootWindow(display);
    const auto numbers = [display](Window window, const char* name) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType,
                               &type, &format, &count, &remaining, &data) == Success &&
            format == 32)
            values.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
        if (data)
            XFree(data);
        return values;
    };
    const std::vector<long> clients = numbers(root, "_NET_CLIENT_LIST");
    for (std::size_t i = 1; i < clients.size(); i += 2) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<Window>(clients[i]);
        event.xclient.message_type = XInternAtom(display, "_NET_WM_DESKTOP", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1;
        event.xclient.data.l[1] = 2;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    XFlush(display);
    const QDeadlineTimer deadline(10000);
    bool moved = false;
    while (!moved && !deadline.hasExpired()) {
        moved = true;
        for (std::size_t i = 1; i < clients.size(); i += 2)
            moved = moved && numbers(static_cast<Window>(clients[i]), "_NET_WM_DESKTOP") == std::vector<long>{1};
        if (!moved)
            QThread::msleep(20);
    }
    XCloseDisplay(display);
    return moved;
}

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    tessavane::bench::OpenboxBenchDesktop desktop;
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The machine's own session services are never reached.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tessavane-bench-bus");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tessavane-bench-bus");
    qputenv("PULSE_SERVER", "unix:/nonexistent/tessavane-bench-sound");
    QApplication application(argc, argv);
    const auto helperArguments = [](int i) {
        return QStringList{QStringLiteral("--class"), QStringLiteral("SwitcherBench%1").arg(i),
                           QStringLiteral("--type"),  QStringLiteral("normal"),
                           QStringLiteral("--title"), QStringLiteral("Switcher bench window %1").arg(i)};
    };
    if (!desktop.start(kSwitcherBenchFewHelpers, helperArguments, kSwitcherBenchFewHelpers))
        return 1;
    if (!spreadOverTwoDesktops()) {
        std::fprintf(stderr, "the window manager did not move the windows to the second desktop\n");
        return 1;
    }
    {
        tessavane::desktop::LinuxPlatform platform;
        tessavane::Registry::instance().install(&platform);
        // As the program wires them.
        tessavane::ui::QtSwitcherPanels panels(
            platform.screens(), platform.keyEvents(),
            tessavane::tools::MemoryProvider(platform.memoryStatistics(), platform.processTable()),
            [](const tessavane::platform::ApplicationIconRef& icon) {
                const auto* drawn = dynamic_cast<const tessavane::desktop::LinuxApplicationIcon*>(icon.get());
                return drawn ? QPixmap::fromImage(drawn->image()) : QPixmap();
            });
        tessavane::Registry::instance().provide<tessavane::tools::SwitcherPanelFactory>(&panels);
        switcherBenchPlatform = &platform;
        // The desktop only grows, so the cases run in the order of their windows: 10, 50, then 200.
        int shown = kSwitcherBenchFewHelpers;
        switcherBenchGrow = [&desktop, &helperArguments, &shown](int windows) {
            if (windows <= shown)
                return true;
            if (!desktop.addHelpers(windows - shown, helperArguments, windows) || !spreadOverTwoDesktops())
                return false;
            shown = windows;
            return true;
        };
        const auto toggleCase = [](const char* name, void (*run)(benchmark::State&)) {
            benchmark::RegisterBenchmark(name, run)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
        };
        toggleCase("switcherToggleToFirstFrame/windows:10", switcherToggleToFirstFrameFew);
        toggleCase("peerSwitcherToFirstMap/windows:10", peerSwitcherToFirstMapFew);
        for (const auto& [name, run] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
                 {"switcherWindowAndDesktopReadings", switcherWindowAndDesktopReadings},
                 {"switcherWindowList", switcherWindowList},
                 {"switcherWindowListUnnamed", switcherWindowListUnnamed},
                 {"switcherApplicationReadings", switcherApplicationReadings},
                 {"switcherIcons", switcherIcons},
                 {"switcherRefresh", switcherRefresh}})
            benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond);
        toggleCase("switcherToggleToFirstFrame", switcherToggleToFirstFrame);
        toggleCase("peerSwitcherToFirstMap/windows:50", peerSwitcherToFirstMapSome);
        toggleCase("switcherToggleToFirstFrame/windows:200", switcherToggleToFirstFrameMany);
        toggleCase("peerSwitcherToFirstMap/windows:200", peerSwitcherToFirstMapMany);
        benchmark::RunSpecifiedBenchmarks();
        switcherBenchGrow = nullptr;
        switcherBenchPlatform = nullptr;
        tessavane::Registry::instance().reset();
    }
    benchmark::Shutdown();
    return 0;
}
