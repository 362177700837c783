/*
 * Runs the skills page for one frame: it takes the input first, then lists the skills again and
 * draws them. The cursor and scroll live in statusScroll, and Specialmode tells which of two steps
 * the input belongs to. Browsing picks a first skill, raises Specialmode and copies the cursor to
 * a second pair of fields. From then on input moves that second pair until a cancel drops the swap
 * or a choice exchanges two entries of the unit's skillOrder.
 */
#include <algorithm>
#include <numeric>

#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/skills.h"
#include "game/units/menus/status/skill_list.h"
#include "game/units/menus/status/status_pages.h"
#include "game/units/menus/status/status_screen.h"
#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "texts/camp.h"
#include "texts/layout.h"
#include "texts/panels.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kVisibleSkills = 7;

struct Columns {
  int left;
  int nameWidth;
};

Columns columnsAt(int x) {
  if (isJapanese()) return {x + 4, 120};
  return {x - 10, widthOf(text::kSkillListWidestLabel)};
}

/// A unit that is still being created has no order of its own to change.
bool mayReorder(const STATUS& unit) {
  return unit.side == kSidePlayer && Mmode != game_mode::kAssembly;
}

void followSkills(int& row, int& top, const SkillList& list) {
  menu::followList(row, top, list.count, kVisibleSkills, mouse_list::kSkills,
                   mouse_scroll::kSkills);
}

/// The row may leave the window; the list's own rules then scroll after it.
void leafThrough(int& row, int top, const STATUS& unit) {
  if (unit.skillCount == 0) return;
  // The row counts from the top of the window, so row + top is the entry under the cursor. The
  // test on the right uses skillCount, which also counts hidden skills, so the entry may lie past
  // the list until followSkills has run.
  if (pushed(pad::kLeft) && row + top > 0) {
    SEplay(se::kCursor);
    row -= kVisibleSkills;
  }
  if (pushed(pad::kRight) && row + top + 1 < unit.skillCount) {
    SEplay(se::kCursor);
    row += kVisibleSkills;
  }
}

bool skillChosen() {
  return pressed(pad::kConfirm) || clicked(mouse_area::kStatusChooseSkill) ||
         TOUCH_EVENT::isListClick(mouse_list::kSkills);
}

// False for every entry of an empty list. Callers test with this before they index the slots or
// positions, since the cursor is kept apart from the list.
bool holds(const SkillList& list, int entry) { return entry >= 0 && entry < list.count; }

void browse(STATUS& unit, const SkillList& list) {
  leafThrough(statusScroll.RenderSTy, statusScroll.RenderSTy_, unit);
  followSkills(statusScroll.RenderSTy, statusScroll.RenderSTy_, list);
  // Stands after the scrolling, so a unit whose order is fixed can still be looked through.
  if (!mayReorder(unit) || unit.skillCount == 0) return;

  const bool sorts = pressed(pad::kTriangle) || clicked(mouse_area::kStatusSortSkills);
  if (skillChosen() && holds(list, statusScroll.RenderSTy + statusScroll.RenderSTy_)) {
    answerInput(se::kAccept);
    Specialmode = 1;
    // The second cursor starts on the first skill. Choosing again without moving swaps the entry
    // with itself and leaves the order as it was.
    statusScroll.RenderSTy2 = statusScroll.RenderSTy;
    statusScroll.RenderSTy2_ = statusScroll.RenderSTy_;
  }
  if (sorts) {
    answerInput(se::kAccept);
    sort_magic(&unit);
    // The order becomes 0, 1, 2 and so on through the whole array, so the list follows the skill
    // arrays as they stand after sort_magic. An order kept from before would point at slots by
    // their old numbers.
    std::iota(std::begin(unit.skillOrder), std::end(unit.skillOrder), std::int16_t{0});
  }
}

void chooseSecond(STATUS& unit, const SkillList& list) {
  leafThrough(statusScroll.RenderSTy2, statusScroll.RenderSTy2_, unit);
  followSkills(statusScroll.RenderSTy2, statusScroll.RenderSTy2_, list);
  if (PAD::isCancel()) {
    answerInput(se::kCancel);
    Specialmode = 0;
  }
  const int first = statusScroll.RenderSTy + statusScroll.RenderSTy_;
  const int second = statusScroll.RenderSTy2 + statusScroll.RenderSTy2_;
  if (!skillChosen() || !holds(list, first) || !holds(list, second)) return;
  answerInput(se::kAccept);
  Specialmode = 0;
  // The cursor moves to the second place, which is where the first skill lies after the swap.
  statusScroll.RenderSTy = statusScroll.RenderSTy2;
  statusScroll.RenderSTy_ = statusScroll.RenderSTy2_;
  // The entries are found through positions, not by their place in the list. If a hidden skill
  // sits at position 1, list entries 0 and 1 stand for positions 0 and 2, and the hidden one keeps
  // its place. This needs a list that was built in the player's order.
  std::swap(unit.skillOrder[list.positions[first]], unit.skillOrder[list.positions[second]]);
}

void readInput(STATUS& unit) {
  const SkillList list = listSkills(unit, SkillListForm::kInteractive);
  // Units of other sides can only be scrolled; neither a swap nor a sort is reachable for them.
  if (unit.side != kSidePlayer) {
    followSkills(statusScroll.RenderSTy, statusScroll.RenderSTy_, list);
  } else if (Specialmode) {
    chooseSecond(unit, list);
  } else {
    browse(unit, list);
  }
}

