// The pictures of the main window, for the documentation.
#include "render_main_window.h"

#include "render_common.h"

#include "core/app/WindowManager.h"
#include "core/config/ActionSetManager.h"
#include "core/config/ActionsConfig.h"
#include "core/views/PositionScreenServices.h"
#include "platform/sim/SimPlatform.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ScreenFactory.h"

#include <QApplication>
#include <QDialog>
#include <QImage>

namespace {

using namespace tessavane;

// Starts from the shared window palette and overrides three roles. Button labels copy the Text
// colour, so they follow light and dark without a colour of their own here.
QPalette windowPalette(bool dark) {
    QPalette palette = windowPicturePalette(dark);
    palette.setColor(QPalette::Button, dark ? QColor(64, 64, 70) : QColor(252, 252, 253));
    palette.setColor(QPalette::ButtonText, palette.color(QPalette::Text));
    palette.setColor(QPalette::Window, dark ? QColor(44, 44, 48) : QColor(246, 246, 248));
    return palette;
}

// The program's menu bar as the application object makes it, without its commands' effects.
platform::MenuModel menuBar() {
    using platform::MenuEntry;
    // The action is an empty lambda, so choosing an entry does nothing. The texts are read as
    // Latin-1, which limits titles passed here to that character set.
    auto command = [](const char* title, const char* symbol, const char* shortcut) {
        auto entry = MenuEntry::command(
            QString::fromLatin1(title), [] {}, QString::fromLatin1(symbol));
        entry.shortcut = QString::fromLatin1(shortcut);
        return entry;
    };
    platform::MenuModel view;
    // Entries follow the order of the screen table, so a screen added there with isInViewMenu()
    // true appears here without a change to this function.
    for (const MainWindowScreen& screen : kMainWindowScreens)
        if (screen.isInViewMenu()) {
            auto entry = MenuEntry::command(
                screen.titleText(), [] {}, screen.symbolText());
            entry.shortcut = screen.menuShortcutText();
            view.push_back(std::move(entry));
        }
    return {MenuEntry::submenu(QStringLiteral("Tessavane"), {command("Preferences", "gear", "Ctrl+,"),
                                                             MenuEntry::separator(), command("Quit", "", "Ctrl+Q")}),
            MenuEntry::submenu(QStringLiteral("View"), view),
            MenuEntry::submenu(QStringLiteral("Help"), {command("Tessavane Help", "", ""), MenuEntry::separator(),
                                                        command("Website", "", "")})};
}

// Builds a new window for each picture, so only the shared manager carries state from one to the
// next. The tab stays selected there after the return; the caller resets it.
QImage mainWindow(sim::SimPlatform& platform, SelectedTab tab, bool dark) {
    auto& manager = WindowManager::shared();
    const ui::ScreenFactory screens(
        ui::ScreenFactory::Services::of(platform, PositionScreenServices::shared(), manager, Toasts::shared()));
    // The modal factory returns null for each request, so this window gets no sheet from it.
    ui::MainWindow window(
        manager, screens, [](WindowManager::ActiveModal, QWidget*) -> QDialog* { return nullptr; },
        platform.bundleInfo());
    window.setPalette(windowPalette(dark));
    window.setMenuModel(menuBar());
    manager.selectedTab.set(tab);
    // Settings is drawn 120 pixels taller than the other tabs: 1040 by 720 instead of 1040 by 600.
    window.resize(1040, tab == SelectedTab::settings ? 720 : 600);
    window.show();
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    QImage picture = window.grab().toImage();
    window.hide();
    return picture;
}

} // namespace

bool renderMainWindow(sim::SimPlatform& platform, const QDir& folder) {
    // What a user sees on a first start: the shipped default configuration.
    auto& store = ActionSetManager::shared();
    // A copy rather than a reference, because the shared sets are replaced below and put back from
    // it at the end. Both early returns come before that replacement, so they leave the sets as
    // they were.
    const std::vector<ActionSet> before = store.actionSets.get();
    const auto shipped = platform.files().resource(QStringLiteral("default-config.json"));
    if (!shipped)
        return false;
    const auto config = ActionsConfig::fromJson(*shipped);
    if (!config)
        return false;
    store.actionSets.set(config.value().actionSets);
    platform.userDefaults().remove(QStringLiteral("selectedActionSet"));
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
    // The &= does not short-circuit: after a failed save the remaining pictures are still drawn,
    // and the result stays false.
    for (const auto& picture : pictures)
        ok &= mainWindow(platform, picture.tab, picture.dark).save(folder.filePath(QString::fromLatin1(picture.file)));
    // The last picture leaves Corners selected in the shared manager.
    WindowManager::shared().selectedTab.set(SelectedTab::zones);
    store.actionSets.set(before);
    return ok;
}
