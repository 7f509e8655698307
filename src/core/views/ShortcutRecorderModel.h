#pragma once

#include "core/actions/ShortcutRegistry.h"

#include <QString>

#include <optional>

namespace tessavane {

/// The logic of the shortcut recorder: one chord for one registry name. While recording, modifier keys alone wait
/// for a key; the first other key is stored at once with the modifiers held, unless it is refused: a key outside the
/// key table, or a letter, digit, punctuation or space key without Command (Super), Control or Option (Alt). Escape
/// without modifiers stops recording without change. Registers no hot key. Main thread only.
class ShortcutRecorderModel {
public:
    /// What a key did.
    enum class KeyResult {
        /// Stored under the name; recording ended.
        recorded,
        /// Not stored; still recording.
        refused,
        /// A modifier key, or not recording: nothing happened.
        ignored,
        /// Escape: recording ended without change.
        cancelled
    };

    ShortcutRecorderModel(platform::UserDefaults& userDefaults, QString name);

    const QString& name() const { return m_name; }
    /// Follows another name; what is stored under the old one stays.
    void setName(const QString& name) { m_name = name; }

    /// What is stored under the name now, read afresh.
    std::optional<RecordedShortcut> shortcut() const;
    /// The registry's display text of it; "" when nothing is stored.
    QString displayText() const;

    bool isRecording() const { return m_recording; }
    void startRecording() { m_recording = true; }
    void stopRecording() { m_recording = false; }

    /// A key pressed while the control has the focus: its virtual key code (none for a key the table lacks) and the
    /// modifiers held, as `RecordedShortcut` bits.
    KeyResult handleKey(std::optional<int> keyCode, int modifiers);
    /// The clear button: removes the entry of the name.
    void clear();

    /// Whether the key is itself a modifier (Command, Shift, Caps Lock, Option, Control, Function, either side).
    static bool isModifierKey(int keyCode);
    /// Whether the key types a character (a letter, digit, punctuation or space), so it needs a modifier.
    static bool typesCharacter(int keyCode);

private:
    platform::UserDefaults& m_userDefaults;
    QString m_name;
    bool m_recording = false;
};

} // namespace tessavane
