// A bitmap font addressed by Shift-JIS, for the line drawers of shift_jis_text.h. The game installs
// none, and without one nothing is drawn. Here a code has its first byte low. Main thread only.
#pragma once

#include <cstdint>

class clsTxp;

struct VEL_FONT_CODE_PARAM {
  std::uint16_t code;
  std::int16_t left, right;  ///< The blank texels at each side.
  std::int16_t width;
};

struct VEL_FONT_CODE_INFO {
  std::int32_t glyph;  ///< 0 for none.
  clsTxp* texture;
  std::uint16_t u, v, width, height;
};

struct VEL_FONT_DRAW_DATA {
  std::uint16_t code;
  std::uint8_t palette;
  std::uint8_t level;
  std::int32_t x, y, depth;
  std::uint8_t colour[4];
  std::int16_t width, height;
};

/// Where the cells of a bitmap font lie on its pages.
struct GlyphGrid {
  static constexpr int kPageWidth = 512;
  static int pageHeight(int language);

  GlyphGrid() = default;
  GlyphGrid(int language, int width, int height);

  /// -1 while there are no cells.
  int pageOf(int glyph) const { return perPage > 0 ? glyph / perPage : -1; }
  int uOf(int glyph) const { return perPage > 0 ? glyph % perPage % perRow * cellWidth : 0; }
  int vOf(int glyph) const { return perPage > 0 ? glyph % perPage / perRow * cellHeight : 0; }

  int cellWidth = 0, cellHeight = 0;
  int perRow = 0, perPage = 0;
};

extern int VEL_FONT_TEX_W;
extern int VEL_FONT_TEX_H;

// The glyph numbers and the bearings, by character index after one unused entry. They are not
// copied, and must cover every character that is asked for.
void VelFont_SetFnt(const void* image);
void VelFont_SetFtd(const void* image);

/// Gives table 0-2 `count` empty textures. Returns 1, or 0 when it refuses.
int VelFont_AllocTexTbl(int table, int count);
void VelFont_SetTxp(int table, int slot, void* image);
void VelFont_SetCodeSize(std::uint16_t width, std::uint16_t height);
void VelFont_Release();

std::uint16_t _VelFont_CodeToIndex(std::uint16_t code);
bool VelFont_isSpace(std::uint16_t code);
/// Fills in the metrics of `param->code`.
void VelFont_GetCodeInfo(VEL_FONT_CODE_PARAM* param);
/// Returns 1.
int _VelFont_GetCodeInfo(VEL_FONT_CODE_INFO* info, std::uint16_t code);
void VelFont_DrawCode(const VEL_FONT_DRAW_DATA* data);
