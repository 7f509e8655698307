#include "TessavaneApp.h"

#include "AppDelegate.h"
#include "TrayController.h"
#include "WindowManager.h"
#include "core/common/WebPages.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsTable.h"
#include "core/settings/SettingsWriter.h"
#include "platform/api/Console.h"
#include "platform/api/LaunchAtLogin.h"
#include "platform/api/Launcher.h"
#include "platform/api/MainQueue.h"
#include "platform/api/RunningApplications.h"
#include "platform/api/SingleInstance.h"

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

TessavaneApp::TessavaneApp(Services services, Instances instances, std::unique_ptr<AppDelegate> delegate, Hooks hooks)
    : m_services(std::move(services))
    , m_instances(instances)
    , m_hooks(std::move(hooks))
    , m_delegate(std::move(delegate))
    , m_trayMenu(TrayMenu::Services{
          .runningApplications = m_services.runningApplications,
          .launcher = m_services.launcher,
          .defaults = m_services.defaults,
          .actionSets = m_instances.actionSets,
          .hotCorners = m_instances.hotCorners,
          .showPreferences = tabCommand(SelectedTab::settings),
          .quit = command(&TessavaneApp::quit),
          .actions = m_hooks.actions,
      }) {}

void TessavaneApp::start() {
    platform::UserDefaults& defaults = m_services.defaults;
    defaults.registerDefaults(defaultSettings());
    setUpFirstRun();
    followRunningCopy();
    // Never earlier: the engine starts once the store holds the configuration, with the modifier flags held at that
    // later moment.
    if (m_hooks.startEngine)
        m_services.mainQueue.post(m_hooks.startEngine);

    m_tray = std::make_unique<TrayController>(m_services.trayIcon, m_services.mainQueue, defaults,
                                              [this] { return m_trayMenu.content(); });
    m_reopenWatch = m_services.singleInstance.onReopen([this] { handleReopen(); });
    // As the desktop tells it once the event loop runs.
    m_services.mainQueue.post(command(&TessavaneApp::finishLaunching));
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
    platform::UserDefaults& defaults = m_services.defaults;
    if (settings::SettingsReader(defaults).hasConfiguredInitialSettingsDefaults())
        return;
    defaults.set(settings::definitionOf(settings::Setting::hasConfiguredInitialSettingsDefaults).key, true);
    if (defaults.foundUnreadableStorage()) {
        // The settings were there but could not be read: the program has run before, and replaying the first run
        // would turn launch at login back on against the user's choice and show the tour again. Both markers are
        // stored, so that the starts after this one (the unreadable file kept aside by then) do not replay it either.
        settings::SettingsWriter(defaults).setBoolean(settings::Setting::hasShownTour, true);
        return;
    }
    for (const auto& [key, value] : defaultSettings())
        defaults.set(key, value);
    // Not retried later: the marker is stored already. The failure goes to the console only.
    const auto enabled = m_services.launchAtLogin.enable();
    if (!enabled.error().isEmpty())
        m_services.console.line(QStringLiteral("Failed to turn launch at login on: ") + enabled.error());
}

void TessavaneApp::followRunningCopy() {
    // An entry written by a copy in a build folder keeps starting that copy once the program is installed, and
    // nothing once the folder is gone: the copy that runs now takes the registration over.
    platform::LaunchAtLogin& launchAtLogin = m_services.launchAtLogin;
    if (!launchAtLogin.isEnabled())
        return;
    const std::optional<QString> other = launchAtLogin.otherCopy();
    if (!other)
        return;
    const QString program = launchAtLogin.program();
    if (const auto enabled = launchAtLogin.enable(); !enabled.ok())
        m_services.console.line(QStringLiteral("Launch at login still starts %1; it could not be changed to %2: %3")
                                    .arg(*other, program, enabled.error()));
    else
        m_services.console.line(QStringLiteral("Launch at login now starts %1 instead of %2.").arg(program, *other));
}

void TessavaneApp::handleReopen() {
    const auto window = m_instances.windowManager.mainWindow();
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
    m_instances.windowManager.showMainWindow(tab);
}

void TessavaneApp::showAbout() {
    // As the help sheet: the window forward, the sheet in the same turn.
    m_instances.windowManager.showMainWindow();
    m_instances.windowManager.activeModal.set(WindowManager::ActiveModal::about);
}

void TessavaneApp::showHelp() {
    // The window is asked forward first; the sheet is asked for in the same turn, and the window comes to the front
    // on the next.
    m_instances.windowManager.showMainWindow();
    m_instances.windowManager.activeModal.set(WindowManager::ActiveModal::help);
}

void TessavaneApp::openWebsite() {
    const QUrl website = m_services.bundleInfo().website;
    if (!isWebPageAddress(website))
        return;
    m_services.launcher.openUrl(website);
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

platform::MenuModel TessavaneApp::viewMenu() {
    platform::MenuModel entries;
    for (const MainWindowScreen& screen : kMainWindowScreens)
        if (screen.isInViewMenu())
            entries.push_back(shortcutCommand(screen.titleText(), screen.menuShortcutText(), tabCommand(screen.tab),
                                              screen.symbolText()));
    return entries;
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
        MenuEntry::submenu(QStringLiteral("View"), viewMenu()),
        MenuEntry::submenu(QStringLiteral("Help"),
                           {MenuEntry::command(QStringLiteral("Tessavane Help"), command(&TessavaneApp::showHelp)),
                            MenuEntry::separator(),
                            MenuEntry::command(QStringLiteral("Website"), command(&TessavaneApp::openWebsite))}),
    };
}

} // namespace tessavane
