// The tour window on a real X server: Xvfb runs no window manager or compositor, so the test plays the window
// manager's part.
#include "ui/tour/TourWindow.h"
#include "platform/linux/LinuxScreens.h"
#include "platform/linux/x11/X11Compositor.h"
#include "support/EventLoopWaits.h"
#include "ui/tour/PathlumeWindowController.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "X11WindowRequests.h"

namespace tessavane {
namespace {

using desktop::testing::runEventLoopFor;
using desktop::testing::waitUntil;

// Shows a two-page tour through the controller, then inspects the window over a separate X
// connection, so the checks rest on what the server holds and not on the toolkit's own view. Size,
// position and the decoration hint are read once the window is viewable. A delete request then
// ends the tour, and two counters tell closing apart from finishing.
TEST(TourWindowX11Test, MapsFramelessCentredAndEndsTheTourOnTheWindowManagersClose) {
    Display* hands = XOpenDisplay(nullptr);
    ASSERT_TRUE(hands);
    int closed = 0;
    int finished = 0;
    {
        desktop::LinuxScreens screens;
        ui::PathlumeWindowController controller(
            {screens, [] { return false; }, [] { return desktop::X11Compositor::isActive(); }});
        TourWindowController::Request request;
        TourPage page;
        page.imageName = QStringLiteral("tour-welcome");
        page.title = QStringLiteral("Welcome to Tessavane");
        page.description = QStringLiteral("Supercharge your Screen's Corners");
        request.pages = {page, page};
        request.continueButtonTitle = QStringLiteral("Continue");
        request.finishButtonTitle = QStringLiteral("Get Started");
        request.onFinish = [&] { ++finished; };
        request.onClose = [&] { ++closed; };
        controller.show(std::move(request));
        ui::TourWindow* window = controller.window();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->hasRoundCornerMask()) << "no compositor under Xvfb";
        const Window id = static_cast<Window>(window->winId());

        XWindowAttributes attributes{};
        ASSERT_TRUE(waitUntil(
            [&] { return XGetWindowAttributes(hands, id, &attributes) && attributes.map_state == IsViewable; }));
        int x = 0;
        int y = 0;
        Window child = 0;
        // The attributes give a position relative to the parent window, so the window's own origin
        // is translated to root coordinates instead.
        XTranslateCoordinates(hands, id, XDefaultRootWindow(hands), 0, 0, &x, &y, &child);
        EXPECT_EQ(attributes.width, 800);
        // On a screen 1440 pixels wide this is 320. The height below is taken from the window
        // itself, so only its centring is checked.
        EXPECT_EQ(x, (1440 - 800) / 2);
        EXPECT_EQ(y, (900 - attributes.height) / 2);

        // No decorations asked of the window manager.
        const Atom motif = XInternAtom(hands, "_MOTIF_WM_HINTS", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        ASSERT_EQ(XGetWindowProperty(hands, id, motif, 0, 5, False, AnyPropertyType, &type, &format, &count, &remaining,
                                     &data),
                  Success);
        ASSERT_TRUE(data && count >= 3);
        // Xlib hands back format 32 properties as an array of long, even where long has 64 bits.
        // Item 0 holds the flags, item 2 the decorations.
        const auto* hints = reinterpret_cast<const long*>(data);
        EXPECT_TRUE(hints[0] & 2) << "decorations given";
        EXPECT_EQ(hints[2], 0) << "and none";
        XFree(data);

        test::sendDeleteWindow(hands, id);
        EXPECT_TRUE(waitUntil([&] { return closed > 0; }));
        // Keeps the loop turning after the first close, so that a repeated callback would show in
        // the counts.
        runEventLoopFor(100);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(finished, 0);
        EXPECT_FALSE(controller.window());
    }
    // Deferred deletions wait for an event loop, so any still pending are carried out here, before
    // the test returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    XCloseDisplay(hands);
}

} // namespace
} // namespace tessavane
