#include "AppSwitcherKeyMap.h"

namespace tessavane::tools {
namespace {

constexpr int kSwitcherKeyEscape = 53;
constexpr int kSwitcherKeyLeft = 123;
constexpr int kSwitcherKeyRight = 124;
constexpr int kSwitcherKeyTab = 48;
constexpr int kSwitcherKeyReturn = 36;
constexpr int kSwitcherKeySpace = 49;
constexpr quint64 kSwitcherShiftFlag = 131072;

} // namespace

std::optional<AppSwitcherKeyAction> appSwitcherKeyAction(int keyCode, quint64 modifierFlags) {
    switch (keyCode) {
    case kSwitcherKeyEscape:
        return AppSwitcherKeyAction::hide;
    case kSwitcherKeyLeft:
        return AppSwitcherKeyAction::selectPrevious;
    case kSwitcherKeyRight:
        return AppSwitcherKeyAction::selectNext;
    case kSwitcherKeyTab:
        return (modifierFlags & kSwitcherShiftFlag) != 0 ? AppSwitcherKeyAction::selectPrevious
                                                         : AppSwitcherKeyAction::selectNext;
    case kSwitcherKeyReturn:
    case kSwitcherKeySpace:
        return AppSwitcherKeyAction::activateSelected;
    default:
        return std::nullopt;
    }
}

} // namespace tessavane::tools
