/*
 * Draws a line of Shift-JIS text by taking characters off it one at a time, and holds a few
 * helpers that classify or widen single bytes. The public drawers share one loop and differ in the
 * glyph function, which decides between the sorted and unsorted list, and in whether pictures are
 * recognised.
 */
#include "shell/text/shift_jis/line_drawers.h"

#include <cstring>

#include "library/draw/sprites.h"
#include "shell/text/character_code.h"
#include "shell/text/draw_text.h"
#include "shell/text/glyph_lookup.h"
#include "shell/text/shift_jis/characters.h"

using namespace shift_jis;

namespace {

// Has the signature of VelFont_DrawCode so that drawLine can take either. A code without a texture
// or glyph draws nothing, but drawLine still moves the pen past it.
void drawUnsorted(const VEL_FONT_DRAW_DATA* data) {
  VEL_FONT_CODE_INFO info;
  _VelFont_GetCodeInfo(&info, data->code);
  if (!info.texture || info.glyph <= 0) return;
  Vel2d::RenderPaletteNotSort(info.texture, data->colour, data->x, data->y, data->depth,
                              data->width, data->height, info.u, info.v, info.width, info.height, 0,
                              data->level, Vel2d::kBlendUnchanged);
}

void drawLine(void (*drawGlyph)(const VEL_FONT_DRAW_DATA*), Pictures pictures, int x, int y,
              int depth, float scaleX, float scaleY, std::uint32_t colour, const char* text,
              int level) {
  // Filled once for the line; the loop changes just the code and x.
  VEL_FONT_DRAW_DATA glyph{};
  glyph.level = level;
  glyph.y = y;
  glyph.depth = depth;
  // Copies the bytes as they lie in memory, which puts red first on a little-endian machine.
  std::memcpy(glyph.colour, &colour, sizeof colour);
  glyph.width = static_cast<std::int16_t>(glyphSize(scaleX));
  glyph.height = static_cast<std::int16_t>(glyphSize(scaleY));
  for (Character next; (next = takeCharacter(text, pictures)).kind != Character::kEnd;) {
    // The line's scale, colour and level do not reach pictures.
    if (next.kind == Character::kPicture) next.picture.draw(x, y, depth);
    // False for spaces and pictures, so neither counts in lineGlyphsDrawn.
    if (next.hasInk()) {
      ++lineGlyphsDrawn;
      glyph.code = next.lookupCode();
      glyph.x = x;
      drawGlyph(&glyph);
    }
    x = advanceInLine(x, next, scaleX);
  }
}

}  // namespace

void gDrawSyngleLineText(int x, int y, int depth, float scaleX, float scaleY, std::uint32_t colour,
                         const char* text, int level) {
  drawLine(VelFont_DrawCode, Pictures::kOfLines, x, y, depth, scaleX, scaleY, colour, text, level);
}

void gDrawSyngleLineText2(int x, int y, int depth, float scaleX, float scaleY, std::uint32_t colour,
                          const char* text, int level) {
  drawLine(drawUnsorted, Pictures::kOfLines, x, y, depth, scaleX, scaleY, colour, text, level);
}

void gDrawSyngleLineTextTextOnly(int x, int y, int depth, float scaleX, float scaleY,
                                 std::uint32_t colour, const char* text, int level) {
  // With kNone, "L1" stays two glyphs instead of becoming a picture.
  drawLine(drawUnsorted, Pictures::kNone, x, y, depth, scaleX, scaleY, colour, text, level);
}

int ASCIIcheck(int byte) { return isAsciiLetter(byte) ? 1 : isAsciiDigit(byte) ? 2 : 0; }

// Wider than what takeCharacter reads as single: above ASCII, that takes 160 to 165 alone.
bool ASCIIcheck2(int byte) { return (byte >= 32 && byte <= 127) || (byte >= 161 && byte <= 223); }

// Other bytes, such as control characters or those from 166 up, leave both values as they were.
// Byte 161 gives 0xE3 and 0x80, the start of "。"; 160 gives two zeros.
void VelFont_Han2Zen(int* first, int* second) {
  constexpr std::uint32_t kKanaSigns[] = {
      0, codeOf("。"), codeOf("「"), codeOf("」"), codeOf("、"), codeOf("・")};
  const int byte = *first;
  std::uint32_t form = 0;
  if (byte >= 160 && byte <= 165) {
    form = kKanaSigns[byte - 160];
  } else if (byte < ' ' || byte > 127) {
    return;
  } else if (byte == ' ' || byte == 127) {
    form = codeOf("　");
  } else {
    form = byte == '\\' ? codeOf("￥") : fullWidthCode(byte);
  }
  *first = static_cast<int>(form >> 24);
  *second = static_cast<int>(form >> 16 & 0xFF);
}
