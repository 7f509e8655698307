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
    const quint64 id = m_nextObserver++;
    m_activeObservers->emplace(id, std::move(observer));
    return platform::Subscription([weak = std::weak_ptr(m_activeObservers), id] {
        if (auto observers = weak.lock())
            observers->erase(id);
    });
}

void SimWorkspace::activateApplication() {
    const auto snapshot = *m_activeObservers;
    for (const auto& [id, observer] : snapshot)
        if (m_activeObservers->count(id))
            observer();
}

} // namespace tessavane::sim
