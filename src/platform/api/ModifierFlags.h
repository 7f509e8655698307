#pragma once

#include <cstdint>

namespace tessavane::platform {

/// The device-independent modifier-flag bits of an event's flag word.
namespace ModifierFlag {
constexpr std::uint64_t capsLock = 0x10000;
constexpr std::uint64_t shift = 0x20000;
constexpr std::uint64_t control = 0x40000;
constexpr std::uint64_t option = 0x80000;
constexpr std::uint64_t command = 0x100000;
constexpr std::uint64_t numericPad = 0x200000;
constexpr std::uint64_t function = 0x800000;
} // namespace ModifierFlag

/// The five modifier keys' bits, the ones that take part in any comparison of modifier flags.
constexpr std::uint64_t modifierKeysMask =
    ModifierFlag::capsLock | ModifierFlag::shift | ModifierFlag::control | ModifierFlag::option | ModifierFlag::command;

} // namespace tessavane::platform
