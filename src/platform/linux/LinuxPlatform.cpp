#include "LinuxPlatform.h"

#include <QCoreApplication>

namespace tessavane::desktop {

// The main queue is built first among the services that need the application object and stops the program when
// there is none.
// The main screen is the one holding the active window.
LinuxPlatform::LinuxPlatform(std::unique_ptr<LinuxSingleInstance> singleInstance)
    : m_mainQueue(m_clock)
    , m_backgroundQueue(m_mainQueue)
    , m_userDefaults(m_console)
    , m_screens([this] { return m_runningApplications.activeWindowFrame(); })
    // Hiding through a function records its windows with the running applications, which tell hidden from minimised.
    , m_keyEvents(m_console,
                  [this](const std::vector<unsigned long>& windows) { m_runningApplications.recordHidden(windows); })
    , m_processes(m_mainQueue, m_console)
    , m_launchAtLogin(QCoreApplication::applicationFilePath())
    , m_singleInstance(singleInstance ? std::move(singleInstance) : std::make_unique<LinuxSingleInstance>(m_console))
    , m_trayIcon(m_mainQueue, m_console)
    // Owners are named as the frontmost application is.
    , m_windows([this](const std::vector<unsigned long>& windows) {
        std::vector<QString> names;
        for (const auto& application : m_runningApplications.applicationsOfWindows(windows))
            names.push_back(application ? application->localizedName : QString());
        return names;
    }) {
    m_singleInstance->startListening();
    // The queue's timer counts monotonic time, which stands still while the machine sleeps.
    m_wakeRecheck =
        m_session.onSessionEvent(platform::SessionEvent::didWake, [this] { m_mainQueue.recheckDeadlines(); });
}

} // namespace tessavane::desktop
