#pragma once

#include <QString>

namespace tessavane::platform {

/// The program's console (standard error).
class Console {
public:
    virtual ~Console() = default;

    /// Writes one line.
    virtual void line(const QString& text) = 0;

    /// Stops the program with a message (which may be empty). Never returns.
    [[noreturn]] virtual void fatal(const QString& message) = 0;
};

} // namespace tessavane::platform
