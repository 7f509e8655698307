#pragma once

#include "ActionContext.h"
#include "platform/api/EventMonitors.h"
#include "platform/api/KeyCodes.h"
#include "platform/api/SystemFunction.h"

#include <QtGlobal>

#include <cstdint>

namespace tessavane::actions {

/// The modifier masks the actions post.
namespace Mask = platform::ModifierFlag;
/// The virtual key codes they press.
namespace Key = platform::KeyCode;

using platform::SystemFunction;

/// Asks for a function of the Apple platform through its shortcut: one key pressed and released with exactly these
/// modifier flags. Nothing is posted unless both the down and the up event could be made, so no key is ever left
/// held. True when the function was carried out.
bool postKeyPress(const ActionContext& context, SystemFunction function, int keyCode, std::uint64_t flags);

/// The same all-or-nothing press, under the name its callers know.
bool postKeyPressPair(const ActionContext& context, SystemFunction function, int keyCode, std::uint64_t flags);

/// Presses one media key: the key type shifted left by 16, with 0x0A00 for the down data and 0x0B00 for the up.
void postMediaKey(const ActionContext& context, qint64 downData, qint64 upData);

/// Moves to the previous (left arrow) or next (right arrow) desktop with Control and the arrow, leaving a
/// Control key the user holds down and keeping the other modifiers the user holds. A failure is reported.
void switchDesktop(const ActionContext& context, int arrowKeyCode);

} // namespace tessavane::actions
