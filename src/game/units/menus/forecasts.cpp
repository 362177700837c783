/*
 * Draws the boxes that tell a unit's attack bonus and its chance to hit each listed target.
 * pr_ATKinfo shows one of the two and lets a button switch between them through infomode, which
 * outlasts the call. Several bonuses may apply, but only one is shown: bonusOf picks it for the
 * box, and bonusLine for the single line of pr_ATKper2, both trying team, move, receive and foe in
 * that order. With `preview`, the box goes by the cell where the unit stands now and the steps
 * found by reachSearch, instead of the bonus already stored.
 */
#include "game/units/menus/forecasts.h"

#include <algorithm>
#include <string>

#include "game/battle/ai/attack_maps.h"
#include "game/map/map_area.h"
#include "game/rules/combat/modifiers.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "records/status.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "texts/layout.h"
#include "texts/panels.h"
#include "ui/menu_steps.h"
#include "ui/widgets/menu_parts.h"

namespace {

constexpr int kBoxWidth = 181;
constexpr int kMaxListedTargets = 8;
constexpr int kRuleDepthOffset = 100;

// The defaults stand for no bonus. Only the move bonus fills in steps.
struct Bonus {
  int heading = text::kNoBonus;
  int percent = 0;
  int steps = 0;
};

int foeBonus(const CHARACTER& actor) {
  return get_enemyunit_atkeffect(&actor, tst_skill_val(actor.status, skill::kBoostPerFoe));
}

/// How many times the passive skill was earned to make up the bonus.
int timesEarned(const CHARACTER& actor, int passive, int bonus) {
  // A unit without the skill has 0 here, which must not become a divisor. With 5 per step, a bonus
  // of 20 gives 4.
  const int each = tst_skill_val(actor.status, passive);
  return each != 0 ? bonus / each : 0;
}

// The cells lie row by row along x. The grid test keeps the index inside the table, and a place
// off the grid counts as 0 steps.
int stepsTo(int x, int z) { return isOnGrid(x, z) ? reachSearch.apos[z * kMapCells + x] : 0; }

Bonus bonusOf(const CHARACTER& actor, bool preview) {
  const int x = cellAt(actor.pos.x);
  const int z = cellAt(actor.pos.z);
  // A preview away from the cell of undoPos leaves out the team and receive bonuses; back on that
  // cell they count again.
  const bool keepsCounts =
      !preview || (x == cellAt(actor.undoPos.x) && z == cellAt(actor.undoPos.z));
  // Two different units: steps in a preview, but otherwise the stored bonus, which timesEarned
  // turns back into steps below.
  const int moved = preview ? stepsTo(x, z) : actor.moveBonus;

  if (keepsCounts && actor.comboCount != 0) return {text::kTeamBonus, get_same_atkeffect(&actor)};
  if (moved != 0) {
    const int percent = preview ? get_move_atkeffect2(&actor) : get_move_atkeffect(&actor);
    // A walk that earns nothing ends the search here, so the receive and foe bonuses are not
    // tried.
    if (percent == 0) return {};
    return {text::kMoveBonus, percent,
            preview ? moved : timesEarned(actor, skill::kBoostPerStep, moved)};
  }
  if (keepsCounts && actor.receiveCount != 0) {
    return {text::kReceiveBonus, get_recive_atkeffect(&actor)};
  }
  const int percent = foeBonus(actor);
  return percent != 0 ? Bonus{text::kFoeBonus, percent} : Bonus{};
}

/// Empty when there is no bonus.
std::string bonusLine(const CHARACTER& actor) {
  const auto line = [](int before, int count, int between, int percent) {
    return menu::joined({GetInProgramText(before), std::to_string(count), GetInProgramText(between),
                         std::to_string(percent), GetInProgramText(text::kPercentSign)},
                        63);
  };
  if (actor.comboCount != 0) {
    // Writes one more than the stored count: 2 appears as 3.
    return line(text::kComboCount, actor.comboCount + 1, text::kAfterCount,
                get_same_atkeffect(&actor));
  }
  if (actor.moveBonus != 0) {
    const int steps = timesEarned(actor, skill::kBoostPerStep, actor.moveBonus);
    // One step has a wording of its own.
    return line(text::kMove, steps, steps == 1 ? text::kAfterOneStep : text::kAfterSteps,
                actor.moveBonus);
  }
  if (actor.receiveCount > 0) {
    return line(text::kReceiveCount, actor.receiveCount, text::kAfterCount,
                get_recive_atkeffect(&actor));
  }
  const int percent = foeBonus(actor);
  if (percent <= 0) return {};
  return line(text::kFoeCount, timesEarned(actor, skill::kBoostPerFoe, percent), text::kAfterFoes,
              percent);
}

void drawRuledBox(int x, int y, int depth, int w, int h) {
  draw_box(x, y, depth, w, h, COL_BL);
  // The rule lies 20 below the top, under the heading, and its greater depth value puts it in
  // front of the box.
  draw_box(x, y + 20, depth + kRuleDepthOffset, w, 2, COL_Rw);
}

/// In Japanese it starts at `japaneseX`; otherwise it ends at `right`.
void writeValue(int japaneseX, int right, int y, int depth, int format, int value) {
  char line[64];
  formatText(line, GetInProgramText(format), value);
  // The text is measured after formatting, so that values of any length end at the same edge.
  menu::write(isJapanese() ? japaneseX : right - GetStrWidth(line), y, line, COL_W, depth);
}

}  // namespace

