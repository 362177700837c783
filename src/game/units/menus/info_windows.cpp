/*
 * Draws small battle and gate windows afresh on each call, plus two yes/no prompts that also read
 * input. The colour windows collect effect names for a row and hand them to one of two layouts,
 * whose returned height places the next window below. Staff mastery and area shapes come back from
 * rule code through the shared scratch INT1 to INT3, which has to be read before something else
 * writes it. The stage box works out its level from campaign flags. The only state kept between
 * frames is resety.
 */
#include "game/units/menus/info_windows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/script/events.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/sound.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/geo_effects.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/draw/depths.h"
#include "shell/draw/skin_draw.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/layout.h"
#include "texts/panels.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

namespace {

// The last row listed when the caller asks for the whole set; a single colour is bounded by
// kGeoRows instead.
constexpr int kLastListedGeoRow = 7;
constexpr int kHighestShownLevel = 65;

using EffectNames = std::vector<std::string>;

// Keeps the table's kind order and skips kinds whose value is 0. The name buffer is reused for the
// next kind, which works because the vector stores its own std::string.
EffectNames effectsOn(int row) {
  EffectNames names;
  char name[kGeoNameSize];
  for (int kind = 0; kind < geo::kCount; ++kind) {
    if (GEOef[row][kind] != 0) names.emplace_back(getGeoName(name, kind, GEOef[row][kind]));
  }
  return names;
}

// An empty list still takes one line, because both layouts write a placeholder there.
int lineCount(const EffectNames& effects) { return std::max<int>(effects.size(), 1); }

void writeEffects(int x, int y, int depth, const EffectNames& effects) {
  for (const std::string& effect : effects) {
    menu::write(x, y, effect.c_str(), MjCol, depth);
    y += menu::kRow;
  }
}

void drawColourIcon(int x, int y, int depth, int row) {
  NEW_UI::draw_Texture(GEOcolIcon[row], x, y, depth, 15, 15, COL_W, kMenuLevel);
}

// Both return the height of their window.
int drawColourBeside(int x, int y, int row, const EffectNames& effects) {
  // Outside Japanese the column is as wide as this row's name, so the effects line up across
  // stacked windows whichever colour a window shows.
  constexpr int kWidestColour = 4;
  const int label = isJapanese() ? 15 : widthOf(GEOcolname[kWidestColour]);
  const int height = menu::kRow * lineCount(effects) + 6;
  draw_window(x, y, kTextDepth, isJapanese() ? 189 : 234, height, kMenuLevel);
  if (isNewSkin()) {
    drawColourIcon(x + 8, y + 5, kOverTextDepth, row);
  } else {
    menu::write(x + 8, y + 5, GEOcolname[row], MjColr, kOverTextDepth);
  }
  if (effects.empty()) menu::write(x + 24 + label, y + 5, text::kNoItem, MjColh, kOverTextDepth);
  writeEffects(x + 16 + label, y + 5, kOverTextDepth, effects);
  return height;
}

int drawColourAbove(int x, int y, int row, const EffectNames& effects) {
  // The heading line costs 17 pixels: 23 here against 6 in drawColourBeside, just as the effects
  // start at y + 22 instead of y + 5.
  const int height = menu::kRow * lineCount(effects) + 23;
  draw_window(x, y, kWindowDepth, 189, height, kMenuLevel);
  if (isNewSkin()) {
    drawColourIcon(x + 8, y + 5, kUnderTextDepth, row);
    menu::write(x + 23, y + 5, text::kPanelsHeading, MjColr, kUnderTextDepth);
  } else {
    std::string heading = GetInProgramText(GEOcolname[row]);
    if (!isJapanese()) heading += GetInProgramText(text::kWordGap);
    menu::write(x + 8, y + 5, heading.c_str(), MjColr, kUnderTextDepth);
  }
  if (effects.empty()) menu::write(x + 8, y + 22, text::kNoItem, MjColh, kUnderTextDepth);
  writeEffects(x + 8, y + 22, kUnderTextDepth, effects);
  return height;
}

// Colours count from 0 but their rows from 1, so colour 2 draws row 3 alone, while a negative
// colour walks rows 1 to 7. A colour of kGeoRows - 1 or more gives an empty loop and returns y
// unchanged.
int drawColours(int x, int y, int colour, int (*draw)(int, int, int, const EffectNames&)) {
  const int first = colour < 0 ? 1 : colour + 1;
  const int last = colour < 0 ? kLastListedGeoRow : std::min(first, kGeoRows - 1);
  for (int row = first; row <= last; ++row) {
    const EffectNames effects = effectsOn(row);
    // A row without effects still gets a window when its GEOcol entry is positive. Skipped rows
    // leave no gap, since y moves only by the height of a window that was drawn.
    if (!effects.empty() || GEOcol[row - 1] > 0) y += draw(x, y, row, effects);
  }
  return y;
}

void drawShape(int x, int y, int shape, bool lit) {
  draw_box(x - 20, y - 11, kTextDepth, 30, 31, lit ? COL_aB : COL_aBh);
  for (int cell = ATmap.first[shape]; cell < ATmap.end[shape]; ++cell) {
    // get_xz leaves the cell's offset in INT1 and INT2, so they are read at once. Offset (1, -1)
    // puts the cell at x - 2, y - 3.
    ATmap.get_xz(cell, 0, 0, 0);
    draw_box(x - 7 + 5 * INT1, y + 2 + 5 * INT2, kTextDepth, 4, 5, lit ? COL_Y : COL_Yh);
  }
}

void writeCount(int x, int y, int width, const int* colour, int label, int value) {
  DrawStr1Str2Justification(x, y, kTextDepth, width, colour, GetInProgramText(label),
                            std::to_string(value).c_str());
}

void drawReturnQuestion() {
  constexpr int kLines = 4;
  // Only the third and fourth lines are measured, so they must stay the widest. The four text
  // numbers have to be consecutive. A width of 200 gives x = 140 on the 480-pixel screen.
  const int width = std::max(widthOf(text::kReturnWarning + 2), widthOf(text::kReturnWarning + 3)) +
                    menu::kPadding;
  const int x = (480 - width) / 2;
  draw_window(x, 48, kPopupDepth, width, 74, kMenuLevel);
  for (int line = 0; line < kLines; ++line) {
    menu::write(x + 8, 53 + menu::kRow * line, text::kReturnWarning + line, MjColr,
                kPopupTextDepth);
  }
  draw_window(209, 134, kPopupDepth, 61, 40, kMenuLevel);
  menu::drawAnswers({.x = 217, .y = 139, .pointerX = 209}, resety);
}

}  // namespace

