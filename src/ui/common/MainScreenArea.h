#pragma once

#include <QRect>

#include <optional>

namespace tessavane::platform {
class Screens;
} // namespace tessavane::platform

namespace tessavane::ui {

/// The main screen as a window places itself on it, in the top-left coordinates of the desktop's windows.
struct MainScreenArea {
    /// The whole display.
    QRect frame;
    /// The display without the areas that panels and docks reserve.
    QRect available;
};

/// The platform's main screen (the display of the active window, else the primary one). Only when the platform knows
/// of none, Qt's primary screen; absent with neither.
std::optional<MainScreenArea> mainScreenArea(const platform::Screens& screens);

} // namespace tessavane::ui
