#pragma once

#include "platform/api/Pasteboard.h"

#include <QByteArray>
#include <QByteArrayList>

#include <chrono>
#include <cstdint>

namespace tessavane::desktop {

/// Reads the CLIPBOARD selection on an XCB connection of its own, on the calling thread, which must not be the main
/// thread: the owner may be this program, whose answers come from the main thread's event loop. A read gives up when
/// the owner has not handed the whole content over within the time, and as soon as it offers more bytes than the
/// limit (an incremental transfer says its size up front).
class X11ClipboardReader {
public:
    struct Limits {
        std::chrono::milliseconds time;
        std::int64_t bytes;
    };

    /// What a read of one form gave: with `text` as the outcome, `bytes` holds what the owner handed over.
    struct Content {
        platform::PasteboardText::Outcome outcome = platform::PasteboardText::Outcome::none;
        QByteArray bytes;
    };

    /// The text as UTF-8 (else as Latin-1, the older STRING form); none without a display, an owner, or text.
    static platform::PasteboardText read(const char* displayName, Limits limits);

    /// The content in the first of `forms` (MIME types, most wanted first) that the owner offers; none when it offers
    /// none of them. An owner that does not list its forms is asked for the first.
    static Content readForm(const char* displayName, const QByteArrayList& forms, Limits limits);
};

} // namespace tessavane::desktop
