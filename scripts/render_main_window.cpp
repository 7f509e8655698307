// The pictures of the main window, for the documentation.
#include "render_main_window.h"

#include "core/app/WindowManager.h"
#include "platform/sim/SimPlatform.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ScreenFactory.h"

#include <QApplication>
#include <QDialog>
#include <QImage>

namespace {

using namespace tessavane;

QPalette windowPalette(bool dark) {
    const QColor text = dark ? QColor(242, 242, 247) : QColor(28, 28, 30);
    const QColor window = dark ? QColor(36, 36, 40) : QColor(240, 240, 243);
    QPalette palette(text, window, window.lighter(dark ? 160 : 110), window.darker(dark ? 130 : 150),
                     window.darker(dark ? 110 : 120), text, text, dark ? QColor(30, 30, 34) : Qt::white, window);
    QColor secondary = text;
    secondary.setAlphaF(0.55f);
    palette.setColor(QPalette::PlaceholderText, secondary);
    palette.setColor(QPalette::Highlight, dark ? QColor(10, 132, 255) : QColor(0, 110, 230));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Button, dark ? QColor(64, 64, 70) : QColor(252, 252, 253));
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

// The program's menu bar as the application object makes it, without its commands' effects.
platform::MenuModel menuBar() {
    using platform::MenuEntry;
    auto command = [](const char* title, const char* symbol, const char* shortcut) {
        auto entry = MenuEntry::command(
            QString::fromLatin1(title), [] {}, QString::fromLatin1(symbol));
        entry.shortcut = QString::fromLatin1(shortcut);
        return entry;
    };
    return {MenuEntry::submenu(QStringLiteral("Tessavane"), {command("Preferences", "gear", "Ctrl+,"),
                                                             MenuEntry::separator(), command("Quit", "", "Ctrl+Q")}),
            MenuEntry::submenu(QStringLiteral("View"), {command("Zones", "rectangle.leftthird.inset.filled", "Ctrl+1"),
                                                        command("Corners", "square.grid.2x2", "Ctrl+2"),
                                                        command("Actions", "bolt.circle", "Ctrl+3")}),
            MenuEntry::submenu(QStringLiteral("Help"), {command("Tessavane Help", "", ""), MenuEntry::separator(),
                                                        command("Website", "", "")})};
}

QImage mainWindow(sim::SimPlatform& platform, SelectedTab tab, bool dark) {
    const ui::ScreenFactory screens(ui::ScreenFactory::Services::of(platform));
    auto& manager = WindowManager::shared();
    ui::MainWindow window(
        manager, screens, [](WindowManager::ActiveModal, QWidget*) -> QDialog* { return nullptr; },
        platform.bundleInfo());
    window.setPalette(windowPalette(dark));
    window.setMenuModel(menuBar());
    manager.selectedTab.set(tab);
    window.resize(1040, tab == SelectedTab::settings ? 720 : 600);
    window.show();
    QApplication::processEvents();
    QImage picture = window.grab().toImage();
    window.hide();
    return picture;
}

} // namespace

bool renderMainWindow(sim::SimPlatform& platform, const QDir& folder) {
    bool ok = true;
    const struct {
        SelectedTab tab;
        bool dark;
        const char* file;
    } pictures[] = {
        {SelectedTab::zones, false, "main-window-zones.png"},
        {SelectedTab::corners, false, "main-window-corners.png"},
        {SelectedTab::actions, false, "main-window-actions.png"},
        {SelectedTab::settings, false, "main-window-settings.png"},
        {SelectedTab::corners, true, "main-window-corners-dark.png"},
    };
    for (const auto& picture : pictures)
        ok &= mainWindow(platform, picture.tab, picture.dark).save(folder.filePath(QString::fromLatin1(picture.file)));
    WindowManager::shared().selectedTab.set(SelectedTab::zones);
    return ok;
}
