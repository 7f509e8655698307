// The tray icon's menu as Qt shows it, built offscreen from the menu model (offscreen has no tray host, so the icon
// itself never appears).
#include "platform/linux/LinuxTrayIcon.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxMainQueue.h"
#include "support/EventLoopWaits.h"
#include "support/RecordingConsole.h"

#include <QIcon>
#include <QMenu>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using platform::MenuEntry;

QStringList titles(const QMenu& menu) {
    QStringList result;
    for (const QAction* action : menu.actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

TEST(LinuxTrayIcon, BuildsTheMenuAfreshAtEachOpeningAndRunsCommandsAfterIt) {
    LinuxClock clock;
    LinuxMainQueue queue(clock);
    testing::RecordingConsole console;
    LinuxTrayIcon tray(queue, console);
    QStringList drawn;
    tray.setSymbolIcons([&](const QString& name) {
        drawn << name;
        return QIcon();
    });
    int opening = 0;
    bool ran = false;
    tray.setMenu([&] {
        ++opening;
        auto taken = MenuEntry::command(QStringLiteral("Bottom Right (macOS: Quick Note)"), [] {});
        taken.enabled = false;
        auto quit = MenuEntry::command(QStringLiteral("Quit"), [] {});
        quit.shortcut = QStringLiteral("Ctrl+Q");
        return platform::MenuModel{
            MenuEntry::submenu(QStringLiteral("Corners"), {MenuEntry::command(
                                                               QStringLiteral("Top Left"), [&] { ran = true; },
                                                               QStringLiteral("inset.filled.topleft.rectangle")),
                                                           taken}),
            MenuEntry::separator(), quit, MenuEntry::command(QStringLiteral("Opening %1").arg(opening), nullptr)};
    });
    tray.show(); // offscreen: no tray
    EXPECT_EQ(console.lines().size(), 1);

    QMenu* menu = tray.menuWidget();
    ASSERT_NE(menu, nullptr);
    for (int open = 1; open <= 2; ++open) {
        emit menu->aboutToShow();
        EXPECT_EQ(titles(*menu), (QStringList{"Corners", "-", "Quit", QStringLiteral("Opening %1").arg(open)}));
        // The submenu of the earlier opening is gone.
        EXPECT_EQ(menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }
    const QMenu* corners = menu->actions()[0]->menu();
    ASSERT_NE(corners, nullptr);
    EXPECT_EQ(titles(*corners), (QStringList{"Top Left", "Bottom Right (macOS: Quick Note)"}));
    EXPECT_TRUE(corners->actions()[0]->isEnabled());
    EXPECT_FALSE(corners->actions()[1]->isEnabled());
    EXPECT_EQ(menu->actions()[2]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_TRUE(drawn.contains(QStringLiteral("inset.filled.topleft.rectangle")));

    corners->actions()[0]->trigger();
    EXPECT_FALSE(ran); // not while the menu closes
    EXPECT_TRUE(testing::waitUntil([&] { return ran; }, 1000));
    menu->actions()[3]->trigger(); // no action: nothing happens
}

} // namespace
} // namespace tessavane::desktop
