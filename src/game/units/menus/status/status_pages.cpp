/*
 * Draws the class, mastery and pupil pages from the unit's record, the class and help tables and
 * the roster, working everything out again on each call. The class and mastery pages only draw,
 * while the pupil page also sets up mouse rows and moves a cursor that is kept in statusScroll.
 * Class texts are reached through a help id, which story flags, a cleared stage, a changed palette
 * or a map unit's geo effect can turn to another row. The aptitude table takes the class's values
 * and lets those of the equipped items go before them.
 */
#include "game/units/menus/status/status_pages.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/stats.h"
#include "game/units/map_unit.h"
#include "game/units/menus/name_panels.h"
#include "game/units/menus/status/status_screen.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "texts/panels.h"
#include "texts/script_events.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace {

/// The rows of the class help that do not follow from the class table.
namespace help {
constexpr int kBramble = 12;
constexpr int kBrambleChanged = 15;
constexpr int kUsurper = 14;
constexpr int kUsurperUnmasked = 16;
constexpr int kTyrantAgain = 3997;
constexpr int kSableUnrevealed = 3999;
constexpr int kGeoEffectBase = 9000;
}  // namespace help

/// The texts of the mastery ranks, from none to the best.
constexpr int wepAB[] = {text::kMasteryRankNone, text::kMasteryRankE, text::kMasteryRankD,
                         text::kMasteryRankC,    text::kMasteryRankB, text::kMasteryRankA,
                         text::kMasteryRankS};
constexpr int kVisiblePupils = 4;

void drawHeading(int x, int y, int heading, float scale) {
  draw_mjEX(x, y, kTextDepth, MjCol, GetInProgramText(heading), scale, scale, kMenuLevel);
}

void drawFormattedHelp(int format, FormatArgument value) {
  char line[128];
  drawPageHelp(formatText(line, GetInProgramText(format), value));
}

int classHelpId(int classId, int palette) {
  if (classId == cls::kBramble) return palette ? help::kBrambleChanged : help::kBramble;
  const stcCharacterDat* row = JOBgetAD(classId);
  // A class without a row gives help id 0. If the help table has no such row either, helpLine
  // turns that into an empty line.
  return row ? row->helpId : 0;
}

int ownHelpId(const STATUS& unit, const CHARACTER* placed) {
  // The effect is read from the map unit, so a geo symbol shown without one falls through to the
  // text of its class. Effect 12 gives help id 9012.
  if (placed && cls::isGeoSymbol(unit.classId)) return help::kGeoEffectBase + placed->geoEffect;
  switch (unit.classId) {
    case cls::kUsurper:
      return f_get(flag::kUsurperUnmasked) ? help::kUsurperUnmasked : help::kUsurper;
    // Here and for kTyrant the class id itself serves as the help id when no special row applies,
    // without a look at the class table.
    case cls::kSable:
      return f_get(flag::kSecondStoryBegun) && !f_get(flag::kSecondCompanionRevealed)
                 ? help::kSableUnrevealed
                 : cls::kSable;
    case cls::kTyrant: return comd.currentStage.clears ? help::kTyrantAgain : cls::kTyrant;
    default: return classHelpId(unit.classId, unit.palette);
  }
}

const char* helpLine(int helpId, int line) {
  const stcCharacterHelpDat* row = JOBHELPgetAD(helpId);
  return row ? row->lines[line] : "";
}

/// The last line of a class's help names the gift that it lends as a partner.
const char* partnerGift(int classId, int slot) {
  // The slot may name nobody, and then the palette counts as 0. For a partner of class kBramble
  // that picks the unchanged text.
  const int palette = slot >= 0 && slot < kRosterSize ? comd.roster[slot].palette : 0;
  return helpLine(classHelpId(classId, palette), 2);
}

void drawMasteryRow(int x, int y, const STATUS& unit, int kind) {
  const int level = unit.masteryLevels[kind];
  const int reached = getWMxp(level);
  const int growth = unit.masteryGrowth[kind];
  menu::drawCodeIcon(kind, x + 10, y, kTextDepth, 12);
  // Both ends are taken relative to the present level: with thresholds of 200 and 300 and a total
  // of 250, the gauge stands at 50 out of 100.
  RenderGauge2(x + 52, y + 2, kOverTextDepth, 90, unit.masteryExp[kind] - reached,
               getWMxp(level + 1) - reached, COL_B);
  printS1(x + 42, y + 2, kTextDepth, MjCol, level, kMenuLevel);
  menu::write(x + 150, y - 3, masteryRankText(growth));
}

