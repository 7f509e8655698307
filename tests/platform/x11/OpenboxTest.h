#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

// Xlib's macros clash with other headers, so include this one last.
#include "WindowManagerReady.h"

#include <X11/Xlib.h>

namespace tessavane::test {

/// A test under openbox on the test's own X server, with an X connection of its own to look at the windows and to
/// ask the window manager as a pager would. A subclass stops its own processes, then calls `TearDown`.
class OpenboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(m_display, nullptr);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(m_windowManager.waitForStarted()) << "openbox is missing (scripts/setup installs it)";
        ASSERT_TRUE(waitUntilWindowManagerManages(m_display));
    }
    void TearDown() override {
        stop(m_windowManager);
        if (m_display)
            XCloseDisplay(m_display);
        m_display = nullptr;
    }

    /// Asks the process to end, and ends it when it does not.
    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(2000))
            process.kill();
        process.waitForFinished(1000);
    }

    /// Polls; the window manager works in its own time, slowly on a loaded machine. The program's own connections
    /// take their events on the way.
    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
        const QDeadlineTimer deadline(milliseconds);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return true;
    }

    /// The window's property as 32-bit values (none of another format); absent when it is not set.
    std::optional<std::vector<long>> property(Window window, const char* name) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        XSync(m_display, False);
        if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, 64, False, AnyPropertyType,
                               &type, &format, &count, &remaining, &data) != Success ||
            type == None) {
            if (data)
                XFree(data);
            return std::nullopt;
        }
        std::vector<long> values;
        if (format == 32)
            values.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
        XFree(data);
        return values;
    }
    /// The root window's property, empty when it is not set.
    std::vector<long> rootNumbers(const char* name) {
        return property(XDefaultRootWindow(m_display), name).value_or(std::vector<long>{});
    }

    Display* m_display = XOpenDisplay(nullptr);
    QProcess m_windowManager;
};

} // namespace tessavane::test
