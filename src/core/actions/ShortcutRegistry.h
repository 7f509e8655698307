#pragma once

#include "platform/api/UserDefaults.h"

#include <QString>

#include <optional>

namespace tessavane {

/// A keyboard shortcut as the registry stores it: a virtual key code and the classic modifier bits.
struct RecordedShortcut {
    int carbonKeyCode = 0;
    int carbonModifiers = 0;

    /// The classic modifier bits.
    static constexpr int command = 256;
    static constexpr int shift = 512;
    static constexpr int option = 2048;
    static constexpr int control = 4096;

    friend bool operator==(const RecordedShortcut&, const RecordedShortcut&) = default;
};

/// The global keyboard-shortcut registry: named shortcuts kept in the user defaults under
/// "TessavaneShortcuts_" + name, each the JSON object {"carbonKeyCode", "carbonModifiers"}.
class ShortcutRegistry {
public:
    /// The user-defaults key of a name.
    static QString defaultsKey(const QString& name);
    /// The shortcut stored under the name; none when nothing (readable) is stored.
    static std::optional<RecordedShortcut> shortcut(platform::UserDefaults& userDefaults, const QString& name);
    /// Stores the shortcut under the name; nothing removes it.
    static void setShortcut(platform::UserDefaults& userDefaults, const QString& name,
                            const std::optional<RecordedShortcut>& shortcut);
    /// The display text: the modifier glyphs in the order ⌃ ⌥ ⇧ ⌘, then the key's text from `platform::KeyCodes`
    /// ("⌥⌘K", "⌘F5").
    static QString displayText(const RecordedShortcut& shortcut);
};

} // namespace tessavane
