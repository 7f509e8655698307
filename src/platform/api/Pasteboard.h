#pragma once

#include "CapturedImage.h"

#include <QString>

#include <functional>
#include <optional>

namespace tessavane::platform {

/// What a read of the pasteboard's plain text gave.
struct PasteboardText {
    enum class Outcome {
        /// `text` holds the text (possibly empty).
        text,
        /// There is no plain text on it (nothing, an image, no clipboard at all).
        none,
        /// The owner did not hand the text over in time.
        timedOut,
        /// The owner offered more text than a read takes.
        tooLarge
    };

    Outcome outcome = Outcome::none;
    QString text;

    bool failed() const { return outcome == Outcome::timedOut || outcome == Outcome::tooLarge; }
};

/// The general pasteboard (the clipboard).
class Pasteboard {
public:
    using TextCompletion = std::function<void(PasteboardText)>;
    /// The image read, or none (no image, or the owner did not hand one over within the bounds).
    using ImageCompletion = std::function<void(ImageHandle)>;
    virtual ~Pasteboard() = default;

    /// Empties it; the change count goes up.
    virtual void clearContents() = 0;
    /// Puts plain text on it; the change count goes up.
    virtual void setString(const QString& text) = 0;
    /// Replaces its contents with the plain text, as `clearContents` then `setString` do, and says whether the
    /// text is now on it: false when the desktop refused the write (no clipboard, or another owner kept it).
    virtual bool writeString(const QString& text) = 0;
    /// Reads the plain text without holding up the calling thread: another program owns the clipboard and may answer
    /// slowly, never, or with more text than is useful, so a read gives up after a bound on time and on size.
    /// `completion` runs on a later turn of the main queue, never inline. Call on the main thread.
    virtual void readString(TextCompletion completion) = 0;
    /// Goes up with every change of the contents, by this program or another.
    virtual qint64 changeCount() const = 0;
    /// Reads the image on it, if any, as an opaque handle for the platform's other services, bounded and never holding
    /// up the calling thread as `readString` is. `completion` runs on a later turn of the main queue, never inline.
    /// Call on the main thread.
    virtual void readImage(ImageCompletion completion) = 0;
};

} // namespace tessavane::platform
