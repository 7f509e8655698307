/*
 * Translates between virtual key codes and X keysyms through one constant table, and derives each
 * key's modifier, Function and numeric-pad flags from the same entries. The flag methods first
 * turn the code into a keysym and then classify that, so they cover just the codes the table
 * lists. Nothing here changes at run time, so calls need no set order.
 */
#include "MacKeyCodes.h"

#include "platform/api/EventMonitors.h"

#include <algorithm>
#include <iterator>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

struct Key {
    int code;
    // Unique in the table, as the code is, so a lookup in either direction has one possible answer
    // and the two directions undo each other.
    unsigned long keysym;
};

// The places of a US keyboard.
constexpr Key kKeys[] = {
    {0, XK_a},
    {1, XK_s},
    {2, XK_d},
    {3, XK_f},
    {4, XK_h},
    {5, XK_g},
    {6, XK_z},
    {7, XK_x},
    {8, XK_c},
    {9, XK_v},
    {11, XK_b},
    {12, XK_q},
    {13, XK_w},
    {14, XK_e},
    {15, XK_r},
    {16, XK_y},
    {17, XK_t},
    {18, XK_1},
    {19, XK_2},
    {20, XK_3},
    {21, XK_4},
    {22, XK_6},
    {23, XK_5},
    {24, XK_equal},
    {25, XK_9},
    {26, XK_7},
    {27, XK_minus},
    {28, XK_8},
    {29, XK_0},
    {30, XK_bracketright},
    {31, XK_o},
    {32, XK_u},
    {33, XK_bracketleft},
    {34, XK_i},
    {35, XK_p},
    {36, XK_Return},
    {37, XK_l},
    {38, XK_j},
    {39, XK_apostrophe},
    {40, XK_k},
    {41, XK_semicolon},
    {42, XK_backslash},
    {43, XK_comma},
    {44, XK_slash},
    {45, XK_n},
    {46, XK_m},
    {47, XK_period},
    {48, XK_Tab},
    {49, XK_space},
    {50, XK_grave},
    {51, XK_BackSpace},
    {53, XK_Escape},
    {55, XK_Super_L},
    {56, XK_Shift_L},
    {57, XK_Caps_Lock},
    {58, XK_Alt_L},
    {59, XK_Control_L},
    {60, XK_Shift_R},
    {61, XK_Alt_R},
    {62, XK_Control_R},
    {64, XK_F17},
    {65, XK_KP_Decimal},
    {67, XK_KP_Multiply},
    {69, XK_KP_Add},
    {71, XK_Num_Lock},
    {72, XF86XK_AudioRaiseVolume},
    {73, XF86XK_AudioLowerVolume},
    {74, XF86XK_AudioMute},
    {75, XK_KP_Divide},
    {76, XK_KP_Enter},
    {78, XK_KP_Subtract},
    {79, XK_F18},
    {80, XK_F19},
    {81, XK_KP_Equal},
    {82, XK_KP_0},
    {83, XK_KP_1},
    {84, XK_KP_2},
    {85, XK_KP_3},
    {86, XK_KP_4},
    {87, XK_KP_5},
    {88, XK_KP_6},
    {89, XK_KP_7},
    {90, XK_F20},
    {91, XK_KP_8},
    {92, XK_KP_9},
    {96, XK_F5},
    {97, XK_F6},
    {98, XK_F7},
    {99, XK_F3},
    {100, XK_F8},
    {101, XK_F9},
    {103, XK_F11},
    {105, XK_F13},
    {106, XK_F16},
    {107, XK_F14},
    {109, XK_F10},
    {111, XK_F12},
    {113, XK_F15},
    {114, XK_Insert}, // the Help key
    {115, XK_Home},
    {116, XK_Prior},
    {117, XK_Delete},
    {118, XK_F4},
    {119, XK_End},
    {120, XK_F2},
    {121, XK_Next},
    {122, XK_F1},
    {123, XK_Left},
    {124, XK_Right},
    {125, XK_Down},
    {126, XK_Up},
};

// Scans the whole table, so entries may stand in any order. The result points into the constant
// table and stays valid; it is null for an unlisted code such as 10.
const Key* find(int keyCode) {
    const auto* found =
        std::find_if(std::begin(kKeys), std::end(kKeys), [keyCode](const Key& key) { return key.code == keyCode; });
    return found == std::end(kKeys) ? nullptr : found;
}

} // namespace

unsigned long MacKeyCodes::keysymOf(int keyCode) {
    const Key* key = find(keyCode);
    // 0 can mean "no counterpart" because no entry has that keysym.
    return key ? key->keysym : 0;
}

// The match is exact: XK_a gives 0, while XK_A, which the table lacks, gives -1.
int MacKeyCodes::keyCodeOf(unsigned long keysym) {
    const auto* found =
        std::find_if(std::begin(kKeys), std::end(kKeys), [keysym](const Key& key) { return key.keysym == keysym; });
    // The miss is -1 rather than 0, since 0 is the code of a real key.
    return found == std::end(kKeys) ? -1 : found->code;
}

std::uint64_t MacKeyCodes::modifierFlagOf(int keyCode) {
    namespace Flag = platform::ModifierFlag;
    // An unlisted code arrives here as keysym 0 and falls to the default.
    switch (keysymOf(keyCode)) {
    case XK_Super_L:
        return Flag::command;
    case XK_Alt_L:
    case XK_Alt_R:
        return Flag::option;
    case XK_Control_L:
    case XK_Control_R:
        return Flag::control;
    case XK_Shift_L:
    case XK_Shift_R:
        return Flag::shift;
    case XK_Caps_Lock:
        return Flag::capsLock;
    default:
        return 0;
    }
}

bool MacKeyCodes::carriesFunctionFlag(int keyCode) {
    const unsigned long keysym = keysymOf(keyCode);
    // X numbers F1 to F20 consecutively, so one range test covers them although their key codes
    // are scattered (F1 is 122, F2 is 120).
    if (keysym >= XK_F1 && keysym <= XK_F20)
        return true;
    switch (keysym) {
    case XK_Left:
    case XK_Right:
    case XK_Up:
    case XK_Down:
    case XK_Home:
    case XK_End:
    case XK_Prior:
    case XK_Next:
    // Code 117; the backspace key, code 51, maps to XK_BackSpace and gets no flag.
    case XK_Delete:
        return true;
    default:
        return false;
    }
}

bool MacKeyCodes::carriesNumericPadFlag(int keyCode) {
    const unsigned long keysym = keysymOf(keyCode);
    // Num Lock needs its own test because its keysym lies just below XK_KP_Space. Code 82 gives
    // XK_KP_0, inside the range; code 123 gives XK_Left, which passes through the Function test
    // instead.
    return carriesFunctionFlag(keyCode) || keysym == XK_Num_Lock || (keysym >= XK_KP_Space && keysym <= XK_KP_Equal);
}

} // namespace tessavane::desktop
