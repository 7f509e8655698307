// The switcher's window on a real X server under openbox: it holds the keyboard while shown, also against another
// client's passive key grab, and lets it go when hidden, so that the focused window gets typed keys again.
#include "platform/linux/LinuxKeyEvents.h"
#include "support/RecordingConsole.h"
#include "ui/tools/switcher/SwitcherPanelWindow.h"

#include <QProcess>

#include <gtest/gtest.h>

// Xlib's macros clash with other headers, so it comes last.
#include "OpenboxTest.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

using Action = tools::AppSwitcherKeyAction;

class SwitcherPanelKeysTest : public test::OpenboxTest {
protected:
    void TearDown() override {
        stop(m_helper);
        OpenboxTest::TearDown();
    }
    void type(KeySym key) {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), False, CurrentTime);
        XSync(m_display, False);
    }

    QProcess m_helper;
};

TEST_F(SwitcherPanelKeysTest, holdsTheKeyboardWhileShownAndLetsItGoWhenHidden) {
    m_helper.start(QStringLiteral(TESSAVANE_WINDOW_HELPER), {QStringLiteral("--report"), QStringLiteral("1")});
    ASSERT_TRUE(m_helper.waitForStarted());
    QByteArray reported;
    ASSERT_TRUE(waitFor([&] {
        reported += m_helper.readAllStandardOutput();
        return reported.contains("window ");
    }));
    // The helper's window has the focus once the window manager gives it.
    ASSERT_TRUE(waitFor([&] {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return focus != None && focus != PointerRoot && focus != XDefaultRootWindow(m_display);
    }));
    // Another program wants the right arrow for itself.
    XGrabKey(m_display, XKeysymToKeycode(m_display, XK_Right), AnyModifier, XDefaultRootWindow(m_display), True,
             GrabModeAsync, GrabModeAsync);
    XSync(m_display, False);

    testing::RecordingConsole console;
    LinuxKeyEvents keyEvents(console);
    ui::SwitcherPanelWindow panel(keyEvents);
    std::vector<Action> actions;
    panel.setOnKey([&](Action action) { actions.push_back(action); });
    panel.setGeometry(100, 100, 480, 245);
    ASSERT_TRUE(panel.orderFront());
    type(XK_Right);
    type(XK_Tab);
    type(XK_Escape);
    EXPECT_TRUE(waitFor([&] { return actions.size() == 3; })) << actions.size();
    EXPECT_EQ(actions, (std::vector<Action>{Action::selectNext, Action::selectNext, Action::hide}));

    panel.orderOut();
    EXPECT_FALSE(panel.holdsKeyboard());
    type(XK_a);
    EXPECT_TRUE(waitFor([&] {
        reported += m_helper.readAllStandardOutput();
        return reported.contains(" a\n");
    })) << reported.constData();
    EXPECT_FALSE(reported.contains("Escape")) << "the keys typed while the panel showed went to it alone";
}

} // namespace
} // namespace tessavane::desktop