void drawSkill(Columns columns, int y, const STATUS& unit, int slot) {
  const int id = unit.skillIds[slot];
  const int level = unit.skillLevels[slot];
  // Experience is a running total, so the gauge shows only the part beyond the present level. With
  // thresholds of 100 and 250 and a total of 160, it shows 60 out of 150.
  const int reached = get_mgxp(&unit, id, level);
  const int gained = unit.skillExp[slot] - reached;
  const int x = columns.left + columns.nameWidth;
  // The row needs no null test here, because isListed lets through only skills that have one.
  menu::write(columns.left + 8, y - 2, MAGICgetAD(id)->name);
  RenderGauge2(x + 16, y + 1, kOnWindowDepth, 90, gained, get_mgxp(&unit, id, level + 1) - reached,
               COL_W);
  print2(x + 3 + 8 * get_place(gained), y, kTextDepth, COL_W, gained, kMenuLevel);
  print2(x + 122, y, kTextDepth, COL_W, level, kMenuLevel);
  print2(x + 162, y, kTextDepth, COL_W, get_magicsp(&unit, id, 1), kMenuLevel);
}

void drawColumnHeadings(int x, int y) {
  constexpr struct {
    int label, x;
  } kHeadings[] = {{sprite::kLabelExp, 16}, {sprite::kLabelLevel, 114}, {sprite::kLabelSp, 146}};
  for (const auto& heading : kHeadings) {
    drawSkinSprite(heading.label, heading.label + classic_sprite::kSystem1Offset, &Stex1,
                   x + heading.x, y, kTextDepth, 28, 8, COL_W, kMenuLevel);
  }
}

/// Where a swap's first skill lies, while it is in the window.
void blinkFirstChoice(int x, int y) {
  // The first choice is an entry of the list, while the window may have scrolled since. Row 2 at
  // scroll 3 is entry 5; with the second scroll at 4 it is drawn on row 1.
  const int row = statusScroll.RenderSTy + statusScroll.RenderSTy_ - statusScroll.RenderSTy2_;
  if (GFT % 2 == 0 && row >= 0 && row < kVisibleSkills) {
    yubi(x + 16, y + 101 + menu::kRow * row, kPointerDepth);
  }
}

void drawList(Columns columns, int y, const STATUS& unit, const SkillList& list, bool viewOnly) {
  const bool swapping = !viewOnly && Specialmode && unit.side == kSidePlayer;
  const int cursor = swapping ? statusScroll.RenderSTy2 : statusScroll.RenderSTy;
  const int top = swapping ? statusScroll.RenderSTy2_ : statusScroll.RenderSTy_;
  const int rows = std::min(list.count, kVisibleSkills);
  // Without a cursor the rest of the list cannot be reached, so one more row tells how many skills
  // are left out: with 10 skills, 7 are drawn and the footer says 3.
  const bool hasFooter = viewOnly && list.count > rows;
  const int x = columns.left;
  const int width = columns.nameWidth + 178;
  const int height = menu::kRow * (hasFooter ? rows + 1 : rows) + 15;

  drawHeadedWindow(x, y + 87, width, height);
  WinScrollBar(x + width, y + 87, kWindowDepth, 16, height, top, rows, list.count);
  drawColumnHeadings(x + columns.nameWidth, y + 91);
  // The scroll is kept between openings and may not fit this unit's list, so each row is tested
  // before its slot is read.
  for (int row = 0; row < rows && holds(list, top + row); ++row) {
    drawSkill(columns, y + 103 + menu::kRow * row, unit, list.slots[top + row]);
  }
  if (hasFooter) {
    char line[128];
    formatText(line, GetInProgramText(text::kMoreSkills), list.count - rows);
    menu::write(x + 29, y + 220, line, MjColr);
  }
  if (viewOnly) return;

  pr_UpDown(x, y + 87, width, height, top, rows, list.count);
  yubi(x + 8, y + 101 + menu::kRow * cursor, kPointerDepth);
  if (swapping) blinkFirstChoice(x, y);
  if (holds(list, top + cursor)) {
    drawPageHelp(MAGICgetAD(unit.skillIds[list.slots[top + cursor]])->description);
  }
}

void drawEmptyList(Columns columns, int y) {
  draw_window(columns.left, y + 87, kWindowDepth, columns.nameWidth + menu::kPadding, 23,
              kMenuLevel);
  menu::write(columns.left + 38, y + 92, text::kNoItem);
  drawPageHelp(GetInProgramText(text::kNoSkillsHelp));
}

}  // namespace

void runSkillPage(int x, int y, STATUS& unit, bool viewOnly) {
  if (viewOnly) {
    // The view shares these fields with the interactive page, which therefore starts from the top
    // the next time.
    statusScroll.RenderSTy = statusScroll.RenderSTy_ = 0;
  } else {
    readInput(unit);
  }
  // Listed anew because readInput may just have swapped or sorted the skills; its own list would
  // show the old order for a frame.
  const SkillList list =
      listSkills(unit, viewOnly ? SkillListForm::kViewOnly : SkillListForm::kInteractive);
  if (list.count > 0) {
    drawList(columnsAt(x), y, unit, list, viewOnly);
  } else {
    drawEmptyList(columnsAt(x), y);
  }
  if (mayReorder(unit)) {
    drawPageHint(181, text::kSwapSkillsHint);
    drawPageHint(153, text::kSortHint);
  }
}
