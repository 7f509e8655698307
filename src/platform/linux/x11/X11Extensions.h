#pragma once

#include <optional>

// Xlib's own types, kept out of headers.
typedef struct _XDisplay Display;

namespace tessavane::desktop {

/// The X extensions more than one part of the program asks for.
class X11Extensions {
public:
    /// Whether the server offers XTest, through which keys are posted.
    static bool hasXTest(Display* display);

    /// Loads XKB into the connection, so that keysyms are looked up in the keymap the user has now. XKB's event base;
    /// none when the server lacks it.
    static std::optional<int> loadXkb(Display* display);
};

} // namespace tessavane::desktop
