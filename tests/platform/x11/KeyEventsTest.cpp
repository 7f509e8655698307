// Keys posted through XTest reach a client as the mapped keys under exactly the modifiers asked for. The test's own
// window holds the input focus and records what it receives.
#include "core/actions/CornerAction.h"
#include "core/actions/Performs.h"
#include "core/actions/ShortcutRegistry.h"
#include "core/common/Registry.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "platform/api/EventMonitors.h"
#include "platform/linux/LinuxKeyEvents.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/CapturedStandardError.h"
#include "support/EventLoopWaits.h"
#include "support/RecordingConsole.h"

#include <QStringList>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <unistd.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

namespace Flag = platform::ModifierFlag;
using platform::EventSourceState;

// The window receives what the server delivers, while fakeKey() plays the user's hand on the
// keyboard. What the code under test posts is checked against the events that arrive here and the
// server's own modifier state.
class KeyEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(m_display, nullptr);
        m_window = XCreateSimpleWindow(m_display, XDefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
        XSelectInput(m_display, m_window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
        XMapWindow(m_display, m_window);
        XEvent event;
        // XSetInputFocus on a window that is not yet viewable is a BadMatch error, which ends the
        // process under Xlib's default handler, so the map has to be confirmed first. XNextEvent
        // flushes the requests above before it blocks.
        do
            XNextEvent(m_display, &event);
        while (event.type != MapNotify);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
    void TearDown() override {
        if (m_display)
            XCloseDisplay(m_display);
    }

    // Presses and releases the key the way the actions do.
    static void press(LinuxKeyEvents& keys, int keyCode, std::uint64_t flags) {
        // Both halves are made before either is posted, so a key code without a place in the
        // keymap fails here with nothing left pressed. ASSERT_TRUE needs the function to return
        // void.
        auto down = keys.makeKeyEvent(EventSourceState::hidSystem, keyCode, true);
        auto up = keys.makeKeyEvent(EventSourceState::hidSystem, keyCode, false);
        ASSERT_TRUE(down && up) << keyCode;
        down->flags = flags;
        up->flags = flags;
        keys.post(*down);
        keys.post(*up);
    }

    // The key events received since the last call: "+name" for a press, "-name" for a release, and for keys other
    // than modifiers the modifier state they came with.
    QStringList received() {
        XSync(m_display, False);
        QStringList events;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != KeyPress && event.type != KeyRelease)
                continue;
            // Group 0, level 0 names the key and not the character typed: N under Shift still
            // reads "n", and the Shift shows in the state instead.
            const KeySym keysym = XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(event.xkey.keycode), 0, 0);
            QString text =
                QLatin1String(event.type == KeyPress ? "+" : "-") + QString::fromLatin1(XKeysymToString(keysym));
            // X reports the state from just before the event, so a modifier's own press does not
            // show in it yet. Modifier keys, Caps Lock among them, are listed by name alone.
            if (!IsModifierKey(keysym)) {
                QStringList state;
                // The names follow the state bits, from ShiftMask at bit 0 to Mod5Mask at bit 7. A
                // state of 0x41 has bits 0 and 6 set and gives "Shift|Mod4", the order the
                // expected strings rely on.
                const char* names[] = {"Shift", "Lock", "Control", "Mod1", "Mod2", "Mod3", "Mod4", "Mod5"};
                for (unsigned int bit = 0; bit < 8; ++bit)
                    if (event.xkey.state & (1U << bit))
                        state.append(QString::fromLatin1(names[bit]));
                if (!state.isEmpty())
                    text += QLatin1Char(' ') + state.join(QLatin1Char('|'));
            }
            events.append(text);
        }
        return events;
    }

    // The modifiers in effect on the server, locks included.
    unsigned int serverModifiers() {
        // `mods` is the effective set of held, latched and locked modifiers, so zero also proves
        // that Caps Lock was turned back off, which a look at the held keys would not.
        XkbStateRec state{};
        XkbGetState(m_display, XkbUseCoreKbd, &state);
        return state.mods;
    }

    // The XSync has the server take the key in before the code under test, which does not share
    // this connection, asks for the modifiers or posts a key.
    void fakeKey(KeySym keysym, bool press) {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), press ? True : False, CurrentTime);
        XSync(m_display, False);
    }

    Display* m_display = XOpenDisplay(nullptr);
    Window m_window = 0;
    testing::RecordingConsole m_console;
};

