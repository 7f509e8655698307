#pragma once

#include "platform/api/Console.h"

#include <QStringList>

#include <mutex>
#include <stdexcept>

namespace tessavane::desktop::testing {

/// A console that keeps its lines for the test to read.
class RecordingConsole final : public platform::Console {
public:
    void line(const QString& text) override {
        std::lock_guard lock(m_mutex);
        m_lines.append(text);
    }
    [[noreturn]] void fatal(const QString& message) override { throw std::logic_error(message.toStdString()); }

    QStringList lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace tessavane::desktop::testing
