/*
 * Shows, hides and restores a window through a guarded pointer, so calls do nothing or answer
 * false once it is destroyed.
 */
#include "QtMainWindowHandle.h"

namespace tessavane::ui {

bool QtMainWindowHandle::isVisible() const {
    // Qt counts a minimised window as visible, so that state is excluded.
    return m_window && m_window->isVisible() && !m_window->isMinimized();
}

bool QtMainWindowHandle::isMiniaturized() const {
    return m_window && m_window->isMinimized();
}

void QtMainWindowHandle::deminiaturize() {
    // Clears only the minimised bit, so a maximised window comes back maximised.
    if (m_window && m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
}

void QtMainWindowHandle::makeKeyAndOrderFront() {
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void QtMainWindowHandle::orderOut() {
    if (m_window)
        m_window->hide();
}

} // namespace tessavane::ui
