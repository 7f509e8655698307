#pragma once

#include "core/app/SelectedTab.h"

#include <QWidget>

namespace tessavane::platform {
class FileSystem;
class KeyEvents;
class LaunchAtLogin;
class Launcher;
class MainQueue;
class OpenPanels;
class Pasteboard;
class Platform;
class Sounds;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane::ui {

/// Builds the main window's screens as the program shows them: Zones and Corners over the shared store, the
/// hot-corner reader and the position slot, opening the action picker over themselves; Actions with its search
/// field for the toolbar; Settings with the desktop's application chooser and icons. The shared instances are taken
/// through their `shared()` functions when a screen is made; the platform's services are handed in.
class ScreenFactory {
public:
    struct Services {
        platform::MainQueue& mainQueue;
        platform::UserDefaults& userDefaults;
        platform::FileSystem& files;
        platform::Pasteboard& pasteboard;
        platform::OpenPanels& openPanels;
        platform::LaunchAtLogin& launchAtLogin;
        platform::Sounds& sounds;
        platform::Launcher& launcher;
        platform::KeyEvents& keyEvents;

        /// The services of a platform.
        static Services of(platform::Platform& platform);
    };

    /// A screen and what it places in the window's toolbar (null for nothing). Both belong to whoever shows them;
    /// the toolbar item is removed before the screen.
    struct Screen {
        QWidget* view = nullptr;
        QWidget* toolbarItem = nullptr;
    };

    explicit ScreenFactory(Services services) : m_services(services) {}

    /// A new screen for the tab, a child of `parent`.
    Screen make(SelectedTab tab, QWidget* parent) const;
    /// The same, so that the factory serves as a `ContentView::ScreenMaker`.
    Screen operator()(SelectedTab tab, QWidget* parent) const { return make(tab, parent); }

    /// The navigation title of a tab's screen ("Zones", "Corners", "Actions", "Settings").
    static QString title(SelectedTab tab);

private:
    Services m_services;
};

} // namespace tessavane::ui
