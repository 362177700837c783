/*
 * Closes a stage, either by victory or through a gate, and keeps the item's resident slots in
 * order when raid residents leave. Both endings go through leaveStage, which strips units of their
 * battle state and, in the item world, saves the camera and removes raid residents still standing.
 * A slot number is shared by the item, the AddHb list and each unit's habitSlot, so moving a
 * resident means updating all three.
 */
#include "game/battle/stage/stage_clear.h"

#include <algorithm>
#include <span>
#include <utility>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/town/item_world/tally.h"
#include "game/units/portraits.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/items.h"
#include "records/ids/skills.h"

namespace {

constexpr int kVictoryPoseFrames = 120;

enum class Ending { kVictory, kGate };

void takeUsualForm(STATUS& unit) {
  unit.palette = 0;
  unit.passives[0] = skill::kMoveUp;
  for (int face = 0; face < WFs; ++face) {
    if (WFno[face] == cls::kBramble) unit.face = face;
  }
}

void breakCharm(STATUS& fallen, Ending ending) {
  // A victory can break a charm from the whole range, while a gate spares kBestStatCharm and those
  // after it. Only the first match breaks, and the stats are then rebuilt without it.
  const int last = ending == Ending::kVictory ? item::kCharmRangeLast : item::kBestStatCharm - 1;
  for (ITEM& worn : fallen.equipment) {
    if (worn.id < item::kCharmRangeFirst || worn.id > last) continue;
    worn.id = item::kNone;
    makestatus(&fallen, 0, 0);
    return;
  }
}

void shedBattleState(STATUS& unit, Ending ending) {
  std::ranges::fill(unit.conditions, 0);
  unit.sentAway = unit.battleMark = unit.doomTurns = unit.elementCharge = 0;
  unit.spellsTaken = unit.criticalHits = unit.passiveStacks = 0;
  if (unit.classId == cls::kBramble) takeUsualForm(unit);
  if (ending == Ending::kVictory) unit.ruleEffect = unit.ruleValue = 0;
  reset_UnitMonster(&unit);
  // Read before makestatus rebuilds the unit, so that the decision rests on the hp with which the
  // battle ended.
  const bool fallen = unit.hp <= 0;
  makestatus(&unit, 0, 0);
  if (fallen) breakCharm(unit, ending);
}

void leaveStage(Ending ending) {
  for (STATUS& unit : activeUnits()) shedBattleState(unit, ending);
  if (comd.mapKind != kMapItemWorld) return;
  floorCamera.old_IW_defaultZ = comd.cameraDistance;
  floorCamera.old_IW_rotX = BWadm.ang[kPitch];
  floorCamera.old_IW_rotY = BWadm.ang[kYaw];
  floorCamera.old_IW_rotZ = BWadm.ang[kRoll];
  // Without residents added by a raid there is nothing to take back out of the item.
  if (floorResidents.AddHbs <= 0) return;
  for (CHARACTER& unit : Bchr) {
    if (tst_alive2(&unit) != kFallen) SubAddHobit(&unit, 1);
  }
}

void cheer(CHARACTER& unit) {
  unit.poseNo = kPoseVictory;
  unit.muki(&BWadm);
  restartSequence(unit);
  if (!Judge_UnitTypeGrunt(unit.status, 0)) unit.poseTime = kVictoryPoseFrames;
}

void renumberResident(int from, int to) {
  std::replace(floorResidents.AddHb, floorResidents.AddHb + floorResidents.AddHbs, from, to);
  for (const CHARACTER& unit : Bchr) {
    if (unit.active && unit.status && unit.status->habitSlot == from) unit.status->habitSlot = to;
  }
}

}  // namespace

// Any victoryRule other than 0 and 1 is never met by counting units.
bool isVictoryRuleMet() {
  return (comd.victoryRule == 0 && sideCounts.Npcs[kSideEnemy] == 0) ||
         (comd.victoryRule == 1 && sideCounts.Npcs[kSideRival] == 0);
}

void AreaClear() {
  sharedClocks.CMtime = -1;
  victoryGauge.CMbn = 0;
  set_Amode(amode::kVictory);
  victoryGauge.IGlv = comd.bonusLevel;
  // Level 3 with 45 points gives 345.
  victoryGauge.IGp = 100 * comd.bonusLevel + comd.bonusPoints;
  leaveStage(Ending::kVictory);
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.side == kSidePlayer && unit.carryIdx < 0 && unit.holderIdx < 0)
      cheer(unit);
  }
  const bool endsTutorial = f_get(flag::kItemWorldTutorial) &&
                            f_get(flag::kTutorialEndsOnThirdFloor) &&
                            comd.floor == kLastTutorialFloor;
  if (comd.mapKind == kMapItemWorld && !endsTutorial) ++visitTally.ITstFloorS;
}

void AreaClear2() { leaveStage(Ending::kGate); }

// Returns 0 when the unit has no resident to give up, and 1 otherwise, even if the item stays
// unchanged. Unless `always` is set, a resident beaten by the player's side is kept.
int SubAddHobit(CHARACTER* unit, int always) {
  if (comd.mapKind != kMapItemWorld || !unit->status) return 0;
  const int slot = unit->status->habitSlot;
  const bool isBoss = unit->habitKind >= habit::kBossBase && unit->habitKind <= habit::kBossLast;
  if (slot < 0 || unit->habitKind == habit::kNone || isBoss) return 0;
  if (!always && unit->defeatedBy >= 0 && Bchr[unit->defeatedBy].side == kSidePlayer) return 0;

  // Takes the slot out of the list and returns the old length. From {4, 6, 7}, slot 6 leaves {4,
  // 7} with 3 against 2. Equal lengths mean the raid did not add this resident, so it stays.
  const int listed = std::exchange(
      floorResidents.AddHbs,
      std::remove(floorResidents.AddHb, floorResidents.AddHb + floorResidents.AddHbs, slot) -
          floorResidents.AddHb);
  if (listed == floorResidents.AddHbs || slot >= kMaxHabits) return 1;
  comd.exploredItem.habits[slot].type = habit::kNone;
  // Cleared before packing, or renumbering could tie this unit to the resident that moves into its
  // old slot.
  unit->status->habitSlot = -1;
  SubAddHobit2();
  return 1;
}

void SubAddHobit2() {
  const auto habits = usableHabits(comd.exploredItem);
  int packed = 0;
  for (int slot = 0; slot < std::ssize(habits); ++slot) {
    if (habits[slot].type == habit::kNone) continue;
    // Slots before `packed` are filled, so the swap moves a resident into an empty slot and keeps
    // the order: A, empty, C becomes A, C, empty.
    if (slot != packed) {
      std::swap(habits[packed], habits[slot]);
      renumberResident(slot, packed);
    }
    ++packed;
  }
}

void Set_UnitTypeChgMon(STATUS* status, int value) { status->monsterForm = value; }

int Judge_UnitTypeChgMon(const STATUS* status) { return status->monsterForm; }