int RenderGeoCol(int x, int y, int colour) { return drawColours(x, y, colour, drawColourBeside); }

int RenderGeoCol2(int x, int y, int colour) { return drawColours(x, y, colour, drawColourAbove); }

void RenderJyouka(int x, int y, const STATUS*, int kind, int count, int lit) {
  if (kind < 1) return;
  draw_window(x, y, kWindowDepth, 195, 148, kMenuLevel);
  // The cap applies after the extra shape of kind 2, so the loop never goes past kMaxShapes.
  const int shapes = std::min(kind == 2 ? count + 1 : count, ATK_MAP::kMaxShapes);
  for (int shape = 0; shape < shapes; ++shape) {
    // Shapes fill columns of four from the top: shape 5 is column 1, row 1, drawn at x + 62, y +
    // 58.
    drawShape(x + 28 + 34 * (shape / 4), y + 26 + 32 * (shape % 4), shape, shape < lit);
  }
}

void renderaRodLV(int x, int y, const STATUS* unit, int flags) {
  if (unit->weaponType != kWeaponStaff) return;
  const int level = unit->masteryLevels[kWeaponStaff - 1];
  // Leaves the area in INT1, the reach in INT2 and the power bonus in INT3. The flags blank these
  // before they are copied to locals, and the copies are taken before drawing starts, as the
  // scratch is shared.
  getRodPow(level);
  if (flags & kStaffNoPower) INT3 = 0;
  if (flags & kStaffNoArea) INT1 = INT2 = 0;
  const int area = INT1;
  const int reach = INT2;
  const int power = 100 + INT3;
  // True only for exactly both flags; the values then read 100, 0 and 0, and the icon is dimmed.
  const bool idle = flags == (kStaffNoPower | kStaffNoArea);

  draw_window(x, y, kWindowDepth, 115, 73, kMenuLevel);
  menu::drawCodeIcon(kWeaponStaff - 1, x + 8, y + 5, kTextDepth, 12, idle ? COL_Wh : COL_W);
  menu::drawLevelLabel(x + (idle ? 48 : 22), y + 9);
  printS1L(x + 38, y + 7, kTextDepth, MjCol, level);
  writeCount(x + 8, y + 21, 99, MjCol, text::kStaffPower, power);
  writeCount(x + 8, y + 38, 99, MjCol, text::kStaffReach, reach);
  writeCount(x + 8, y + 55, 99, MjCol, text::kStaffArea, area);
}

