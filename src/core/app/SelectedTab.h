#pragma once

#include "core/common/TextEnum.h"

#include <QString>

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace tessavane {

/// The main window's screens, stored by text.
enum class SelectedTab {
    zones,
    corners,
    actions,
    settings
};

/// One screen of the main window, as the program names it everywhere: the sidebar's row, the window's title and the
/// View menu's entry.
struct MainWindowScreen {
    SelectedTab tab;
    /// The text the tab is stored as.
    std::string_view text;
    /// The title shown for it.
    std::string_view title;
    /// The symbol beside the title.
    std::string_view symbol;
    /// Its shortcut in the View menu; empty when the View menu has no entry for it.
    std::string_view menuShortcut;

    QString titleText() const { return qtText(title); }
    QString symbolText() const { return qtText(symbol); }
    QString menuShortcutText() const { return qtText(menuShortcut); }
    bool isInViewMenu() const { return !menuShortcut.empty(); }

private:
    static QString qtText(std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
};

/// The main window's screens, in the order the sidebar and the View menu show them.
inline constexpr std::array<MainWindowScreen, 4> kMainWindowScreens{{
    {SelectedTab::zones, "zones", "Zones", "rectangle.leftthird.inset.filled", "Ctrl+1"},
    {SelectedTab::corners, "corners", "Corners", "square.grid.2x2", "Ctrl+2"},
    {SelectedTab::actions, "actions", "Actions", "bolt.circle", "Ctrl+3"},
    // Reached through the application menu's Preferences instead.
    {SelectedTab::settings, "settings", "Settings", "gear", ""},
}};

/// The table's row of a tab.
constexpr const MainWindowScreen& mainWindowScreen(SelectedTab tab) {
    for (const MainWindowScreen& screen : kMainWindowScreens)
        if (screen.tab == tab)
            return screen;
    return kMainWindowScreens.front();
}

template <> struct EnumTexts<SelectedTab> {
    static constexpr auto table = [] {
        std::array<std::pair<SelectedTab, std::string_view>, kMainWindowScreens.size()> texts{};
        for (std::size_t i = 0; i < kMainWindowScreens.size(); ++i)
            texts[i] = {kMainWindowScreens[i].tab, kMainWindowScreens[i].text};
        return texts;
    }();
};

// Stored texts are listed in declared order, as every enumeration's are: the table follows the enumeration.
static_assert([] {
    for (std::size_t i = 0; i < kMainWindowScreens.size(); ++i)
        if (kMainWindowScreens[i].tab != static_cast<SelectedTab>(i))
            return false;
    return true;
}());

} // namespace tessavane
