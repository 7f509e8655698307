/*
 * Keeps console lines in a mutex-guarded list that lines() returns as a copy, and leaves fatal()
 * by throwing.
 */
#include "SimConsole.h"

#include <cstdio>

namespace tessavane::sim {

void SimConsole::line(const QString& text) {
    std::lock_guard lock(m_mutex);
    m_lines.append(text);
    // Echoing under the lock keeps standard error in the recorded order.
    if (m_echo)
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void SimConsole::fatal(const QString& message) {
    throw SimFatalStop(message);
}

QStringList SimConsole::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void SimConsole::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace tessavane::sim
