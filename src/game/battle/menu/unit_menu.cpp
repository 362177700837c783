/*
 * Runs and draws the command menu of the selected unit. B_menu first rebuilds the candidate lists,
 * because the tests for attacking, lifting and becoming a weapon read their counts. A table then
 * ties each row to a label, a test and a start function, and both input and drawing go through it.
 * Most commands push a mode, so that cancelling it comes back to this menu, while defending and
 * sending drop the saved modes.
 */
#include "game/battle/menu/unit_menu.h"

#include <iterator>

#include "game/battle/action/landmarks.h"
#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/item_menu.h"
#include "game/battle/menu/menu_steps.h"
#include "game/battle/menu/skill_menu.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/send.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "game/town/camp/equipment.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/menus/forecasts.h"
#include "game/units/menus/name_panels.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/debug_switches.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/text/format_text.h"
#include "shell/text/item_name_cache.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"
#include "texts/camp.h"
#include "texts/panels.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"

namespace {

using namespace battle_menu;

bool suffers(const CHARACTER& unit, Condition ailment) {
  return unit.status->conditions[ailment] != 0;
}
bool isBlocked(const CHARACTER& unit) { return unit.restTurns > 0 || suffers(unit, kAilmentSleep); }
bool carries(const CHARACTER& unit) { return unit.carryIdx >= 0; }
bool isFresh(const CHARACTER& unit) { return unit.actState == kNotActed; }
bool isQueued(const CHARACTER& unit) { return get_Breset(unit.chrNo); }
/// It has lifted or defends, and nothing more.
bool hasOnlyPrepared(const CHARACTER& unit) {
  return unit.actState == kPartlyActed && !isQueued(unit);
}

void registerTargetList(int list, int visible, int count) {
  TOUCH_EVENT::createList(list, 325, 45, 136, kRowHeight, visible, count);
}

bool canMove(const CHARACTER& unit) {
  // A unit that has lifted or defends is partly acted and may no longer move, whereas one with
  // kActed still may if it has not moved.
  return stageScene.CmdImpossible != kBanMove && unit.moveState == kNotMoved &&
         unit.actState != kPartlyActed && !isBlocked(unit) && !carries(unit) &&
         !suffers(unit, kAilmentParalysis);
}

void startMove(CHARACTER& unit) {
  unit.undoPos = unit.pos;
  unit.undoFacing = unit.facing;
  AttackMap(&unit, 0);
  go_Amode(amode::kMoveTarget);
}

bool canAttack(const CHARACTER& unit) {
  if (stageScene.CmdImpossible == kBanAttack || isBlocked(unit) || attackTargets.ATs < 1)
    return false;
  // A negative count, with a unit of another side in the tower, fails both cases. A fresh unit may
  // attack with 0 or more on top, but a partly acted one needs at least 1: after lifting an ally
  // the count is 1 and it passes, after merely defending it is 0 and it does not.
  const int tower = towerOn(unit);
  return (isFresh(unit) && tower >= 0) || (hasOnlyPrepared(unit) && tower >= 1);
}

void startAttack(CHARACTER& unit) {
  listCursor = {};
  AttackMap(&unit, 0);
  registerTargetList(mouse_list::kAttackTargets, 6, attackTargets.ATs);
  combo.ATcomb_b = combo.ATcombH = 0;
  sceneObjects.Bcp.setview(0);
  attackTargets.OldAtkTar = kNoUnit;
  go_Amode(amode::kAttackTarget);
}

bool canUseSkill(const CHARACTER& unit) {
  return stageScene.CmdImpossible != kBanSkills && isFresh(unit) && !isBlocked(unit) &&
         !carries(unit) && !suffers(unit, kAilmentAmnesia) &&
         !geoEffectCount(unit.geoNo, geo::kNoSkills) && get_magics(unit.status, nullptr, 0) >= 1;
}

void startSkill(CHARACTER& unit) {
  skillCursor = {};
  AttackMap(&unit, 0);
  aimedSkill.MGmvcnt = 0;
  const int x = cellAt(unit.pos.x);
  const int z = cellAt(unit.pos.z);
  // Clears the caster's own cell after AttackMap has run; the grid test keeps the index inside the
  // array.
  if (isOnGrid(x, z)) reachSearch.apos2[panelIndex(x, z)] = 0;
  aimedSkill.Ocpx = static_cast<int>(unit.pos.x);
  aimedSkill.Ocpz = static_cast<int>(unit.pos.z);
  go_Amode(amode::kSkillList);
}

bool canDefend(const CHARACTER& unit) {
  // Tests sleep alone rather than isBlocked, so remaining rest turns do not rule out defending.
  return isFresh(unit) && !carries(unit) && !suffers(unit, kAilmentSleep);
}

void defend(CHARACTER& unit) {
  unit.counterCount += 2;
  // Ends the fresh state, so defending cannot be repeated to raise counterCount again, and canMove
  // fails from here on.
  unit.actState = kPartlyActed;
  unit.defending = 1;
  set_Amode(amode::kField);
}

// One row serves three commands: a monster becomes a weapon, anybody else lifts or throws.

bool hasWielder(const CHARACTER& unit) { return battleMenus.AMDs >= 1 && isFresh(unit); }

bool mayLift(const CHARACTER& unit) {
  return stageScene.CmdImpossible != kBanLift && battleMenus.NGs >= 1 && isFresh(unit) &&
         !isBlocked(unit) && !baseLandmark().liesUnder(unit);
}

bool mayThrow(const CHARACTER& unit) {
  // Does not ask for a fresh unit, since lifting has already made the carrier partly acted.
  return stageScene.CmdImpossible != kBanThrow && !isBlocked(unit) && !isQueued(unit);
}

bool canHandle(const CHARACTER& unit) {
  if (f_get(flag::kLiftLocked) || isQueued(unit) || unit.actState == kActed || unit.restTurns) {
    return false;
  }
  if (getChrType(unit.status)) return Judge_UnitTypeAmd(&unit) && hasWielder(unit);
  // mayLift tests the base itself; mayThrow does not, so the test is added for carriers.
  return carries(unit) ? mayThrow(unit) && !baseLandmark().liesUnder(unit) : mayLift(unit);
}

void startAiming(const CHARACTER& unit) {
  tk752_set_key_analog_mode(2, 100);
  moveCursorTo(unit, 10);
}

void startHandling(CHARACTER& unit) {
  if (getChrType(unit.status)) {
    startAiming(unit);
    registerTargetList(mouse_list::kWeaponPartners, battleMenus.AMDs, battleMenus.AMDs);
    GetMonsterWeaponNoSt(&unit, &battleMenus.amd_item);
    go_Amode(amode::kMonsterWeapon);
  } else if (carries(unit)) {
    startAiming(unit);
    go_Amode(amode::kThrowAim);
  } else {
    listCursor = {};
    registerTargetList(mouse_list::kLiftTargets, battleMenus.NGs, battleMenus.NGs);
    aimedSkill.AddPanelT = -1;
    go_Amode(amode::kLiftTarget);
  }
}

bool canSend(const CHARACTER& unit) {
  // With one player unit on the map and nobody in the base, sending would empty the side, so it is
  // refused. One more unit in either place lifts the refusal.
  const bool isLastUnit = comd.unitsInBase == 0 && sideCounts.Npcs[kSidePlayer] == 1;
  return !f_get(flag::kNoStageRules) && JudgeSendCmd() && !isBlocked(unit) && towerOn(unit) >= 0 &&
         !isLastUnit && (isFresh(unit) || hasOnlyPrepared(unit));
}

void startSend(CHARACTER& unit) {
  if (!MUGEN) unit.actState = kActed;
  set_Amode(amode::kSendStart);
}

// The act state is not tested, so the bag stays open to a unit that has already acted.
bool canUseItem(const CHARACTER& unit) { return !isBlocked(unit) && !carries(unit); }

void openBag(CHARACTER& /*unit*/) {
  skillCursor = {};
  battleMenus.selITmode = kBrowseBag;
  go_Amode(amode::kItemList);
}

bool canEquip(const CHARACTER& unit) {
  return !f_get(flag::kNoSpoilsBattle) && isFresh(unit) && !isBlocked(unit) &&
         !unit.status->monsterForm;
}

void openEquipment(CHARACTER& /*unit*/) {
  EquipMode(0);
  gClearDrawTextCache();
  equipmentFromMenu.g_u8bInitItemMenu = 1;
  equipmentFromMenu.EQUIPAcceleT = 0;
  go_Amode(amode::kEquipment);
}

bool always(const CHARACTER& /*unit*/) { return true; }

void openStatus(CHARACTER& unit) {
  constexpr int kVisibleSkills = 7;
  const SkillColumns list = skillColumns();
  TOUCH_EVENT::createMagicList(list.x, 103, list.width, kRowHeight, kVisibleSkills, unit.status,
                               &unit);
  TOUCH_EVENT::createMagicScroll(list.x + list.width, 89, 16, kVisibleSkills);
  TOUCH_EVENT::createMagicHelp();
  go_Amode(amode::kStatus);
}

struct Label {
  int text;
  const int* colour;
};

// Picks the text of the shared row by the same kinds of unit that startHandling branches on. A
// carrier that has acted or must rest gets the lift text, and mayLift is false in both cases.
Label handlingLabel(const CHARACTER& unit) {
  const bool monster = getChrType(unit.status);
  if (f_get(flag::kLiftLocked) || (monster && !Judge_UnitTypeAmd(&unit)))
    return {text::kUnknown, MjColh};
  if (monster) return {text::kWeaponFormCommand, inkFor(hasWielder(unit))};
  if (carries(unit) && unit.actState != kActed && unit.restTurns == 0) {
    return {text::kThrowCommand, mayThrow(unit) ? MjColb : MjColh};
  }
  return {text::kLiftCommand, inkFor(mayLift(unit))};
}

struct Command {
  int text;
  int y;
  bool (*isAvailable)(const CHARACTER&);
  void (*start)(CHARACTER&);
};

// The order is that of unitSelection.mny, so the row arithmetic in drawCommands depends on it as
// well. The y values jump by 21 after the first row and by 23 before the equipment row, which
// leaves room for the dividing lines, and by 17 elsewhere.
constexpr Command kCommands[] = {
    {text::kMove, 12, canMove, startMove},
    {text::kAttackCommand, 33, canAttack, startAttack},
    {text::kSpecialCommand, 50, canUseSkill, startSkill},
    {text::kDefendCommand, 67, canDefend, defend},
    {text::kLiftCommand, 84, canHandle, startHandling},
    {text::kSendCommand, 101, canSend, startSend},
    {text::kItems, 118, canUseItem, openBag},
    {text::kEquipCommand, 141, canEquip, openEquipment},
    {text::kStatus, 158, always, openStatus},
};

Label labelOf(const Command& command, const CHARACTER& unit) {
  if (command.start == startHandling) return handlingLabel(unit);
  if (command.start == startSend && f_get(flag::kNoStageRules)) return {text::kUnknown, MjColh};
  return {command.text, inkFor(command.isAvailable(unit))};
}

void readInput(CHARACTER& unit) {
  stepCursor(unitSelection.mny, std::ssize(kCommands));
  followPointer(unitSelection.mny, mouse_area::kUnitMenu);
  // Cancel is asked first and ends the step, so a cancel and a confirm in one frame do not start a
  // command.
  if (closeOnCancel() || !takeConfirm(mouse_area::kUnitMenu.box)) return;

  const Command& command = kCommands[unitSelection.mny];
  // Taken once before starting, since start may change the state that the test reads: defend makes
  // its own test false.
  const bool available = command.isAvailable(unit);
  SEplay(available ? se::kAccept : se::kRefuse);
  if (available) command.start(unit);
}

void drawCommands(const CHARACTER& unit) {
  const int widest = widthOf(text::kWeaponFormCommand);
  // Outside Japanese the right edge is fixed and the window grows to the left. With a widest text
  // of 100, x is 350 and the width 116, which ends at 466.
  const int x = isJapanese() ? 355 : 450 - widest;
  const int width = isJapanese() ? 106 : widest + 16;
  drawWindow(x, 9, width, 167);
  for (const int y : {26, 135}) draw_window_line(x, y, kInsetDepth, width, kMenuLevel);
  for (const Command& command : kCommands) {
    const Label label = labelOf(command, unit);
    drawText(x + 8, command.y, label.text, label.colour);
  }
  // Row 0 stands alone at 12; rows 1 to 6 are offset by 16 and later rows by 21, past the second
  // dividing line.
  yubi(x,
       unitSelection.mny == 0 ? 12
                              : kRowHeight * unitSelection.mny + (unitSelection.mny <= 6 ? 16 : 21),
       kTextDepth);
}

void drawUnitPanel(const CHARACTER& unit) {
  const int geoBoxWidth = RenderName(15, 177, &unit, 0, 0);
  if (unitSelection.Achr >= 0)
    pr_ATKper2(geoBoxWidth ? geoBoxWidth + 20 : 15, 154, &Bchr[unitSelection.Achr]);
}

void drawWeaponTurns(const CHARACTER& unit) {
  const int titleWidth = widthOf(text::kWeaponTurnsTitle);
  // Outside Japanese the window touches the menu's left edge. With a title of 80 and a widest text
  // of 100, x is 254 and the width 96, which ends at 350, where drawCommands begins.
  const int x = isJapanese() ? 247 : 434 - widthOf(text::kWeaponFormCommand) - titleWidth;
  drawWindow(x, 137, isJapanese() ? 106 : titleWidth + 16, 39);
  drawText(x + 8, 142, text::kWeaponTurnsTitle);
  char line[64];
  const int turns =
      unit.status->side != kSidePlayer ? text::kWeaponTurnsUnknown : text::kWeaponTurnsLeft;
  drawLine(x + 8, 159, formatText(line, GetInProgramText(turns), unit.weaponTurns));
}

}  // namespace

void B_menu() {
  CHARACTER& unit = selectedUnit();
  listCandidates(unit);
  readInput(unit);

  // Drawn even in the frame that closes the menu or starts a command, with the unit as the input
  // left it.
  drawCommands(unit);
  if (!f_get(flag::kHidePanels)) drawUnitPanel(unit);
  if (unit.weaponTurns > 0) drawWeaponTurns(unit);
}
