#pragma once
// The key codes of a PC keyboard as the screens read them: a character key is its code page
// 437 byte (0 to 255); an extended key is 256 plus its PC scan code.

namespace zentary {

inline constexpr int kKeyBreak = 3;  // Ctrl-C, the break key
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyCtrlEnter = 10;  // LF, as a PC keyboard gives it for Ctrl-Enter
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyCtrlR = 18;  // restores the old value of a field
inline constexpr int kKeyCtrlY = 25;  // clears a field
inline constexpr int kKeyEscape = 27;

inline constexpr int kExtendedKey = 256;
inline constexpr int kKeyShiftTab = kExtendedKey + 15;
inline constexpr int kKeyF1 = kExtendedKey + 59;
inline constexpr int kKeyF10 = kExtendedKey + 68;
inline constexpr int kKeyHome = kExtendedKey + 71;
inline constexpr int kKeyUp = kExtendedKey + 72;
inline constexpr int kKeyPageUp = kExtendedKey + 73;
inline constexpr int kKeyLeft = kExtendedKey + 75;
inline constexpr int kKeyRight = kExtendedKey + 77;
inline constexpr int kKeyEnd = kExtendedKey + 79;
inline constexpr int kKeyDown = kExtendedKey + 80;
inline constexpr int kKeyPageDown = kExtendedKey + 81;
inline constexpr int kKeyInsert = kExtendedKey + 82;
inline constexpr int kKeyDelete = kExtendedKey + 83;

// Function key n (1 to 10).
constexpr int FunctionKey(int n) { return kKeyF1 + n - 1; }

// True for a key that stands for a printable character (not a control code, not extended).
constexpr bool IsCharacterKey(int key) { return key >= 32 && key < 256 && key != 127; }

}  // namespace zentary
