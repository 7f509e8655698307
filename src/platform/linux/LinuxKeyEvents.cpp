#include "LinuxKeyEvents.h"

#include "platform/api/EventMonitors.h"
#include "platform/api/KeyCodes.h"
#include "platform/linux/functions/SystemFunctionTable.h"
#include "platform/linux/x11/IconifyCheck.h"
#include "platform/linux/x11/MacKeyCodes.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11Extensions.h"
#include "platform/linux/x11/X11ModifierMasks.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

namespace Flag = platform::ModifierFlag;

constexpr int kMediaKeySubtype = 8;
constexpr int kMediaKeyDown = 0x0A;
constexpr int kMediaKeyUp = 0x0B;

KeySym mediaKeysym(int type) {
    switch (type) {
    case 0:
        return XF86XK_AudioRaiseVolume;
    case 1:
        return XF86XK_AudioLowerVolume;
    case 7:
        return XF86XK_AudioMute;
    case 16:
        return XF86XK_AudioPlay;
    case 17:
        return XF86XK_AudioNext;
    case 18:
        return XF86XK_AudioPrev;
    case 19:
        return XF86XK_AudioForward;
    case 20:
        return XF86XK_AudioRewind;
    default:
        return NoSymbol;
    }
}

// A modifier flag, the X modifier bits that express it and the key pressed to set it.
struct Modifier {
    std::uint64_t flag;
    unsigned int mask;
    KeySym keysym;
};

// The modifiers a key may be posted with, in the order they are pressed.
std::array<Modifier, 4> modifiers(Display* display) {
    const X11ModifierMasks masks = X11ModifierMasks::read(display);
    return {{{Flag::command, masks.command, XK_Super_L},
             {Flag::option, masks.option, XK_Alt_L},
             {Flag::control, masks.control, XK_Control_L},
             {Flag::shift, masks.shift, XK_Shift_L}}};
}

// The keys held down now, by keycode.
class Keymap {
public:
    explicit Keymap(Display* display) { XQueryKeymap(display, m_bits.data()); }
    bool isDown(unsigned int keycode) const {
        return keycode < 256 && (static_cast<unsigned char>(m_bits[keycode / 8]) >> (keycode % 8)) & 1;
    }

private:
    std::array<char, 32> m_bits{};
};

void appendOnce(std::vector<unsigned int>& keys, unsigned int keycode) {
    if (std::find(keys.begin(), keys.end(), keycode) == keys.end())
        keys.push_back(keycode);
}

// The keys that hold any of the mask's modifier bits down now, other than `except`.
std::vector<unsigned int> heldModifierKeys(const XModifierKeymap* modifierMap, const Keymap& keymap, unsigned int mask,
                                           unsigned int except) {
    std::vector<unsigned int> keys;
    if (!modifierMap)
        return keys;
    for (int index = 0; index < 8; ++index) {
        if (!(mask & (1U << index)))
            continue;
        for (int slot = 0; slot < modifierMap->max_keypermod; ++slot) {
            const unsigned int key = modifierMap->modifiermap[index * modifierMap->max_keypermod + slot];
            if (key != 0 && key != except && keymap.isDown(key))
                appendOnce(keys, key);
        }
    }
    return keys;
}

// The X modifier bits of one flag.
unsigned int maskOf(std::uint64_t flag, const X11ModifierMasks& masks) {
    switch (flag) {
    case Flag::command:
        return masks.command;
    case Flag::option:
        return masks.option;
    case Flag::control:
        return masks.control;
    case Flag::shift:
        return masks.shift;
    case Flag::capsLock:
        return masks.capsLock;
    default:
        return 0;
    }
}

QString keyName(KeySym keysym) {
    if (keysym == XK_space)
        return QStringLiteral("Space");
    if (keysym > XK_space && keysym <= XK_asciitilde)
        return QString(QChar(static_cast<char16_t>(keysym))).toUpper();
    const char* name = XKeysymToString(keysym);
    return name ? QString::fromLatin1(name) : QString();
}

} // namespace

LinuxKeyEvents::LinuxKeyEvents(platform::Console& console, HidWindows hid, const char* displayName)
    : m_console(console)
    , m_hid(std::move(hid))
    , m_x11(std::make_unique<X11Connection>(displayName))
    , m_iconified(std::make_unique<IconifyCheck>(*m_x11, m_console)) {
    if (!m_x11->isOpen())
        return;
    m_hasXTest = X11Extensions::hasXTest(m_x11->display());
    X11Extensions::loadXkb(m_x11->display());
}

LinuxKeyEvents::~LinuxKeyEvents() {
    if (!usable())
        return;
    for (const auto& [code, pressed] : m_pressed)
        if (!pressed.skipped)
            releaseKey(pressed);
    for (unsigned int keycode : m_pressedMediaKeys)
        fake(keycode, false);
    flush();
}

bool LinuxKeyEvents::usable() const {
    return m_hasXTest && m_x11->isOpen();
}

