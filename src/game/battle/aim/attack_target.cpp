/*
 * Runs the list of attack targets frame by frame and turns the confirmed choice into queued blows.
 * runAttackTarget moves the list cursor first, because that sets unitSelection.Achr, which the
 * drawing, the forecast and the queueing of the same frame read. Cancelling and accepting both
 * close the list before the mode changes. queueAttacks puts one entry per blow into the shared
 * action queue and, if the attacker's skills and points allow it, a spell behind them.
 */
#include "game/battle/aim/attack_target.h"

#include <algorithm>

#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/forecasts.h"
#include "game/units/menus/name_panels.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/geo_effects.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "records/kinds.h"
#include "records/status.h"
#include "shell/debug_switches.h"
#include "shell/draw/colors.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kVisibleTargets = 6;

// Nine targets give the same height as six, as the rest are reached by scrolling. showTarget
// places its ally window below the list by this height.
int listHeight() { return kListRowHeight * std::min<int>(attackTargets.ATs, kVisibleTargets) + 6; }

/// Unlike facingToward, from the first unit toward the second.
int facingFrom(const CHARACTER& from, const CHARACTER& to) {
  return getMU(to.pos.x, to.pos.z, from.pos.x, from.pos.z);
}

void moveListCursor() {
  menu::followList(listCursor.sy, listCursor.sy_, attackTargets.ATs, kVisibleTargets,
                   mouse_list::kAttackTargets, menu::kNoScrollBar, menu::Paging::kNone);
  // sy is the row within the window and sy_ the first visible entry, so row 2 of a list scrolled
  // by 3 picks entry 5. The list must hold at least one target.
  unitSelection.Achr = attackTargets.ATsel[listCursor.sy + listCursor.sy_];
  // The camera is sent off only when the choice changes, not anew in every frame.
  if (unitSelection.Achr == attackTargets.OldAtkTar) return;
  attackTargets.OldAtkTar = unitSelection.Achr;
  lookAt(Bchr[unitSelection.Achr], 5);
  sceneObjects.StopTime = -20;
}

bool isListedAsAlly(const CHARACTER& attacker, const CHARACTER& unit) {
  if (unit.side == attacker.side) return true;
  // On an assembly map neutral units also get the ally colour, unless they are scenery. The ally
  // notice in showTarget goes by side alone.
  return comd.mapKind == kMapAssembly && unit.side == kSideNeutral && !isScenery(unit);
}

void drawTargetList(const CHARACTER& attacker) {
  draw_window(kUnitListX, kUnitListY, kWindowDepth, kUnitListWidth, listHeight(), kMenuLevel);
  for (int row = 0; row < kVisibleTargets && listCursor.sy_ + row < attackTargets.ATs; ++row) {
    const CHARACTER& unit = Bchr[attackTargets.ATsel[listCursor.sy_ + row]];
    draw_mj(333, 45 + kListRowHeight * row, kTextDepth,
            isListedAsAlly(attacker, unit) ? MjColb : MjCol, unit.status->name, kMenuLevel);
  }
  yubi(333, 45 + kListRowHeight * listCursor.sy, kTextDepth);
  pr_UpDown(kUnitListX, kUnitListY, kUnitListWidth, listHeight(), listCursor.sy_, kVisibleTargets,
            attackTargets.ATs);
}

void showTarget(const CHARACTER& attacker, CHARACTER& target) {
  // The target of the last frame may be any unit in the list, so all of them lose their tint
  // before the current one gets it.
  for (int i = 0; i < attackTargets.ATs; ++i) clearTint(Bchr[attackTargets.ATsel[i]]);
  RenderName(15, 177, &target, 0, 0);
  if (target.side == attacker.side) {
    const int y = listHeight() + 51;
    draw_window(kUnitListX, y, kWindowDepth, kUnitListWidth, 23, kMenuLevel);
    DrawStrWinCenter(kUnitListX, y + 5, kTextDepth, kUnitListWidth, MjColr,
                     GetInProgramText(text::kTargetIsAlly));
  }
  showMarker(kActorMarker, attacker);
  showMarker(kTargetMarker, target);
  tintAsTarget(target);
}

void markAttackRange(CHARACTER& attacker) {
  short stack[kMaxUnits];
  const int carried = getTW(&attacker, stack);
  const STATUS& status = *attacker.status;
  int range = status.reach;
  // A unit that carries others reaches by the size of its stack instead of its own reach. With
  // four carried that is 3 if the flag is set and 5 if not; with two carried it is 2 or 3.
  if (carried >= 1) range = f_get(flag::kShortTowerReach) ? 2 + (carried > 3) : carried + 1;
  // The two classes are always bound to straight lines, a gun only while its bearer carries
  // nobody.
  const bool straight = status.classId == cls::kSorrel || status.classId == cls::kBriony ||
                        (carried < 1 && status.weaponType == kWeaponGun);
  markRange(attacker, range, straight, kPanelLightBlue);
}

