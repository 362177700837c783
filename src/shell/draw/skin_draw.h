// The pictures of the two skins, by the ids of records/ids/sprites.h. Each is stretched to its box
// and queued; one without a texture or a row in the texture table is left out. The functions whose
// last argument has no name always draw on the menu level. Main thread only.
#pragma once

#include "records/ids/sprites.h"

class clsTxp;
struct STATUS;
struct stcTextureDataBase;
namespace Vel2d {
struct clsSprite2dStandard;
}

/// A sprite's texel rectangle, or null.
const stcTextureDataBase* spriteRectangle(int id);

/// In the new skin sprite `id`; in the classic skin `classicId` of `classicTexture`.
void drawSkinSprite(int id, int classicId, clsTxp* classicTexture, int x, int y, int z, int w,
                    int h, const int* colour, int level);

namespace NEW_UI {

/// The sprite's row in the texture table, or -1. With `wantTexture`, also its atlas if it has one.
int getTextureData(int id, clsTxp** texture, bool wantTexture);

void draw_Texture(int id, int x, int y, int z, int w, int h, const int* colour, int level);
void draw_Texture_tex(int id, clsTxp* texture, int x, int y, int z, int w, int h, const int* colour,
                      int level);

// Turned by degrees about a pivot that is measured from the top-left corner.
void draw_Texture_Rot(int id, int x, int y, int z, int w, int h, int angle, float pivotX,
                      float pivotY, const int* colour, int level);
void draw_Texture_Rot_tex(int id, clsTxp* texture, int x, int y, int z, int w, int h, int angle,
                          float pivotX, float pivotY, const int* colour, int level);

// `alt` is the window palette.
void draw_window(int x, int y, int z, int w, int h, unsigned char alt, int level);
void draw_window_q(int x, int y, int z, int w, int h, unsigned char alt, int level);
void draw_window_line(int x, int y, int z, int w, unsigned char alt, int level);

void draw_ItemIcon(int x, int y, int z, const int* colour, int id, int w, int h, int = 0);

/// The 442 x 85 panel of a unit, with a rule in the colour of its side.
void draw_CharaStatus(int x, int y, int z, const int* colour, char side, unsigned char alt,
                      int = 0);
/// The 442 x 77 panel of an item.
void draw_ItemStatus(int x, int y, int z, const int* colour, unsigned char alt, int = 0);

/// A face; `alt` is its colouring.
void draw_WF(int x, int y, int z, int w, int h, const int* colour, int face, unsigned char alt,
             int = 0);
void draw_WF(int x, int y, int z, int w, int h, const int* colour, const STATUS* unit, int = 0);

/// The help bar, in both skins. A negative y puts it at the bottom.
void draw_Help(int y, int z, const int* colour, const char* text, int = 0);
/// The menu pointer, 18 x 14.
void draw_Cursor(int x, int y, int z, int = 0);

/// Gives a placed sprite the texels of popup glyph 0-30 and queues it.
void printDamage(Vel2d::clsSprite2dStandard* sprite, long long glyph, int level);

}  // namespace NEW_UI

namespace OLD_UI {

void printDamage(clsTxp* texture, Vel2d::clsSprite2dStandard* sprite, long long glyph, int level);

enum Texture { kCharMake, kItem, kNumbers, kStatus, kSystem1, kSystem2, kSystem5, kFrames, kShop };

/// One of Texture, set to linear or nearest filtering; null for any other index.
clsTxp* getTexture(int index, bool filter);

}  // namespace OLD_UI
