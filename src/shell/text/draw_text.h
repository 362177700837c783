// How the screens draw UTF-8 text and button pictures, in whichever skin is chosen. A line is 14
// high, x, y is its top left, and the result is the x after it. Main thread only.
#pragma once

#include "shell/draw/colors.h"
#include "shell/text/item_name_cache.h"

/// `monospace` 1 gives Latin letters the full width in Japanese.
int draw_mj(int x, int y, int depth, const int* colour, const char* text, int level,
            int monospace = 0);
int draw_mjEX(int x, int y, int depth, const int* colour, const char* text, float scaleX,
              float scaleY, int level, int monospace = 0);

// Other names for the same two; they need every argument.
inline constexpr auto& draw_mj2 = draw_mj;
inline constexpr auto& draw_mj3 = draw_mj;
inline constexpr auto& draw_mjEX2 = draw_mjEX;
inline constexpr auto& draw_mjEX3 = draw_mjEX;

/// Draws at once; the cache is not involved.
inline int set_mjItemName(unsigned short /*entry*/, unsigned short /*item*/, int x, int y,
                          int depth, const int* colour, const char* text, int level,
                          int monospace) {
  return draw_mj(x, y, depth, colour, text, level, monospace);
}

/// Centred on a point of the world. With a negative level it is scaled by its distance.
int draw_mj3DEX(const float* position, int depthBase, const int* colour, const char* text,
                const float* scale, int level, int monospace);

/// The kinds of draw_btn. Buttons show the key or pad button that is bound to them; the pictures
/// from kFirstBanner to kLastIcon exist only in the classic skin.
namespace button_kind {
inline constexpr int kConfirm = 0;
inline constexpr int kCancel = 1;
inline constexpr int kTriangle = 2;
inline constexpr int kSquare = 3;
inline constexpr int kRightShoulder = 4;
inline constexpr int kLeftShoulder = 6;
inline constexpr int kSelect = 8;
inline constexpr int kStart = 9;
inline constexpr int kFirstBanner = 11;
inline constexpr int kFirstTintedIcon = 18;
inline constexpr int kFirstIcon = 23;
inline constexpr int kLastIcon = 33;
inline constexpr int kLeft = 34;
inline constexpr int kRight = 35;
}  // namespace button_kind

void draw_btn(int x, int y, int depth, int w, int h, const int* colour, int kind, int level);
inline constexpr auto& gDrawButton = draw_btn;
/// The side of a button picture drawn among text.
inline constexpr int kButtonSize = 14;

inline constexpr int COLOR_WHITE[4] = {128, 128, 128, 255};

/// The fonts have half-width letters, so a name stays as it is.
inline void VelFont_Han2Zen(char* /*text*/) {}

/// How many glyphs the Shift-JIS line drawers have set in this frame.
inline int lineGlyphsDrawn = 0;
inline void VelFontDebugReset() { lineGlyphsDrawn = 0; }
inline void VelFontDebugInitialize() { VelFontDebugReset(); }
