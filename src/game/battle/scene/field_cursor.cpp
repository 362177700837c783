/*
 * Handles the modes in which the player points at the map or looks into a unit: the field itself,
 * the inspection of a unit, and the status and equipment screens. On the field each input is
 * offered in turn to the pointed unit, the base, the rule table and the field menu, and the cursor
 * moves only when none of them takes it. A chosen unit is noted in unitSelection.Schr before its
 * screen is pushed with go_Amode, and ret_Amode leads back.
 */
#include "game/battle/scene/field_cursor.h"

#include <tuple>
#include <utility>

#include "game/battle/action/movement.h"
#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/menu/field_menu.h"
#include "game/battle/menu/unit_list.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/entry.h"
#include "game/battle/symbol/rule_windows.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/town/camp/equipment.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/status/status_screen.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/pad.h"
#include "records/ids/sounds.h"
#include "records/kinds.h"
#include "records/status.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "ui/input/mouse_areas.h"

namespace {

/// The status screen's page that leaves the map in view.
constexpr int kMapPage = 5;

/// A drag that starts on a unit must not move the camera.
void markUnitPointed(bool pointed) {
  std::uint64_t& gestures = touchManager().gestures;
  gestures = pointed ? gestures | gesture::kNoCameraDrag : gestures & ~gesture::kNoCameraDrag;
}

/// The MapDirection of a held direction, with the stick counting as a button.
int stickDirection() {
  constexpr pad::Bits kButtons[] = {pad::kDown, pad::kLeft, pad::kUp, pad::kRight};
  // Mode 2 holds only while the buttons are read and is put back to 1 before either return.
  tk752_set_key_analog_mode(2, 100);
  int held = kNoDirection;
  for (int i = 0; i < 4; ++i) {
    if (PAD::isPadPress(kButtons[i])) held = i;
  }
  tk752_set_key_analog_mode(1, 100);
  if (held == kNoDirection) return kNoDirection;
  int heading = static_cast<int>(kRadiansToDegrees * BWadm.ang[kYaw]);
  if (heading < 0) heading += 360;
  // Turns the held direction by the camera's quarter, which changes at 60, 150, 240 and 330
  // degrees. At a heading of 100, 130 / 90 is 1, and up, index 2, becomes 3. A heading of 350
  // gives a quarter of 4, which the mask treats as 0.
  return ((heading + 30) / 90 + held) & 3;
}

void turnInPlace(CHARACTER& unit) {
  stopCursor();
  const int direction = MovePoint2(&BWadm, false);
  set_keymu(&unit, direction != kNoDirection ? direction : stickDirection());
  if (!PAD::isMousePress(mouse_area::kLeftButton)) return;
  const int before = unit.facing;
  set_keymu(&unit, PAD::getMouseCharaMuki(&unit, &BWadm));
  if (unit.facing != before) touchManager().gestures |= gesture::kFacingChanged;
}

void createSkillList(STATUS* status) {
  const int labelWidth = GetStrWidth(GetInProgramText(text::kSkillListWidestLabel));
  const int x = isJapanese() ? 19 : 5;
  const int width = isJapanese() ? 298 : labelWidth + 178;
  TOUCH_EVENT::createMagicList(x, 103, width, kListRowHeight, TOUCH_EVENT::kSkillRows, status,
                               nullptr);
  TOUCH_EVENT::createMagicHelp();
  TOUCH_EVENT::createMagicScroll(x + width, 89, 16, TOUCH_EVENT::kSkillRows);
}

void closeStatusScreen() {
  SEplay(se::kCancel);
  TOUCH_EVENT::resetList(mouse_list::kSkills);
  TOUCH_EVENT::resetMagicHelp();
  TOUCH_EVENT::resetScroll(mouse_scroll::kSkills);
  ret_Amode();
}

void selectUnit(CHARACTER& unit) {
  // A unit held by another, a fallen one, and any unit while shots are in flight cannot be
  // selected.
  if (unit.holderIdx >= 0 || tst_alive(unit.status) == kFallen || shots.ShotNum != 0) {
    SEplay(se::kRefuse);
    return;
  }
  SEplay(se::kAccept);
  // Achr is found anew each frame; Schr keeps the choice for the modes opened from here.
  unitSelection.Schr = unitSelection.Achr;
  AttackMap(&unit, 0);
  learn_EGmagic(&unit, 0);
  if (unit.side == kSidePlayer) {
    unitSelection.mny = 0;
    go_Amode(amode::kUnitMenu);
    unit.DefaultMv(0);
    unit.poseTime = 0;
  } else {
    go_Amode(amode::kInspectUnit);
    createSkillList(unit.status);
  }
  markUnitPointed(false);
}

void takeBack(CHARACTER& unit) {
  const auto states = std::pair(unit.moveState, unit.actState);
  const bool onBase = comd.basePresent && standsOn(unit, comd.basePos);
  if (onBase) {
    // On the base panel cansel_act is given a unit that counts as moved and partly acted, whatever
    // it has done. If it refuses, the true states are put back; if it succeeds, what it has set
    // stands.
    unit.moveState = kMoved;
    unit.actState = kPartlyActed;
  }
  const bool undone = cansel_act(unitSelection.Achr);
  if (onBase && !undone) std::tie(unit.moveState, unit.actState) = states;
  SEplay(undone ? se::kCancel : se::kRefuse);
}

/// Returns whether it took the input.
bool commandUnit(CHARACTER& unit) {
  const bool turning = PAD::isPadPress(pad::kSquare) && unit.side == kSidePlayer;
  if (turning) turnInPlace(unit);
  // While an explosion's clock runs a unit can still be turned, but not selected, taken back or
  // made to lift.
  if (sharedClocks.Pcombt != 0) return turning;

  if (PAD::isCharaMenu(&sceneObjects.Bcp, &unit)) {
    consumeInput();
    selectUnit(unit);
  } else if (PAD::isCancel()) {
    consumeInput();
    takeBack(unit);
  } else if (pressed(pad::kLiftOrThrow)) {
    consumeInput();
    setLiftorThrow();
  } else {
    return turning;
  }
  return true;
}

bool openBaseList() {
  if (!comd.basePresent || !standsOn(sceneObjects.Bcp, comd.basePos) || sharedClocks.Pcombt != 0)
    return false;
  if (!PAD::isBaseMenu()) return false;
  consumeInput();
  set_base_chrs();
  if (baseRoster.Bcn < 1) {
    SEplay(se::kRefuse);
    // An empty base still counts as input taken, so the same press does not open another menu.
    return true;
  }
  SEplay(se::kAccept);
  go_Amode(amode::kBaseList);
  moveCursorTo(groundOfPanel(comd.basePos), 5);
  TOUCH_EVENT::createList(mouse_list::kBaseUnits, 325, 73, 136, kListRowHeight, 6, baseRoster.Bcn);
  markUnitPointed(false);
  return true;
}

bool openRuleTable() {
  if (!pressed(pad::kConfirm) || stageSymbol.SymbolOn != kSymbolOfRules) return false;
  go_Amode(amode::kRuleTable);
  SEplay(se::kAccept);
  return true;
}

bool openFieldMenu() {
  if (sharedClocks.Pcombt != 0 || !PAD::isMenu()) return false;
  consumeInput();
  SEplay(se::kCursor);
  unitSelection.mny = 0;
  go_Amode(amode::kFieldMenu);
  markUnitPointed(false);
  return true;
}

void readFieldInput() {
  if (PAD::isPadPress(pad::kSquare) && pushed(pad::kR)) {
    // Otherwise commandUnit would see Square as held and turn the unit too.
    PAD::padBtnClear(pad::kSquare);
    next_char(unitSelection.Achr);
  }
  rotjob(&BWadm, 1);
  markUnitPointed(unitSelection.Achr != kNoUnit);

  // The first that takes the input stops the rest. The test for kNoUnit comes first because Achr
  // indexes Bchr.
  const bool taken = (unitSelection.Achr != kNoUnit && commandUnit(Bchr[unitSelection.Achr])) ||
                     openBaseList() || openRuleTable() || openFieldMenu();
  if (!taken) MovePoint(&BWadm, &sceneObjects.Bcp, 0);

  // Asked whether or not the input was taken above.
  if (pressed(pad::kExecute)) setStartAttack();
  if (pressed(pad::kEndTurn)) setEndOfTurn();
}

int drawStatusScreen(STATUS* status, CHARACTER* unit) {
  return RenderStatus(15, 2, kWindowDepth, status, status, 10, 0, unit);
}

}  // namespace

