#pragma once

// Include this header after the others: Xlib's macros clash with them.
#include "platform/linux/LinuxWindows.h"
#include "platform/x11/XvfbServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

// Xlib's macros clash with other headers, so they come last.
#include "platform/x11/WindowManagerReady.h"

#include <X11/Xlib.h>

namespace tessavane::bench {

/// The desktop of the benchmarks that need a window manager: a private Xvfb (on $TESSAVANE_BENCH_DISPLAY, ":N", when
/// set; else on a free display), openbox, and helper processes whose windows it manages. The server starts with the
/// object, before any application object connects to it; `start` brings up the rest. Everything it started stops
/// when it goes.
class OpenboxBenchDesktop {
public:
    OpenboxBenchDesktop() : m_server(1440, 900, qgetenv("TESSAVANE_BENCH_DISPLAY")) {}
    ~OpenboxBenchDesktop() {
        for (auto& helper : m_helpers)
            stop(*helper, 1000);
        stop(m_windowManager, 2000);
    }
    OpenboxBenchDesktop(const OpenboxBenchDesktop&) = delete;
    OpenboxBenchDesktop& operator=(const OpenboxBenchDesktop&) = delete;

    /// Starts openbox, then `helpers` helper processes (the arguments of the i-th given by `argumentsOf(i)`), and
    /// waits until openbox manages `windows` windows. False, with the reason on standard error, when something did
    /// not come up.
    bool start(int helpers, const std::function<QStringList(int)>& argumentsOf, int windows) {
        if (!m_server.ok()) {
            std::fprintf(stderr, "Xvfb could not be started\n");
            return false;
        }
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_windowManager.waitForStarted()) {
            std::fprintf(stderr, "openbox could not be started\n");
            return false;
        }
        if (!waitForWindowManager()) {
            std::fprintf(stderr, "openbox did not start\n");
            return false;
        }
        return addHelpers(helpers, argumentsOf, windows);
    }

    /// Starts `helpers` more helper processes (the arguments of the i-th given by `argumentsOf(i)`, counting on from
    /// those already started) and waits until openbox manages `windows` windows in all.
    bool addHelpers(int helpers, const std::function<QStringList(int)>& argumentsOf, int windows) {
        const int first = static_cast<int>(m_helpers.size());
        for (int i = first; i < first + helpers; ++i)
            m_helpers.emplace_back(std::make_unique<QProcess>())
                ->start(QStringLiteral(TESSAVANE_WINDOW_HELPER), argumentsOf(i));
        if (!waitForClients(windows)) {
            std::fprintf(stderr, "the window manager did not manage %d windows in time\n", windows);
            return false;
        }
        return true;
    }

private:
    static void stop(QProcess& process, int milliseconds) {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(milliseconds))
            process.kill();
        process.waitForFinished(1000);
    }

    // Openbox announces the work area early, and manages windows once it takes map requests.
    static bool waitForWindowManager() {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        const bool ready = test::waitUntilWindowManagerManages(display);
        XCloseDisplay(display);
        return ready;
    }

    // Waits until the window manager manages this many clients.
    static bool waitForClients(int count) {
        desktop::LinuxWindows windows;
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

    test::XvfbServer m_server;
    QProcess m_windowManager;
    std::vector<std::unique_ptr<QProcess>> m_helpers;
};

} // namespace tessavane::bench
