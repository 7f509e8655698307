/*
 * Changes a property on the root window and checks that the resulting event reaches a listener
 * while Qt's event loop runs.
 */
#include "platform/linux/x11/X11Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {
namespace {

TEST(X11Connection, OpensThePrivateServerAndHandsOutEvents) {
    X11Connection connection;
    ASSERT_TRUE(connection.isOpen());
    int propertyEvents = 0;
    auto listening = connection.addEventListener([&](XEvent& event) {
        if (event.type == PropertyNotify)
            ++propertyEvents;
    });
    Display* display = connection.display();
    // The X server reports property changes only to clients that selected them, so this must come
    // before the change.
    XSelectInput(display, connection.rootWindow(), PropertyChangeMask);
    const Atom atom = XInternAtom(display, "TESSAVANE_TEST", False);
    const unsigned char value = 1;
    XChangeProperty(display, connection.rootWindow(), atom, XA_CARDINAL, 8, PropModeReplace, &value, 1);
    XFlush(display);
    QElapsedTimer waited;
    waited.start();
    // Gives up after five seconds, so a lost event fails the expectation below instead of hanging
    // the test.
    while (propertyEvents == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(propertyEvents, 1);
}

} // namespace
} // namespace tessavane::desktop
