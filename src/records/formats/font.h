// A font archive: font.ffm, a header and the ascending codes of the glyphs, and the glyph pages
// font01.txp, font02.txp, ... A code is a character's UTF-8 bytes, the first in the top byte.
#pragma once

#include <cstdint>
#include <string_view>

struct FontHeader {
  std::uint16_t count;
  std::uint8_t reserved1;
  std::uint8_t cellWidth;  ///< In texels. A cell's outermost texels are not drawn.
  std::uint8_t cellHeight;
  std::uint8_t reserved2[11];
};
static_assert(sizeof(FontHeader) == 16);

namespace font_format {

inline constexpr const char* kCodeTable = "font.ffm";
inline constexpr const char* kPageName = "font%02d.txp";  ///< Numbered from 1.

/// A row of a page has as many cells as fit into this.
inline constexpr int kPageWidth = 1024;

inline constexpr int kNewPages = 13;
inline constexpr int kNewCodeSize = 25;  ///< A page holds the square of this many glyphs.
inline constexpr int kClassicPages = 1;
inline constexpr int kClassicCodeSize = 64;

/// Characters that the text drawer shows as pictures of buttons and icons, never from a font.
inline constexpr std::u32string_view kPictureCharacters =
    U"○×□△ъэσοτυбωξ〃ДЖж㌔㌢Α㍍Β㌘Γ㌧Δ㌃Ε㌶Ζ㍑Η㍗ΘΙΞηπЭεヾ";

/// The advances of the characters from the space to '~'. The builder shapes the glyphs to them.
inline constexpr int kHalfWidthCount = 95;
// clang-format off
inline constexpr std::int8_t kNewHalfWidths[kHalfWidthCount] = {
     4,  3,  5,  9,  9, 15, 12,  3,  5,  5,  6,  9,  3,  7,  3,  6,  //  !"#$%&'()*+,-./
    10,  6,  9,  9, 10,  9,  9,  9, 10,  9,  4,  3,  8,  9,  7,  8,  // 0123456789:;<=>?
    13, 12, 10, 11, 11,  9,  9, 11, 11,  3,  8, 10,  9, 13, 10, 12,  // @ABCDEFGHIJKLMNO
    10, 12, 10, 10, 10, 11, 12, 14, 11, 11, 10,  4,  6,  4,  9,  8,  // PQRSTUVWXYZ[\]^_
     5,  8,  8,  8,  9,  8,  6,  8,  8,  3,  6,  8,  3, 13,  8,  9,  // `abcdefghijklmno
     9,  9,  5,  7,  6,  8,  8, 13,  9,  8,  8,  4,  3,  4,  9};     // pqrstuvwxyz{|}~

/// The classic skin advances by these less kClassicTightening.
inline constexpr std::int8_t kClassicHalfWidths[kHalfWidthCount] = {
    13,  4,  6, 12, 11, 14, 12,  4,  6,  5, 13,  9,  4,  8,  5, 10,
    12,  8, 12, 12, 13, 12, 12, 12, 12, 12,  6,  4,  9, 11,  9, 13,
    13, 13, 12, 12, 12, 11, 11, 12, 12,  5, 11, 12, 11, 14, 12, 13,
    12, 13, 12, 12, 12, 12, 13, 15, 12, 13, 12,  6,  8,  6,  0,  9,
     5, 11, 10, 10, 10, 10,  9, 11, 10,  5,  6, 10,  5, 14, 10, 10,
    10, 10,  8, 10,  9, 10, 11, 14, 10, 10, 10,  5,  3,  6,  7};
// clang-format on
inline constexpr int kClassicTightening = 2;

}  // namespace font_format
