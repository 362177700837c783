/*
 * Draws the new skin's sprites, windows, panels and faces, and finds sprite rectangles for both
 * skins. A sprite id leads to two things: getTextureData gives its atlas and its index, and
 * spriteRectangle turns that index into a rectangle of texels. draw_Texture uses both, while the
 * _tex drawers take the texture from the caller, so that one id can be drawn from a light or a
 * dark atlas. Without a texture or a rectangle these drawers queue nothing. The popup printers
 * only fill in the texels of a quad whose place and colour the caller has set.
 */
#include "shell/draw/skin_draw.h"

#include <iterator>

#include "library/draw/packet_builders.h"
#include "library/draw/sprites.h"
#include "records/status.h"
#include "shell/data/databases.h"
#include "shell/data/ui_textures.h"
#include "shell/draw/draw_watch.h"
#include "shell/draw/nine_slice.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"

namespace {

using namespace sprite;

constexpr int kPanelWidth = 442;
constexpr int kFaceTexels = 256;

// The ids up to and including lastSprite that no earlier row took. The rows must stay in rising
// order, because the search stops at the first that fits: 10137 is in kCharMake and 10138 in
// kIcons.
struct AtlasRange {
  int lastSprite, atlas;
};

constexpr AtlasRange kAtlases[] = {
    {10133, ui_texture::kButtons},        {10137, ui_texture::kCharMake},
    {10238, ui_texture::kIcons},          {10260, ui_texture::kNames},
    {10321, ui_texture::kNumbers},        {10340, ui_texture::kStatus},
    {10403, ui_texture::kSystem1},        {10409, ui_texture::kSystem2},
    {10435, ui_texture::kSystem5},        {10456, ui_texture::kFrames},
    {10457, ui_texture::kShopBackground}, {10464, ui_texture::kGeoIcons}};

/// The popup glyphs after the digits.
constexpr int kPopupSigns[] = {
    kPopupLongMark, kPopupMiss, kPopupSpare, kLabelAtk,  kLabelDef,  kLabelInt, kLabelRes,
    kPopupUp,       kPopupDown, kLabelHp,    kLabelSp,   kLabelAtk,  kLabelDef, kLabelRes,
    kLabelInt,      kLabelSpd,  kLabelHit,   kLabelFire, kLabelWind, kLabelIce, kPopupLongerMark};

clsTxp* atlasOf(int id) {
  // Stays null when the id is out of range, as getTextureData then leaves the pointer alone.
  clsTxp* atlas = nullptr;
  NEW_UI::getTextureData(id, &atlas, true);
  return atlas;
}

clsTxp* frames(bool dark) {
  return uiTexture(dark ? ui_texture::kFramesDark : ui_texture::kFrames);
}

/// Three sprites side by side, the middle one stretched.
void drawRow(int first, bool dark, int x, int w, int cap, SliceSpan down, int z, int level) {
  for (int part = 0; part < 3; ++part) {
    // With x 10, w 100 and cap 16 the parts are 16 wide at 10, 68 wide at 26 and 16 wide at 94. A
    // w below 2 * cap would give the middle a negative length.
    const SliceSpan across = sliceOf(x, w, cap, part);
    NEW_UI::draw_Texture_tex(first + part, frames(dark), across.start, down.start, z, across.length,
                             down.length, COL_W, level);
  }
}

/// The corners are twice as wide as `border`.
void drawNineSlice(int x, int y, int z, int w, int h, int border, bool dark, int level) {
  draw_watch::window(x, y, w, h, z, level);
  for (int row = 0; row < 3; ++row) {
    // The nine pieces are numbered row by row, so the middle row starts at kWindowPieces + 3. A
    // border of 8 makes corners 16 wide and 8 high, which needs a window of at least 32 by 16.
    drawRow(kWindowPieces + 3 * row, dark, x, w, 2 * border, sliceOf(y, h, border, row), z, level);
  }
}

void drawPanel(int panel, int height, int rule, int x, int y, int z, const int* colour, bool dark) {
  clsTxp* const atlas = uiTexture(dark ? ui_texture::kStatusDark : ui_texture::kStatus);
  NEW_UI::draw_Texture_tex(panel, atlas, x, y, z, kPanelWidth, height, colour, kMenuLevel);
  // Ten nearer than the panel, so that the rule lies over it.
  NEW_UI::draw_Texture_tex(rule, atlas, x, y, z + 10, kPanelWidth, 2, colour, kMenuLevel);
}

// The number of the face picture for a unit. Looks 120 and 60 have a second face that palette 1
// selects, while 6410 and 254 are replaced whatever the palette.
int faceOf(const STATUS& unit) {
  const bool otherLook = unit.palette == 1;
  switch (unit.anime) {
    case 120: return otherLook ? 6200 : unit.anime;
    case 60: return otherLook ? 6320 : unit.anime;
    case 6410: return 2030;
    case 254: return 9999;
    default: return unit.anime;
  }
}

void queuePopupGlyph(clsTxp* texture, int idOffset, Vel2d::clsSprite2dStandard* quad,
                     long long glyph, int level) {
  constexpr int kDigits = 10;
  // Checked while the glyph is still a long long, so the cast below cannot cut a large value down
  // to a valid one.
  if (!texture || glyph < 0 || glyph >= kDigits + std::ssize(kPopupSigns)) return;
  const int code = static_cast<int>(glyph);
  // Codes 0 to 9 are digits, and 10 to 30 index kPopupSigns, so 11 is kPopupMiss. Changing the
  // order of that table changes what callers' codes show.
  const int id = code < kDigits ? kPopupDigits + code : kPopupSigns[code - kDigits];
  // The offset leads from the new skin's sprite to the one that describes the same glyph on the
  // classic texture.
  const stcTextureDataBase* const source = spriteRectangle(id + idOffset);
  if (!source) return;
  quad->setTexels(source->u, source->v, source->u + source->width, source->v + source->height);
  gEntrySprite(texture, quad, level);
}

}  // namespace

