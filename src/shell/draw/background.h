// What is drawn behind a scene: a gradient, or a picture over the whole screen. Main thread only.
#pragma once

#include "library/draw/txp.h"

/// Red, green and blue (0-255) of the corners: top-left, top-right, bottom-left, bottom-right.
inline constexpr int kGradientChannels = 12;
/// A colour change goes from BGcol to BGcolm. Start one by writing BGcolm and setting both counts
/// to its length, at least 1.
inline int BGcol[kGradientChannels];
inline int BGcolm[kGradientChannels];
inline int BGcol_f;
inline int BGcol_fmax;

/// Sets the gradient at once: nothing at the top, this red, green and blue at the bottom.
void BGrender_col(const int* rgb);
/// Steps the colour change and draws the gradient.
void BGrender(bool /*unused*/ = false);
inline void set_BGrender() {}

/// The pictures of specialBG that are not simply loaded by their number.
namespace backdrop {
inline constexpr int kNightSky = 2;      ///< The valley under the night sky, as the saves show it.
inline constexpr int kSecondHolder = 3;  ///< Whatever Wbg[1] holds.
inline constexpr int kNone = 5;
inline constexpr int kShop = 6;
inline constexpr int kAssembly = 10;  ///< Also loads picture 3 into Wbg[1].
}  // namespace backdrop

/// specialBG draws only while this is not 0.
inline int spBGon;
/// Filled through streaming banks 12 and 13.
inline clsTxp Wbg[2];
inline constexpr int kWbgBank[2] = {12, 13};
/// The picture in Wbg[0]; -1 makes the next specialBG load again.
inline int Wbgno;

/// The pictures that scripts show, and the number of the one in each slot.
inline constexpr int kScriptBackgrounds = 3;
inline clsTxp bg2d[kScriptBackgrounds];
inline int bg2don[kScriptBackgrounds];
/// The name plates of the talk window.
inline clsTxp EVname;

/// Draws picture `n`, first loading it (and blocking) if it is not the last one drawn. The colour
/// has 128 as full intensity. With `asSprite` it goes on draw level 1, else behind every level.
void specialBG(int n, const int* rgba, int asSprite);

/// Gives these pictures' GPU textures back, at shutdown.
void ReleaseBgTexture();

/// The slot of bg2d that the scene shows; -1 for none.
inline int BGno = -1;

/// Draws a slot of bg2d over the whole screen, `y` lower. Any other number draws nothing.
void drawScriptBackground(int slot, int y, int depth);
