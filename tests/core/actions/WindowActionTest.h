#pragma once

#include "core/actions/MaximizeFrames.h"
#include "core/actions/WindowTargeting.h"
#include "support/ActionTest.h"

#include <initializer_list>

namespace tessavane::test {

/// Window actions on the simulated desktop: one 1440 × 900 display (visible area (0, 25, 1440, 875) in the windows'
/// top-left coordinates), this program running as pid 1, and applications and windows the test adds.
class WindowActionTest : public ActionTest {
protected:
    static constexpr qint64 kOwnPid = 1;

    WindowActionTest() {
        platform::RunningApplication self;
        self.localizedName = QStringLiteral("Tessavane");
        self.processIdentifier = kOwnPid;
        sim().runningApplications().setThisApplication(self);
    }

    static platform::RunningApplication application(qint64 pid, const QString& name,
                                                    const std::optional<QString>& bundleIdentifier = std::nullopt) {
        platform::RunningApplication app;
        app.localizedName = name;
        app.processIdentifier = pid;
        app.bundleIdentifier = bundleIdentifier ? bundleIdentifier : QStringLiteral("org.example.") + name;
        return app;
    }

    /// An ordinary on-screen window.
    static platform::WindowInfo window(qint64 number, qint64 pid, const QRectF& bounds) {
        platform::WindowInfo info;
        info.number = number;
        info.ownerPid = pid;
        info.onScreen = true;
        info.bounds = bounds;
        return info;
    }

    /// These applications run (this program among them); the first is frontmost.
    void run(std::initializer_list<platform::RunningApplication> applications) {
        std::vector<platform::RunningApplication> running(applications);
        running.push_back(sim().runningApplications().thisApplication());
        sim().runningApplications().setRunningApplications(running);
        sim().runningApplications().bringToFront(running.front(), false);
    }

    /// The windows, front to back, replacing every other.
    void show(const std::vector<platform::WindowInfo>& windows) {
        for (const auto& existing : sim().windows().windowList({}))
            sim().windows().vanish(existing.number);
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            sim().windows().addWindow(*it);
    }

    sim::SimAccessibilityWindows& accessibility() { return sim().accessibilityWindows(); }

    /// Accessibility on: trusted, and elements resolve to their window numbers.
    void enableAccessibility() {
        accessibility().setTrusted(true);
        accessibility().setCanResolveWindowNumbers(true);
    }

    actions::WindowCandidates collect() { return actions::collectWindowCandidates(context()); }

    static std::vector<quint32> ids(const actions::WindowCandidates& collected) {
        std::vector<quint32> result;
        for (const auto& candidate : collected.candidates)
            result.push_back(candidate.windowID);
        return result;
    }

    actions::MaximizeFrames& frames() { return *actions::MaximizeFrames::shared(); }

    std::optional<QRectF> boundsOf(qint64 number) { return sim().windows().boundsOf(number); }
};

} // namespace tessavane::test
