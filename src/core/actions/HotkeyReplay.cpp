/*
 * Replays a stored shortcut as simulated key events. The shortcut is looked up by name in the user
 * defaults, turned into its display text, split into modifiers and key, and then posted event by
 * event. Problems before posting reach the user as toasts, while unknown key names go only to the
 * console.
 */
#include "HotkeyReplay.h"

#include "KeyPosting.h"
#include "Performs.h"
#include "ShortcutRegistry.h"

#include "core/feedback/Toasts.h"

#include <QTextBoundaryFinder>

#include <map>
#include <vector>

namespace tessavane::actions {

namespace {

const std::map<QString, QString>& modifierGlyphNames() {
    // Built once and returned by reference, so that the iterators from separate calls in
    // parseShortcutText belong to the same map and can be compared.
    static const std::map<QString, QString> glyphs{{"⌃", "control"}, {"⌥", "option"}, {"⇧", "shift"}, {"⌘", "command"}};
    return glyphs;
}

struct Modifier {
    std::uint64_t flag;
    int keyCode;
};

// Matching is exact, so the caller lower-cases the name first. The flag marks the main key's
// events, while the key code is for pressing the modifier itself.
std::optional<Modifier> modifierNamed(const QString& name) {
    if (name == "command" || name == "⌘" || name == "cmd")
        return Modifier{Mask::command, Key::command};
    if (name == "option" || name == "⌥" || name == "opt")
        return Modifier{Mask::option, Key::option};
    if (name == "shift" || name == "⇧")
        return Modifier{Mask::shift, Key::shift};
    if (name == "control" || name == "⌃" || name == "ctrl")
        return Modifier{Mask::control, Key::control};
    if (name == "function" || name == "fn")
        return Modifier{Mask::function, Key::function};
    if (name == "capslock" || name == "caps")
        return Modifier{Mask::capsLock, Key::capsLock};
    return std::nullopt;
}

void console(const ActionContext& context, const QString& line) {
    context.console.line(line);
}

} // namespace

std::optional<std::pair<QStringList, QString>> parseShortcutText(const QString& displayText) {
    QStringList modifiers;
    QString key;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, displayText);
    qsizetype start = 0;
    // The finder returns -1 past the last boundary, which ends the loop. For "⌃⇧F5" the modifiers
    // become control and shift, and the key gathers "F5", returned as "f5".
    for (qsizetype end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary()) {
        const QString character = displayText.mid(start, end - start);
        if (auto it = modifierGlyphNames().find(character); it != modifierGlyphNames().end())
            modifiers << it->second;
        else
            key += character;
    }
    if (key.isEmpty())
        return std::nullopt;
    return std::pair{modifiers, key.toLower()};
}

namespace keypress {

std::optional<int> keyCode(const QString& name) {
    return platform::KeyCodes::named(name.toLower());
}

void isValidKey(const ActionContext& context, const QString& name) {
    if (!keyCode(name))
        console(context, QStringLiteral("Key not found."));
}

void press(const ActionContext& context, const QStringList& modifierNames, const QString& keyName) {
    // These checks only write to the console; an unknown name does not stop the replay.
    for (const QString& name : modifierNames)
        isValidKey(context, name);
    isValidKey(context, keyName);

    auto& keys = context.keyEvents;
    const auto source = platform::EventSourceState::hidSystem;
    std::uint64_t flags = 0;
    std::vector<platform::KeyEvent> presses;
    std::vector<platform::KeyEvent> releases;
    for (const QString& name : modifierNames) {
        const QString lower = name.toLower();
        const auto modifier = modifierNamed(lower);
        if (!modifier) {
            console(context, lower + QStringLiteral(" key is not supported."));
            continue;
        }
        // The flag is collected even if the modifier's own events can't be made, so the main key
        // still carries it.
        flags |= modifier->flag;
        const int code = modifier->keyCode;
        // Only events that could be made are posted; a missing one is skipped.
        if (auto down = keys.makeKeyEvent(source, code, true))
            presses.push_back(*down);
        // Inserting at the front reverses the order: control then shift pressed means shift then
        // control released.
        if (auto up = keys.makeKeyEvent(source, code, false))
            releases.insert(releases.begin(), *up);
    }
    // Posting starts only after all modifier events have been made and their flags gathered.
    for (const auto& event : presses)
        keys.post(event);
    if (const auto code = keyCode(keyName)) {
        auto down = keys.makeKeyEvent(source, *code, true);
        auto up = keys.makeKeyEvent(source, *code, false);
        // Never a key left held: both halves or neither.
        if (down && up) {
            // The key's events are made separately from the modifiers', so the combined flags are
            // set on both halves explicitly.
            down->flags = flags;
            up->flags = flags;
            keys.post(*down);
            keys.post(*up);
        }
    } else {
        console(context, QStringLiteral("Key ") + keyName + QStringLiteral(" not found."));
    }
    // This runs whether or not the key was found, so modifiers pressed above are released even
    // when no key was posted.
    for (const auto& event : releases)
        keys.post(event);
}

} // namespace keypress

void simulateHotkey(const ActionContext& context, const ActionInput& input) {
    if (!input || input->isEmpty()) {
        showFailureToast(context.toasts, QStringLiteral("No hotkey name provided"));
        return;
    }
    const auto shortcut = ShortcutRegistry::shortcut(context.userDefaults, *input);
    if (!shortcut) {
        showFailureToast(context.toasts, QStringLiteral("No shortcut set"));
        return;
    }
    // The replay works from the display text, so a shortcut made of modifiers alone has no key to
    // press and ends in the toast.
    if (const auto parsed = parseShortcutText(ShortcutRegistry::displayText(*shortcut)))
        keypress::press(context, parsed->first, parsed->second);
    else
        showFailureToast(context.toasts, QStringLiteral("Failed to parse shortcut"));
}

} // namespace tessavane::actions
