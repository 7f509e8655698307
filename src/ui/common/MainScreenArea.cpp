/*
 * Converts the platform's main screen through its coordinate flip into whole-pixel rectangles,
 * with Qt's primary screen as the fallback.
 */
#include "MainScreenArea.h"

#include "platform/api/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace tessavane::ui {

std::optional<MainScreenArea> mainScreenArea(const platform::Screens& screens) {
    if (const auto main = screens.mainScreen()) {
        const MainScreenArea area{screens.flipped(main->frame).toRect(), screens.flipped(main->visibleFrame).toRect()};
        // A frame that rounds to no width or height counts as no screen.
        if (!area.frame.isEmpty())
            return area;
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        return MainScreenArea{primary->geometry(), primary->availableGeometry()};
    return std::nullopt;
}

} // namespace tessavane::ui
