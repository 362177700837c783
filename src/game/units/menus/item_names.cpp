/*
 * Draws the icon-and-name lines for items, table rows and music tracks, and the help bar with an
 * item's description. item_name sorts the item into a shine, which decides between steady ink and
 * a colour that pulses with the frame counter GFT, then adds the icon and collection mark. For
 * help, item_help picks a composed sentence or the table's text and passes it to mitem_help, which
 * draws the bar. An id of 0 stands for an empty slot in the name methods.
 */
#include <array>
#include <cstdlib>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/item/collection.h"
#include "game/rules/tables.h"
#include "game/units/menus/item_panels.h"
#include "records/ids/items.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/text/program_text.h"
#include "texts/layout.h"
#include "texts/panels.h"
#include "ui/widgets/menu_parts.h"

namespace {

using Colour = std::array<int, 4>;

enum class Shine { kCommon, kRare, kLegendary, kMonster };

constexpr std::size_t kHelpLimit = 255;

// The id test comes first, so it overrides rarity: id 145 leaves 45 and is kMonster, while 845 is
// too high and goes by rarity. Lower rarity is more special: 7 is legendary, 8 to 31 rare, 32 and
// up common.
Shine shineOf(const ITEM& item) {
  if (item.id < 800 && item.id % 100 >= 41 && item.id % 100 <= 49) return Shine::kMonster;
  if (item.rarity < 8) return Shine::kLegendary;
  return item.rarity < 32 ? Shine::kRare : Shine::kCommon;
}

Colour pulsingColour(Shine shine, int mode) {
  // Falls from 45 at GFT 0 to 0 at GFT 15 and climbs to 42 at GFT 29, then repeats.
  const int pulse = std::abs(GFT % 30 - 15) * 3;
  if (mode == kItemNameWhite) {
    // Glows between 48 and 93. Below, the range is 64 to 109 on dark windows and 16 to 61 on
    // others.
    const int glow = pulse + 48;
    if (shine == Shine::kLegendary) return {128, 128, glow, 255};
    if (shine == Shine::kMonster) return {112, glow, glow, 255};
    return {glow, 128, glow, 255};
  }
  const int glow = pulse + (WinPal == kDarkWindows ? 64 : 16);
  // Dimmed names are half transparent here because item_name has already written an underlay in
  // the dimmed ink; a plain name has no underlay and must be opaque.
  const int alpha = mode == kItemNamePlain ? 255 : 128;
  if (shine == Shine::kLegendary) return {glow, glow, 8, alpha};
  if (shine == Shine::kMonster) return {glow, 8, 8, alpha};
  return {8, glow, glow, alpha};
}

bool isWide(int icon) { return icon == 'L' || icon == 'M' || icon == 'N'; }
int nameIndent(int icon) { return isWide(icon) ? 17 : 14; }

// The wide icons are 28 pixels across instead of 14, so starting 7 further left keeps the same
// centre. 'L' is also twice as high and moves up by 7 for the same reason.
void drawItemIcon(int icon, int x, int y, int depth, const int* colour) {
  using menu::drawIcon;
  switch (icon) {
    case 'L':
      return drawIcon(sprite::kLargeIconL, {224, 64, 32, 32}, x - 7, y - 7, depth, 28, 28, colour);
    case 'M':
      return drawIcon(sprite::kWideIconM, {192, 80, 32, 16}, x - 7, y, depth, 28, 14, colour);
    case 'N':
      return drawIcon(sprite::kWideIconN, {192, 64, 32, 16}, x - 7, y, depth, 28, 14, colour);
    default: return menu::drawCodeIcon(icon, x, y, depth, 14, colour);
  }
}

void drawNewMark(int x, int y, int depth, const int* colour) {
  if (isNewSkin()) {
    NEW_UI::draw_Texture(sprite::kCollectedMark, x, y + 6, depth, 14, 7, colour, kMenuLevel);
  } else {
    NEW_UI::draw_Texture_tex(classic_sprite::kCollectedMark, &NumTex, x - 2, y + 4, depth, 18, 10,
                             colour, kMenuLevel);
  }
}

// A judgment row beyond the end of the table leaves the award blank instead of reading past it.
std::string certificateHelp(const ITEM& item) {
  const char* award = item.judgmentRow < std::ssize(gameTables().JUDGMENTdat)
                          ? gameTables().JUDGMENTdat[item.judgmentRow].name
                          : "";
  return menu::joined({item.ownerName, GetInProgramText(text::kCertificateAfterName),
                       isJapanese() ? "" : " ", award, GetInProgramText(text::kCertificateEnd)},
                      kHelpLimit);
}

// The help texts must follow the order of the weapon categories from kWeaponFist on, because the
// offset picks the text. A category outside fist to staff leaves that word out.
std::string monsterWeaponHelp(const ITEM& item, int category) {
  const bool known = category >= kWeaponFist && category <= kWeaponStaff;
  const char* gap = isJapanese() ? "" : GetInProgramText(text::kWordGap);
  return menu::joined(
      {known ? GetInProgramText(text::kMonsterFistHelp + category - kWeaponFist) : "", gap,
       item.ownerName, gap, GetInProgramText(text::kMonsterWeaponHelpEnd)},
      kHelpLimit);
}

// The certificate is tested first, since its text is built from the item and not from the row.
std::string helpOf(const ITEM& item, const stcItemDat& row) {
  if (item.id == item::kCertificate) return certificateHelp(item);
  return IsArmdWeapon(row.id) ? monsterWeaponHelp(item, row.category) : row.description;
}

}  // namespace

