/*
 * Turns a key code into a switcher action by a single switch, keeping no state and leaving the
 * action itself to the caller.
 */
#include "AppSwitcherKeyMap.h"

#include "platform/api/KeyCodes.h"
#include "platform/api/ModifierFlags.h"

namespace tessavane::tools {

std::optional<AppSwitcherKeyAction> appSwitcherKeyAction(int keyCode, quint64 modifierFlags) {
    switch (keyCode) {
    case platform::KeyCode::escape:
        return AppSwitcherKeyAction::hide;
    case platform::KeyCode::leftArrow:
        return AppSwitcherKeyAction::selectPrevious;
    case platform::KeyCode::rightArrow:
        return AppSwitcherKeyAction::selectNext;
    case platform::KeyCode::tab:
        // Just the Shift bit is tested, so Shift together with Command still moves backward.
        return (modifierFlags & platform::ModifierFlag::shift) != 0 ? AppSwitcherKeyAction::selectPrevious
                                                                    : AppSwitcherKeyAction::selectNext;
    // Modifiers are ignored here: Shift with Return switches too.
    case platform::KeyCode::returnKey:
    case platform::KeyCode::space:
        return AppSwitcherKeyAction::activateSelected;
    default:
        return std::nullopt;
    }
}

} // namespace tessavane::tools
