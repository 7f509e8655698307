#pragma once

#include "core/config/SetActivation.h"

#include <QString>

#include <array>

namespace tessavane {

/// The choices of the activation pickers that the set creator and the set editor share. The method picker offers
/// "None" and "Modifier" only: a keyboard-shortcut method can come from a configuration file but is never chosen.
struct ActionSetActivationChoices {
    static constexpr std::array<ActivationMethod, 2> methods{ActivationMethod::none, ActivationMethod::modifier};
    static constexpr std::array<ActivationTrigger, 2> triggers{ActivationTrigger::hover, ActivationTrigger::click};
    static constexpr std::array<ModifierKey, 5> modifierKeys = allCases<ModifierKey>();

    static QString methodText(ActivationMethod method) {
        switch (method) {
        case ActivationMethod::none:
            return QStringLiteral("None");
        case ActivationMethod::modifier:
            return QStringLiteral("Modifier");
        case ActivationMethod::keyboardShortcut:
            break;
        }
        return QStringLiteral("Keyboard Shortcut");
    }
    static QString triggerText(ActivationTrigger trigger) {
        return trigger == ActivationTrigger::click ? QStringLiteral("Click") : QStringLiteral("Hover");
    }
    /// A key is shown by its stored text: "Command" … "CapsLock".
    static QString modifierKeyText(ModifierKey key) { return toText(key); }
};

} // namespace tessavane