void drawTally(int y, int label, long long value) {
  // The width comes from one label for all the tallies, so that their windows line up whatever
  // each one says.
  const int width = isJapanese() ? 206 : widthOf(text::kConvictions) + 46;
  draw_window(255, y, kWindowDepth, width, 21, kMenuLevel);
  menu::write(263, y + 4, label);
  // The window starts at 255, so width + 241 lies 14 inside its right edge. For a width of 206
  // that is 447, with the edge at 461.
  printS1(width + 241, y + 6, kTextDepth, MjCol, value, kMenuLevel);
}

std::array<int, kStatCount> aptitudeOverrides(const STATUS& unit) {
  // Indexed by Stat, and 0 means that the class's own aptitude holds, as pr_EQper expects.
  std::array<int, kStatCount> overrides{};
  for (const ITEM& item : unit.equipment) {
    // An empty slot is told by its id alone; whatever kind it still carries must not count.
    if (item.id == 0) continue;
    switch (item.masteryKind) {
      // The items add up and never clear what another has set: a sword and a gun together raise
      // both kStatAtk and kStatHit.
      case kWeaponFist: overrides[kStatAtk] = overrides[kStatSpd] = kMasterAptitude; break;
      case kWeaponSword:
      case kWeaponSpear:
      case kWeaponAxe: overrides[kStatAtk] = kMasterAptitude; break;
      case kWeaponBow: overrides[kStatAtk] = overrides[kStatHit] = kMasterAptitude; break;
      case kWeaponGun: overrides[kStatHit] = kMasterAptitude; break;
      case kWeaponStaff: overrides[kStatInt] = kMasterAptitude; break;
      default: break;
    }
  }
  return overrides;
}

std::vector<const STATUS*> pupilsOf(const STATUS& unit) {
  std::vector<const STATUS*> pupils;
  // A unit outside the roster has no slot that others could name as their mentor.
  if (unit.rosterSlot == kNoRosterSlot) return pupils;
  for (const STATUS& other : activeUnits()) {
    // The subtraction gives a roster slot, so activeUnits must hand out references into
    // comd.roster and not copies. The pointers that are returned depend on this too.
    const bool isItself = &other - comd.roster == unit.rosterSlot;
    if (!isItself && other.mentor == unit.rosterSlot) pupils.push_back(&other);
  }
  return pupils;
}

int pupilWindowHeight(int count) { return menu::kUnitRow * std::min(count, kVisiblePupils) + 26; }

void followPupils(int x, int y, int count) {
  using namespace TOUCH_EVENT;
  const int height = pupilWindowHeight(count);
  // The mouse areas are made once and then live on from frame to frame. Only a change in the
  // number of pupils resizes them, and that step does not move them to a new x, y.
  if (!isCreateList(mouse_list::kPupils)) {
    // These places must agree with drawPupils, which puts its rows at y + 133 and its scroll bar
    // at x + 196; otherwise a click would land on another row than the one seen.
    createList(mouse_list::kPupils, x + 4, y + 133, 192, menu::kUnitRow, kVisiblePupils, count);
    createScroll(mouse_scroll::kPupils, x + 196, y + 110, 16, height, kVisiblePupils, count);
  } else if (listCount(mouse_list::kPupils) != count) {
    reMakeScroll(mouse_scroll::kPupils, height, kVisiblePupils, count, statusScroll.RenderSToy_);
    reMakeList(mouse_list::kPupils, kVisiblePupils, count);
  }
  menu::followList(statusScroll.RenderSToy, statusScroll.RenderSToy_, count, kVisiblePupils,
                   mouse_list::kPupils, mouse_scroll::kPupils);
}

