#pragma once

#include "platform/api/Console.h"

#include <QStringList>

#include <mutex>
#include <stdexcept>

namespace tessavane::sim {

/// Thrown by the simulated fatal stop, so that a test observes it instead of the process ending.
class SimFatalStop : public std::runtime_error {
public:
    explicit SimFatalStop(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// Records console lines; optionally also writes them to standard error.
class SimConsole final : public platform::Console {
public:
    void line(const QString& text) override;
    [[noreturn]] void fatal(const QString& message) override;

    QStringList lines() const;
    void clear();
    void setEcho(bool echo) { m_echo = echo; }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
    bool m_echo = false;
};

} // namespace tessavane::sim
