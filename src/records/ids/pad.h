// The bits of the 64-bit pad word that the pad manager builds each frame, and the masks that the
// game asks for.
#pragma once

#include <cstdint>

namespace pad {

using Bits = std::uint64_t;

// Bindable buttons.
inline constexpr Bits kSelect = 0x1;
inline constexpr Bits kStart = 0x8;
inline constexpr Bits kDpadUp = 0x10;
inline constexpr Bits kDpadRight = 0x20;
inline constexpr Bits kDpadDown = 0x40;
inline constexpr Bits kDpadLeft = 0x80;
inline constexpr Bits kL = 0x100;
inline constexpr Bits kR = 0x200;
inline constexpr Bits kExtra = 0x400;
inline constexpr Bits kTriangle = 0x1000;
inline constexpr Bits kCircle = 0x2000;
inline constexpr Bits kCross = 0x4000;
inline constexpr Bits kSquare = 0x8000;

// The left stick, pushed more than halfway.
inline constexpr Bits kStickUp = 0x10000;
inline constexpr Bits kStickRight = 0x20000;
inline constexpr Bits kStickDown = 0x40000;
inline constexpr Bits kStickLeft = 0x80000;

// Fixed keys and the mouse. These never repeat.
inline constexpr Bits kEscape = 0x1000000;
inline constexpr Bits kEnter = 0x2000000;
inline constexpr Bits kMouseLeft = 0x4000000;
inline constexpr Bits kMouseRight = 0x8000000;
inline constexpr Bits kWheelUp = 0x10000000;
inline constexpr Bits kWheelDown = 0x20000000;
inline constexpr Bits kMouseMiddle = 0x40000000;
inline constexpr Bits kLeftAlt = 0x80000000;
inline constexpr Bits kBackspace = 0x100000000;

/// One of the ten bindable shortcuts, 0 to 9; the digit keys by default.
constexpr Bits shortcut(int index) { return Bits{0x200000000} << index; }
inline constexpr Bits kExecute = shortcut(0);
inline constexpr Bits kEndTurn = shortcut(1);
inline constexpr Bits kLiftOrThrow = shortcut(2);
inline constexpr Bits kShortcuts = shortcut(10) - shortcut(0);

// What the player means, whichever device says it.
inline constexpr Bits kConfirm = kEnter | kCross;
inline constexpr Bits kCancel = kEscape | kCircle;
inline constexpr Bits kMenu = kTriangle;
inline constexpr Bits kUp = kDpadUp | kStickUp;
inline constexpr Bits kRight = kDpadRight | kStickRight;
inline constexpr Bits kDown = kDpadDown | kStickDown;
inline constexpr Bits kLeft = kDpadLeft | kStickLeft;

// Groups.
inline constexpr Bits kDpad = kDpadUp | kDpadRight | kDpadDown | kDpadLeft;
inline constexpr Bits kStick = kStickUp | kStickRight | kStickDown | kStickLeft;
inline constexpr Bits kDirections = kDpad | kStick;
inline constexpr Bits kFaceButtons = kTriangle | kCircle | kCross | kSquare;
inline constexpr Bits kWheel = kWheelUp | kWheelDown;
inline constexpr Bits kMouse = kMouseLeft | kMouseRight | kMouseMiddle | kWheel;
/// The game pad proper: what an event script takes away from the player while it holds the input.
inline constexpr Bits kGamePad = kSelect | kStart | kL | kR | kExtra | kFaceButtons | kDirections;
inline constexpr Bits kRepeating = kGamePad | kShortcuts;

static_assert(kGamePad == 0xFF7F9 && kRepeating == 0x7FE000FF7F9);

}  // namespace pad