void runFieldCursor() {
  if (MES_HIDE || sceneObjects.Bcp.moveFrames != 0) {
    // With no unit pointed at and no input read, nothing is commanded while the cursor glides
    // between panels.
    unitSelection.Achr = kNoUnit;
  } else {
    readFieldInput();
  }
  if (sharedClocks.MAPmove < 1) {
    B_FassOff();
  } else {
    --sharedClocks.MAPmove;
  }
  RenderInfoWindow(0);
}

void runEquipmentScreen() {
  CHARACTER& unit = selectedUnit();
  // The mode goes on each frame until EquipItem returns nonzero; only then is the unit refreshed
  // and the mode popped.
  if (!EquipItem(1, unit.status, &unit)) return;
  refreshEquippedUnit(unit);
  learn_EGmagic(&unit, 0);
  ret_Amode();
  equipmentFromMenu.g_u8bInitItemMenu = 0;
}

void runStatusView() {
  if (!Specialmode && PAD::isCancel()) closeStatusScreen();
  if (unitSelection.Schr >= 0) drawStatusScreen(selectedUnit().status, nullptr);
}

void runInspectUnit() {
  const CHARACTER& unit = selectedUnit();
  rotjob(&BWadm, 1);
  if (!isScenery(unit)) set_movef(unit.moveRange);
  if (PAD::isCancel()) {
    consumeInput();
    closeStatusScreen();
    // The cursor may have wandered to another unit or an empty panel, so it is sent back to the
    // inspected one.
    if (unitSelection.Achr != unitSelection.Schr) moveCursorTo(unit, 15);
  }

  int page = 0;
  if (unitSelection.Achr == kNoUnit) {
    pr_DF(12);
  } else if (Bchr[unitSelection.Achr].side != kSidePlayer) {
    page = drawStatusScreen(Bchr[unitSelection.Achr].status, &Bchr[unitSelection.Achr]);
  }
  // A page of 0, as when no status screen was drawn this frame, leaves the decision to
  // RenderSTmode. The cursor moves on the map page alone.
  if ((page != 0 ? page : RenderSTmode) == kMapPage) MovePoint(&BWadm, &sceneObjects.Bcp, 0);
}
