/*
 * Turns a Shift-JIS code into a character index, looks up that character's glyph number and
 * bearings, and draws the matching cell of a texture page. The setters fill one shared `font`
 * record that the lookups read, so the tables, the textures and the cell size must be in place
 * before a glyph can appear. A missing piece ends in a null texture or glyph 0, and the drawer
 * then queues nothing.
 */
#include "shell/text/glyph_lookup.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "library/draw/sprites.h"
#include "library/draw/txp.h"
#include "shell/game_config.h"

int VEL_FONT_TEX_W = GlyphGrid::kPageWidth;
int VEL_FONT_TEX_H = GlyphGrid::kPageWidth;

namespace {

constexpr std::uint16_t kHalfSpace = 0x6B87;
constexpr std::uint16_t kFullSpace = 0x6E87;
constexpr std::uint16_t kIdeographicSpace = 0x4081;

struct {
  const std::uint8_t* glyphNumbers = nullptr;
  const std::int8_t* bearings = nullptr;
  /// Symbols and kana, common kanji, rare kanji.
  std::vector<clsTxp> tables[3];
  GlyphGrid grid;
} font;

bool isTable(int table) { return table >= 0 && table < std::ssize(font.tables); }

// Swaps the bytes into reading order so that ranges can be compared: 0x9F88 becomes 0x889F and
// falls in table 1. An ASCII code moves to the high byte, 'A' becoming 0x4100, and so stays in
// table 0.
int tableOf(std::uint16_t code) {
  const int pair = (code & 0xFF) << 8 | code >> 8;
  if (pair < 0x889F) return 0;
  return pair < 0x9873 ? 1 : 2;
}

clsTxp* textureAt(int table, int slot) {
  if (!isTable(table) || slot < 0 || slot >= std::ssize(font.tables[table])) return nullptr;
  return &font.tables[table][slot];
}

}  // namespace

int GlyphGrid::pageHeight(int language) { return language == kLanguageJapanese ? 512 : 128; }

// A cell larger than the page leaves perPage at 0, which the lookups treat as no cells. With cells
// of 20 by 20 on a Japanese page, 25 fit in a row and 625 on a page, so glyph 650 lies on page 1
// at u 0, v 20.
GlyphGrid::GlyphGrid(int language, int width, int height) : cellWidth(width), cellHeight(height) {
  if (width <= 0 || height <= 0) return;
  perRow = kPageWidth / width;
  perPage = perRow * (pageHeight(language) / height);
}

void VelFont_SetFnt(const void* image) {
  font.glyphNumbers = static_cast<const std::uint8_t*>(image);
}

void VelFont_SetFtd(const void* image) { font.bearings = static_cast<const std::int8_t*>(image); }

int VelFont_AllocTexTbl(int table, int count) {
  if (!isTable(table) || count <= 0) return 0;
  font.tables[table] = std::vector<clsTxp>(count);
  return 1;
}

void VelFont_SetTxp(int table, int slot, void* image) {
  clsTxp* const texture = textureAt(table, slot);
  if (!texture) return;
  texture->data = image;
  texture->make();
}

void VelFont_SetCodeSize(std::uint16_t width, std::uint16_t height) {
  VEL_FONT_TEX_W = GlyphGrid::kPageWidth;
  VEL_FONT_TEX_H = GlyphGrid::pageHeight(textLanguage());
  font.grid = GlyphGrid(textLanguage(), width, height);
}

void VelFont_Release() {
  for (auto& table : font.tables) table = std::vector<clsTxp>();
}

std::uint16_t _VelFont_CodeToIndex(std::uint16_t code) {
  const int first = code & 0xFF;
  if (first >= ' ' && first <= '~') return first - ' ';
  int row = first;
  if (first >= 0x81 && first <= 0x9F) row -= 0x81;
  if (first >= 0xE0) row -= 0xC1;
  // The first 95 indices belong to ASCII. The bytes 0x88 0x9F give row 7 and index 95 + 7 * 192 +
  // 95 = 1534.
  return 95 + row * 192 + static_cast<std::uint8_t>((code >> 8) - 0x40);
}

bool VelFont_isSpace(std::uint16_t code) {
  return code == ' ' || code == kHalfSpace || code == kFullSpace;
}

void VelFont_GetCodeInfo(VEL_FONT_CODE_PARAM* param) {
  param->left = param->right = 0;
  if (font.bearings && !VelFont_isSpace(param->code)) {
    const std::int8_t* const entry = font.bearings + 2 * (_VelFont_CodeToIndex(param->code) + 1);
    param->left = entry[0];
    param->right = entry[1];
  }
  const int cell = font.grid.cellWidth;
  const bool isHalf = param->code == ' ' || param->code == kHalfSpace;
  param->width = static_cast<std::int16_t>(isHalf ? cell / 2 : cell - param->left - param->right);
}

int _VelFont_GetCodeInfo(VEL_FONT_CODE_INFO* info, std::uint16_t code) {
  std::uint16_t glyph = 0;
  if (font.glyphNumbers) {
    std::memcpy(&glyph, font.glyphNumbers + 2 * (_VelFont_CodeToIndex(code) + 1), sizeof glyph);
  }
  info->glyph = glyph;
  // The table follows from the code and the page from the glyph number alone, so glyph numbers
  // count from page 0 within each table.
  info->texture = textureAt(tableOf(code), font.grid.pageOf(glyph));
  info->u = font.grid.uOf(glyph);
  info->v = font.grid.vOf(glyph);
  info->width = font.grid.cellWidth;
  info->height = font.grid.cellHeight;
  return 1;
}

void VelFont_DrawCode(const VEL_FONT_DRAW_DATA* data) {
  if (VelFont_isSpace(data->code) || data->code == kIdeographicSpace) return;
  VEL_FONT_CODE_INFO info;
  _VelFont_GetCodeInfo(&info, data->code);
  if (!info.texture || info.glyph <= 0) return;
  Vel2d::RenderPalette(info.texture, data->colour, data->x, data->y, data->depth, data->width,
                       data->height, info.u, info.v, info.width, info.height, data->palette,
                       data->level, Vel2d::kBlendUnchanged);
}
