/*
 * Draws the panel that stands for one unit and composes the title line on it. panelFor gathers
 * what depends on side and class into a UnitPanel, to which the caller may add a candidate, and
 * drawUnitPanel then places each part at a fixed offset from x, y. With a candidate, the numbers
 * printed are the candidate's and their colours show how they differ from the unit's. Both skins
 * share this layout; the drawing functions choose the pictures, and small shifts make up for the
 * classic skin.
 */
#include "game/units/menus/unit_panel.h"

#include <algorithm>
#include <iterator>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/experience.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "game/units/menus/item_panels.h"
#include "library/draw/sprites.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/script_operands.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/panels.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kCrimeAngle = 345;
constexpr int kLargestComparedMove = 99;

/// The classic skin's small print lies one lower.
int smallPrintShift() { return isNewSkin() ? 0 : 1; }

void drawFrame(int x, int y, const UnitPanel& panel) {
  if (isNewSkin()) {
    NEW_UI::draw_CharaStatus(x + 4, y, kInsetDepth, COL_W, panel.frameSide, WinPal);
  } else {
    // The classic palettes lie in groups of three, one group for each WinPal: a WinPal of 2 with
    // colour side 1 gives 7. A colour side above 2 would run into the next group.
    Vel2d::RenderPalette(&StatTex, ColorBytes(COL_W), x + 4, y, kInsetDepth, 442, 85, 0, 78, 442,
                         85, WinPal * 3 + panel.colourSide, kMenuLevel, Vel2d::kBlendUnchanged);
  }
}

constexpr int kLabelGold[4] = {121, 103, 66, 255};

void drawKanjiLabels(int x, int y) {
  static constexpr int kFire[4] = {128, 77, 64, 255};
  static constexpr int kWind[4] = {83, 116, 72, 255};
  static constexpr int kIce[4] = {78, 104, 128, 255};
  constexpr PictureLabel kLabels[] = {
      {92, 75, text::kPanelCounterLabel, kLabelGold}, {151, 75, text::kPanelMoveLabel, kLabelGold},
      {198, 75, text::kPanelJumpLabel, kLabelGold},   {243, 75, text::kPanelThrowLabel, kLabelGold},
      {284, 75, text::kPanelFireLabel, kFire},        {330, 75, text::kPanelWindLabel, kWind},
      {388, 75, text::kPanelIceLabel, kIce}};
  drawPictureLabels(x + 4, y, kLabels, 0.68f);
}

void drawCrimeBadge(int x, int y, int crimes) {
  struct Offset {
    int x, y;
  };
  // [classic skin][Japanese][tens, units]
  constexpr Offset kDigitPlaces[2][2][2] = {{{{-2, 31}, {8, 28}}, {{26, 23}, {36, 20}}},
                                            {{{0, 27}, {7, 25}}, {{26, 20}, {33, 18}}}};
  const bool classic = !isNewSkin();
  drawStamp(sprite::kCrimeBadge, classic_sprite::kCrimeBadge, x - 5, y + 27, 74, 23, kCrimeAngle,
            New_R);
  // Made for two digits: 37 gives 3 and 7, while 7 gives 0 and 7. From 100 on, the tens would pick
  // a picture beyond the ten digits.
  const int digits[2] = {crimes / 10, crimes % 10};
  for (int i = 0; i < 2; ++i) {
    const Offset place = kDigitPlaces[classic][isJapanese()][i];
    drawStamp(sprite::kCrimeDigits + digits[i], classic_sprite::kCrimeDigits + digits[i],
              x + place.x, y + place.y, classic ? 12 : 9, classic ? 20 : 16, kCrimeAngle, New_R);
  }
}

void print(int x, int y, long long value, const int* colour = COL_W) {
  printStNumS(x, y, kTextDepth, colour, value, kMenuLevel);
}

const int* changeColour(int value, int before, const int* lower = COL_R2) {
  // Equal values stay white, so a panel without a candidate shows no change anywhere.
  if (value == before) return COL_W;
  return value > before ? COL_B : lower;
}

void drawLevel(int x, int y, const STATUS& unit) {
  // At the top level there is no next threshold to measure against, so only the number is drawn.
  if (unit.level < kMaxLevel) {
    const std::int64_t reached = get_xp(unit.classRow, unit.level);
    // The gauge covers the present level alone: the threshold already reached is taken off both
    // the experience and the goal.
    RenderGauge(x + 25, y + 75, kPanelFaceDepth, 42, unit.exp - reached,
                get_xp(unit.classRow, unit.level + 1) - reached, COL_B);
  }
  print(x + 50, y + 74, unit.level);
}

