/*
 * Translates between four ways of identifying a key: the virtual key code, the names a shortcut's
 * text may use, the text shown for it and its X keysym. One constant table holds a row per key,
 * and each public function is a linear search of it: by code for the display text and the keysym,
 * by name or by keysym for the code. The table is the only data they share and it never changes,
 * so no call depends on an earlier one. A key added as a new row is therefore known to all the
 * lookups at once.
 */
#include "KeyCodes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace tessavane::platform {
namespace {

// One row of the table. The text members are views of string literals, which last as long as the
// program, so a row owns nothing and the whole table can be a compile-time constant.
struct Key {
    // Unique in the table, since a search by code stops at the first match. Codes have gaps (9 is
    // followed by 11), so a row's position is not its code: code 11 is the row at index 10. Rows
    // must be searched, not indexed.
    int code;
    // UTF-8.
    std::string_view displayText;
    // 0 marks a key without a keysym. Two rows have it, rightCommand and function, so 0 does not
    // identify a key and the search by keysym must refuse it.
    std::uint32_t keysym;
    // Every name a shortcut's text may give the key, in UTF-8; the shifted symbols name the key they are typed on.
    std::array<std::string_view, 3> names;
};

// By code: the display text, the keysym (its X name in the comment) and the names.
constexpr Key kKeys[] = {
    {KeyCode::a, "A", 0x61, {"a"}},                                              // a
    {KeyCode::s, "S", 0x73, {"s"}},                                              // s
    {KeyCode::d, "D", 0x64, {"d"}},                                              // d
    {KeyCode::f, "F", 0x66, {"f"}},                                              // f
    {KeyCode::h, "H", 0x68, {"h"}},                                              // h
    {KeyCode::g, "G", 0x67, {"g"}},                                              // g
    {KeyCode::z, "Z", 0x7a, {"z"}},                                              // z
    {KeyCode::x, "X", 0x78, {"x"}},                                              // x
    {KeyCode::c, "C", 0x63, {"c"}},                                              // c
    {KeyCode::v, "V", 0x76, {"v"}},                                              // v
    {KeyCode::b, "B", 0x62, {"b"}},                                              // b
    {KeyCode::q, "Q", 0x71, {"q"}},                                              // q
    {KeyCode::w, "W", 0x77, {"w"}},                                              // w
    {KeyCode::e, "E", 0x65, {"e"}},                                              // e
    {KeyCode::r, "R", 0x72, {"r"}},                                              // r
    {KeyCode::y, "Y", 0x79, {"y"}},                                              // y
    {KeyCode::t, "T", 0x74, {"t"}},                                              // t
    {KeyCode::digit1, "1", 0x31, {"1", "!"}},                                    // 1
    {KeyCode::digit2, "2", 0x32, {"2", "@"}},                                    // 2
    {KeyCode::digit3, "3", 0x33, {"3", "#"}},                                    // 3
    {KeyCode::digit4, "4", 0x34, {"4", "$"}},                                    // 4
    {KeyCode::digit6, "6", 0x36, {"6", "^"}},                                    // 6
    {KeyCode::digit5, "5", 0x35, {"5", "%"}},                                    // 5
    {KeyCode::equal, "=", 0x3d, {"=", "equal"}},                                 // equal
    {KeyCode::digit9, "9", 0x39, {"9"}},                                         // 9
    {KeyCode::digit7, "7", 0x37, {"7", "&"}},                                    // 7
    {KeyCode::minus, "-", 0x2d, {"minus", "-", "_"}},                            // minus
    {KeyCode::digit8, "8", 0x38, {"8"}},                                         // 8
    {KeyCode::digit0, "0", 0x30, {"0"}},                                         // 0
    {KeyCode::rightBracket, "]", 0x5d, {")", "rightbracket"}},                   // bracketright
    {KeyCode::o, "O", 0x6f, {"o"}},                                              // o
    {KeyCode::u, "U", 0x75, {"u"}},                                              // u
    {KeyCode::leftBracket, "[", 0x5b, {"(", "leftbracket"}},                     // bracketleft
    {KeyCode::i, "I", 0x69, {"i"}},                                              // i
    {KeyCode::p, "P", 0x70, {"p"}},                                              // p
    {KeyCode::returnKey, "↩", 0xff0d, {"return"}},                               // Return
    {KeyCode::l, "L", 0x6c, {"l"}},                                              // l
    {KeyCode::j, "J", 0x6a, {"j"}},                                              // j
    {KeyCode::quote, "'", 0x27, {"'", "quote"}},                                 // apostrophe
    {KeyCode::k, "K", 0x6b, {"k"}},                                              // k
    {KeyCode::semicolon, ";", 0x3b, {";", "semicolon"}},                         // semicolon
    {KeyCode::backslash, "\\", 0x5c, {"backslash"}},                             // backslash
    {KeyCode::comma, ",", 0x2c, {",", "comma", "<"}},                            // comma
    {KeyCode::slash, "/", 0x2f, {"/", "slash", "?"}},                            // slash
    {KeyCode::n, "N", 0x6e, {"n"}},                                              // n
    {KeyCode::m, "M", 0x6d, {"m"}},                                              // m
    {KeyCode::period, ".", 0x2e, {"period", ">"}},                               // period
    {KeyCode::tab, "⇥", 0xff09, {"tab"}},                                        // Tab
    {KeyCode::space, "Space", 0x20, {"space"}},                                  // space
    {KeyCode::grave, "`", 0x60, {"`", "backquote"}},                             // grave
    {KeyCode::backspace, "⌫", 0xff08, {"backspace"}},                            // BackSpace
    {KeyCode::escape, "⎋", 0xff1b, {"esc", "escape"}},                           // Escape
    {KeyCode::rightCommand, "", 0x0, {"rightcommand", "rightcmd"}},              // none
    {KeyCode::command, "", 0xffeb, {"⌘", "command", "cmd"}},                     // Super_L
    {KeyCode::shift, "", 0xffe1, {"⇧", "shift"}},                                // Shift_L
    {KeyCode::capsLock, "", 0xffe5, {"capslock"}},                               // Caps_Lock
    {KeyCode::option, "", 0xffe9, {"⌥", "option", "opt"}},                       // Alt_L
    {KeyCode::control, "", 0xffe3, {"⌃", "control", "ctrl"}},                    // Control_L
    {KeyCode::rightShift, "", 0xffe2, {"rightshift"}},                           // Shift_R
    {KeyCode::rightOption, "", 0xffea, {"rightoption", "rightopt"}},             // Alt_R
    {KeyCode::rightControl, "", 0xffe4, {"rightcontrol", "rightctrl"}},          // Control_R
    {KeyCode::function, "", 0x0, {"fn", "function"}},                            // none
    {KeyCode::f17, "F17", 0xffce, {"f17"}},                                      // F17
    {KeyCode::keypadDecimal, ".", 0xffae, {".", "decimal"}},                     // KP_Decimal
    {KeyCode::keypadMultiply, "*", 0xffaa, {"multiply", "*", "keypadmultiply"}}, // KP_Multiply
    {KeyCode::keypadPlus, "+", 0xffab, {"+", "plus", "keypadplus"}},             // KP_Add
    {KeyCode::keypadClear, "", 0xff7f, {"keypadclear"}},                         // Num_Lock
    {KeyCode::volumeUp, "", 0x1008ff13, {"volumeup"}},                           // XF86AudioRaiseVolume
    {KeyCode::volumeDown, "", 0x1008ff11, {"volumedown"}},                       // XF86AudioLowerVolume
    {KeyCode::mute, "", 0x1008ff12, {"mute"}},                                   // XF86AudioMute
    {KeyCode::keypadDivide, "/", 0xffaf, {"divide", "keypaddivide"}},            // KP_Divide
    {KeyCode::keypadEnter, "⌅", 0xff8d, {"keypadenter"}},                        // KP_Enter
    {KeyCode::keypadMinus, "-", 0xffad, {"keypadminus"}},                        // KP_Subtract
    {KeyCode::f18, "F18", 0xffcf, {"f18"}},                                      // F18
    {KeyCode::f19, "F19", 0xffd0, {"f19"}},                                      // F19
    {KeyCode::keypadEquals, "=", 0xffbd, {"keypadequals"}},                      // KP_Equal
    {KeyCode::keypad0, "0", 0xffb0, {"keypad0"}},                                // KP_0
    {KeyCode::keypad1, "1", 0xffb1, {"keypad1"}},                                // KP_1
    {KeyCode::keypad2, "2", 0xffb2, {"keypad2"}},                                // KP_2
    {KeyCode::keypad3, "3", 0xffb3, {"keypad3"}},                                // KP_3
    {KeyCode::keypad4, "4", 0xffb4, {"keypad4"}},                                // KP_4
    {KeyCode::keypad5, "5", 0xffb5, {"keypad5"}},                                // KP_5
    {KeyCode::keypad6, "6", 0xffb6, {"keypad6"}},                                // KP_6
    {KeyCode::keypad7, "7", 0xffb7, {"keypad7"}},                                // KP_7
    {KeyCode::f20, "F20", 0xffd1, {"f20"}},                                      // F20
    {KeyCode::keypad8, "8", 0xffb8, {"keypad8"}},                                // KP_8
    {KeyCode::keypad9, "9", 0xffb9, {"keypad9"}},                                // KP_9
    {KeyCode::f5, "F5", 0xffc2, {"f5"}},                                         // F5
    {KeyCode::f6, "F6", 0xffc3, {"f6"}},                                         // F6
    {KeyCode::f7, "F7", 0xffc4, {"f7"}},                                         // F7
    {KeyCode::f3, "F3", 0xffc0, {"f3"}},                                         // F3
    {KeyCode::f8, "F8", 0xffc5, {"f8"}},                                         // F8
    {KeyCode::f9, "F9", 0xffc6, {"f9"}},                                         // F9
    {KeyCode::f11, "F11", 0xffc8, {"f11"}},                                      // F11
    {KeyCode::f13, "F13", 0xffca, {"f13"}},                                      // F13
    {KeyCode::f16, "F16", 0xffcd, {"f16"}},                                      // F16
    {KeyCode::f14, "F14", 0xffcb, {"f14"}},                                      // F14
    {KeyCode::f10, "F10", 0xffc7, {"f10"}},                                      // F10
    {KeyCode::f12, "F12", 0xffc9, {"f12"}},                                      // F12
    {KeyCode::f15, "F15", 0xffcc, {"f15"}},                                      // F15
    {KeyCode::help, "", 0xff63, {"help"}},                                       // Insert
    {KeyCode::home, "↖", 0xff50, {"home"}},                                      // Home
    {KeyCode::pageUp, "⇞", 0xff55, {"pageup"}},                                  // Prior
    {KeyCode::forwardDelete, "⌦", 0xffff, {"delete"}},                           // Delete
    {KeyCode::f4, "F4", 0xffc1, {"f4"}},                                         // F4
    {KeyCode::end, "↘", 0xff57, {"end"}},                                        // End
    {KeyCode::f2, "F2", 0xffbf, {"f2"}},                                         // F2
    {KeyCode::pageDown, "⇟", 0xff56, {"pagedown"}},                              // Next
    {KeyCode::f1, "F1", 0xffbe, {"f1"}},                                         // F1
    {KeyCode::leftArrow, "←", 0xff51, {"←", "leftarrow"}},                       // Left
    {KeyCode::rightArrow, "→", 0xff53, {"→", "rightarrow"}},                     // Right
    {KeyCode::downArrow, "↓", 0xff54, {"↓", "downarrow"}},                       // Down
    {KeyCode::upArrow, "↑", 0xff52, {"↑", "uparrow"}},                           // Up
};

// Shared by the lookups that start from a code. Returns a pointer into the constant table, valid
// for the whole run and not to be freed, or null for a code without a row, such as 10 or a
// negative number; callers must test it before use.
const Key* find(int keyCode) {
    // The ends of a plain array are pointers, so the search result is already a pointer to the
    // row.
    const auto* found =
        std::find_if(std::begin(kKeys), std::end(kKeys), [keyCode](const Key& key) { return key.code == keyCode; });
    // The end pointer is one past the last row and must not be read, so a failed search is turned
    // into null.
    return found == std::end(kKeys) ? nullptr : found;
}

} // namespace

