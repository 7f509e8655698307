#include "SimWorkspace.h"

namespace tessavane::sim {

bool SimWorkspace::openUrl(const QUrl& url) {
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

} // namespace tessavane::sim
