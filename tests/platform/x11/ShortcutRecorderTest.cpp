// The shortcut recorder on a real X server: keys typed through XTest into the focused control are stored with the
// virtual key code the platform reads from the event's keysym.
#include "ui/views/ShortcutRecorder.h"
#include "platform/api/UserDefaults.h"
#include "platform/linux/LinuxKeyEvents.h"
#include "support/EventLoopWaits.h"
#include "support/RecordingConsole.h"

#include <QApplication>

#include <gtest/gtest.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

TEST(ShortcutRecorderOnX11, ControlAltTTypedIntoTheFocusedRecorderIsStored) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    testing::RecordingConsole console;
    LinuxKeyEvents keyEvents(console);
    platform::UserDefaults defaults;
    ui::ShortcutRecorder recorder(defaults, keyEvents, QStringLiteral("myKey"));
    recorder.show();
    recorder.activateWindow();
    recorder.setFocus();
    ASSERT_TRUE(testing::waitUntil([&] { return recorder.hasFocus() && recorder.isRecording(); }));

    for (KeySym key : {XK_Control_L, XK_Alt_L, XK_t})
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    for (KeySym key : {XK_t, XK_Alt_L, XK_Control_L})
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    XSync(display, False);

    const QString key = QStringLiteral("TessavaneShortcuts_myKey");
    EXPECT_TRUE(testing::waitUntil([&] { return defaults.value(key).has_value(); }));
    EXPECT_EQ(defaults.value(key), platform::PropertyValue(R"({"carbonKeyCode":17,"carbonModifiers":6144})"));
    XCloseDisplay(display);
}

} // namespace
} // namespace tessavane::desktop
