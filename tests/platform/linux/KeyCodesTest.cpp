/*
 * Checks the table behind KeyCodes, which ties a key code to a name, a text for display and an X
 * keysym. Names and keysyms are looked up in both successful and failing cases, and the expected
 * keysyms come from the X11 headers or are written as numbers. A code can lack a display text or a
 * keysym; these are then empty and 0.
 */
#include "platform/api/KeyCodes.h"

#include <gtest/gtest.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace tessavane::platform {
namespace {

// Stored shortcuts and configurations carry these numbers.
static_assert(KeyCode::a == 0 && KeyCode::q == 12 && KeyCode::n == 45 && KeyCode::space == 49 &&
              KeyCode::control == 59 && KeyCode::leftArrow == 123 && KeyCode::upArrow == 126);

// Several names may lead to one key, but the display text belongs to the code: "!" finds digit1,
// which shows as "1". The keypad's decimal key is named "." while the main one is named "period",
// so equal display texts do not mean equal keys.
TEST(KeyCodes, eachCodeHasItsNameDisplayTextAndKeysym) {
    struct Row {
        int code;
        const char* name;
        const char* displayText;
        unsigned long keysym;
    };
    const Row rows[] = {
        {KeyCode::a, "a", "A", XK_a},
        {KeyCode::digit5, "5", "5", XK_5},
        {KeyCode::digit1, "!", "1", XK_1}, // a shifted symbol names the key it is typed on
        {KeyCode::returnKey, "return", "↩", XK_Return},
        {KeyCode::space, "space", "Space", XK_space},
        {KeyCode::backspace, "backspace", "⌫", XK_BackSpace},
        {KeyCode::forwardDelete, "delete", "⌦", XK_Delete},
        {KeyCode::escape, "esc", "⎋", XK_Escape},
        {KeyCode::backslash, "backslash", "\\", XK_backslash},
        {KeyCode::period, "period", ".", XK_period},
        {KeyCode::keypadDecimal, ".", ".", XK_KP_Decimal},
        {KeyCode::keypadClear, "keypadclear", "", XK_Num_Lock},
        {KeyCode::keypadEnter, "keypadenter", "⌅", XK_KP_Enter},
        {KeyCode::f1, "f1", "F1", XK_F1},
        {KeyCode::f17, "f17", "F17", XK_F17},
        {KeyCode::help, "help", "", XK_Insert},
        {KeyCode::home, "home", "↖", XK_Home},
        {KeyCode::pageDown, "pagedown", "⇟", XK_Next},
        {KeyCode::upArrow, "↑", "↑", XK_Up},
        {KeyCode::volumeUp, "volumeup", "", XF86XK_AudioRaiseVolume},
        {KeyCode::command, "⌘", "", XK_Super_L},
        {KeyCode::rightOption, "rightopt", "", XK_Alt_R},
        {KeyCode::rightCommand, "rightcmd", "", 0}, // no X counterpart
        {KeyCode::function, "fn", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeyCodes::named(QString::fromUtf8(row.name)), row.code);
        EXPECT_EQ(KeyCodes::displayText(row.code), QString::fromUtf8(row.displayText));
        EXPECT_EQ(KeyCodes::keysym(row.code), row.keysym);
    }
}

// Names are matched whole and with case: "Q" fails though q is a key, and so does the bare prefix
// "keypad". A failed lookup has to be an empty result and not 0, because 0 is the code of the A
// key.
TEST(KeyCodes, unknownNamesAndCodesHaveNothing) {
    for (const char* name : {"", "hyper", "caps", "Q", "keypad"})
        EXPECT_FALSE(KeyCodes::named(QString::fromUtf8(name))) << name;
    // -1 and 128 probe values outside the range, 10 and 52 gaps between known codes.
    for (int code : {-1, 10, 52, 127, 128}) {
        EXPECT_TRUE(KeyCodes::displayText(code).isEmpty()) << code;
        EXPECT_EQ(KeyCodes::keysym(code), 0u) << code;
    }
}

// The way back is wider than the way there: 0x74 and 0x54, small and capital t, both give
// KeyCode::t. The keysym 0 must find nothing, although codes such as rightCommand have 0 for want
// of a counterpart; a plain reverse search would return one of them.
TEST(KeyCodes, keysymsLeadBackToTheirKeys) {
    // Small and capital Latin letters alike, digits, punctuation, keypad and function keys.
    const std::pair<std::uint32_t, int> rows[] = {
        {0x74, KeyCode::t},    {0x54, KeyCode::t},         {0x31, KeyCode::digit1},      {0x3b, KeyCode::semicolon},
        {0xffbe, KeyCode::f1}, {0xffb0, KeyCode::keypad0}, {0xff0d, KeyCode::returnKey}, {0xff1b, KeyCode::escape}};
    for (const auto& [keysym, code] : rows)
        EXPECT_EQ(KeyCodes::ofKeysym(keysym), code) << keysym;
    // Shifted symbols, a dead key and nothing at all are not in the table.
    for (std::uint32_t keysym : {0x0u, 0x40u, 0x3au, 0xfe51u})
        EXPECT_FALSE(KeyCodes::ofKeysym(keysym)) << keysym;
}

} // namespace
} // namespace tessavane::platform