int item_name(const ITEM* item, int x, int y, int depth, int mode, int team) {
  if (item->id == 0) {
    menu::write(x + 43, y, text::kNoItem, MjColh, depth);
    return 0;
  }
  // Indexed by ItemNameMode, so the order must match that enum. A mode outside it takes the plain
  // ink.
  const int* const inks[] = {MjCol, MjColh, COL_W};
  const int* ink = inks[mode == kItemNameDimmed || mode == kItemNameWhite ? mode : kItemNamePlain];
  const int* iconColour = mode == kItemNameDimmed ? COL_Wh : COL_W;
  const int nameX = x + nameIndent(item->icon);
  const Shine shine = shineOf(*item);

  if (shine == Shine::kCommon) {
    menu::write(nameX, y, item->name, ink, depth);
  } else {
    // The mode's own ink at half opacity, written under the pulsing name so that white and dimmed
    // names keep their base tone.
    const Colour underlay = {ink[0], ink[1], ink[2], 128};
    if (mode != kItemNamePlain) menu::write(nameX, y, item->name, underlay.data(), depth);
    menu::write(nameX, y, item->name, pulsingColour(shine, mode).data(), depth);
  }
  drawItemIcon(item->icon, x, y, depth, iconColour);
  // The mark goes on items for which the collection lookup gives nothing. Monster items get it
  // only for team 0.
  if (!gGetItemCollectionData(item) && (shine != Shine::kMonster || team == 0)) {
    drawNewMark(x, y, depth, iconColour);
  }
  // drawHeading in the item panels uses this to move its rarity mark clear of the longer indent.
  return isWide(item->icon);
}

void mitem_name(const stcItemDat* row, int x, int y, int depth, int dim) {
  if (!row || row->id == 0) return menu::write(x + 43, y, text::kNoItem, COL_W2, depth);
  menu::write(x + nameIndent(row->icon), y, row->name, dim ? COL_W2 : COL_TS, depth);
  drawItemIcon(row->icon, x, y, depth, dim ? COL_Wh : COL_W);
}

int music_name(const stcMusicDat* row, int x, int y, int depth, int dim) {
  if (!row || row->id == 0) {
    menu::write(x + 14, y, text::kUnknown, MjCol, depth);
    return 0;
  }
  menu::write(x + 14, y, row->title, dim ? MjColh : COL_TS, depth);
  menu::drawIcon(sprite::kIconMusic, {176, 64}, x, y, depth, 14, 14, dim ? COL_Wh : COL_W);
  return 1;
}

// Replaces a negative y by 237 before the call, so mitem_help's own default of 159 is not reached
// from here. An id without a table row draws nothing. The composed string lives until the call
// ends, which keeps its c_str valid.
void item_help(const ITEM* item, int y, int depth) {
  const stcItemDat* row = MITEMgetAD(item->id);
  if (row) mitem_help(helpOf(*item, *row).c_str(), y < 0 ? 237 : y, depth);
}

// A null text still draws the empty bar. The text goes 1000 above the bar's depth.
void mitem_help(const char* text, int y, int depth) {
  if (y < 0) y = 159;
  draw_window(19, y, depth, 442, 23, kMenuLevel);
  if (text) menu::write(27, y + 5, text, MjCol, depth + 1000);
}