// One LinuxKeyEvents serves all the cases, so a key or lock that one leaves behind shows up in the
// next. Modifiers come up in the reverse of the order they went down: +Alt_L, +Control_L, the key,
// -Control_L, -Alt_L. Caps Lock is a lock and not a held key, so it is tapped before the key and
// again after it.
TEST_F(KeyEventsTest, postsShortcutsAsTheMappedKeysUnderExactlyTheirModifiers) {
    LinuxKeyEvents keys(m_console);
    const struct {
        const char* name;
        std::function<void(LinuxKeyEvents&)> post;
        QStringList expected;
        QStringList console;
    } cases[] = {
        {"command shift N",
         [](LinuxKeyEvents& k) { press(k, 45, Flag::command | Flag::shift); },
         {"+Super_L", "+Shift_L", "+n Shift|Mod4", "-n Shift|Mod4", "-Shift_L", "-Super_L"},
         {}},
        {"option control Q",
         [](LinuxKeyEvents& k) { press(k, 12, Flag::option | Flag::control); },
         {"+Alt_L", "+Control_L", "+q Control|Mod1", "-q Control|Mod1", "-Control_L", "-Alt_L"},
         {}},
        {"caps lock turned on for the key only",
         [](LinuxKeyEvents& k) { press(k, 0, Flag::capsLock); },
         {"+Caps_Lock", "-Caps_Lock", "+a Lock", "-a Lock", "+Caps_Lock", "-Caps_Lock"},
         {}},
        {"a modifier key with its own flag",
         [](LinuxKeyEvents& k) { press(k, 56, Flag::shift); },
         {"+Shift_L", "-Shift_L"},
         {}},
        {"Fn dropped on an arrow", [](LinuxKeyEvents& k) { press(k, 123, Flag::function); }, {"+Left", "-Left"}, {}},
        {"Fn and numeric pad dropped on Page Down, control kept",
         [](LinuxKeyEvents& k) { press(k, 121, Flag::function | Flag::numericPad | Flag::control); },
         {"+Control_L", "+Next Control", "-Next Control", "-Control_L"},
         {}},
        {"Fn on a letter is not sent",
         [](LinuxKeyEvents& k) { press(k, 3, 0x840000); },
         {},
         {"The shortcut Fn+Control+F cannot be sent on this desktop"}},
        {"numeric pad on a letter is not sent",
         [](LinuxKeyEvents& k) { press(k, 0, Flag::numericPad | Flag::command); },
         {},
         {"The shortcut Keypad+Command+A cannot be sent on this desktop"}},
        {"play/pause media key",
         [](LinuxKeyEvents& k) {
             // The media key sits above bit 16 and the byte below it tells press from release: (16
             // << 16) | 0x0A00 is 0x100A00, key 16 going down, and 0x0B00 in the lower half is its
             // release.
             k.postSystemDefined(8, (16 << 16) | 0x0A00, -1, 0xA00);
             k.postSystemDefined(8, (16 << 16) | 0x0B00, -1, 0xB00);
         },
         {"+XF86AudioPlay", "-XF86AudioPlay"},
         {}},
        {"volume down media key",
         [](LinuxKeyEvents& k) {
             k.postSystemDefined(8, (1 << 16) | 0x0A00, -1, 0xA00);
             k.postSystemDefined(8, (1 << 16) | 0x0B00, -1, 0xB00);
         },
         {"+XF86AudioLowerVolume", "-XF86AudioLowerVolume"},
         {}},
        {"unknown media key, other subtype, release of a key never pressed",
         [](LinuxKeyEvents& k) {
             // Each of these four has to leave both the window and the console empty. They fail
             // for different reasons: an unmapped key 5, subtype 7 where the cases above use 8,
             // and two releases, of media key 17 and key code 0, without a press.
             k.postSystemDefined(8, (5 << 16) | 0x0A00, -1, 0xA00);
             k.postSystemDefined(7, (16 << 16) | 0x0A00, -1, 0xA00);
             k.postSystemDefined(8, (17 << 16) | 0x0B00, -1, 0xB00);
             k.post({0, false, 0});
         },
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The console keeps its lines from case to case, so only those after this mark belong to
        // the current one. received() needs no mark, because it empties the queue.
        const qsizetype linesBefore = m_console.lines().size();
        c.post(keys);
        EXPECT_EQ(received(), c.expected);
        EXPECT_EQ(m_console.lines().mid(linesBefore), c.console);
        EXPECT_EQ(serverModifiers(), 0U);
        EXPECT_EQ(keys.flagsState(EventSourceState::hidSystem), 0U);
    }
}

TEST_F(KeyEventsTest, setsHeldModifiersAsideAndBringsThemBack) {
    LinuxKeyEvents keys(m_console);
    fakeKey(XK_Shift_L, true);
    received();
    EXPECT_EQ(keys.flagsState(EventSourceState::combinedSession), Flag::shift);
    EXPECT_TRUE(keys.keyState(EventSourceState::hidSystem, 56));

    press(keys, 0, Flag::command);
    // Shift has to come up before the key, or the client would see "a Shift|Mod4", which is
    // another shortcut.
    EXPECT_EQ(received(), (QStringList{"-Shift_L", "+Super_L", "+a Mod4", "-a Mod4", "-Super_L", "+Shift_L"}));
    EXPECT_EQ(keys.flagsState(EventSourceState::hidSystem), Flag::shift);

    // Held already, so nothing more is pressed.
    press(keys, 0, Flag::shift);
    EXPECT_EQ(received(), (QStringList{"+a Shift", "-a Shift"}));

    fakeKey(XK_Shift_L, false);
    EXPECT_EQ(serverModifiers(), 0U);
    EXPECT_FALSE(keys.keyState(EventSourceState::hidSystem, 56));
}

TEST_F(KeyEventsTest, releasesWhatAKeyDownLeftHeldWhenItGoes) {
    {
        // The inner scope ends the object's life between the two calls of received(), so what the
        // second one returns is the work of the destructor.
        LinuxKeyEvents keys(m_console);
        auto down = keys.makeKeyEvent(EventSourceState::hidSystem, 0, true);
        ASSERT_TRUE(down);
        down->flags = Flag::command;
        keys.post(*down);
        EXPECT_EQ(received(), (QStringList{"+Super_L", "+a Mod4"}));
        EXPECT_TRUE(keys.keyState(EventSourceState::hidSystem, 0));
    }
    // The key is released before its modifier: "-a Mod4" shows Super still down when A comes up.
    EXPECT_EQ(received(), (QStringList{"-a Mod4", "-Super_L"}));
    EXPECT_EQ(serverModifiers(), 0U);
}

// A key that cannot be posted yields no event at all, so callers have to check the result, as
// press() does. A new event carries no flags until the caller sets them.
TEST_F(KeyEventsTest, makesEventsOnlyForKeysTheKeymapHas) {
    LinuxKeyEvents keys(m_console);
    EXPECT_EQ(keys.makeKeyEvent(EventSourceState::hidSystem, 45, true), (platform::KeyEvent{45, true, 0}));
    // 10 and 52 have no place on a US keyboard; 200 is no key at all.
    for (int code : {10, 52, 200, -1})
        EXPECT_EQ(keys.makeKeyEvent(EventSourceState::hidSystem, code, true), std::nullopt) << code;
}

// The shortcut is stored under an id, found again by simulateHotkey through that id and posted by
// the installed platform; key code 17 is T. Control goes down before option here, while a key
// event carrying both flags presses option first, so the two expected orders must not be made
// alike.
TEST_F(KeyEventsTest, RecordedShortcutReplaysAsExactlyThoseKeys) {
    LinuxPlatform platform;
    // The registry gets a pointer to a local object, so the reset at the end must run while
    // `platform` still exists. EXPECT checks do not return early, so a failed one cannot skip it.
    Registry::instance().install(&platform);
    ShortcutRegistry::setShortcut(platform.userDefaults(), QStringLiteral("terminal"),
                                  RecordedShortcut{17, RecordedShortcut::control | RecordedShortcut::option});
    actions::simulateHotkey(actions::ActionContext::shared(), QStringLiteral("terminal"));
    EXPECT_EQ(received(),
              (QStringList{"+Control_L", "+Alt_L", "+t Control|Mod1", "-t Control|Mod1", "-Alt_L", "-Control_L"}));
    EXPECT_EQ(serverModifiers(), 0u) << "nothing is left held";
    Registry::instance().reset();
}

// A modifier-gated position: the user's finger is still on the modifier when the replay runs, and stays there after.
TEST_F(KeyEventsTest, RecordedShortcutLeavesTheModifiersTheUserHoldsDown) {
    LinuxPlatform platform;
    Registry::instance().install(&platform);
    const struct {
        const char* name;
        KeySym held;
        int carbonModifiers;
        QStringList expected;
        unsigned int modifiersAfter;
    } cases[] = {
        {"the recorded modifier held by the same key",
         XK_Control_L,
         RecordedShortcut::control | RecordedShortcut::option,
         {"+Alt_L", "+t Control|Mod1", "-t Control|Mod1", "-Alt_L"},
         ControlMask},
        {"the recorded modifier held by its other key",
         XK_Shift_R,
         RecordedShortcut::shift,
         {"+t Shift", "-t Shift"},
         ShiftMask},
        {"a held modifier the shortcut lacks is set aside for the key only",
         XK_Control_L,
         RecordedShortcut::option,
         {"+Alt_L", "-Control_L", "+t Mod1", "-t Mod1", "+Control_L", "-Alt_L"},
         ControlMask},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeKey(c.held, true);
        // Drops the press just faked and, from the second case on, also the release with which the
        // case before it ended.
        received();
        ShortcutRegistry::setShortcut(platform.userDefaults(), QStringLiteral("held"),
                                      RecordedShortcut{17, c.carbonModifiers});
        actions::simulateHotkey(actions::ActionContext::shared(), QStringLiteral("held"));
        // A held modifier counts by its meaning and not by its key: with Shift_R down, a Shift
        // shortcut presses no Shift_L. The held key is moved only in the third case, where the
        // shortcut lacks Control.
        EXPECT_EQ(received(), c.expected);
        EXPECT_EQ(serverModifiers(), c.modifiersAfter) << "the user's modifier is still down";
        fakeKey(c.held, false);
        EXPECT_EQ(serverModifiers(), 0U);
    }
    Registry::instance().reset();
}

TEST_F(KeyEventsTest, CatalogueShortcutsAreNeverTypedIntoTheFocusedWindow) {
    LinuxPlatform platform;
    NoFeedbackSurfaces surfaces;
    Registry::instance().install(&platform);
    Registry::instance().provide<FeedbackSurfaceFactory>(&surfaces);
    // From createNote on, each is staged in an application this desktop does not have.
    const QStringList ids = QStringLiteral("lockScreen spotlightSearch notificationCenter "
                                           "maximizeWindow restoreSize centerWindow newWindow closeWindow "
                                           "minimizeWindow minimizeAll hideApp hideOthers revealDesktop "
                                           "previousDesktop nextDesktop focusDock openControlCenter "
                                           "hideDockAndMaximizeWindow "
                                           "createNote createEvent createReminder createEmail newMessage "
                                           "createRecording createFolder emptyTrash goToFolder readerMode currentSong "
                                           "stopPlayback openMiniplayer openFullPlayer openNowPlaying openLyrics")
                                .split(QLatin1Char(' '));
    const QString console = QString::fromUtf8(testing::captureStandardError([&] {
        for (const QString& id : ids)
            CornerAction::find(id)->perform(actions::ActionContext::shared(), std::nullopt);
        // For the step that follows the Dock toggle; nothing is staged for a missing application.
        testing::runEventLoopFor(300);
    }));
    EXPECT_EQ(received(), QStringList{});
    QStringList notProvided;
    QStringList withoutWindowManager;
    // The lock screen is logind's, on a system bus that this test does not have.
    EXPECT_TRUE(console.contains(QStringLiteral("There is no system bus for lock screen.")));
    // The offsets are the lengths of the two prefixes, final space included, so "This desktop does
    // not provide Dock focus." leaves "Dock focus.". A change to a prefix needs its number changed
    // too.
    for (const QString& line : console.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("This desktop does not provide ")))
            notProvided.append(line.mid(30));
        if (line.startsWith(QStringLiteral("There is no window manager for ")))
            withoutWindowManager.append(line.mid(31));
    }
    // Both lists follow the order of `ids`. hideDockAndMaximizeWindow appears in each, as "Dock
    // hiding." here and as the second "window fill." below, which comes from the step the event
    // loop was run for.
    EXPECT_EQ(notProvided, (QStringList{"Spotlight search.", "Notification Center.", "Dock focus.", "Control Center.",
                                        "Dock hiding."}));
    // The window functions ask the window manager, and there is none on this display.
    EXPECT_EQ(withoutWindowManager,
              (QStringList{"window fill.", "window restore.", "window centering.", "new window.", "close window.",
                           "minimize window.", "minimize all windows.", "hide application.", "hide other applications.",
                           "reveal desktop.", "previous desktop.", "next desktop.", "window fill."}));
    Registry::instance().reset();
}

} // namespace
} // namespace tessavane::desktop
