#pragma once

#include "CapturedImage.h"

#include <QString>

#include <optional>

namespace tessavane::platform {

/// The general pasteboard (the clipboard).
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    /// Empties it; the change count goes up.
    virtual void clearContents() = 0;
    /// Puts plain text on it; the change count goes up.
    virtual void setString(const QString& text) = 0;
    /// Replaces its contents with the plain text, as `clearContents` then `setString` do, and says whether the
    /// text is now on it: false when the desktop refused the write (no clipboard, or another owner kept it).
    virtual bool writeString(const QString& text) = 0;
    /// The plain text on it, if any.
    virtual std::optional<QString> string() const = 0;
    /// Goes up with every change of the contents, by this program or another.
    virtual qint64 changeCount() const = 0;
    /// The image on it, if any, as an opaque handle for the platform's other services. Call on the main thread.
    virtual ImageHandle image() const = 0;
};

} // namespace tessavane::platform
