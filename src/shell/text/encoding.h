// Text encodings, and the colour conversions that only the interface needs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "library/colour.h"

namespace Conversion {

/// Halves the three low bytes.
constexpr std::uint32_t rgbChange255to128(std::uint32_t colour) {
  return (colour & 0xFF000000) | (colour >> 1 & 0x7F7F7F);
}

/// Every byte that is 240 becomes 255.
constexpr std::uint32_t rgbChangeBG(std::uint32_t colour) {
  for (int shift = 0; shift < 32; shift += 8) {
    if ((colour >> shift & 0xFF) == 240) colour |= 0xFFU << shift;
  }
  return colour;
}

inline constexpr int kMaxConvertedBytes = 255;

// Both convert at most `len` bytes, up to the first invalid sequence, and write whole characters
// (kMaxConvertedBytes at most) and a terminator. `dst` may be `src`. They return the new length.
int convSJistoUtf8(const char* src, char* dst, int len);
int convUtf8toSJis(const char* src, char* dst, int len);

// Both skip a byte-order mark and stray bytes, and end the text at a character that is cut short.

/// The byte offset of character `n`, counted from 0; -1 when there are fewer than `n`.
int getFontPos_utf8(const char* text, int n);
int strlen_indifference_utf8(const char* text);

}  // namespace Conversion

/// Copies as many whole UTF-8 characters as fit into `size` bytes with a terminator.
void copyWholeCharacters(char* out, std::size_t size, const char* text);
