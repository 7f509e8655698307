/*
 * Turns key presses into one stored shortcut. After startRecording, handleKey puts each key
 * through a fixed order of tests; storing or cancelling ends the recording, while a refused key
 * leaves it running for another try. The shortcut itself is kept in the registry, not here.
 */
#include "ShortcutRecorderModel.h"

#include "platform/api/KeyCodes.h"

#include <algorithm>
#include <array>

namespace tessavane {

namespace Key = platform::KeyCode;

ShortcutRecorderModel::ShortcutRecorderModel(platform::UserDefaults& userDefaults, QString name)
    : m_userDefaults(userDefaults)
    , m_name(std::move(name)) {}

std::optional<RecordedShortcut> ShortcutRecorderModel::shortcut() const {
    return ShortcutRegistry::shortcut(m_userDefaults, m_name);
}

QString ShortcutRecorderModel::displayText() const {
    const std::optional<RecordedShortcut> stored = shortcut();
    return stored ? ShortcutRegistry::displayText(*stored) : QString();
}

ShortcutRecorderModel::KeyResult ShortcutRecorderModel::handleKey(std::optional<int> keyCode, int modifiers) {
    if (!m_recording)
        return KeyResult::ignored;
    // Escape with a modifier held does not cancel; it goes on through the tests below like other
    // keys.
    if (keyCode && *keyCode == Key::escape && modifiers == 0) {
        m_recording = false;
        return KeyResult::cancelled;
    }
    if (keyCode && isModifierKey(*keyCode))
        return KeyResult::ignored;
    constexpr int chordModifiers = RecordedShortcut::command | RecordedShortcut::control | RecordedShortcut::option;
    // The missing code is tested first because the later tests dereference it. Shift alone is not
    // enough for a typing key: Shift+A is refused, Shift+Command+A is stored with both modifiers.
    if (!keyCode || platform::KeyCodes::displayText(*keyCode).isEmpty() ||
        (typesCharacter(*keyCode) && (modifiers & chordModifiers) == 0))
        return KeyResult::refused;
    ShortcutRegistry::setShortcut(m_userDefaults, m_name, RecordedShortcut{*keyCode, modifiers});
    m_recording = false;
    return KeyResult::recorded;
}

void ShortcutRecorderModel::clear() {
    ShortcutRegistry::setShortcut(m_userDefaults, m_name, std::nullopt);
}

bool ShortcutRecorderModel::isModifierKey(int keyCode) {
    return keyCode == Key::command || keyCode == Key::rightCommand || keyCode == Key::shift ||
           keyCode == Key::rightShift || keyCode == Key::capsLock || keyCode == Key::option ||
           keyCode == Key::rightOption || keyCode == Key::control || keyCode == Key::rightControl ||
           keyCode == Key::function;
}

bool ShortcutRecorderModel::typesCharacter(int keyCode) {
    // Letters and digits sit below 51 on the reference keyboard, mixed with the punctuation keys, Return and Tab.
    static constexpr std::array kNotTyping{Key::returnKey, Key::tab};
    // Codes 0 to 50 count as typing, except Return and Tab, which can therefore be recorded
    // without a modifier.
    return keyCode >= 0 && keyCode <= Key::grave &&
           std::find(kNotTyping.begin(), kNotTyping.end(), keyCode) == kNotTyping.end();
}

} // namespace tessavane
