#pragma once
// The key numbers the game compares against (the classic desktop virtual-key numbers): the
// platform's key table makes them from the keyboard's scan codes, the engine counts them.

namespace VEL::VK {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18, Pause = 19, CapsLock = 20,
              Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46;
// Digits and letters are their ASCII capitals; the keypad's digits and the function keys run on from theirs.
constexpr int Digit0 = 0x30, A = 0x41, D = 0x44, Q = 0x51, R = 0x52, S = 0x53, W = 0x57, Z = 0x5A;
constexpr int NumPad0 = 0x60, NumMultiply = 106, NumPlus = 107, NumMinus = 109, NumPeriod = 110, NumDivide = 111;
constexpr int F1 = 0x70;
constexpr int Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190, Slash = 191, Grave = 192,
              LeftBracket = 219, Backslash = 220, RightBracket = 221, Apostrophe = 222;
}  // namespace VEL::VK
