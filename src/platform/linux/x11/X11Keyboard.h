#pragma once

#include "X11ModifierMasks.h"
#include "platform/api/Subscription.h"

#include <cstdint>
#include <functional>

typedef union _XEvent XEvent;

namespace tessavane::desktop {

class X11Connection;

/// The keyboard's modifier state, followed through XKB state events on the program's own X connection and mapped one
/// to one: Super → command, Alt → option, Control → control, Shift → shift, Lock → caps lock. Which of Mod1…Mod5
/// holds Super and Alt is read from the keyboard's modifier map (and read again when that changes).
class X11Keyboard {
public:
    using FlagsListener = std::function<void(std::uint64_t flags)>;

    /// Starts following the keyboard when the connection is open and the server has XKB; `onChange` is called on the
    /// main thread whenever the mapped flags change.
    X11Keyboard(X11Connection& connection, FlagsListener onChange);

    /// Whether the keyboard state can be followed.
    bool isAvailable() const { return m_eventBase >= 0; }
    /// The modifier flags held now (0 when the state cannot be followed).
    std::uint64_t modifierFlags() const { return m_flags; }

private:
    void readModifierMap();
    void handle(XEvent& event);
    void update(unsigned int modifiers);

    X11Connection& m_connection;
    FlagsListener m_onChange;
    platform::Subscription m_listening;
    int m_eventBase = -1;
    X11ModifierMasks m_masks;
    unsigned int m_modifiers = 0;
    std::uint64_t m_flags = 0;
};

} // namespace tessavane::desktop