unsigned int LinuxKeyEvents::keycodeOf(unsigned long keysym) const {
    return keysym == NoSymbol ? 0 : XKeysymToKeycode(m_x11->display(), keysym);
}

std::optional<platform::KeyEvent> LinuxKeyEvents::makeKeyEvent(platform::EventSourceState, int keyCode, bool keyDown) {
    if (!usable() || keycodeOf(platform::KeyCodes::keysym(keyCode)) == 0)
        return std::nullopt;
    return platform::KeyEvent{keyCode, keyDown, 0};
}

void LinuxKeyEvents::post(const platform::KeyEvent& event) {
    if (!usable())
        return;
    if (!event.keyDown) {
        // Only a key this program pressed is released: a key-up of its own would let go of a key the user holds.
        const auto found = m_pressed.find(event.keyCode);
        if (found == m_pressed.end())
            return;
        const Pressed pressed = found->second;
        m_pressed.erase(found);
        if (!pressed.skipped) {
            releaseKey(pressed);
            flush();
        }
        return;
    }
    if (const auto found = m_pressed.find(event.keyCode); found != m_pressed.end()) {
        // Down again before its up: a repeat, under the modifiers the first down set.
        if (!found->second.skipped) {
            fake(found->second.keycode, true);
            flush();
        }
        return;
    }
    const unsigned int keycode = keycodeOf(platform::KeyCodes::keysym(event.keyCode));
    if (keycode == 0)
        return;
    m_pressed[event.keyCode] = pressKey(event, keycode);
    flush();
}

LinuxKeyEvents::Pressed LinuxKeyEvents::pressKey(const platform::KeyEvent& event, unsigned int keycode) {
    Pressed pressed;
    pressed.keycode = keycode;
    const std::uint64_t flags = event.flags;
    // X has no modifier for these; where the key does not imply them the bare key would mean something else.
    if (((flags & Flag::function) && !MacKeyCodes::carriesFunctionFlag(event.keyCode)) ||
        ((flags & Flag::numericPad) && !MacKeyCodes::carriesNumericPadFlag(event.keyCode))) {
        reportInexpressible(event);
        pressed.skipped = true;
        return pressed;
    }

    Display* display = m_x11->display();
    const Keymap keymap(display);

    // A modifier key posted by itself is just that key going down: pressing modifiers one by one must build them
    // up, not let go of the ones pressed before. One the user holds already (by this key or another of its
    // modifier) is not pressed, so that its key-up does not let go of it under the user's finger.
    if (const std::uint64_t flag = MacKeyCodes::modifierFlagOf(event.keyCode); flag != 0) {
        bool held = keymap.isDown(keycode);
        if (!held) {
            XModifierKeymap* modifierMap = XGetModifierMapping(display);
            held =
                !heldModifierKeys(modifierMap, keymap, maskOf(flag, X11ModifierMasks::read(display)), keycode).empty();
            if (modifierMap)
                XFreeModifiermap(modifierMap);
        }
        if (held)
            pressed.skipped = true;
        else
            fake(keycode, true);
        return pressed;
    }

    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        state = XkbStateRec{};
    XModifierKeymap* modifierMap = XGetModifierMapping(display);
    // The keys that hold any of the mask's modifier bits down now, other than the key being posted.
    auto heldKeys = [&](unsigned int mask) { return heldModifierKeys(modifierMap, keymap, mask, keycode); };

    // The key's own modifier comes from the key itself.
    const std::uint64_t own = MacKeyCodes::modifierFlagOf(event.keyCode);
    std::vector<unsigned int> toRelease;
    std::vector<unsigned int> keep;
    bool expressible = true;
    for (const Modifier& modifier : modifiers(display)) {
        if (modifier.flag == own || modifier.mask == 0)
            continue;
        const std::vector<unsigned int> held = heldKeys(modifier.mask);
        if (!(flags & modifier.flag)) {
            for (unsigned int key : held)
                appendOnce(toRelease, key);
            continue;
        }
        for (unsigned int key : held)
            appendOnce(keep, key);
        if (held.empty() && !(state.mods & modifier.mask)) {
            const unsigned int key = keycodeOf(modifier.keysym);
            if (key == 0)
                expressible = false;
            else
                appendOnce(pressed.pressedModifiers, key);
        }
    }
    if (modifierMap)
        XFreeModifiermap(modifierMap);
    // A key holding both a wanted and an unwanted modifier stays down.
    std::erase_if(toRelease, [&](unsigned int key) { return std::find(keep.begin(), keep.end(), key) != keep.end(); });

    if (own != Flag::capsLock) {
        const bool lockOn = state.locked_mods & LockMask;
        const bool lockWanted = flags & Flag::capsLock;
        if (lockOn != lockWanted) {
            pressed.toggledLock = keycodeOf(XK_Caps_Lock);
            if (pressed.toggledLock == 0 && lockWanted)
                expressible = false;
        }
    }
    if (!expressible) {
        reportInexpressible(event);
        return Pressed{true, keycode, {}, {}, 0};
    }

    pressed.releasedModifiers = toRelease;
    for (unsigned int key : pressed.releasedModifiers)
        fake(key, false);
    // Caps Lock is a lock: a press and a release turn it over.
    if (pressed.toggledLock != 0) {
        fake(pressed.toggledLock, true);
        fake(pressed.toggledLock, false);
    }
    for (unsigned int key : pressed.pressedModifiers)
        fake(key, true);
    fake(keycode, true);
    return pressed;
}

