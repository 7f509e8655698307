#pragma once

#include "platform/api/Console.h"
#include "platform/api/KeyEvents.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tessavane::desktop {

class IconifyCheck;
class X11Connection;

/// Synthetic keyboard input through XTest, on a connection to the X server of its own. Key codes become keysyms by
/// the `platform::KeyCodes` table and keysyms become the keys of the user's keymap; the modifier flags map one to one
/// (command ↔ Super, option ↔ Alt, control ↔ Control, shift ↔ Shift, caps lock ↔ Lock). A key-down brings the
/// modifiers to exactly its flags, pressing missing modifier keys and releasing held ones; its key-up puts them back
/// as they were. A modifier key posted by itself is pressed only when its modifier is not held already, and its
/// key-up releases only what its key-down pressed. Main thread only.
class LinuxKeyEvents final : public platform::KeyEvents {
public:
    /// Told of the windows a function iconified to hide their applications.
    using HidWindows = std::function<void(const std::vector<unsigned long>&)>;

    /// Connects to the display named by $DISPLAY (or the given name); shortcuts that cannot be expressed are reported
    /// on the console. The functions that hide applications tell `hid` (when given) the windows they hide.
    explicit LinuxKeyEvents(platform::Console& console, HidWindows hid = {}, const char* displayName = nullptr);
    /// Releases every key and modifier a posted key-down left held, and restores what it released.
    ~LinuxKeyEvents() override;
    LinuxKeyEvents(const LinuxKeyEvents&) = delete;
    LinuxKeyEvents& operator=(const LinuxKeyEvents&) = delete;

    /// An event with no flags; absent without an X display or XTest, for a code outside the table, or when the
    /// keymap has no key for the code's keysym. Both source states are the same on X.
    std::optional<platform::KeyEvent> makeKeyEvent(platform::EventSourceState source, int keyCode,
                                                   bool keyDown) override;

    /// Posts the key. The Function and numeric-pad flags are dropped on the keys that carry them by themselves; on
    /// any other key the shortcut cannot be expressed, so neither its down nor its up is posted and the console says
    /// so. Flushed at once.
    void post(const platform::KeyEvent& event) override;

    /// Performs the function through this desktop's standard for it, by the `SystemFunctionTable`; the keys are never
    /// posted. Where the desktop has no standard, the console says so and nothing happens.
    bool performSystemFunction(platform::SystemFunction function, const std::vector<platform::KeyEvent>& keys,
                               platform::EventSourceState source = platform::EventSourceState::hidSystem) override;
    /// Every state can: X has one keyboard state, which each event is made against.
    bool canCreateEventSource(platform::EventSourceState source) const override;

    /// Media keys (subtype 8): the key type in bits 16–23 of data1 (play/pause, next, previous, fast forward, rewind,
    /// volume up and down, mute) becomes the XF86 audio key; 0x0A in bits 8–15 presses it, 0x0B releases it. Anything
    /// else posts nothing.
    void postSystemDefined(int subtype, qint64 data1, qint64 data2, std::uint64_t flags) override;

    /// The modifier flags of the X keyboard state now; 0 without an X display.
    std::uint64_t flagsState(platform::EventSourceState source) const override;

    /// Whether the key of the code's keysym is down now; false without an X display.
    bool keyState(platform::EventSourceState source, int keyCode) const override;

    /// The native virtual key is the keysym typed; one outside the table (a shifted symbol such as "@") falls back to
    /// the keysym of the scan code's (the X key code's) first level in the keymap, read on this connection.
    std::optional<int> virtualKeyCode(quint32 nativeScanCode, quint32 nativeVirtualKey) const override;

private:
    /// What one posted key-down changed, so that its key-up can undo it.
    struct Pressed {
        /// Nothing was pressed (a shortcut that cannot be sent, a modifier already held), so nothing is released.
        bool skipped = false;
        unsigned int keycode = 0;
        std::vector<unsigned int> pressedModifiers;
        std::vector<unsigned int> releasedModifiers;
        unsigned int toggledLock = 0;
    };

    bool usable() const;
    unsigned int keycodeOf(unsigned long keysym) const;
    Pressed pressKey(const platform::KeyEvent& event, unsigned int keycode);
    void releaseKey(const Pressed& pressed);
    void fake(unsigned int keycode, bool press);
    void flush();
    void reportInexpressible(const platform::KeyEvent& event);

    platform::Console& m_console;
    HidWindows m_hid;
    std::unique_ptr<X11Connection> m_x11;
    // Tells of windows the functions asked to iconify that the window manager left shown.
    std::unique_ptr<IconifyCheck> m_iconified;
    bool m_hasXTest = false;
    std::map<int, Pressed> m_pressed;
    std::vector<unsigned int> m_pressedMediaKeys;
};

} // namespace tessavane::desktop