void drawTeam(CHARACTER& attacker, const CHARACTER& target) {
  short partners[kMaxUnits];
  const int found = getPT(&attacker, partners, facingFrom(attacker, target));
  // The chosen target may itself be among the partners found, and it cannot join an attack on
  // itself. The remaining count also sets the height of the box.
  const auto count = std::remove(partners, partners + found, unitSelection.Achr) - partners;
  if (count == 0 || cellDistance(attacker, target) != 1 || attacker.carryIdx >= 0) return;

  const int width = isJapanese() ? 181 : 196;
  draw_box(19, 87, kWindowDepth, width, 42 + kListRowHeight * count, COL_BL);
  draw_box(19, 107, kTextDepth, width, 2, COL_Y);
  draw_mj(23, 91, kTextDepth, COL_W, GetInProgramText(text::kTeamAttackChances), kMenuLevel);
  for (int k = 0; k < count; ++k) {
    const int y = 112 + kListRowHeight * k;
    draw_mj(23, y, kTextDepth, COL_W, Bchr[partners[k]].status->name, kMenuLevel);
    char chance[32];
    formatText(chance, GetInProgramText(text::kPercentValue),
               get_ptper(unitSelection.Schr, partners[k]));
    // Outside Japanese the text is set flush right, ending at 207 whatever its width.
    draw_mj(isJapanese() ? 151 : 207 - GetStrWidth(chance), y, kTextDepth, COL_W, chance,
            kMenuLevel);
  }
}

void closeTargetList(const CHARACTER& attacker, CHARACTER& target) {
  TOUCH_EVENT::resetList(mouse_list::kAttackTargets);
  consumeInput();
  // One unit is enough here, since showTarget has cleared the rest of the list in the same frame.
  clearTint(target);
  hideMarkers();
  sceneObjects.Bcp.setview(1);
  lookAt(attacker, 10);
  sceneObjects.StopTime = -20;
}

// Returns null when the queue gives no entry, and then the attacker is not turned either.
RESULT* queueBlow(int attacker, int target, int skillId) {
  RESULT* blow = queueAction();
  if (!blow) return nullptr;
  blow->actorCount = 1;
  blow->actors[0] = attacker;
  blow->targetCount = 1;
  blow->target[0] = target;
  blow->skillId = skillId;
  // The attacker turns on the map at once, not only when the blow is carried out.
  blow->facing = Bchr[attacker].facing = facingFrom(Bchr[attacker], Bchr[target]);
  return blow;
}

void queueFollowUpSpell(int attacker, int target) {
  CHARACTER& unit = Bchr[attacker];
  if (geoEffectCount(unit.geoNo, geo::kNoSkills)) return;
  int count = 0;
  int spells[kMaxSkills];
  if (get_AddMagicAtk(unit.status, &count, spells) <= 0 || count <= 0) return;
  // If several spells qualify, one is drawn at random, and only that one is tested for its cost.
  // If it is too dear, no other is tried.
  const int spell = spells[Frandom(count)];
  if (!MAGICgetAD(spell)) return;
  const int cost = get_magicsp(unit.status, spell, 1);
  // The points are only compared here. The cost travels in the entry's spCost.
  if (unit.status->sp < cost) return;

  RESULT* blow = queueBlow(attacker, target, spell);
  // Leaving here keeps the unit's plan as it was when there is no room for the spell.
  if (!blow) return;
  blow->spCost = cost;
  // restart in the skill setup keeps this mark, so it survives use_waza clearing the entry.
  blow->addedSkill = 1;
  unit.planArea = 0;
  // The spell is planned around the attacker's own cell, without a turn.
  unit.planX = unit.cellX;
  unit.planZ = unit.cellZ;
  unit.planRot = 0;
}

}  // namespace

void queueAttacks(int attacker, int target) {
  CHARACTER& unit = Bchr[attacker];
  // One blow is certain. A geo effect count of 1 and one extra action drawn make three, before the
  // bonus for a unit that has not moved.
  int count = geoEffectCount(unit.geoNo, geo::kExtraAttack) + 1 + drawExtraAction(unit);
  if (unit.carryIdx < 0 && unit.moveState == kNotMoved) {
    count += tst_skill_val(unit.status, skill::kExtraAttackUnmoved, 0);
  }
  // A null from queueBlow is ignored, so three blows with one free entry leave one queued.
  for (int i = 0; i < count; ++i) queueBlow(attacker, target, 0);
  queueFollowUpSpell(attacker, target);
  unit.planFromX = unit.cellX;
  unit.planFromZ = unit.cellZ;
}

void runAttackTarget() {
  pr_help2(GetInProgramText(text::kChooseTarget));
  rotjob(&BWadm, 1);
  moveListCursor();
  CHARACTER& attacker = selectedUnit();
  CHARACTER& target = Bchr[unitSelection.Achr];
  drawTargetList(attacker);
  showTarget(attacker, target);
  markAttackRange(attacker);
  short targets[] = {static_cast<short>(unitSelection.Achr)};
  pr_ATKinfo(19, 40, &attacker, targets, 1, 0);
  drawTeam(attacker, target);

  if (PAD::isCancel()) {
    SEplay(se::kCancel);
    closeTargetList(attacker, target);
    ret_Amode();
  } else if (PAD::isOK()) {
    // With a full queue the list stays open and the attacker's state is unchanged. Otherwise at
    // least the first blow finds room.
    if (actionQueue.actdats >= kMaxQueuedActions) return SEplay(se::kRefuse);
    SEplay(se::kAccept);
    if (!MUGEN) attacker.actState = kPartlyActed;
    queueAttacks(unitSelection.Schr, unitSelection.Achr);
    closeTargetList(attacker, target);
    set_Amode(amode::kField);
  }
}