void LinuxKeyEvents::releaseKey(const Pressed& pressed) {
    fake(pressed.keycode, false);
    for (auto key = pressed.pressedModifiers.rbegin(); key != pressed.pressedModifiers.rend(); ++key)
        fake(*key, false);
    if (pressed.toggledLock != 0) {
        fake(pressed.toggledLock, true);
        fake(pressed.toggledLock, false);
    }
    for (unsigned int key : pressed.releasedModifiers)
        fake(key, true);
}

bool LinuxKeyEvents::canCreateEventSource(platform::EventSourceState) const {
    return true;
}

bool LinuxKeyEvents::performSystemFunction(platform::SystemFunction function, const std::vector<platform::KeyEvent>&,
                                           platform::EventSourceState) {
    SystemFunctionContext context{m_console, *m_x11, *this, m_hid, m_iconified.get()};
    return desktop::performSystemFunction(function, context);
}

void LinuxKeyEvents::postSystemDefined(int subtype, qint64 data1, qint64, std::uint64_t) {
    if (subtype != kMediaKeySubtype || !usable())
        return;
    const unsigned int keycode = keycodeOf(mediaKeysym(static_cast<int>((data1 >> 16) & 0xFF)));
    if (keycode == 0)
        return;
    const int direction = static_cast<int>((data1 >> 8) & 0xFF);
    if (direction == kMediaKeyDown) {
        fake(keycode, true);
        m_pressedMediaKeys.push_back(keycode);
    } else if (direction == kMediaKeyUp) {
        // As with other keys, only what this program pressed is released.
        const auto found = std::find(m_pressedMediaKeys.begin(), m_pressedMediaKeys.end(), keycode);
        if (found == m_pressedMediaKeys.end())
            return;
        m_pressedMediaKeys.erase(found);
        fake(keycode, false);
    } else {
        return;
    }
    flush();
}

std::uint64_t LinuxKeyEvents::flagsState(platform::EventSourceState) const {
    if (!m_x11->isOpen())
        return 0;
    XkbStateRec state{};
    if (XkbGetState(m_x11->display(), XkbUseCoreKbd, &state) != Success)
        return 0;
    return X11ModifierMasks::read(m_x11->display()).flagsOf(state.mods);
}

bool LinuxKeyEvents::keyState(platform::EventSourceState, int keyCode) const {
    if (!m_x11->isOpen())
        return false;
    const unsigned int keycode = keycodeOf(platform::KeyCodes::keysym(keyCode));
    return keycode != 0 && Keymap(m_x11->display()).isDown(keycode);
}

std::optional<int> LinuxKeyEvents::virtualKeyCode(quint32 nativeScanCode, quint32 nativeVirtualKey) const {
    if (const std::optional<int> typed = platform::KeyCodes::ofKeysym(nativeVirtualKey))
        return typed;
    // X key codes run from 8 to 255.
    if (!m_x11->isOpen() || nativeScanCode < 8 || nativeScanCode > 255)
        return std::nullopt;
    const KeySym unshifted = XkbKeycodeToKeysym(m_x11->display(), static_cast<::KeyCode>(nativeScanCode), 0, 0);
    return platform::KeyCodes::ofKeysym(static_cast<std::uint32_t>(unshifted));
}

void LinuxKeyEvents::fake(unsigned int keycode, bool press) {
    XTestFakeKeyEvent(m_x11->display(), keycode, press ? True : False, CurrentTime);
}

// A round trip rather than a flush alone: when posting returns, the server has applied the keys, so what the caller
// does next (reading the state, posting on another connection) comes after them.
void LinuxKeyEvents::flush() {
    XSync(m_x11->display(), False);
}

void LinuxKeyEvents::reportInexpressible(const platform::KeyEvent& event) {
    QStringList parts;
    const std::pair<std::uint64_t, const char*> names[] = {
        {Flag::function, "Fn"},     {Flag::numericPad, "Keypad"}, {Flag::capsLock, "Caps Lock"},
        {Flag::control, "Control"}, {Flag::option, "Option"},     {Flag::shift, "Shift"},
        {Flag::command, "Command"},
    };
    for (const auto& [flag, name] : names)
        if (event.flags & flag)
            parts.append(QString::fromLatin1(name));
    const QString key = keyName(platform::KeyCodes::keysym(event.keyCode));
    parts.append(key.isEmpty() ? QStringLiteral("key code %1").arg(event.keyCode) : key);
    m_console.line(QStringLiteral("The shortcut %1 cannot be sent on this desktop").arg(parts.join(QLatin1Char('+'))));
}

} // namespace tessavane::desktop