void drawStatRow(int x, int y, const UnitPanel& panel, const STATUS& shown) {
  const STATUS& unit = *panel.unit;
  // The cap applies to the printed number only, and the colour still compares the full values. A
  // move that goes from 99 to 120 prints 99 and is coloured as a rise.
  const auto capped = [&](int value) {
    return panel.candidate ? std::min(value, kLargestComparedMove) : value;
  };
  print(x + 140, y, shown.counters, changeColour(shown.counters, unit.counters));
  print(x + 186, y, capped(shown.move), changeColour(shown.move, unit.move));
  print(x + 235, y, capped(shown.jump), changeColour(shown.jump, unit.jump));
  print(x + 275, y, panel.throwRange);
  // The colours of the resistances tell the three apart, so a change in them is not marked.
  print(x + 320, y, shown.resistances[0], COL_R2);
  print(x + 372, y, shown.resistances[1], COL_G);
  print(x + 424, y, shown.resistances[2], COL_B);
}

void drawStats(int x, int y, const STATUS& unit, const STATUS& shown) {
  constexpr Stat kInReadingOrder[] = {kStatAtk, kStatDef, kStatInt, kStatRes, kStatHit, kStatSpd};
  for (int i = 0; i < 6; ++i) {
    const Stat stat = kInReadingOrder[i];
    // Fills two columns row by row: entry 3 is in the right column of the second row, at x + 262,
    // y + 55.
    print(x + 157 + i % 2 * 105, y + 46 + i / 2 * 9, shown.stats[stat],
          changeColour(shown.stats[stat], unit.stats[stat]));
  }
}

struct Points {
  int current, max;
};

void drawPoints(int x, int y, int barY, Points shown, Points before, int side) {
  // The line is set from right to left. The slash moves 10 to the left for each place of the
  // maximum, and the current value goes 10 further: with three places they are at x + 230 and x +
  // 220.
  const int slashX = x + 260 - 10 * get_place(shown.max);
  printStNumM(x + 260, y, kTextDepth, changeColour(shown.max, before.max, COL_R), shown.max,
              kMenuLevel);
  drawSkinSprite(sprite::kMediumSlash, classic_sprite::kMediumSlash, &Stex1, slashX,
                 y + 1 - smallPrintShift(), kTextDepth, 10, 10, COL_W, kMenuLevel);
  printStNumM(slashX - 10, y, kTextDepth, changeColour(shown.current, before.current, COL_R),
              shown.current, kMenuLevel);

  // A side outside the colour table takes the nearest entry in place of reading past its ends.
  const auto& ends = HPcol[std::clamp<int>(side, 0, std::size(HPcol) - 1)];
  // RenderGauge3 takes both colours as one array, the first in entries 0 to 3 and the second in 4
  // to 7.
  int colours[8];
  std::copy_n(ends[0], 4, colours);
  std::copy_n(ends[1], 4, colours + 4);
  RenderGauge3(x + 92, barY, kInsetDepth, 172, shown.current, shown.max, colours);
}

void drawEquipment(int x, int y, const UnitPanel& panel) {
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    // The items are those of the unit itself even when a candidate supplies the numbers.
    const ITEM& item = panel.unit->equipment[slot];
    const int rowY = y + 5 + menu::kRow * slot;
    if (item.id != 0) {
      item_name(&item, x + 285, rowY, kTextDepth, kItemNameWhite, panel.holderSide);
    } else {
      const int label = slot == kWeaponSlot ? text::kNoWeapon : text::kEmptySlot;
      // Half the label's width is taken off, so the text is centred on x + 358 whatever the
      // language.
      menu::write(x + 358 - widthOf(label) / 2, rowY, label, COL_W);
    }
  }
}

std::string rankedTitle(const STATUS& unit, RankStyle style) {
  // The top rank needs both the campaign's overLimit and a unit at the highest level; otherwise
  // the hard rank is used.
  const bool overLimit = comd.overLimit && unit.level >= kMaxLevel;
  const std::string rank = GetInProgramText(overLimit ? text::kTopRank : text::kHardRank);
  const std::string gap = style == RankStyle::kSpaced ? GetInProgramText(text::kWordGap) : "";
  const bool captain = unit.classId == cls::kPirateKing || unit.classId == cls::kDunstan;
  // Only in the spaced style, and only for a captain who bears the pirate title, does the rank
  // follow the title.
  if (captain && style == RankStyle::kSpaced &&
      strcmp3(unit.title, GetInProgramText(text::kPirateTitle)) == 0) {
    return unit.title + gap + rank;
  }
  // Captains and the classes from kGenericFirst on get the rank in front. The other classes keep
  // their plain title even when a rank was asked for.
  return captain || unit.classId >= cls::kGenericFirst ? rank + gap + unit.title : unit.title;
}

}  // namespace

