// Which pictures a damage number consists of. Codes 0-9 are the digits.
#pragma once

#include <cstdint>

struct DamageGlyphs {
  /// Any 64-bit value fits.
  static constexpr int kMost = 20;
  /// Either mark stands for the digits after it, which are not shown.
  static constexpr int kLongMark = 10;
  static constexpr int kLongerMark = 30;

  std::uint8_t codes[kMost] = {};  ///< From the left.
  int count = 0;
  int marks = 0;
};

/// Japanese counts in groups of four digits, so it shortens long numbers at other places.
DamageGlyphs spellDamage(int style, std::uint64_t magnitude, bool japanese);
