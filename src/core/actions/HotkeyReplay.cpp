#include "HotkeyReplay.h"

#include "KeyPosting.h"
#include "Performs.h"
#include "ShortcutRegistry.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

#include <QTextBoundaryFinder>

#include <map>
#include <vector>

namespace tessavane::actions {

namespace {

const std::map<QString, int>& keyCodes() {
    static const std::map<QString, int> table{// letters
                                              {"a", 0},
                                              {"b", 11},
                                              {"c", 8},
                                              {"d", 2},
                                              {"e", 14},
                                              {"f", 3},
                                              {"g", 5},
                                              {"h", 4},
                                              {"i", 34},
                                              {"j", 38},
                                              {"k", 40},
                                              {"l", 37},
                                              {"m", 46},
                                              {"n", 45},
                                              {"o", 31},
                                              {"p", 35},
                                              {"q", 12},
                                              {"r", 15},
                                              {"s", 1},
                                              {"t", 17},
                                              {"u", 32},
                                              {"v", 9},
                                              {"w", 13},
                                              {"x", 7},
                                              {"y", 16},
                                              {"z", 6},
                                              // digits
                                              {"0", 29},
                                              {"1", 18},
                                              {"2", 19},
                                              {"3", 20},
                                              {"4", 21},
                                              {"5", 23},
                                              {"6", 22},
                                              {"7", 26},
                                              {"8", 28},
                                              {"9", 25},
                                              // arithmetic
                                              {"+", 69},
                                              {"plus", 69},
                                              {"divide", 75},
                                              {"minus", 27},
                                              {"-", 27},
                                              {"multiply", 67},
                                              {"*", 67},
                                              {"=", 24},
                                              {"equal", 24},
                                              // keypad
                                              {"keypad0", 82},
                                              {"keypad1", 83},
                                              {"keypad2", 84},
                                              {"keypad3", 85},
                                              {"keypad4", 86},
                                              {"keypad5", 87},
                                              {"keypad6", 88},
                                              {"keypad7", 89},
                                              {"keypad8", 91},
                                              {"keypad9", 92},
                                              {"keypadclear", 71},
                                              {"keypadenter", 76},
                                              {"keypaddivide", 75},
                                              {"keypadplus", 69},
                                              {"keypadminus", 78},
                                              {"keypadmultiply", 67},
                                              {"keypadequals", 81},
                                              // navigation
                                              {"pagedown", 121},
                                              {"pageup", 116},
                                              {"end", 119},
                                              {"home", 115},
                                              // function keys
                                              {"f1", 122},
                                              {"f2", 120},
                                              {"f3", 99},
                                              {"f4", 118},
                                              {"f5", 96},
                                              {"f6", 97},
                                              {"f7", 98},
                                              {"f8", 100},
                                              {"f9", 101},
                                              {"f10", 109},
                                              {"f11", 103},
                                              {"f12", 111},
                                              {"f13", 105},
                                              {"f14", 107},
                                              {"f15", 113},
                                              {"f16", 106},
                                              {"f17", 64},
                                              {"f18", 79},
                                              {"f19", 80},
                                              {"f20", 90},
                                              // punctuation
                                              {"'", 39},
                                              {"quote", 39},
                                              {"`", 50},
                                              {"backquote", 50},
                                              {"backslash", 42},
                                              {",", 43},
                                              {"comma", 43},
                                              {".", 65},
                                              {"decimal", 65},
                                              {"period", 47},
                                              {"(", 33},
                                              {"leftbracket", 33},
                                              {")", 30},
                                              {"rightbracket", 30},
                                              {";", 41},
                                              {"semicolon", 41},
                                              {"/", 44},
                                              {"slash", 44},
                                              // editing and control
                                              {"capslock", 57},
                                              {"help", 114},
                                              {"delete", 117},
                                              {"backspace", 51},
                                              {"return", 36},
                                              {"tab", 48},
                                              {"esc", 53},
                                              {"escape", 53},
                                              {"space", 49},
                                              // media
                                              {"mute", 74},
                                              {"volumedown", 73},
                                              {"volumeup", 72},
                                              // modifiers
                                              {"⌘", 55},
                                              {"command", 55},
                                              {"cmd", 55},
                                              {"rightcommand", 54},
                                              {"rightcmd", 54},
                                              {"⌃", 59},
                                              {"control", 59},
                                              {"ctrl", 59},
                                              {"rightcontrol", 62},
                                              {"rightctrl", 62},
                                              {"fn", 63},
                                              {"function", 63},
                                              {"⌥", 58},
                                              {"option", 58},
                                              {"opt", 58},
                                              {"rightoption", 61},
                                              {"rightopt", 61},
                                              {"⇧", 56},
                                              {"shift", 56},
                                              {"rightshift", 60},
                                              // arrows
                                              {"↓", 125},
                                              {"downarrow", 125},
                                              {"←", 123},
                                              {"leftarrow", 123},
                                              {"→", 124},
                                              {"rightarrow", 124},
                                              {"↑", 126},
                                              {"uparrow", 126}};
    return table;
}

const std::map<QString, int>& shiftedKeyCodes() {
    static const std::map<QString, int> table{{"!", 18}, {"@", 19}, {"#", 20}, {"$", 21}, {"%", 23}, {"^", 22},
                                              {"&", 26}, {"_", 27}, {"?", 44}, {">", 47}, {"<", 43}};
    return table;
}

const std::map<QString, QString>& modifierGlyphNames() {
    static const std::map<QString, QString> glyphs{{"⌃", "control"}, {"⌥", "option"}, {"⇧", "shift"}, {"⌘", "command"}};
    return glyphs;
}

struct Modifier {
    std::uint64_t flag;
    const char* canonical;
};

std::optional<Modifier> modifierNamed(const QString& name) {
    if (name == "command" || name == "⌘" || name == "cmd")
        return Modifier{Mask::command, "command"};
    if (name == "option" || name == "⌥" || name == "opt")
        return Modifier{Mask::option, "option"};
    if (name == "shift" || name == "⇧")
        return Modifier{Mask::shift, "shift"};
    if (name == "control" || name == "⌃" || name == "ctrl")
        return Modifier{Mask::control, "control"};
    if (name == "function" || name == "fn")
        return Modifier{Mask::function, "function"};
    if (name == "capslock" || name == "caps")
        return Modifier{Mask::capsLock, "capslock"};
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
    const QString lower = name.toLower();
    if (auto it = keyCodes().find(lower); it != keyCodes().end())
        return it->second;
    if (auto it = shiftedKeyCodes().find(lower); it != shiftedKeyCodes().end())
        return it->second;
    return std::nullopt;
}

void isValidKey(const ActionContext& context, const QString& name) {
    if (!keyCode(name))
        console(context, QStringLiteral("Key not found."));
}

void press(const ActionContext& context, const QStringList& modifierNames, const QString& keyName) {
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
        flags |= modifier->flag;
        const int code = keyCodes().at(QString::fromLatin1(modifier->canonical));
        // Only events that could be made are posted; a missing one is skipped.
        if (auto down = keys.makeKeyEvent(source, code, true))
            presses.push_back(*down);
        if (auto up = keys.makeKeyEvent(source, code, false))
            releases.insert(releases.begin(), *up);
    }
    for (const auto& event : presses)
        keys.post(event);
    if (const auto code = keyCode(keyName)) {
        auto down = keys.makeKeyEvent(source, *code, true);
        auto up = keys.makeKeyEvent(source, *code, false);
        // Never a key left held: both halves or neither.
        if (down && up) {
            down->flags = flags;
            up->flags = flags;
            keys.post(*down);
            keys.post(*up);
        }
    } else {
        console(context, QStringLiteral("Key ") + keyName + QStringLiteral(" not found."));
    }
    for (const auto& event : releases)
        keys.post(event);
}

} // namespace keypress

void simulateHotkey(const ActionContext& context, const ActionInput& input) {
    if (!input || input->isEmpty()) {
        showFailureToast(context.mainQueue, QStringLiteral("No hotkey name provided"));
        return;
    }
    const auto shortcut = ShortcutRegistry::shortcut(context.userDefaults, *input);
    if (!shortcut) {
        showFailureToast(context.mainQueue, QStringLiteral("No shortcut set"));
        return;
    }
    if (const auto parsed = parseShortcutText(ShortcutRegistry::displayText(*shortcut)))
        keypress::press(context, parsed->first, parsed->second);
    else
        showFailureToast(context.mainQueue, QStringLiteral("Failed to parse shortcut"));
}

} // namespace tessavane::actions
