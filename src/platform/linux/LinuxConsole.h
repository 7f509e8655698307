#pragma once

#include "platform/api/Console.h"

namespace tessavane::desktop {

/// Standard error, in UTF-8. Lines from different threads never interleave.
class LinuxConsole final : public platform::Console {
public:
    /// Writes the text and a line break in one write, flushed at once.
    void line(const QString& text) override;

    /// Writes "Fatal error: <message>" (or "Fatal error" alone when the message is empty) and aborts.
    [[noreturn]] void fatal(const QString& message) override;
};

} // namespace tessavane::desktop
