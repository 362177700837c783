/*
 * Runs one frame of a list of neighbours, previews the choice and acts on confirm or cancel. The
 * candidate lists in battleMenus must be ready beforehand. chooseFrom moves listCursor over them
 * and stores the unit in its row in unitSelection.Achr, which closeList and the final liftUnit or
 * becomeWeapon then read. A selected unit that carries something, or has no candidates, gets the
 * throw range instead and can only cancel.
 */
#include "game/battle/lift/lift_modes.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "game/battle/action/prefetch.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/menu/unit_menu.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/panels.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/name_panels.h"
#include "game/units/menus/status/status_screen.h"
#include "game/units/scene_objects.h"
#include "library/legacy_pad.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/battle_scene.h"
#include "texts/tactics.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

// The two modes that pick a neighbour from a list: whom to lift, and whose weapon to become.

namespace {

constexpr int kVisibleRows = 8;

using Candidates = std::span<const std::int16_t>;

/// The wielder as it would be with the weapon.
STATUS amd_st;

void drawCandidates(Candidates units) {
  const int count = std::ssize(units);
  // At most 8 rows are drawn, beginning with entry sy_: with 12 candidates and sy_ at 4 they are
  // entries 4 to 11. The window shrinks to fit a shorter list.
  const int rows = std::min(count, kVisibleRows);
  const int height = kListRowHeight * rows + 6;
  draw_window(kUnitListX, kUnitListY, kWindowDepth, kUnitListWidth, height, kMenuLevel);
  for (int row = 0; row < rows && listCursor.sy_ + row < count; ++row) {
    const CHARACTER& unit = Bchr[units[listCursor.sy_ + row]];
    draw_mj(kUnitListX + 8, kUnitListY + 5 + kListRowHeight * row, kTextDepth,
            unit.side == selectedUnit().side ? MjColb : MjCol, unit.status->name, kMenuLevel);
  }
  yubi(kUnitListX + 8, kUnitListY + 5 + kListRowHeight * listCursor.sy, kTextDepth);
  pr_UpDown(kUnitListX, kUnitListY, kUnitListWidth, height, listCursor.sy_, kVisibleRows, count);
}

/// One frame of the list. The unit in the cursor's row becomes Achr.
CHARACTER& chooseFrom(Candidates units, int mouseList, int helpText) {
  pr_help2(GetInProgramText(helpText));
  menu::followList(listCursor.sy, listCursor.sy_, static_cast<int>(std::ssize(units)), kVisibleRows,
                   mouseList, menu::kNoScrollBar, menu::Paging::kNone);
  drawCandidates(units);

  // The cursor may have moved since the last frame, so the tint comes off every candidate before
  // the chosen one gets it.
  for (const int index : units) clearTint(Bchr[index]);
  // sy is the row in the window and sy_ the first entry shown, so 2 and 4 choose units[6]. The
  // list must not be empty, or the clamp's upper bound would be -1; both callers check this.
  unitSelection.Achr =
      units[std::clamp<int>(listCursor.sy + listCursor.sy_, 0, std::ssize(units) - 1)];
  CHARACTER& chosen = Bchr[unitSelection.Achr];
  showMarker(kTargetMarker, chosen, 2);
  tintAsTarget(chosen);
  return chosen;
}

/// What both modes show for a unit that has its hands full already.
void browseThrowRange() {
  MovePoint(&BWadm, &sceneObjects.Bcp, 0);
  pr_cch(&selectedUnit());
  if (unitSelection.Achr >= 0) RenderName(15, 177, &Bchr[unitSelection.Achr], 0, 0);
}

bool isChosen(int mouseList) {
  if (!pressed(pad::kConfirm) && !TOUCH_EVENT::isListClick(mouseList)) return false;
  consumeInput();
  return true;
}

void closeList(int mouseList) {
  hideMarkers();
  if (unitSelection.Achr >= 0) clearTint(Bchr[unitSelection.Achr]);
  TOUCH_EVENT::resetList(mouseList);
}

void showLiftRange(const CHARACTER& lifter) {
  // From -1, the first frame calls clear_mapf and sets 1; at 1 and 2 nothing is marked, and above
  // 2 the range is. Both exits of runLiftTarget put back -1, so the next list starts the same way.
  if (aimedSkill.AddPanelT < 1) {
    clear_mapf();
    aimedSkill.AddPanelT = 1;
  } else if (aimedSkill.AddPanelT > 2) {
    markRange(lifter, 1, false, kPanelLightBlue);
  }
}

void previewWielder(CHARACTER& wielder) {
  // The changes go into a copy, and weapon refers to the slot in that copy, so trying out
  // candidates does not re-equip them.
  amd_st = *wielder.status;
  ITEM& weapon = amd_st.equipment[kWeaponSlot];
  // With weaponTurns left, the preview keeps the weapon already in the slot and a line of text
  // names it; otherwise amd_item fills the slot.
  if (amd_st.weaponTurns) {
    char line[256];
    formatText(line, "%s%s%s", GetInProgramText(text::kJoinsWeaponStart), weapon.name,
               GetInProgramText(text::kJoinsWeaponEnd));
    pr_help3(line, 19, 153);
  } else {
    weapon = battleMenus.amd_item;
    GetMonsterWeaponNoSt2(&wielder, &weapon);
  }
  // Comes after the slot is settled, and takes the boost from the real unit because amd_st is only
  // a status.
  makestatus(&amd_st, get_status_boost(&wielder), 1);
  get_status_mvboost(&wielder);
  RenderStatus(15, 177, kWindowDepth, wielder.status, &amd_st, status_page::kViewOnly, 0, nullptr);
}

}  // namespace

