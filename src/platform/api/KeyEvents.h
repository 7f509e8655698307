#pragma once

#include "SystemFunction.h"

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

namespace tessavane::platform {

/// Which key state a new event source starts from.
enum class EventSourceState {
    /// A state of the source's own, untouched by the keys the user holds.
    privateState,
    combinedSession,
    hidSystem
};

/// One synthetic key event: a key (by virtual key code of the US layout) going down or up, with its flag word.
struct KeyEvent {
    int keyCode = 0;
    bool keyDown = true;
    /// Set outright, not merged with what is held.
    std::uint64_t flags = 0;

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

/// Synthetic keyboard input, posted as if the user typed it.
class KeyEvents {
public:
    virtual ~KeyEvents() = default;

    /// A key event from a new event source of the given state; absent when the event cannot be created.
    virtual std::optional<KeyEvent> makeKeyEvent(EventSourceState source, int keyCode, bool keyDown) = 0;

    /// Posts the event at the lowest level, where every application sees it as typed.
    virtual void post(const KeyEvent& event) = 0;

    /// Carries out a function of the Apple platform, given with the key events, in order, that are its shortcut there.
    /// The Apple desktop (and the simulated one) makes each event from a fresh source of the given state and posts
    /// them exactly as given, or none of them when one cannot be made. Any other desktop never types these keys: it
    /// performs the function through its own standard for it, or, lacking one, says on the console that it does not
    /// provide the function. True when the function was carried out (where keys are posted: when they were).
    virtual bool performSystemFunction(SystemFunction function, const std::vector<KeyEvent>& keys,
                                       EventSourceState source = EventSourceState::hidSystem) = 0;

    /// Whether an event source of that state can be created now.
    virtual bool canCreateEventSource(EventSourceState source) const = 0;

    /// Posts a system-defined event (media keys use subtype 8 with the key in data1).
    virtual void postSystemDefined(int subtype, qint64 data1, qint64 data2, std::uint64_t flags) = 0;

    /// The modifier flags a source of that state sees held now.
    virtual std::uint64_t flagsState(EventSourceState source) const = 0;

    /// Whether a source of that state sees the key held now.
    virtual bool keyState(EventSourceState source, int keyCode) const = 0;

    /// The virtual key code of the key a key event of the window system came from, given the event's native scan
    /// code and native virtual key (as Qt's key events carry them); none for a key outside `KeyCodes`' table.
    virtual std::optional<int> virtualKeyCode(quint32 nativeScanCode, quint32 nativeVirtualKey) const = 0;
};

} // namespace tessavane::platform