// Compares the name with every name of every row, byte for byte and as a whole: nothing is trimmed
// and case is not folded, so "Q" or " q" finds nothing while "q" gives 12. Code 0 is a real key
// (a), which is why failure is an empty optional and not a number. The names should stay unique
// across rows, because the earliest row holding a name wins.
std::optional<int> KeyCodes::named(const QString& name) {
    // The table's names are UTF-8, so the text is converted once before the search; "⌘", a single
    // QString character, becomes three bytes. The bytes need a named variable because the view
    // below only points into them and would dangle if they were a temporary.
    const QByteArray utf8 = name.toUtf8();
    const std::string_view wanted(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // Rows with fewer than three names leave the spare slots as empty views. Without this test an
    // empty name would equal such a slot in the very first row and come back as code 0, the key a.
    if (wanted.empty())
        return std::nullopt;
    for (const Key& key : kKeys)
        if (std::find(key.names.begin(), key.names.end(), wanted) != key.names.end())
            return key.code;
    return std::nullopt;
}

// Different keys may share a text: codes 27 and 78 both show "-". The text need not be a name
// either, as code 36 shows "↩" but is named "return", so it cannot be relied on to lead back to
// the code through the search by name.
QString KeyCodes::displayText(int keyCode) {
    const Key* key = find(keyCode);
    // The length is passed along because a string view does not promise a terminating zero. An
    // unknown code and a key with an empty text both give a string for which isEmpty() is true, so
    // a caller cannot tell them apart by that.
    return key ? QString::fromUtf8(key->displayText.data(), static_cast<qsizetype>(key->displayText.size()))
               : QString();
}

// The result 0 covers two cases, a code without a row and a row whose keysym is 0. Callers must
// check for it before handing the value on as a key.
std::uint32_t KeyCodes::keysym(int keyCode) {
    const Key* key = find(keyCode);
    return key ? key->keysym : 0;
}

// The reverse of the lookup above for each row with a nonzero keysym. Capitals are first folded to
// the table's small letters: 0x51 (Q) becomes 0x71 and gives code 12. Other shifted symbols are
// not folded, so 0x21, the exclamation mark, finds nothing although "!" is a name of the digit 1
// key.
std::optional<int> KeyCodes::ofKeysym(std::uint32_t keysym) {
    // X's capital Latin letters sit 0x20 below the small ones.
    if (keysym >= 0x41 && keysym <= 0x5a)
        keysym += 0x20;
    // Without this test, 0 would match the first row that has no keysym and report rightCommand,
    // code 54.
    if (keysym == 0)
        return std::nullopt;
    // The main keys and the keypad have separate keysyms, so they stay distinct here: 0x31 gives
    // 18 (digit1) and 0xffb1 gives 83 (keypad1). The first match wins, so a nonzero keysym must
    // not appear in two rows.
    for (const Key& key : kKeys)
        if (key.keysym == keysym)
            return key.code;
    return std::nullopt;
}

} // namespace tessavane::platform