void drawStamp(int id, int classicId, int x, int y, int w, int h, int angle, const int* colour) {
  if (isNewSkin()) {
    NEW_UI::draw_Texture_Rot(id, x, y, kPointerDepth, w, h, angle, 0, 0, colour, kMenuLevel);
  } else {
    NEW_UI::draw_Texture_Rot_tex(classicId, &NumTex, x, y, kPointerDepth, w, h, angle, 0, 0, colour,
                                 kMenuLevel);
  }
}

void drawPictureLabels(int x, int y, std::span<const PictureLabel> labels, float scale) {
  for (const PictureLabel& label : labels) {
    // A label without a colour of its own is drawn in gold, so callers may leave the pointer null.
    draw_mjEX(x + label.x, y + label.y, kTextDepth, label.colour ? label.colour : kLabelGold,
              GetInProgramText(label.text), scale, scale, kMenuLevel);
  }
}

UnitPanel panelFor(const STATUS& status, const CHARACTER* placed, const char* title) {
  // A map unit's side goes before the one in its status, as the two can differ.
  const int side = placed ? placed->side : status.side;
  // A rival takes the neutral colours for palette and gauges, while frameSide keeps the real side
  // for the new skin. Without a map unit the holder's side is 0.
  return {.unit = &status,
          .title = title,
          .frameSide = side,
          .colourSide = side == kSideRival ? kSideNeutral : side,
          .holderSide = placed ? side : 0,
          .throwRange = classRowAt(status.classRow).throwRange};
}

void drawUnitPanel(int x, int y, const UnitPanel& panel) {
  const STATUS& unit = *panel.unit;
  const STATUS& shown = panel.candidate ? *panel.candidate : unit;
  // Only the level, the stat row and the stats are shifted as a whole. The title, face and
  // equipment keep y, and drawPoints shifts just its slash.
  const int smallY = y + smallPrintShift();
  drawFrame(x, y, panel);
  if (!isNewSkin() && isJapanese()) drawKanjiLabels(x, y);
  if (unit.crimes != 0) drawCrimeBadge(x, y, unit.crimes);
  menu::write(x + 8, y + 4, panel.title, COL_W);
  menu::drawFace(unit, x + 6, y + 20, panel.faceDepth, 53);
  drawLevel(x, smallY, unit);
  drawStatRow(x, smallY + 74, panel, shown);
  drawStats(x, smallY, unit, shown);
  drawPoints(x, y + 22, y + 25, {shown.hp, shown.stats[kStatHp]}, {unit.hp, unit.stats[kStatHp]},
             panel.colourSide);
  drawPoints(x, y + 34, y + 38, {shown.sp, shown.stats[kStatSp]}, {unit.sp, unit.stats[kStatSp]},
             panel.colourSide);
  drawEquipment(x, y, panel);
}

std::string titleLine(const STATUS& unit, int side, RankStyle style, std::size_t limit) {
  // A rank is shown only when three things hold: the style asks for one, the side is not the
  // player's, and the hard world's flag is set.
  const bool ranked = style != RankStyle::kNone && side != kSidePlayer && f_get(flag::kHardWorld);
  return menu::joined({unit.name, GetInProgramText(text::kBetweenParts),
                       ranked ? rankedTitle(unit, style) : std::string(unit.title),
                       unit.monsterChange ? GetInProgramText(text::kMonsterChangeMark) : ""},
                      limit);
}

std::string titleLine(const CHARACTER& unit, RankStyle style, std::size_t limit) {
  // A symbol that carries an effect is titled by that effect. One with effect 0 gets the usual
  // name and title.
  if (cls::isGeoSymbol(unit.status->classId) && unit.geoEffect != 0) {
    return carriedEffectLine(unit, text::kColouredSymbol, text::kPlainSymbol).substr(0, limit);
  }
  return titleLine(*unit.status, unit.side, style, limit);
}

std::string carriedEffectLine(const CHARACTER& unit, int colouredFormat, int plainFormat) {
  char effect[kGeoNameSize];
  getGeoName(effect, geo::column(unit.geoEffect), 1);
  char line[256];
  // A negative colour means that the symbol is unpainted, so the format without a colour name is
  // used.
  if (unit.paintColour < 0) return formatText(line, GetInProgramText(plainFormat), effect);
  // The names start one entry later than the colours: colour 0 reads entry 1. The cap at the last
  // row keeps a higher colour inside the table.
  const int colourName = GEOcolname[std::min(unit.paintColour + 1, kGeoRows - 1)];
  return formatText(line, GetInProgramText(colouredFormat), GetInProgramText(colourName), effect);
}
