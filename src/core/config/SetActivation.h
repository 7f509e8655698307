#pragma once

#include "core/common/TextEnum.h"
#include "platform/api/ModifierFlags.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tessavane {

/// Whether a modifier key must be held for a set to fire.
enum class ActivationMethod {
    none,
    modifier,
    keyboardShortcut
};

/// Whether resting the pointer or clicking fires a position.
enum class ActivationTrigger {
    hover,
    click
};

/// The modifier key a set may require.
enum class ModifierKey {
    command,
    option,
    control,
    shift,
    capsLock
};

/// The device-independent modifier-flag bit of each key.
constexpr std::uint64_t modifierMask(ModifierKey key) {
    switch (key) {
    case ModifierKey::command:
        return platform::ModifierFlag::command;
    case ModifierKey::option:
        return platform::ModifierFlag::option;
    case ModifierKey::control:
        return platform::ModifierFlag::control;
    case ModifierKey::shift:
        return platform::ModifierFlag::shift;
    case ModifierKey::capsLock:
        return platform::ModifierFlag::capsLock;
    }
    return 0;
}

/// The five modifier bits that take part in any comparison of modifier flags.
constexpr std::uint64_t kModifierKeysMask = platform::modifierKeysMask;

/// How the positions of a set fire.
struct SetActivation {
    ActivationMethod method = ActivationMethod::none;
    ActivationTrigger trigger = ActivationTrigger::hover;
    std::optional<ModifierKey> modifierKey;
    /// The name of the set's shortcut in the keyboard-shortcut registry.
    std::optional<QString> keyboardShortcut;

    friend bool operator==(const SetActivation&, const SetActivation&) = default;
};

template <> struct EnumTexts<ActivationMethod> {
    static constexpr std::array<std::pair<ActivationMethod, std::string_view>, 3> table{
        {{ActivationMethod::none, "none"},
         {ActivationMethod::modifier, "modifier"},
         {ActivationMethod::keyboardShortcut, "keyboardShortcut"}}};
};

template <> struct EnumTexts<ActivationTrigger> {
    static constexpr std::array<std::pair<ActivationTrigger, std::string_view>, 2> table{
        {{ActivationTrigger::hover, "hover"}, {ActivationTrigger::click, "click"}}};
};

template <> struct EnumTexts<ModifierKey> {
    static constexpr std::array<std::pair<ModifierKey, std::string_view>, 5> table{
        {{ModifierKey::command, "Command"},
         {ModifierKey::option, "Option"},
         {ModifierKey::control, "Control"},
         {ModifierKey::shift, "Shift"},
         {ModifierKey::capsLock, "CapsLock"}}};
};

} // namespace tessavane
