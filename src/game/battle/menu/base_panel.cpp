/*
 * Runs the base list and its order menu, one call per frame, each taking input before it draws.
 * Confirming a member leads through placeSelectedMember to sendOut, which puts the unit on the
 * map, updates counts and statuses and hands over to the unit menu. Choosing a sorted order sets a
 * flag, and the following frames call sort_char until it reports that it is done. The steps share
 * baseListCursor and baseRoster, whose Bch entries are indices into comd.roster.
 */
#include "game/battle/menu/base_panel.h"

#include <algorithm>
#include <iterator>

#include "game/battle/action/landmarks.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/menu_steps.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/stage/entry.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/name_panels.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/placement.h"
#include "game/units/sound.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/battle_menus.h"
#include "texts/camp.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

using namespace battle_menu;

constexpr int kVisibleMembers = 6;
constexpr int kMaxCountedUses = 99;
/// The standard order, then one row for each RosterOrder.
constexpr int kOrderTexts[] = {
    text::kStandardOrder, text::kOrderByLevel,     text::kOrderByHp,         text::kOrderByAtk,
    text::kOrderByInt,    text::kOrderHumansFirst, text::kOrderMonstersFirst};

/// The order menu waits for a sort that takes several frames.
bool sorting = false;

// With the list starting at entry 4 and the cursor on row 2, the selection is entry 6, so Bcn must
// be at least 7. An empty list has no selection; test this before selectedMember, which does not
// check the index.
bool hasSelection() { return baseListCursor.basey_ + baseListCursor.basey < baseRoster.Bcn; }
int selectedMember() { return baseRoster.Bch[baseListCursor.basey_ + baseListCursor.basey]; }

// Once unitsInBase reaches 0 nobody is ready, whatever their own state.
bool isReady(const STATUS& member) {
  return comd.unitsInBase != 0 && member.savedActState != kActed;
}

void dress(CHARACTER& unit) {
  const STATUS& status = *unit.status;
  if (status.monsterForm) unit.set_anmfile4(status.monsterForm);
  unit.poseNo = kPoseIdle;
  if (status.classId == cls::kBramble) {
    unit.palette = status.palette;
    applyPalette(unit, status.palette);
  }
}

/// Refreshes those whom a newcomer strengthens from afar.
void refreshAdmirers(const CHARACTER& newcomer) {
  // These two skills can change the status of many units, so everything is recalculated and the
  // search below is skipped.
  const STATUS* status = newcomer.status;
  if (tst_skill(status, skill::kInspireSide) || tst_skill(status, skill::kBoostPerFoxfire)) {
    return get_Statuss();
  }
  // Both gender values count as male: kGenderMale and the one 10 above it.
  if (status->gender != kGenderMale && status->gender != kGenderMale + 10) return;
  for (CHARACTER& unit : Bchr) {
    // The newcomer is left out because sendOut has just recalculated it.
    if (&unit == &newcomer || !unit.active || unit.status->side != kSidePlayer) continue;
    const int family = cls::family(unit.status->classId);
    if (family == cls::kGeoSymbol || family == cls::kCannon) continue;
    if (tst_skill(unit.status, skill::kBoostPerMale)) get_Statuss2(&unit, 1);
  }
}

/// Returns the new unit, or kNoUnit.
int placeSelectedMember() {
  if (!hasSelection()) return kNoUnit;
  const STATUS& member = comd.roster[selectedMember()];
  // Captives stand in the same list with another side, and cannot be sent out.
  if (member.side != kSidePlayer || !isReady(member)) return kNoUnit;
  const WorldPos place = groundPointAt(baseLandmark().centre());
  return char_addPC(selectedMember(), place.x, place.y, place.z, 0);
}

void sendOut() {
  const int slot = placeSelectedMember();
  // A refused placement ends here, before any count or status has changed.
  if (slot < 0) return SEplay(se::kRefuse);

  SEplay(se::kAccept);
  CHARACTER& unit = Bchr[slot];
  unit.fromBase = 1;
  unit.groundY = unit.pos.y;
  unit.undoPos.x = unit.pos.x;
  unit.undoPos.z = unit.pos.z;
  dress(unit);
  // Counted down after the unit has been placed. When the last one goes, isReady turns false for
  // the rest of the list.
  --comd.unitsInBase;
  // Stops at 99: from 99, the smaller of 100 and 99 is stored again.
  stageStatistics.StageUnitUess = std::min(stageStatistics.StageUnitUess + 1, kMaxCountedUses);

  get_Statuss2(&unit, 1);
  learn_EGmagics2(&unit);
  AttackMap(&unit, 0);
  refreshAdmirers(unit);

  unitSelection.mny = 0;
  unitSelection.Schr = slot;
  set_Amode(amode::kField);
  go_Amode(amode::kUnitMenu);
  TOUCH_EVENT::resetList(mouse_list::kBaseUnits);
}