// Null without a database manager, so drawing before the databases exist does no harm.
const stcTextureDataBase* spriteRectangle(int id) {
  if (!clsDatabaseManager::s_singleton) return nullptr;
  return databases().sprites.at(NEW_UI::getTextureData(id, nullptr, false));
}

void drawSkinSprite(int id, int classicId, clsTxp* classicTexture, int x, int y, int z, int w,
                    int h, const int* colour, int level) {
  // Both branches look their id up in the same table of rectangles, so classicId is a sprite id
  // too and not a position on the classic texture.
  if (isNewSkin()) return NEW_UI::draw_Texture(id, x, y, z, w, h, colour, level);
  NEW_UI::draw_Texture_tex(classicId, classicTexture, x, y, z, w, h, colour, level);
}

namespace NEW_UI {

// Returns the sprite's index in the database, counted from kFirst, or -1 for an id out of range.
// The texture pointer is written only when wantTexture is set, so it may be null otherwise.
int getTextureData(int id, clsTxp** texture, bool wantTexture) {
  if (id < kFirst || id > kLast) return -1;
  for (const AtlasRange& range : kAtlases) {
    if (id > range.lastSprite) continue;
    if (wantTexture) *texture = uiTexture(range.atlas);
    break;
  }
  return id - kFirst;
}

void draw_Texture(int id, int x, int y, int z, int w, int h, const int* colour, int level) {
  draw_Texture_tex(id, atlasOf(id), x, y, z, w, h, colour, level);
}

void draw_Texture_tex(int id, clsTxp* texture, int x, int y, int z, int w, int h, const int* colour,
                      int level) {
  // The id supplies only the rectangle here. Nothing checks that the texture is the atlas the id
  // belongs to.
  const stcTextureDataBase* const source = spriteRectangle(id);
  if (!texture || !source) return;
  sp_renderP(texture, colour, x, y, z, w, h, source->u, source->v, source->width, source->height, 0,
             level);
}

void draw_Texture_Rot(int id, int x, int y, int z, int w, int h, int angle, float pivotX,
                      float pivotY, const int* colour, int level) {
  draw_Texture_Rot_tex(id, atlasOf(id), x, y, z, w, h, angle, pivotX, pivotY, colour, level);
}

void draw_Texture_Rot_tex(int id, clsTxp* texture, int x, int y, int z, int w, int h, int angle,
                          float pivotX, float pivotY, const int* colour, int level) {
  const stcTextureDataBase* const source = spriteRectangle(id);
  if (!texture || !source) return;
  sp_renderR(texture, colour, angle, pivotX, pivotY, x, y, z, w, h, source->u, source->v,
             source->width, source->height, 0, level);
}

void draw_window(int x, int y, int z, int w, int h, unsigned char alt, int level) {
  drawNineSlice(x, y, z, w, h, 8, alt, level);
}

void draw_window_q(int x, int y, int z, int w, int h, unsigned char alt, int level) {
  drawNineSlice(x, y, z, w, h, 4, alt, level);
}

void draw_window_line(int x, int y, int z, int w, unsigned char alt, int level) {
  // A single row, 4 high with ends 8 wide, from the same frame atlas as the windows.
  drawRow(kLinePieces, alt, x, w, 8, {y, 4}, z, level);
}

void draw_ItemIcon(int x, int y, int z, const int* colour, int id, int w, int h, int) {
  // The atlas is fixed, so an id from another atlas would cut its rectangle out of the icons.
  draw_Texture_tex(id, uiTexture(ui_texture::kIcons), x, y, z, w, h, colour, kMenuLevel);
}

void draw_CharaStatus(int x, int y, int z, const int* colour, char side, unsigned char alt, int) {
  // Stays for any side that the two tests below do not name.
  int rule = kPlayerRule;
  if (side == kSideEnemy) rule = kEnemyRule;
  if (side == kSideNeutral || side == kSideRival) rule = kNeutralRule;
  drawPanel(kUnitPanel, 85, rule, x, y, z, colour, alt);
}

void draw_ItemStatus(int x, int y, int z, const int* colour, unsigned char alt, int) {
  drawPanel(kItemPanel, 77, kPlayerRule, x, y, z, colour, alt);
}

void draw_WF(int x, int y, int z, int w, int h, const int* colour, int face, unsigned char alt,
             int) {
  const clsTextureManager* const textures = clsTextureManager::s_singleton;
  clsTxp* const picture =
      textures ? textures->getTextureWF(face == 2910 ? 2900 : face, alt) : nullptr;
  if (!picture) return;
  sp_renderP(picture, colour, x, y, z, w, h, 0, 0, kFaceTexels, kFaceTexels, 0, kMenuLevel);
}

void draw_WF(int x, int y, int z, int w, int h, const int* colour, const STATUS* unit, int) {
  const int face = faceOf(*unit);
  // The byte that chose another look is also the colouring, and that look has only one.
  const bool isOtherLook = face != unit->anime && face >= 6000;
  draw_WF(x, y, z, w, h, colour, face, isOtherLook ? 0 : unit->facePalette);
}

void draw_Help(int y, int z, const int* colour, const char* text, int) {
  // A negative y asks for the usual place, 237, which puts the words at 242. The leading colons
  // below choose the global draw_window over the one in this namespace, whose parameters are in
  // another order.
  if (y < 0) y = 237;
  ::draw_window(19, y, z, kPanelWidth, 23, kMenuLevel);
  draw_mj(27, y + 5, z + 1000, colour, text, kMenuLevel);
}

void draw_Cursor(int x, int y, int z, int) {
  draw_Texture(kCursor, x, y, z, 18, 14, COL_W, kMenuLevel);
}

void printDamage(Vel2d::clsSprite2dStandard* sprite, long long glyph, int level) {
  queuePopupGlyph(uiTexture(ui_texture::kSystem1), 0, sprite, glyph, level);
}

}  // namespace NEW_UI

namespace OLD_UI {

void printDamage(clsTxp* texture, Vel2d::clsSprite2dStandard* sprite, long long glyph, int level) {
  queuePopupGlyph(texture, classic_sprite::kSystem1Offset, sprite, glyph, level);
}

clsTxp* getTexture(int index, bool filter) {
  // Callers choose by position, from 0 for CharMakeTex to 8 for ShopBg, so the order must not
  // change.
  clsTxp* const textures[] = {&CharMakeTex, &Item,  &NumTex, &StatTex, &Stex1,
                              &Stex2,       &Stex5, &Waku,   &ShopBg};
  if (index < 0 || index >= std::ssize(textures)) return nullptr;
  clsTxp* const texture = textures[index];
  // A texture without a GPU resource yet is still returned, only with its filter left unset.
  if (texture->adapter && texture->adapter->resource) {
    texture->adapter->resource->setTexFilter(filter ? TEX_FILTER_LINEAR : TEX_FILTER_NEAREST);
  }
  return texture;
}

}  // namespace OLD_UI
