#include "TessavaneApp.h"

#include "AppDelegate.h"
#include "TrayController.h"
#include "UpdateManager.h"
#include "WindowManager.h"
#include "core/common/WebPages.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsTable.h"
#include "platform/api/Platform.h"

namespace tessavane {

using platform::MenuEntry;

namespace {

MenuEntry shortcutCommand(QString title, QString shortcut, std::function<void()> action,
                          QString symbolName = QString()) {
    MenuEntry entry = MenuEntry::command(std::move(title), std::move(action), std::move(symbolName));
    entry.shortcut = std::move(shortcut);
    return entry;
}

} // namespace

TessavaneApp::TessavaneApp(platform::Platform& platform, Hooks hooks)
    : m_platform(platform)
    , m_hooks(std::move(hooks))
    , m_delegate(std::make_unique<AppDelegate>(AppDelegate::Services::of(platform, m_hooks.tourWindows)))
    // The update checker: after the delegate, before the store.
    , m_updateManager(UpdateManager::shared())
    , m_actionSetManager(ActionSetManager::shared())
    , m_windowManager(WindowManager::shared())
    , m_trayMenu(TrayMenu::Services{
          .runningApplications = platform.runningApplications(),
          .launcher = platform.launcher(),
          .defaults = platform.userDefaults(),
          .actionSets = m_actionSetManager,
          .hotCorners = SystemHotCornersManager::shared(),
          .showPreferences = tabCommand(SelectedTab::settings),
          .quit = command(&TessavaneApp::quit),
      }) {
    platform::UserDefaults& defaults = platform.userDefaults();
    defaults.registerDefaults(defaultSettings());
    setUpFirstRun();
    // Never inside the constructor: the engine starts once the store holds the configuration, with the modifier
    // flags held at that later moment.
    if (m_hooks.startEngine)
        platform.mainQueue().post(m_hooks.startEngine);

    m_tray = std::make_unique<TrayController>(platform.trayIcon(), platform.mainQueue(), defaults,
                                              [this] { return m_trayMenu.content(); });
    m_reopenWatch = platform.singleInstance().onReopen([this] { handleReopen(); });
    // As the desktop tells it once the event loop runs.
    platform.mainQueue().post(command(&TessavaneApp::finishLaunching));
}

TessavaneApp::~TessavaneApp() = default;

const platform::UserDefaults::Values& TessavaneApp::defaultSettings() {
    // A function-local static: built once, under the language's own once-only guard.
    static const platform::UserDefaults::Values table = [] {
        using settings::Setting;
        platform::UserDefaults::Values values;
        for (const auto& [setting, value] :
             {std::pair{Setting::showInDock, false}, std::pair{Setting::autoUpdate, false},
              std::pair{Setting::showMenuBarExtra, true}, std::pair{Setting::showToastNotifications, false},
              std::pair{Setting::showRecentText, false}, std::pair{Setting::showRecentColors, false}})
            values.emplace(settings::definitionOf(setting).key, platform::PropertyValue(value));
        return values;
    }();
    return table;
}

void TessavaneApp::setUpFirstRun() {
    platform::UserDefaults& defaults = m_platform.userDefaults();
    if (settings::SettingsReader(defaults).hasConfiguredInitialSettingsDefaults())
        return;
    defaults.set(settings::definitionOf(settings::Setting::hasConfiguredInitialSettingsDefaults).key, true);
    for (const auto& [key, value] : defaultSettings())
        defaults.set(key, value);
    // Not retried later: the marker is stored already. The failure goes to the console only.
    const auto enabled = m_platform.launchAtLogin().enable();
    if (!enabled.error().isEmpty())
        m_platform.console().line(QStringLiteral("Failed to turn launch at login on: ") + enabled.error());
}

void TessavaneApp::handleReopen() {
    const auto window = m_windowManager.mainWindow();
    m_delegate->applicationShouldHandleReopen(window && window->isVisible());
}

std::function<void()> TessavaneApp::command(void (TessavaneApp::*operation)()) {
    return [this, operation, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            (this->*operation)();
    };
}

std::function<void()> TessavaneApp::tabCommand(SelectedTab tab) {
    return [this, tab, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            showTab(tab);
    };
}

void TessavaneApp::showTab(SelectedTab tab) {
    m_windowManager.showMainWindow(tab);
}

void TessavaneApp::showAbout() {
    // As the help sheet: the window forward, the sheet in the same turn.
    m_windowManager.showMainWindow();
    m_windowManager.activeModal.set(WindowManager::ActiveModal::about);
}

void TessavaneApp::showHelp() {
    // The window is asked forward first; the sheet is asked for in the same turn, and the window comes to the front
    // on the next.
    m_windowManager.showMainWindow();
    m_windowManager.activeModal.set(WindowManager::ActiveModal::help);
}

void TessavaneApp::openWebsite() {
    const QUrl website = m_platform.bundleInfo().website;
    if (!isWebPageAddress(website))
        return;
    m_platform.launcher().openUrl(website);
}

void TessavaneApp::finishLaunching() {
    m_delegate->applicationDidFinishLaunching();
}

void TessavaneApp::quit() {
    terminate();
}

void TessavaneApp::terminate() {
    if (m_terminated || m_delegate->applicationShouldTerminate() != AppDelegate::TerminateReply::now)
        return;
    m_terminated = true;
    m_delegate->applicationWillTerminate();
    if (m_hooks.terminate)
        m_hooks.terminate();
}

platform::MenuModel TessavaneApp::menuBar() {
    return {
        MenuEntry::submenu(
            QStringLiteral("Tessavane"),
            {MenuEntry::command(QStringLiteral("About Tessavane"), command(&TessavaneApp::showAbout)),
             MenuEntry::separator(),
             shortcutCommand(QStringLiteral("Preferences"), QStringLiteral("Ctrl+,"), tabCommand(SelectedTab::settings),
                             QStringLiteral("gear")),
             shortcutCommand(QStringLiteral("Quit"), QStringLiteral("Ctrl+Q"), command(&TessavaneApp::quit))}),
        MenuEntry::submenu(
            QStringLiteral("View"),
            {shortcutCommand(QStringLiteral("Zones"), QStringLiteral("Ctrl+1"), tabCommand(SelectedTab::zones),
                             QStringLiteral("rectangle.leftthird.inset.filled")),
             shortcutCommand(QStringLiteral("Corners"), QStringLiteral("Ctrl+2"), tabCommand(SelectedTab::corners),
                             QStringLiteral("square.grid.2x2")),
             shortcutCommand(QStringLiteral("Actions"), QStringLiteral("Ctrl+3"), tabCommand(SelectedTab::actions),
                             QStringLiteral("bolt.circle"))}),
        MenuEntry::submenu(QStringLiteral("Help"),
                           {MenuEntry::command(QStringLiteral("Tessavane Help"), command(&TessavaneApp::showHelp)),
                            MenuEntry::separator(),
                            MenuEntry::command(QStringLiteral("Website"), command(&TessavaneApp::openWebsite))}),
    };
}

} // namespace tessavane
