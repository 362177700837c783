#include "datagen/fonts/glyph_box.h"

#include <string_view>

#include "records/formats/font.h"

namespace datagen {
namespace {

constexpr int kClassicLetterWidth = 12;

bool isLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isOneOf(char32_t c, std::u32string_view set) { return set.find(c) != set.npos; }

}  // namespace

GlyphBox glyphBox(Skin skin, char32_t character) {
  const bool isAscii = character >= ' ' && character <= '~';
  GlyphBox box{kFullWidth, character == U'─' ? kFullWidth - 1 : kFullWidth, 0, 0};
  if (skin == Skin::kNew) {
    box.right = character == 'l' ? 1 : 0;
    box.down = isOneOf(character, U"pqQ") ? 2 : 0;
    if (isAscii) box.advance = font_format::kNewHalfWidths[character - ' '] + box.right;
    return box;
  }
  // The drawer turns a Japanese text's digits, apostrophes and hyphens into their full-width
  // forms but keeps the narrow box of the characters in the text, so those forms are shaped for it.
  if (isLetter(character) || isOneOf(character, U"0123456789:',.-０１２３４５６７８９’－"))
    box.width = kClassicLetterWidth;
  if (isLetter(character - kFullWidthOffset)) box.down = 1;
  if (isAscii) {
    box.advance =
        font_format::kClassicHalfWidths[character - ' '] - font_format::kClassicTightening;
  }
  return box;
}

}  // namespace datagen