void runLiftTarget() {
  CHARACTER& lifter = selectedUnit();
  rotjob(&BWadm, 1);
  tickPanelDelay();
  const bool choosing = lifter.carryIdx < 0 && battleMenus.NGs > 0;
  if (choosing) {
    const CHARACTER& target = chooseFrom(Candidates(battleMenus.NGsel, battleMenus.NGs),
                                         mouse_list::kLiftTargets, text::kChooseTarget);
    RenderName(15, 177, &target, 0, 0);
    showLiftRange(lifter);
  } else {
    browseThrowRange();
  }

  // Cancel is tested first, so it wins over a confirm in the same frame.
  if (cancelPressed()) {
    answerInput(se::kCancel);
    closeList(mouse_list::kLiftTargets);
    ret_Amode();
    aimedSkill.AddPanelT = -1;
  } else if (choosing && isChosen(mouse_list::kLiftTargets)) {
    closeList(mouse_list::kLiftTargets);
    liftUnit(lifter, Bchr[unitSelection.Achr]);
    set_Amode(amode::kField);
    aimedSkill.AddPanelT = -1;
  }
  B_FassOff2();
  RunAutoLoad(0);
}

void runMonsterWeaponChoice() {
  CHARACTER& monster = selectedUnit();
  const bool choosing = monster.carryIdx < 0 && battleMenus.AMDs > 0;
  if (choosing) {
    previewWielder(chooseFrom(Candidates(battleMenus.AMDsel, battleMenus.AMDs),
                              mouse_list::kWeaponPartners, text::kChooseWielder));
    markRange(monster, 1, false, kPanelLightBlue);
  } else {
    browseThrowRange();
  }

  if (cancelPressed()) {
    answerInput(se::kCancel);
    tk752_set_key_analog_mode(1, 100);
    closeList(mouse_list::kWeaponPartners);
    ret_Amode();
  } else if (choosing && isChosen(mouse_list::kWeaponPartners)) {
    tk752_set_key_analog_mode(1, 100);
    closeList(mouse_list::kWeaponPartners);
    // becomeWeapon sets the next mode itself, whereas after liftUnit the caller has to.
    becomeWeapon(monster, Bchr[unitSelection.Achr], 29999);
  }
  B_FassOff2();
  RunAutoLoad(0);
}
