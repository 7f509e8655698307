#pragma once

#include <QtGlobal>

#include <cstdint>

namespace tessavane::actions {

/// The modifier masks the actions post.
namespace Mask {
constexpr std::uint64_t command = 0x100000;
constexpr std::uint64_t shift = 0x20000;
constexpr std::uint64_t control = 0x40000;
constexpr std::uint64_t option = 0x80000;
constexpr std::uint64_t function = 0x800000;
constexpr std::uint64_t numericPad = 0x200000;
constexpr std::uint64_t capsLock = 0x10000;
} // namespace Mask

/// Presses and releases one key with exactly these modifier flags, from a fresh event source of the HID-system
/// state. Posts nothing unless both the down and the up event could be made, so no key is ever left held.
void postKeyPress(int keyCode, std::uint64_t flags);

/// The same all-or-nothing press, under the name its callers know.
void postKeyPressPair(int keyCode, std::uint64_t flags);

/// Presses one media key: the key type shifted left by 16, with 0x0A00 for the down data and 0x0B00 for the up.
void postMediaKey(qint64 downData, qint64 upData);

} // namespace tessavane::actions
