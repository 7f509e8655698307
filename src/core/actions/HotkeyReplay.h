#pragma once

#include "ActionContext.h"
#include <QString>

#include <QStringList>

#include <optional>
#include <utility>

namespace tessavane::actions {

/// Splits a shortcut's display text into modifier names (from the glyphs ⌃ ⌥ ⇧ ⌘, in the order met) and the key
/// name (every other character, lower-cased); none when no key text is left.
std::optional<std::pair<QStringList, QString>> parseShortcutText(const QString& displayText);

/// Simulated keyboard input by key names.
namespace keypress {
/// Presses the modifiers in order, the key with their flags, then releases the modifiers in reverse order.
void press(const ActionContext& context, const QStringList& modifierNames, const QString& keyName);
/// Writes "Key not found." to the console when no table knows the name.
void isValidKey(const ActionContext& context, const QString& name);
/// The virtual key code of a key name (lower-cased first) in `platform::KeyCodes`; shifted symbols ("!") name the key
/// they are typed on.
std::optional<int> keyCode(const QString& name);
} // namespace keypress

} // namespace tessavane::actions
