// Which applications count as hidden: only those this program hid, until one of their windows is shown again, which
// the record learns from its connection's events like any other listener.
#include "platform/linux/x11/HiddenWindows.h"
#include "platform/linux/x11/X11Connection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

using Client = HiddenWindows::Client;

class HiddenWindowsTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_display)
            XCloseDisplay(m_display);
    }

    // An unmapped top-level window of the test's own connection, as another program's would be.
    Window window() {
        const Window created = XCreateSimpleWindow(m_display, XDefaultRootWindow(m_display), 0, 0, 10, 10, 0, 0, 0);
        XSync(m_display, False);
        return created;
    }
    // What the test did has reached the record's connection, which has not handed it out yet.
    void arrived() {
        XSync(m_display, False);
        XSync(m_connection.display(), False);
    }

    Display* m_display = XOpenDisplay(nullptr);
    X11Connection m_connection;
};

TEST_F(HiddenWindowsTest, OnlyWhatThisProgramHidAndNobodyShowedSinceCountsAsHidden) {
    ASSERT_TRUE(m_display && m_connection.isOpen());
    HiddenWindows hidden(m_connection);
    // The main window and its palette hidden together; `later` opened after the hiding, `own` minimised by the user.
    const Window main = window();
    const Window palette = window();
    const Window later = window();
    const Window own = window();
    const Window otherPalette = window();
    const Window gone = window();
    XDestroyWindow(m_display, gone);
    XSync(m_display, False);
    hidden.hid({main, palette, gone});
    EXPECT_TRUE(hidden.contains(main) && hidden.contains(palette));
    EXPECT_FALSE(hidden.contains(gone)) << "a window gone already would never leave the record";

    const Client mainClient{main, true, true};
    const Client paletteClient{palette, true, false};
    const struct {
        std::string name;
        std::vector<Client> clients;
        bool expected;
    } cases[] = {
        {"hid, all minimised", {mainClient, paletteClient}, true},
        {"no windows", {}, false},
        {"minimised by the user", {{own, true, true}}, false},
        {"a window of it still shown", {mainClient, {palette, false, false}}, false},
        {"a window opened after the hiding, minimised by the user", {mainClient, {later, true, true}}, false},
        // A palette the window manager iconified with its main window is not one the user works in.
        {"another minimised palette", {mainClient, {otherPalette, true, false}}, true},
        {"only a palette was hid", {paletteClient}, true},
    };
    std::vector<std::vector<Client>> applications;
    for (const auto& item : cases)
        applications.push_back(item.clients);
    const std::vector<bool> answers = hidden.keepHidden(applications);
    ASSERT_EQ(answers.size(), std::size(cases));
    for (std::size_t index = 0; index < answers.size(); ++index)
        EXPECT_EQ(answers[index], cases[index].expected) << cases[index].name;

    // Shown by someone else: counted at once by a reading, which takes the event from no listener and changes
    // nothing; the record drops the window when the connection hands the event out.
    std::vector<Window> mapped;
    const platform::Subscription listening = m_connection.addEventListener([&mapped](XEvent& event) {
        if (event.type == MapNotify)
            mapped.push_back(event.xmap.window);
    });
    XMapWindow(m_display, main);
    arrived();
    EXPECT_EQ(hidden.keepHidden({{mainClient, paletteClient}}), std::vector<bool>{false});
    EXPECT_TRUE(hidden.contains(main));
    m_connection.dispatchPending();
    EXPECT_EQ(mapped, std::vector<Window>{main});
    EXPECT_FALSE(hidden.contains(main));
    EXPECT_EQ(hidden.keepHidden({{mainClient, paletteClient}}), std::vector<bool>{false}) << "then minimised again";

    // Destroyed; and shown by this program.
    XDestroyWindow(m_display, palette);
    arrived();
    m_connection.dispatchPending();
    EXPECT_TRUE(hidden.empty());
    hidden.hid({later});
    EXPECT_TRUE(hidden.contains(later));
    hidden.shown(later);
    EXPECT_TRUE(hidden.empty());

    // Shown, then hidden again before the showing was handed out: that showing came before this hiding and tells
    // nothing of it, neither to a reading nor when it is handed out.
    const Window again = window();
    hidden.hid({again});
    hidden.shown(again);
    XMapWindow(m_display, again);
    arrived();
    hidden.hid({again});
    EXPECT_EQ(hidden.keepHidden({{{again, true, true}}}), std::vector<bool>{true});
    m_connection.dispatchPending();
    EXPECT_TRUE(hidden.contains(again));
}

// A window manager that keeps iconified windows mapped (mutter) shows one again without a map: its state alone says
// so, and the window leaves the record, so that the user's minimising it afterwards keeps it in reach.
TEST_F(HiddenWindowsTest, AWindowShownAgainByItsStateAloneLeavesTheRecord) {
    ASSERT_TRUE(m_display && m_connection.isOpen());
    HiddenWindows hidden(m_connection);
    const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    const Atom netWmState = XInternAtom(m_display, "_NET_WM_STATE", False);
    const Atom stateHidden = XInternAtom(m_display, "_NET_WM_STATE_HIDDEN", False);
    const Atom stateFocused = XInternAtom(m_display, "_NET_WM_STATE_FOCUSED", False);
    // What the window manager writes on the window; the record learns of it when its connection hands it out.
    const auto setState = [&](Window target, long state, std::vector<Atom> states) {
        const long value[] = {state, None};
        XChangeProperty(m_display, target, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value), 2);
        XChangeProperty(m_display, target, netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
        arrived();
        m_connection.dispatchPending();
    };
    const Window minimised = window();
    setState(minimised, NormalState, {stateFocused});
    hidden.hid({minimised});
    ASSERT_TRUE(hidden.contains(minimised));

    // Its state changes before the window manager has iconified it: still shown, it was never seen hidden.
    setState(minimised, NormalState, {});
    EXPECT_TRUE(hidden.contains(minimised)) << "not yet iconified";
    setState(minimised, IconicState, {stateHidden});
    EXPECT_TRUE(hidden.contains(minimised));
    EXPECT_EQ(hidden.keepHidden({{{minimised, true, true}}}), std::vector<bool>{true});

    // Shown again by someone else, then minimised by the user: no longer one this program hid.
    setState(minimised, NormalState, {stateFocused});
    EXPECT_FALSE(hidden.contains(minimised));
    setState(minimised, IconicState, {stateHidden});
    EXPECT_EQ(hidden.keepHidden({{{minimised, true, true}}}), std::vector<bool>{false});
}

} // namespace
} // namespace tessavane::desktop
