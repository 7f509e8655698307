#pragma once

#include "platform/api/Pasteboard.h"

#include <chrono>
#include <cstdint>

namespace tessavane::desktop {

/// Reads the text of the CLIPBOARD selection on an XCB connection of its own, on the calling thread, which must not
/// be the main thread: the owner may be this program, whose answers come from the main thread's event loop. The read
/// gives up when the owner has not handed the whole text over within the time, and as soon as it offers more bytes
/// than the limit (an incremental transfer says its size up front).
class X11ClipboardReader {
public:
    struct Limits {
        std::chrono::milliseconds time;
        std::int64_t bytes;
    };

    /// The text as UTF-8 (else as Latin-1, the older STRING form); none without a display, an owner, or text.
    static platform::PasteboardText read(const char* displayName, Limits limits);
};

} // namespace tessavane::desktop
