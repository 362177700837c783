// A character's code: its UTF-8 bytes in one word, the first in the top byte. Codes sort as the
// characters do.
#pragma once

#include <cstdint>
#include <string_view>

/// Of one to four bytes.
constexpr std::uint32_t codeOf(std::string_view character) {
  std::uint32_t code = 0;
  int shift = 24;
  for (const char byte : character) {
    code |= std::uint32_t{static_cast<unsigned char>(byte)} << shift;
    shift -= 8;
  }
  return code;
}

constexpr std::uint32_t asciiCode(std::uint32_t byte) { return byte << 24; }

/// The full-width twin of a character from '!' to '~'.
constexpr std::uint32_t fullWidthCode(std::uint32_t byte) {
  const std::uint32_t point = 0xFF01 + (byte - '!');
  return 0xEF808000 | (point >> 6 & 0x3F) << 16 | (point & 0x3F) << 8;
}

constexpr bool isAsciiLetter(int byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}
constexpr bool isAsciiDigit(int byte) { return byte >= '0' && byte <= '9'; }