// For a level 10 stage within the hard-world range, with that flag set, the result is 30 in the
// first scenario, 45 in the second before a game clear and 10 + 15 + 20 = 45 after one. Without
// the flag these are 10, 10 and 25. Raised levels are held to 1 to 65, so 50 + 20 shows 65, but an
// unraised level is returned as stored.
int shownStageLevel(const DUNGEON& stage) {
  const auto held = [](int level) { return std::clamp(level, 1, kHighestShownLevel); };
  const bool hardened = stage.id <= stage::kHardWorldScaledLast && f_get(flag::kHardWorld);
  if (!f_get(flag::kSecondScenario)) return hardened ? held(stage.level + 20) : stage.level;
  if (!comd.gameClears) return hardened ? held(stage.level + 35) : stage.level;
  const int level = held(stage.level + 15);
  return hardened ? held(level + 20) : level;
}

void Dst_render(const DUNGEON* stage, int x, int y, int withTable) {
  const int inner =
      isJapanese() ? 150 : widthOf(text::kStageClears) + widthOf(text::kWidestStageCount) + 8;
  const int width = inner + menu::kPadding;
  draw_box(x, y, kWindowDepth, width, withTable ? 97 : 80, COL_BL);
  draw_box(x, y + 23, kInsetDepth, width, 2, COL_Rw);
  if (const stcDungeonDat* row = DUNGEONgetAD(stage->id)) {
    menu::write(x + 8, y + 5, row->name, COL_W);
  }

  int lineY = y + 28;
  // Moves lineY on after writing, so the call order is the order on screen. The optional schedule
  // line pushes both counters down, which is why the box grows from 80 to 97.
  const auto addLine = [&](int label, int value) {
    writeCount(x + 8, lineY, inner, COL_W, label, value);
    lineY += menu::kRow;
  };
  addLine(text::kStageLevel, shownStageLevel(*stage));
  if (withTable) {
    const RuleScheduleRow* schedule = DKTABLEgetAD(stage->id);
    // A stage without a schedule shows 0, not a missing line.
    addLine(text::kStageRuleLevel, schedule ? schedule->scriptValue : 0);
  }
  addLine(text::kStageClears, stage->clears);
  addLine(text::kDefeatCount, stage->enemiesDefeated);
}

int draw_YN(int x, int y, int cursor) {
  // Runs before the drawing so that this frame already shows the moved cursor. The caller has to
  // store the returned value, as its own copy is not changed.
  menu::flipAnswer(cursor);
  draw_window(x, y, kPopupDepth, 61, 36, kMenuLevel);
  menu::drawAnswers({.x = x + 8, .y = y + 4, .pointerX = x + 8, .colour = COL_TS, .rowHeight = 14},
                    cursor);
  return cursor;
}

// The question is drawn first, so a cursor move made in this call shows on the next frame. Cancel
// is tested before confirm and wins when both arrive together. Yes also returns 0, the same as
// still waiting; its effect comes through the event.
int resetYN() {
  drawReturnQuestion();
  menu::followAnswer(resety, mouse_area::kYesNoQuestion);
  if (cancelPressed()) {
    answerInput(se::kCancel);
    return 1;
  }
  if (!pressed(pad::kConfirm) && !clicked(mouse_area::kYesNoQuestion.box)) return 0;
  answerInput(se::kAccept);
  if (resety == kAnswerNo) return 1;
  ev_call(event::kReturnToTitle, nullptr);
  return 0;
}
