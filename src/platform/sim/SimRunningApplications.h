#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/RunningApplications.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace tessavane::sim {

/// The simulated desktop's running applications: the test lists them, brings them to the front and ends them; every
/// activation, hiding and request to quit is recorded.
class SimRunningApplications final : public platform::RunningApplications {
public:
    platform::Subscription onApplicationDidBecomeActive(std::function<void()> observer) override;
    std::optional<platform::RunningApplication> frontmostApplication() const override { return m_frontmost; }
    std::vector<platform::RunningApplication> runningApplications(const QString& bundleIdentifier) const override;
    bool activate(const platform::RunningApplication& application, bool allWindows) override;
    void hide(const platform::RunningApplication& application) override;
    /// Whether the test gave the application's process this program (`setProgram`), compared as texts.
    bool runsProgram(const platform::RunningApplication& application, const QString& path) const override;
    std::vector<platform::RunningApplication> allRunningApplications() const override { return m_running; }
    platform::RunningApplication thisApplication() const override { return m_thisApplication; }
    /// True once the test said so (`terminate`), or when the listing found it terminated.
    bool hasTerminated(const platform::RunningApplication& application) const override;
    void unhide(const platform::RunningApplication& application) override { m_unhidden.push_back(application); }
    /// Records the request; accepted unless the test refused it (`refuseTermination`) or the application has quit.
    bool terminate(const platform::RunningApplication& application) override;
    /// Records the request; accepted unless the test refused it or the application has quit.
    bool forceTerminate(const platform::RunningApplication& application) override;
    /// Records the script and answers with the text the test set (`setAppleScriptResult`), absent by default.
    std::optional<QString> runAppleScriptInProcess(const QString& source) override;
    /// Records the call; with a window shown (`setShowsWindow`), the program becomes active (`activateApplication`).
    bool activateThisApplication() override;
    platform::Subscription
    onApplicationActivated(std::function<void(const std::optional<platform::RunningApplication>&)> observer) override;
    platform::Subscription
    onApplicationTerminated(std::function<void(const platform::RunningApplication&)> observer) override;
    /// A recorded icon of the requested size, unless the test made the application's icon undrawable.
    platform::ApplicationIconRef applicationIcon(const platform::RunningApplication& application,
                                                 int pixelSize) override;

    /// The application quits: it leaves the running applications, `hasTerminated` says so, and the observers of
    /// terminations are told.
    void quitApplication(qint64 pid);
    /// The program file the process with this id runs.
    void setProgram(qint64 pid, QString path) { m_programs[pid] = std::move(path); }
    /// No icon can be drawn for the application with this process id.
    void setIconUndrawable(qint64 pid) { m_undrawableIcons.insert(pid); }
    /// Every icon asked for, as the identifier (or decimal process id) and the size in pixels, in order.
    const std::vector<std::pair<QString, int>>& iconsDrawn() const { return m_iconsDrawn; }

    /// Every activation, as the identifier (or name) of the application and whether all its windows came along.
    const std::vector<std::pair<QString, bool>>& activations() const { return m_activations; }
    /// Every application activated, as it was handed over: tells instances with one identifier apart.
    const std::vector<platform::RunningApplication>& activatedApplications() const { return m_activatedApplications; }
    const std::vector<platform::RunningApplication>& hidden() const { return m_hidden; }
    /// How often the program asked to be brought to the front.
    int thisApplicationActivations() const { return m_thisApplicationActivations; }
    /// Whether the program shows a window that activation can bring forward (true unless set).
    void setShowsWindow(bool shows) { m_showsWindow = shows; }
    /// This program as a running application.
    void setThisApplication(platform::RunningApplication application) { m_thisApplication = std::move(application); }
    /// The application quits: `hasTerminated` says so from now on.
    void markTerminated(qint64 pid) { m_terminated.insert(pid); }
    /// A request to quit or to be ended at once.
    struct TerminationRequest {
        qint64 pid = 0;
        bool force = false;
        bool accepted = false;
        bool operator==(const TerminationRequest&) const = default;
    };
    /// Every request to quit or to be ended, in order.
    std::vector<TerminationRequest> terminationRequests() const;
    /// The application's process refuses both requests (they are still recorded).
    void refuseTermination(qint64 pid);
    /// Called with each accepted request, so that a test can end the process as the application would.
    void onTermination(std::function<void(const TerminationRequest&)> observer) {
        m_onTermination = std::move(observer);
    }
    const std::vector<platform::RunningApplication>& unhidden() const { return m_unhidden; }
    /// Every script run in process, in order.
    const QStringList& appleScriptsRun() const { return m_appleScripts; }
    void setAppleScriptResult(std::optional<QString> result) { m_appleScriptResult = std::move(result); }
    /// The applications that run, in the desktop's order.
    void setRunningApplications(std::vector<platform::RunningApplication> applications) {
        m_running = std::move(applications);
    }
    /// This program becomes the active application: observers are called.
    void activateApplication();
    /// Another application comes to the front (absent: none); activation observers are told unless `announce` is
    /// false (the announcement is then still on its way).
    void bringToFront(const std::optional<platform::RunningApplication>& application, bool announce = true);

private:
    bool requestTermination(const platform::RunningApplication& application, bool force);

    platform::RunningApplication m_thisApplication;
    QSet<qint64> m_terminated;
    // The termination requests come from background work.
    mutable std::mutex m_terminationMutex;
    std::vector<TerminationRequest> m_terminationRequests;
    QSet<qint64> m_refusesTermination;
    std::function<void(const TerminationRequest&)> m_onTermination;
    std::vector<platform::RunningApplication> m_unhidden;
    QStringList m_appleScripts;
    std::optional<QString> m_appleScriptResult;
    std::vector<std::pair<QString, bool>> m_activations;
    std::vector<platform::RunningApplication> m_activatedApplications;
    std::vector<platform::RunningApplication> m_hidden;
    std::vector<platform::RunningApplication> m_running;
    QHash<qint64, QString> m_programs;
    int m_thisApplicationActivations = 0;
    bool m_showsWindow = true;
    platform::ObserverList<> m_activeObservers;
    std::optional<platform::RunningApplication> m_frontmost;
    platform::ObserverList<const std::optional<platform::RunningApplication>&> m_activationObservers;
    platform::ObserverList<const platform::RunningApplication&> m_terminationObservers;
    QSet<qint64> m_undrawableIcons;
    std::vector<std::pair<QString, int>> m_iconsDrawn;
};

} // namespace tessavane::sim
