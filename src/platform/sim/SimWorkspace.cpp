/*
 * Records opened addresses and revealed paths, and relays scripted application and session changes
 * to observers. Session observers are kept in one list per event, while activation observers also
 * receive the application concerned.
 */
#include "SimWorkspace.h"

namespace tessavane::sim {

bool SimWorkspace::openUrl(const QUrl& url) {
    // Recorded even when the call then returns false for an invalid address or a scheme marked as
    // having no handler.
    m_openedUrls.push_back(url);
    return url.isValid() && !m_schemesWithoutHandler.contains(url.scheme());
}

void SimWorkspace::revealInFileManager(const QStringList& paths) {
    m_revealed.push_back(paths);
}

platform::Subscription SimWorkspace::onApplicationDidBecomeActive(std::function<void()> observer) {
    return m_activeObservers.add(std::move(observer));
}

void SimWorkspace::activateApplication() {
    m_activeObservers.notify();
}

platform::Subscription
SimWorkspace::onApplicationActivated(std::function<void(const std::optional<platform::RunningApplication>&)> observer) {
    return m_activationObservers.add(std::move(observer));
}

platform::Subscription SimWorkspace::onSessionEvent(platform::SessionEvent event, std::function<void()> observer) {
    return m_sessionObservers[event].add(std::move(observer));
}

void SimWorkspace::bringToFront(const std::optional<platform::RunningApplication>& application, bool announce) {
    // Stored before the observers run, and also when announce is false, which changes the
    // frontmost application silently.
    m_frontmost = application;
    if (announce)
        m_activationObservers.notify(application);
}

void SimWorkspace::post(platform::SessionEvent event) {
    m_sessionObservers[event].notify();
}

} // namespace tessavane::sim
