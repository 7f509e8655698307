#pragma once

#include "platform/api/EventMonitors.h"

#include <QtGlobal>

#include <cstdint>

namespace tessavane::actions {

/// The modifier masks the actions post.
namespace Mask = platform::ModifierFlag;

/// Presses and releases one key with exactly these modifier flags, from a fresh event source of the HID-system
/// state. Posts nothing unless both the down and the up event could be made, so no key is ever left held.
void postKeyPress(int keyCode, std::uint64_t flags);

/// The same all-or-nothing press, under the name its callers know.
void postKeyPressPair(int keyCode, std::uint64_t flags);

/// Presses one media key: the key type shifted left by 16, with 0x0A00 for the down data and 0x0B00 for the up.
void postMediaKey(qint64 downData, qint64 upData);

} // namespace tessavane::actions
