/*
 * Keeps the stacks in which units carry one another, and offers one shortcut for lifting, throwing
 * or becoming a weapon. A stack is a chain in Bchr: carryIdx leads up to the load and holderIdx
 * back down, and putOnStack sets both together. The getTW functions list a unit's loads from the
 * bottom up and differ in how they treat other sides. setLiftorThrow selects the unit and lists
 * its candidates, then tryShortcut picks the action that fits the unit and its load.
 */
#include "game/battle/lift/stacks.h"

#include <algorithm>
#include <span>
#include <utility>

#include "game/battle/action/execution.h"
#include "game/battle/action/partners.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/throw_path.h"
#include "game/battle/menu/unit_menu.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/achievements.h"
#include "shell/user_buttons.h"

namespace {

constexpr int kLiftStartFrame = 10;
/// The one body that holds its load a little lower.
constexpr int kShortAnime = 10;

const CHARACTER* loadOf(const CHARACTER& unit) {
  return unit.carryIdx >= 0 && Bchr[unit.carryIdx].active ? &Bchr[unit.carryIdx] : nullptr;
}

/// The count is bounded, so links that form a ring cannot overrun the list.
int listStack(const CHARACTER& unit, short* out, bool stopAtStranger) {
  int count = 0;
  for (const CHARACTER* load = loadOf(unit); load && count < kMaxUnits; load = loadOf(*load)) {
    out[count++] = load - Bchr;
    // The stranger is listed too and comes last: two loads of the unit's own side and then a foe
    // give -3, with the foe in out[2].
    if (stopAtStranger && load->side != unit.side) return -count;
  }
  return count;
}

/// The candidate on the cell that the unit faces, or else the first one.
CHARACTER& candidateInFront(const CHARACTER& unit, std::span<const std::int16_t> candidates) {
  // Facing 90 from cell (5, 5) looks at (6, 5); values other than 0, 90 and -90 look towards lower
  // z. The candidates must not be empty, because front() is the fallback, so the callers check the
  // counts first.
  int x = cellAt(unit.pos.x);
  int z = cellAt(unit.pos.z);
  switch (unit.facing) {
    case 0: ++z; break;
    case 90: ++x; break;
    case -90: --x; break;
    default: --z; break;
  }
  const auto inFront = std::ranges::find_if(candidates, [=](int index) {
    return cellAt(Bchr[index].pos.x) == x && cellAt(Bchr[index].pos.z) == z;
  });
  unitSelection.Achr = inFront != candidates.end() ? *inFront : candidates.front();
  return Bchr[unitSelection.Achr];
}

void beginAiming(const CHARACTER& unit) {
  tk752_set_key_analog_mode(2, 100);
  SEplay(se::kAccept);
  moveCursorTo(unit, 10);
}

bool tryBecomingWeapon(CHARACTER& monster) {
  if (!Judge_UnitTypeAmd(&monster) || battleMenus.AMDs < 1 || monster.actState != kNotActed)
    return false;
  beginAiming(monster);
  GetMonsterWeaponNoSt(&monster, &battleMenus.amd_item);
  becomeWeapon(monster, candidateInFront(monster, std::span(battleMenus.AMDsel, battleMenus.AMDs)),
               30000);
  return true;
}

bool tryLifting(CHARACTER& lifter) {
  // Lifting asks for a unit that has not acted, while tryThrowing is also reached by one that has
  // partly acted, the state in which liftUnit leaves the lifter.
  if (stageScene.CmdImpossible == rule::kNoLifting || battleMenus.NGs < 1 ||
      lifter.actState != kNotActed)
    return false;
  listCursor = {};
  SEplay(se::kAccept);
  aimedSkill.AddPanelT = -1;
  liftUnit(lifter, candidateInFront(lifter, std::span(battleMenus.NGsel, battleMenus.NGs)));
  return true;
}

bool tryThrowing(const CHARACTER& thrower) {
  if (stageScene.CmdImpossible == rule::kNoThrowing) return false;
  beginAiming(thrower);
  go_Amode(amode::kThrowAim);
  return true;
}

bool tryShortcut(CHARACTER& unit) {
  if (f_get(flag::kLiftLocked) || get_Breset(unit.chrNo)) return false;
  if (unit.actState == kActed || unit.restTurns != 0) return false;
  // A nonzero type goes straight to becoming a weapon, so the checks for the base panel and for
  // sleep below concern the other units only.
  if (getChrType(unit.status)) return tryBecomingWeapon(unit);
  if (comd.basePresent && standsOn(unit, comd.basePos)) return false;
  if (unit.status->conditions[kAilmentSleep]) return false;
  return unit.carryIdx < 0 ? tryLifting(unit) : tryThrowing(unit);
}

// Stops at 255, where a plain increment of the byte would wrap to 0.
void countUse(std::uint8_t& uses) { uses = std::min(uses + 1, 255); }

}  // namespace

