#pragma once

#include "core/app/SelectedTab.h"
#include "core/feedback/Toasts.h"
#include "core/views/PositionScreenServices.h"

#include <QWidget>

#include <utility>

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

namespace tessavane {
class WindowManager;
} // namespace tessavane

namespace tessavane::ui {

/// Builds the main window's screens as the program shows them: Zones and Corners over the shared store, the
/// hot-corner reader and the position slot, opening the action picker over themselves; Actions with its search
/// field for the toolbar; Settings with the desktop's application chooser and icons. The platform's services and the
/// shared instances are handed in.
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
        /// The store, the hot-corner reader and the position slot that the Zones and Corners screens and the sheets
        /// work with.
        PositionScreenServices positions;
        /// The main window's state, which the Settings screen follows for "showInDock".
        WindowManager& windowManager;
        /// The notices the sheets show.
        Toasts toasts;

        /// The services of a platform, with the shared instances.
        static Services of(platform::Platform& platform, PositionScreenServices positions, WindowManager& windowManager,
                           Toasts toasts);
    };

    /// A screen and what it places in the window's toolbar (null for nothing). Both belong to whoever shows them;
    /// the toolbar item is removed before the screen.
    struct Screen {
        QWidget* view = nullptr;
        QWidget* toolbarItem = nullptr;
    };

    explicit ScreenFactory(Services services) : m_services(std::move(services)) {}

    /// A new screen for the tab, a child of `parent`.
    Screen make(SelectedTab tab, QWidget* parent) const;
    /// The same, so that the factory serves as a `ContentView::ScreenMaker`.
    Screen operator()(SelectedTab tab, QWidget* parent) const { return make(tab, parent); }

private:
    Services m_services;
};

} // namespace tessavane::ui