void runList() {
  // While MES_HIDE is set the cursor rests and no member can be confirmed, but cancelling and the
  // order button still work.
  if (!MES_HIDE)
    browse(baseListCursor.basey, baseListCursor.basey_, baseRoster.Bcn, kVisibleMembers,
           mouse_list::kBaseUnits);
  if (closeOnCancel()) {
    TOUCH_EVENT::resetList(mouse_list::kBaseUnits);
  } else if (!MES_HIDE && takeListConfirm(mouse_list::kBaseUnits)) {
    sendOut();
  } else if (pressed(pad::kTriangle) || clicked(mouse_area::kBaseOrderButton)) {
    keyreset();
    SEplay(se::kAccept);
    sorting = false;
    go_Amode(amode::kBaseStatus);
  }
}

void runOrderMenu() {
  stepCursor(battleMenus.base2y, std::ssize(kOrderTexts));
  followPointer(battleMenus.base2y, mouse_area::kBaseOrderMenu);
  if (closeOnCancel() || MES_HIDE || !takeConfirm(mouse_area::kBaseOrderMenu.box)) return;

  SEplay(se::kAccept);
  if (battleMenus.base2y == 0) {
    set_commonchrs();
  } else {
    // The entries are about to change places, so the list goes back to its top. The standard order
    // leaves the cursor where it is.
    baseListCursor = {};
    sorting = true;
  }
}

void drawList() {
  char title[64];
  drawWindow(325, 40, 136, 23);
  drawLine(333, 45, formatText(title, GetInProgramText(text::kUnitsLeftInBase), comd.unitsInBase));

  const int shown = std::min<int>(baseRoster.Bcn, kVisibleMembers);
  const int height = kRowHeight * shown + 6;
  drawWindow(325, 68, 136, height);
  // The second test matters when the list starts late: with 8 members and a start at entry 3, the
  // sixth row would be entry 8, which does not exist.
  for (int i = 0; i < shown && baseListCursor.basey_ + i < baseRoster.Bcn; ++i) {
    const STATUS& member = comd.roster[baseRoster.Bch[baseListCursor.basey_ + i]];
    const int* colour = member.side != kSidePlayer ? MjColr : inkFor(isReady(member));
    drawLine(333, 73 + kRowHeight * i, member.name, colour);
  }
  pr_UpDown(325, 68, 136, height, baseListCursor.basey_, shown, baseRoster.Bcn);
  // With an empty list, the title and an empty window are all that is drawn.
  if (!hasSelection()) return;

  const STATUS& selected = comd.roster[selectedMember()];
  yubi(333, 73 + kRowHeight * baseListCursor.basey, kTextDepth);
  if (!f_get(flag::kHidePanels)) RenderName2ST(15, 177, &selected);
  pr_help2(
      GetInProgramText(selected.side != kSidePlayer ? text::kCaptiveHelp : text::kSendOutHelp));
}

void drawOrderMenu() {
  drawWindow(19, 52, isJapanese() ? 106 : widthOf(text::kStandardOrder) + 16, 125);
  for (int row = 0; row < std::ssize(kOrderTexts); ++row) {
    drawText(27, 57 + kRowHeight * row, kOrderTexts[row]);
  }
  yubi(27, 57 + kRowHeight * battleMenus.base2y, kTextDepth);
}

}  // namespace

void MenuBase() {
  runList();
  drawList();
  if (f_get(flag::kPlainBattle)) return;
  drawWindow(19, 154, widthOf(text::kBaseOrderHint) + 16, 23);
  drawText(27, 159, text::kBaseOrderHint);
}

void MenuBase2() {
  // No input is read during a sort, so it cannot be cancelled or started twice.
  if (!sorting) {
    // Row 0 is the standard order and never gets here, so row 3 becomes sort order 2.
    runOrderMenu();
  } else if (sort_char(battleMenus.base2y - 1)) {
    // The base list is rebuilt after the last step of the sort, not between steps.
    set_base_chrs();
    sorting = false;
  }
  drawList();
  drawOrderMenu();
}
