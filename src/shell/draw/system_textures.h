// The classic skin's textures. Start-up binds them to their images; until then they draw nothing.
#pragma once

#include "library/draw/txp.h"

extern clsTxp Stex1;  ///< Cursors, labels, small digits and the plain patch that fills boxes.
extern clsTxp Stex2;  ///< The wide pictures that stand inside texts.
extern clsTxp Stex5;  ///< Large damage digits and the combo labels.
extern clsTxp Wtex;
extern clsTxp Wtex2;
extern clsTxp Waku;     ///< Window frames, a palette for each WinPal.
extern clsTxp StatTex;  ///< Status panels and the geo score.
extern clsTxp CharMakeTex;
extern clsTxp NumTex;
extern clsTxp Item;  ///< Icons.
extern clsTxp MJTX2;
extern clsTxp ShopBg;

/// Taken off a projected position to give a point of the logical screen.
inline constexpr int SCREEN_WADD = 0;
inline constexpr int SCREEN_HADD = 0;

/// Lets go of the device textures, and of the item-name cache's. Before the managers end.
void ReleaseSYSTexture();