void drawPupils(int x, int y, const std::vector<const STATUS*>& pupils, bool withCursor) {
  const int count = static_cast<int>(pupils.size());
  const int rows = std::min(count, kVisiblePupils);
  const int height = pupilWindowHeight(count);
  draw_window(x + 4, y + 110, kWindowDepth, 192, height, kMenuLevel);
  draw_box(x + 7, y + 112, kInsetDepth, 186, 20, COL_TSh);
  WinScrollBar(x + 196, y + 110, kWindowDepth, 16, height, statusScroll.RenderSToy_, rows, count);
  menu::write(x + 12, y + 115, text::kPupils, MjColb);
  menu::drawLevelLabel(x + 160, y + 121);
  // The second test keeps a scroll that is too large for this unit's pupils from reading past the
  // end.
  for (int row = 0; row < rows && row + statusScroll.RenderSToy_ < count; ++row) {
    // The last argument is at most 4, well below kShowTitle, so the pupils appear by name and not
    // by title.
    RenderCharName(x + 10, y + 133 + menu::kUnitRow * row, kTextDepth,
                   pupils[row + statusScroll.RenderSToy_], row + 1);
  }
  if (!withCursor) return;
  pr_UpDown(x + 4, y + 128, 192, menu::kUnitRow * rows + 7, statusScroll.RenderSToy_, rows, count);
  yubi(x + 12, y + 133 + menu::kUnitRow * statusScroll.RenderSToy, kPointerDepth);
}

void drawNote(int x, int y, const char* note) {
  draw_window(x + 4, y, kWindowDepth, 192, 23, kMenuLevel);
  menu::write(x + 12, y + 5, note, MjColb);
}

}  // namespace

// Growth 0 has a rank of its own, and each step of 5 is one rank further: 1 to 4 give entry 1, 5
// to 9 give entry 2, and 25 or more stay at entry 6, the last. The growth must not be negative,
// since only the upper end is capped.
int masteryRankText(int growth) { return wepAB[growth == 0 ? 0 : std::min(growth / 5 + 1, 6)]; }

void drawClassPage(int x, int y, const STATUS& unit, const CHARACTER* placed) {
  drawHeadedWindow(x + 4, y + 87, 346, 71);
  drawHeading(x + 12, y + 89, text::kClassHeading, 0.8f);
  const int helpId = ownHelpId(unit, placed);
  for (int line = 0; line < 3; ++line) {
    menu::write(x + 12, y + 104 + menu::kRow * line, helpLine(helpId, line));
  }

  // The heading's window starts at y + 87 and is 71 high, so the strips begin right under it.
  int top = y + 158;
  // Returns the y of its text.
  const auto addStrip = [&](const char* line) {
    draw_window(x + 4, top, kWindowDepth, 346, 23, kMenuLevel);
    menu::write(x + 12, top + 5, line);
    // Hands back the old top and moves it on in one step. With top at 258, the text lies at 263
    // and the next strip starts at 281. A strip that does not apply thus leaves no gap.
    return std::exchange(top, top + 23) + 5;
  };
  if (unit.weaponTurns) addStrip(partnerGift(unit.partnerClass, unit.partnerSlot));
  if (unit.secondPartnerClass > 0) {
    addStrip(partnerGift(unit.secondPartnerClass, unit.secondPartnerSlot));
  }
  // The hundreds of the number are the kind of weapon: 312 gives 3. While the flag is not set, the
  // kind is 0.
  const int kind = f_get(flag::kMonsterWeaponsEnabled) ? GetMonsterWeaponNo2(&unit) / 100 : 0;
  if (kind >= kWeaponFist) {
    const int lineY = addStrip(GetInProgramText(text::kWeaponForm));
    const int labelWidth = widthOf(text::kWeaponForm);
    // Kinds count from kWeaponFist, but the icons and texts count from 0, hence the subtraction.
    menu::drawCodeIcon(kind - kWeaponFist, x + labelWidth + 14, lineY, kTextDepth, 14);
    menu::write(x + labelWidth + 30, lineY, text::kFistKind + kind - kWeaponFist);
  }
  drawPageHelp(GetInProgramText(text::kClassPageHelp));
}

