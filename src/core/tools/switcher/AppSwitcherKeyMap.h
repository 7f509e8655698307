#pragma once

#include <QtGlobal>

#include <optional>

namespace tessavane::tools {

/// What a key pressed in the switcher panel asks of the switcher.
enum class AppSwitcherKeyAction {
    hide,
    selectPrevious,
    selectNext,
    activateSelected,
};

/// The panel's keys, by virtual key code: Escape hides, the left and right arrows move the selection, Tab moves it
/// forward (backward with Shift), Return and Space switch. Only Tab reads the modifiers. Absent for any other key,
/// which passes on.
std::optional<AppSwitcherKeyAction> appSwitcherKeyAction(int keyCode, quint64 modifierFlags);

} // namespace tessavane::tools