int getTW(const CHARACTER* unit, short* out) { return listStack(*unit, out, true); }

int getTW2(const CHARACTER* unit, short* out) {
  const int count = getTW(unit, out);
  // Turns a negative count into the number of loads before the stranger: -3 gives 2.
  return count < 0 ? -count - 1 : count;
}

int getTW5(const CHARACTER* unit, short* out) {
  const int count = listStack(*unit, out, false);
  // -1 marks a unit without a load that is not kVisualHumanoid, so callers must test for more than
  // 0, not for nonzero.
  return count == 0 && unit->visualKind != kVisualHumanoid ? -1 : count;
}

CHARACTER& topOfStack(CHARACTER& unit) {
  short stack[kMaxUnits];
  const int count = getTW5(&unit, stack);
  return count > 0 ? Bchr[stack[count - 1]] : unit;
}

void set_Nagerare(const CHARACTER* unit) {
  short stack[kMaxUnits];
  const int count = getTW(unit, stack);
  for (int i = 0; i < count; ++i) Bchr[stack[i]].throwLock = 1;
}

int Judge_UnitTypeReceive(const CHARACTER* unit) {
  return unit->visualKind != kVisualHumanoid &&
         (f_get(flag::kMonsterWeaponsEnabled) || unit->status->canReceive);
}

void poseCarrying(CHARACTER& unit, int frame) {
  unit.poseNo = action::kCarry;
  unit.muki(&BWadm);
  showWantedSequence(unit, false, 0);
  if (unit.player) unit.player->SetFrame(frame);
}

void noteLiftOrigin(CHARACTER& unit) {
  unit.liftOrigin = unit.pos;
  unit.liftFacing = unit.facing;
}

void putOnStack(CHARACTER& carrier, CHARACTER& carried, int facing) {
  SEplay(se::kLift);
  // Has to come before the new position is set below, so that liftOrigin holds where the unit
  // stood.
  noteLiftOrigin(carried);
  carrier.facing = facing;
  carrier.carryFacingOffset = carried.facing - facing;
  poseCarrying(carrier, kLiftStartFrame);
  // Only a unit without a load takes this pose; one that holds another keeps the pose it has.
  if (carried.carryIdx < 0) carried.poseNo = action::kCarried;
  carried.landsOnGround = 0;
  carried.holderIdx = carrier.chrNo;
  carrier.carryIdx = carried.chrNo;
  carrier.carryPose = 1;
  carrier.throwDistance = 1;
  set_GeoCol();

  const float height = carrier.animeNo == kShortAnime ? kHoldHeight - 1 : kHoldHeight;
  // Heights grow downward, so subtracting puts the load above its carrier: with the carrier at -20
  // it is at -20 - kHoldHeight. Only this one unit is moved here, not the loads that it holds
  // itself.
  carried.pos = {carrier.pos.x, carrier.pos.y - height, carrier.pos.z};
}

