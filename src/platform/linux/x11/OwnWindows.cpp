/*
 * Each focus change moves the focused window to the end of a list, and activation walks that list
 * backwards to the first window that qualifies. If none does, all top-level windows of the
 * application are searched from the back.
 */
#include "OwnWindows.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace tessavane::desktop {

namespace {

bool qualifies(const QWindow* window) {
    if (!window || !window->isVisible() || window->parent())
        return false;
    const Qt::WindowType type = window->type();
    // The type is compared whole, because others such as Qt::Tool also contain the Qt::Window bit.
    return type == Qt::Window || type == Qt::Dialog;
}

} // namespace

struct OwnWindows::State {
    // Ends the connection when the state is destroyed, since the lambda holds a plain pointer to
    // that state.
    QObject context;
    std::vector<QPointer<QWindow>> recent; // most recent last
};

OwnWindows::~OwnWindows() = default;

OwnWindows::OwnWindows() : m_state(std::make_unique<State>()) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    QObject::connect(application, &QGuiApplication::focusWindowChanged, &m_state->context,
                     [state = m_state.get()](QWindow* focused) {
                         // Destroyed windows are pruned and the focused one is removed before
                         // being appended, so each stands once: A, B, C becomes B, C, A when A
                         // gains focus. Losing focus altogether only prunes.
                         std::erase_if(state->recent, [focused](const QPointer<QWindow>& window) {
                             return !window || window == focused;
                         });
                         if (focused)
                             state->recent.emplace_back(focused);
                     });
}

bool OwnWindows::activateMostRecent() {
    QWindow* chosen = nullptr;
    for (auto it = m_state->recent.rbegin(); it != m_state->recent.rend() && !chosen; ++it)
        if (qualifies(*it))
            chosen = *it;
    if (!chosen && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        const auto newest = std::find_if(windows.rbegin(), windows.rend(), qualifies);
        if (newest != windows.rend())
            chosen = *newest;
    }
    if (!chosen)
        return false;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (chosen->windowStates() & Qt::WindowMinimized)
        chosen->setWindowStates(chosen->windowStates() & ~Qt::WindowMinimized);
    chosen->raise();
    chosen->requestActivate();
    return true;
}

} // namespace tessavane::desktop
