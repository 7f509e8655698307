#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tessavane::platform {

/// Virtual key codes: keys by their place on a US keyboard of the reference platform. Stored shortcuts carry them,
/// so the numbers never change.
namespace KeyCode {
constexpr int a = 0;
constexpr int s = 1;
constexpr int d = 2;
constexpr int f = 3;
constexpr int h = 4;
constexpr int g = 5;
constexpr int z = 6;
constexpr int x = 7;
constexpr int c = 8;
constexpr int v = 9;
constexpr int b = 11;
constexpr int q = 12;
constexpr int w = 13;
constexpr int e = 14;
constexpr int r = 15;
constexpr int y = 16;
constexpr int t = 17;
constexpr int digit1 = 18;
constexpr int digit2 = 19;
constexpr int digit3 = 20;
constexpr int digit4 = 21;
constexpr int digit6 = 22;
constexpr int digit5 = 23;
constexpr int equal = 24;
constexpr int digit9 = 25;
constexpr int digit7 = 26;
constexpr int minus = 27;
constexpr int digit8 = 28;
constexpr int digit0 = 29;
constexpr int rightBracket = 30;
constexpr int o = 31;
constexpr int u = 32;
constexpr int leftBracket = 33;
constexpr int i = 34;
constexpr int p = 35;
constexpr int returnKey = 36;
constexpr int l = 37;
constexpr int j = 38;
constexpr int quote = 39;
constexpr int k = 40;
constexpr int semicolon = 41;
constexpr int backslash = 42;
constexpr int comma = 43;
constexpr int slash = 44;
constexpr int n = 45;
constexpr int m = 46;
constexpr int period = 47;
constexpr int tab = 48;
constexpr int space = 49;
constexpr int grave = 50;
constexpr int backspace = 51;
constexpr int escape = 53;
constexpr int rightCommand = 54;
constexpr int command = 55;
constexpr int shift = 56;
constexpr int capsLock = 57;
constexpr int option = 58;
constexpr int control = 59;
constexpr int rightShift = 60;
constexpr int rightOption = 61;
constexpr int rightControl = 62;
constexpr int function = 63;
constexpr int f17 = 64;
constexpr int keypadDecimal = 65;
constexpr int keypadMultiply = 67;
constexpr int keypadPlus = 69;
constexpr int keypadClear = 71;
constexpr int volumeUp = 72;
constexpr int volumeDown = 73;
constexpr int mute = 74;
constexpr int keypadDivide = 75;
constexpr int keypadEnter = 76;
constexpr int keypadMinus = 78;
constexpr int f18 = 79;
constexpr int f19 = 80;
constexpr int keypadEquals = 81;
constexpr int keypad0 = 82;
constexpr int keypad1 = 83;
constexpr int keypad2 = 84;
constexpr int keypad3 = 85;
constexpr int keypad4 = 86;
constexpr int keypad5 = 87;
constexpr int keypad6 = 88;
constexpr int keypad7 = 89;
constexpr int f20 = 90;
constexpr int keypad8 = 91;
constexpr int keypad9 = 92;
constexpr int f5 = 96;
constexpr int f6 = 97;
constexpr int f7 = 98;
constexpr int f3 = 99;
constexpr int f8 = 100;
constexpr int f9 = 101;
constexpr int f11 = 103;
constexpr int f13 = 105;
constexpr int f16 = 106;
constexpr int f14 = 107;
constexpr int f10 = 109;
constexpr int f12 = 111;
constexpr int f15 = 113;
constexpr int help = 114;
constexpr int home = 115;
constexpr int pageUp = 116;
constexpr int forwardDelete = 117;
constexpr int f4 = 118;
constexpr int end = 119;
constexpr int f2 = 120;
constexpr int pageDown = 121;
constexpr int f1 = 122;
constexpr int leftArrow = 123;
constexpr int rightArrow = 124;
constexpr int downArrow = 125;
constexpr int upArrow = 126;
} // namespace KeyCode

/// The one table of the keyboard's vocabulary: each virtual key code with the names a shortcut's text may give it,
/// the text a shortcut display shows for it and the X keysym of the key (a plain number: this layer knows no X11).
class KeyCodes {
public:
    /// The code of a key name ("q", "f5", "keypadenter", "⌘", "!"); lower-case names only. None for an unknown name.
    static std::optional<int> named(const QString& name);

    /// The text a shortcut display shows for the key ("Q", "F5", "↩", "Space"); "" for a key without one.
    static QString displayText(int keyCode);

    /// The X keysym of the key at that place; 0 when the code has no counterpart.
    static std::uint32_t keysym(int keyCode);

    /// The code of the key with this X keysym (a capital Latin letter counts as its small one); none for a keysym
    /// the table lacks.
    static std::optional<int> ofKeysym(std::uint32_t keysym);
};

} // namespace tessavane::platform
