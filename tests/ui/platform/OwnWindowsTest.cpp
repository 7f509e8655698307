// Bringing the program to the front: the window the user worked in last comes back, never a toast or the overlay.
#include "platform/linux/x11/OwnWindows.h"
#include "support/EventLoopWaits.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using testing::waitUntil;

bool focus(QWidget& widget) {
    widget.activateWindow();
    return waitUntil([&] { return QGuiApplication::focusWindow() == widget.windowHandle(); }, 1000);
}

TEST(OwnWindows, ActivatesTheMostRecentShownWindowAndNeverAToolWindow) {
    OwnWindows windows;
    EXPECT_FALSE(windows.activateMostRecent()); // nothing shown

    QWidget main;
    QWidget settings;
    QWidget toast(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    for (QWidget* widget : {&main, &settings, &toast})
        widget->show();
    // The settings window is the newer one, but the main window had the focus after it; the toast, last, never counts.
    ASSERT_TRUE(focus(settings));
    ASSERT_TRUE(focus(main));
    ASSERT_TRUE(focus(toast));
    EXPECT_TRUE(windows.activateMostRecent());
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == main.windowHandle(); }, 1000));

    main.hide();
    ASSERT_TRUE(focus(toast));
    EXPECT_TRUE(windows.activateMostRecent());
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == settings.windowHandle(); }, 1000));

    settings.hide();
    main.hide();
    EXPECT_FALSE(windows.activateMostRecent()); // only the toast shows
}

} // namespace
} // namespace tessavane::desktop