void liftUnit(CHARACTER& lifter, CHARACTER& target) {
  hideMarkers();
  clearTint(target);
  if (target.objectKind == kObjectCannon && target.outOfPlay) {
    target.outOfPlay = 0;
    stageScene.SHmode = 1;
  }
  SndVoice_RandomPlay(lifter.status->classId, 128, voice::kKindLift);
  target.liftedMark = 1;
  lifter.actState = kPartlyActed;
  target.receiveSave = std::exchange(target.receiveCount, 0);
  putOnStack(lifter, target, getMU(target.cellX, target.cellZ, lifter.cellX, lifter.cellZ));
  get_Statuss2(&target, 0);
  learn_EGmagics2(&target);
}

void becomeWeapon(CHARACTER& monster, CHARACTER& wielder, int mostUses) {
  countUse(monster.status->timesWielded);
  countUse(wielder.status->timesWielding);
  comd.monsterWeaponUses = std::min(comd.monsterWeaponUses + 1, mostUses);
  hideMarkers();

  // Uses the first partner result instead of queueing an action, so whatever that entry held is
  // lost. The monster is the one actor and the wielder the one target.
  RESULT& change = Bres2[0];
  change.reset();
  change.actorCount = change.targetCount = 1;
  change.actors[0] = monster.chrNo;
  change.target[0] = change.cellUnit[0] = wielder.chrNo;
  change.facing = getMU(monster.cellX, monster.cellZ, wielder.cellX, wielder.cellZ);
  int script = wielder.status->weaponTurns ? event::kBecomeSecondWeapon : event::kBecomeWeapon;
  if (comd.fastEffects) script += event::kShortBecomeWeaponOffset;
  presentOrFinish(script, &change);

  STEAM::reportEvent(STEAM::kMonsterBecameWeapon);
  set_Amode(amode::kField);
  go_Amode(amode::kWaitForSideAction);
}

void setLiftorThrow() {
  if (unitSelection.Achr < 0) return;
  unitSelection.Schr = unitSelection.Achr;
  CHARACTER& unit = selectedUnit();
  // A fallen unit or one of another side is passed over in silence; the refusal sounds only when
  // tryShortcut finds nothing to do.
  if (tst_alive2(&unit) == kFallen || unit.status->side != kSidePlayer) return;
  listCandidates(unit);
  if (!tryShortcut(unit)) SEplay(se::kRefuse);
}

void SetDarkCannon(int unit) {
  struct Gun {
    int keyDelay;
    int keyInterval;
    int shotType;
    int effectFrames;
  };
  constexpr Gun kGuns[] = {{10, 1, 100, 30}, {15, 2, 101, 25}, {20, 3, 102, 25}};
  constexpr int kKeyCount = 32;

  shots.Achr2 = unit;
  sceneObjects.CSmode = 0;
  stageScene.SHmode = 0;
  shots.SHn = 999;
  Bchr[unit].poseNo = action::kShoot;
  Bchr[unit].objectKind = kObjectCannon;
  // The kind is the index into kGuns. kShotKindTwo wins when both flags are set and gives 2, hence
  // shot type 102 and 25 effect frames. Otherwise the value of kShotKindOne is itself the index,
  // so it must lie within the table.
  gunChoice.SHkind = f_get(flag::kShotKindTwo) ? 2 : f_get(flag::kShotKindOne);
  const Gun& gun = kGuns[gunChoice.SHkind];
  for (int key = 0; key < kKeyCount; ++key) set_key_response(key, gun.keyDelay, gun.keyInterval);
  SHtype = gun.shotType;
  gunChoice.SHeftime = gun.effectFrames;
  sharedClocks.Btime = 659;
  sharedClocks.JNtime = 0;
  shots.MAHcombs = 0;
  set_Amode(amode::kCannon);
  skillsUsedOnce.MG902 = 1;
}