void drawMasteryPage(int x, int y, const STATUS& unit) {
  drawHeadedWindow(x + 4, y + 87, 169, 124);
  drawHeading(x + 12, y + 89, text::kMasteryHeading, 0.8f);
  for (int kind = 0; kind < kWeaponTypeCount; ++kind) {
    drawMasteryRow(x, y + 105 + 15 * kind, unit, kind);
  }
  if (getChrType(&unit)) {
    drawFormattedHelp(text::kMonsterMasteryHelp, unit.name);
  } else {
    drawPageHelp(GetInProgramText(text::kMasteryHelp));
  }

  drawTally(y + 87, text::kLootExperience, unit.exp);
  // The top level has no next threshold to look up, so the tally shows 0 there. Below it, a
  // threshold of 500 and a total of 420 leave 80.
  drawTally(y + 108, text::kExpToNextLevel,
            unit.level >= kMaxLevel ? 0 : get_xp(unit.classRow, unit.level + 1) - unit.exp);
  drawTally(y + 129, text::kManaUnit, unit.mana);
  if (unit.convictions != 0) drawTally(y + 150, text::kConvictions, unit.convictions);
  // The array of overrides is a temporary that lasts only until this call returns, so pr_EQper
  // must not keep the pointer.
  pr_EQper(188, y + 87, JOBgetAD(unit.classId), aptitudeOverrides(unit).data());
}

void pr_EQper(int x, int y, const stcCharacterDat* classRow, const int* overrides) {
  constexpr struct {
    int label;
    Stat stat;
  } kRows[] = {{sprite::kLabelHp, kStatHp},   {sprite::kLabelSp, kStatSp},
               {sprite::kLabelAtk, kStatAtk}, {sprite::kLabelDef, kStatDef},
               {sprite::kLabelInt, kStatInt}, {sprite::kLabelRes, kStatRes},
               {sprite::kLabelHit, kStatHit}, {sprite::kLabelSpd, kStatSpd}};
  draw_window(x, y, kWindowDepth, 67, 111, kMenuLevel);
  draw_box(x + 2, y + 2, kInsetDepth, 61, 11, COL_TSh);
  drawHeading(x + 12, y + 2, text::kAptitudeHeading, 0.75f);
  // Eight rows of 12 after the heading end at y + 109, just inside the window's height of 111.
  // Another row would need a taller window.
  int rowY = y + 13;
  for (const auto& [label, stat] : kRows) {
    // Without a class row each aptitude counts as 0, unless an override replaces it.
    const int own = classRow ? classRow->aptitudes[stat] : 0;
    const int tenths = overrides && overrides[stat] != 0 ? overrides[stat] : own;
    drawSkinSprite(label, label + classic_sprite::kSystem1Offset, &Stex1, x + 6, rowY, kTextDepth,
                   20, 10, COL_W, kMenuLevel);
    // Aptitudes are held in tenths: 12 is printed as 120, with the percent sign beside it.
    printS1(x + 43, rowY + 1, kTextDepth, MjCol, tenths * 10, kMenuLevel);
    NEW_UI::draw_Texture_tex(classic_sprite::kPercent, &Stex1, x + 52, rowY, kTextDepth, 10, 12,
                             MjCol, kMenuLevel);
    rowY += 12;
  }
}

void runPupilPage(int x, int y, const STATUS& unit, bool viewOnly) {
  // A slot of kRosterSize or more stands for no mentor. The test must come before the slot is used
  // as an index into the roster.
  const bool hasMentor = unit.mentor < kRosterSize;
  char line[128];
  drawNote(x, y + 87,
           hasMentor
               ? formatText(line, GetInProgramText(text::kMentor), comd.roster[unit.mentor].name)
               : GetInProgramText(text::kNoMentor));

  const std::vector<const STATUS*> pupils = pupilsOf(unit);
  if (pupils.empty()) {
    drawNote(x, y + 110, GetInProgramText(text::kNoPupils));
    drawPageHelp(GetInProgramText(hasMentor ? text::kOnlyMentorHelp : text::kAloneHelp));
    // Leaves before the cursor and the mouse rows are touched, as there is nothing to point at.
    return;
  }
  if (viewOnly) {
    // The view shows the first pupils whatever was scrolled before, and it makes no mouse rows.
    statusScroll.RenderSToy = statusScroll.RenderSToy_ = 0;
  } else {
    followPupils(x, y, static_cast<int>(pupils.size()));
  }
  drawPupils(x, y, pupils, !viewOnly);
  drawFormattedHelp(hasMentor ? text::kMentorAndPupilsHelp : text::kOnlyPupilsHelp, pupils.size());
}