void pr_ATKper(int x, int y, CHARACTER* actor, int preview) {
  const Bonus bonus = bonusOf(*actor, preview);
  // Outside Japanese the width follows the texts. It has to leave room for the switch hint, which
  // pr_ATKinfo places after the width of the same foe heading, whichever heading is shown.
  const int width =
      isJapanese() ? kBoxWidth
                   : widthOf(text::kFoeBonus) + widthOf(text::kSwitchForecast) + menu::kPadding;
  drawRuledBox(x, y, bonus.heading == text::kTeamBonus ? kWindowDepth : kTextDepth, width, 42);
  menu::write(x + 4, y + 4, bonus.heading, COL_W, kForecastTextDepth);
  if (bonus.heading == text::kNoBonus) {
    return menu::write(x + 4, y + 25, text::kNoItem, COL_W, kForecastTextDepth);
  }
  if (bonus.heading == text::kMoveBonus) {
    char steps[64];
    formatText(steps, GetInProgramText(menu::stepsFormat(bonus.steps)), bonus.steps);
    menu::write(x + 4, y + 25, steps, COL_W, kForecastTextDepth);
  }
  writeValue(x + 102, x + width - 4, y + 25, kForecastTextDepth, text::kBonusFormat, bonus.percent);
}

// Returns 1 if it drew a line, and 0 if there was no bonus to tell.
int pr_ATKper2(int x, int y, CHARACTER* actor) {
  const std::string line = bonusLine(*actor);
  if (line.empty()) return 0;
  draw_box(x, y, kTextDepth, GetStrWidth(line.c_str()) + 8, 21, COL_BL);
  menu::write(x + 4, y + 3, line.c_str(), COL_W,
              actor->comboCount != 0 ? kPointerDepth : kForecastTextDepth);
  return 1;
}

void pr_HITper(int x, int y, CHARACTER* actor, const short* targets, short count, int) {
  // Keeps a negative count from shrinking the box, and lists no more than the first eight targets.
  const int rows = std::clamp<int>(count, 0, kMaxListedTargets);
  drawRuledBox(x, y, kWindowDepth, kBoxWidth, menu::kRow * rows + 25);
  menu::write(x + 4, y + 4, text::kHitChances, COL_W);
  for (int row = 0; row < rows; ++row) {
    const int target = targets[row];
    // The index is checked before Bchr is read. A skipped target leaves its row blank, as the box
    // has been sized already and rows go by position in the list.
    if (target < 0 || target >= kMaxUnits || !Bchr[target].status) continue;
    const int rowY = y + 25 + menu::kRow * row;
    menu::write(x + 4, rowY, Bchr[target].status->name, COL_W);
    // Outside Japanese the value ends at 177, which is 4 inside the box of 181.
    writeValue(x + 132, x + 177, rowY, kTextDepth, text::kPercentValue,
               get_hitper(actor->chrNo, target));
  }
}

int pr_ATKinfo(int x, int y, CHARACTER* actor, const short* targets, short count, int preview) {
  // Handled before drawing, so the press already shows in this call.
  if (pressed(pad::kTriangle)) {
    answerInput(se::kPage);
    infomode ^= 1;
  }
  if (infomode) {
    pr_ATKper(x, y, actor, preview);
  } else {
    pr_HITper(x, y, actor, targets, count, 0);
  }
  // The hint follows the heading in the bonus box outside Japanese. Otherwise it ends 8 inside the
  // fixed width of 181: a hint 60 wide starts at x + 113.
  const int hintX = infomode && !isJapanese() ? x + widthOf(text::kFoeBonus) + 12
                                              : x + 173 - widthOf(text::kSwitchForecast);
  menu::write(hintX, y + 4, text::kSwitchForecast, COL_W, kPopupTextDepth);
  return 1;
}
