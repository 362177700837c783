/*
 * Decodes an item name once into sprites and keeps them by entry, so that a line can be drawn
 * again, moved or recoloured without its text. Filling an entry stores its glyphs, level and item
 * number but leaves `visible` alone, and an entry is drawn only while that is 1. Clearing resets
 * the flag too, so a cleared entry must be made visible again as well as filled.
 */
#include "shell/text/item_name_cache.h"

#include <array>
#include <bit>
#include <vector>

#include "library/colour.h"
#include "library/draw/packet_builders.h"
#include "library/draw/sprites.h"
#include "shell/game_config.h"
#include "shell/text/glyph_lookup.h"
#include "shell/text/shift_jis/characters.h"

using namespace shift_jis;

namespace {

constexpr unsigned short kEntries = 530;
constexpr unsigned short kWindowLines = 14;
constexpr std::size_t kMaxGlyphs = 20;
// Wider than the 16-bit item numbers, so an empty entry matches no item, not even 0xFFFF.
constexpr std::uint32_t kNoItem = 0xFFFFFFFF;

struct Glyph {
  Vel2d::clsSprite2dStandard sprite;
  clsTxp* page = nullptr;
};

struct Entry {
  std::vector<Glyph> glyphs;
  std::uint8_t visible = 0;
  std::uint32_t item = kNoItem;
  int level = 0;
  RGBa colour{};
};

Entry entries[kEntries];

void addGlyph(Entry& line, const Character& character, int x, int y, int depth,
              std::uint32_t colour, int w, int h) {
  VEL_FONT_CODE_INFO info;
  _VelFont_GetCodeInfo(&info, character.lookupCode());
  // A character without a glyph, or one after the twentieth glyph, is left out here, but the
  // caller still moves x past it.
  if (!info.texture || info.glyph <= 0 || line.glyphs.size() == kMaxGlyphs) return;
  if (isJapanese() && character.code == kOpenBracket) x += 7;
  Glyph& glyph = line.glyphs.emplace_back();
  glyph.page = info.texture;
  // Relies on the low byte coming first in memory: 0x80402010 gives 0x10 as the red byte.
  const auto rgba = std::bit_cast<std::array<std::uint8_t, 4>>(colour);
  Vel2d::SetDataRenderPalette(&glyph.sprite, &line.colour, glyph.page, rgba.data(), x, y, depth, w,
                              h, info.u, info.v, info.width, info.height);
}

}  // namespace

void gClearDrawTextCache() {
  for (unsigned short entry = 0; entry < kWindowLines; ++entry) gClearDrawTextCache(entry);
}

void gClearDrawTextCache(unsigned short entry) {
  if (entry < kEntries) entries[entry] = {};
}

void releaseItemNameCache() {
  for (Entry& entry : entries) entry = {};
}

void gSetItemWndItemVisible(unsigned short entry, unsigned char visible) {
  if (entry < kEntries) entries[entry].visible = visible;
}

bool gIsMatchItemWndItemNo(unsigned short entry, unsigned short item) {
  return entry < kEntries && entries[entry].item == item;
}

void set_mjEXItemName(unsigned short entry, unsigned short item, int x, int y, int depth,
                      const int* colour, float scaleX, float scaleY, const char* text, int level) {
  const std::uint32_t bytes = Conversion::col_argb_to_abgr(Conversion::packColour(colour));
  gSetItemMenuItemText(entry, item, x, y, depth, bytes, scaleX, scaleY, text, level);
}

void gSetItemMenuItemText(unsigned short entry, unsigned short item, int x, int y, int depth,
                          std::uint32_t colour, float scaleX, float scaleY, const char* text,
                          int level) {
  if (entry >= kEntries) return;
  Entry& line = entries[entry];
  line.glyphs.clear();
  line.level = level;
  line.item = item;
  for (Character next;
       (next = takeCharacter(text, Pictures::kOfItemNames)).kind != Character::kEnd;) {
    if (next.kind == Character::kPicture) {
      // Pictures take the default level, not the entry's. They are not stored either, so drawing
      // the entry later does not repeat them.
      next.picture.level = Picture{}.level;
      next.picture.draw(x, y, depth);
    }
    if (next.hasInk())
      addGlyph(line, next, x, y, depth, colour, glyphSize(scaleX), glyphSize(scaleY));
    x = advanceInLine(x, next, scaleX);
  }
}

void set_mjEXItemNameColor(unsigned short entry, const int* colour) {
  if (entry >= kEntries) return;
  for (Glyph& glyph : entries[entry].glyphs) {
    glyph.sprite.colour = Conversion::rgbChange128to255(Conversion::packColour(colour));
  }
}

void set_mjEXItemNamePos(unsigned short entry, int x, int y, int depth) {
  if (entry >= kEntries || entries[entry].glyphs.empty()) return;
  const auto& first = entries[entry].glyphs.front().sprite.vertices;
  // `first` refers to a sprite that the loop overwrites in its first pass, so the shift and the
  // size are taken beforehand. The given x is where the first stored glyph lands: glyphs at 100
  // and 118 moved to 40 shift by -60 and end at 40 and 58.
  const int shift = x - first[0].x;
  const int width = first[3].x - first[0].x;
  const int height = first[3].y - first[0].y;
  for (Glyph& glyph : entries[entry].glyphs) {
    const int left = glyph.sprite.vertices[0].x + shift;
    glyph.sprite.setBox(left, y, left + width, y + height, depth);
  }
}

void draw_mjEXItemName() {
  for (unsigned short entry = 0; entry < kWindowLines; ++entry) draw_mjEXItemName2(entry);
}

void draw_mjEXItemName2(unsigned short entry) {
  if (entry >= kEntries || entries[entry].visible != 1) return;
  Entry& line = entries[entry];
  for (Glyph& glyph : line.glyphs) {
    Vel2d::RenderRenderPalette(&glyph.sprite, &line.colour, glyph.page, line.level,
                               Vel2d::kBlendUnchanged);
  }
}
