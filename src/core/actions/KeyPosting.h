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

/// Asks the platform for a function of the Apple platform, named together with its shortcut there: one key pressed
/// and released with exactly these modifier flags (`KeyEvents::performSystemFunction`). Where the keys are posted,
/// both events are or neither is, so no key is ever left held; another desktop performs the function its own way and
/// never types the keys. True when the function was carried out.
bool postKeyPress(const ActionContext& context, SystemFunction function, int keyCode, std::uint64_t flags);

/// The same all-or-nothing press, under the name its callers know.
bool postKeyPressPair(const ActionContext& context, SystemFunction function, int keyCode, std::uint64_t flags);

/// Presses and releases one media key as two system-defined events of subtype 8, the down with flags 0x0A00 and the
/// up with 0x0B00. The data are the caller's: the key type shifted left by 16, with 0x0A00 (down) or 0x0B00 (up).
void postMediaKey(const ActionContext& context, qint64 downData, qint64 upData);

/// Asks for the previous (left arrow) or next (right arrow) desktop, named together with its shortcut there: Control
/// and the arrow, from a private event source where one can be made. The shortcut leaves a Control key the user holds
/// down and keeps the other modifiers the user holds. A failure shows the notice "Failed to switch desktop".
void switchDesktop(const ActionContext& context, int arrowKeyCode);

} // namespace tessavane::actions
