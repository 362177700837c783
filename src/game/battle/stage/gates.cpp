/*
 * Ends an item-world floor for a player unit that stands on a gate, and counts the level spheres
 * that are carried out. enterGate asks gateUnder for the gate, then takes one of two routes:
 * leaveFloor collects spheres and sets the after-victory mode, while leaveForRoom collects none
 * and sets the room event. At a court gate the unit and the stack it carries are first written to
 * courtStack. gateTaken records the skip gate and the second room for later.
 */
#include "game/battle/stage/gates.h"

#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/stage_clear.h"
#include "game/rules/campaign/campaign.h"
#include "game/town/item_world/level_up.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/sound.h"
#include "records/ids/classes.h"
#include "records/ids/sounds.h"
#include "records/kinds.h"
#include "records/status.h"
#include "shell/draw/windows.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/battle_scene.h"

namespace {

constexpr int kMaxLifetimeSpheres = 1'000'000'000;
constexpr int kGateMessageFrames = 150;

bool isTakenAlong(const CHARACTER& sphere, SphereRule rule) {
  const CHARACTER* holder = &Bchr[sphere.holderIdx];
  if (rule == SphereRule::kOwnCarrier) return holder->status->side == kSidePlayer;
  // Walks down to the bottom of the stack; the bound ends the walk even if the holders formed a
  // ring. For a sphere held by B, who is held by A, the side of A decides here, but that of B
  // under kOwnCarrier.
  for (int level = 0; level < kMaxUnits && holder->holderIdx >= 0; ++level) {
    holder = &Bchr[holder->holderIdx];
  }
  return holder->side == kSidePlayer;
}

// Slots are found by address, so a unit whose status is not one of the active roster records adds
// nothing. Partners are added while weaponTurns is nonzero.
void addToJury(const STATUS* member) {
  for (int slot = 0; slot < comd.activeCount; ++slot) {
    if (&comd.roster[slot] != member) continue;
    courtStack.JudgeStatusId[courtStack.JudgeStatusIds++] = slot;
    if (!member->weaponTurns) return;
    courtStack.JudgeStatusId2[courtStack.JudgeStatusId2s++] = member->partnerSlot;
    if (member->hasSecondPartner)
      courtStack.JudgeStatusId2[courtStack.JudgeStatusId2s++] = member->secondPartnerSlot;
  }
}

void summonJury(CHARACTER& leader) {
  courtStack.JudgeStatusIds = courtStack.JudgeStatusId2s = 0;
  addToJury(leader.status);
  short carried[kMaxUnits];
  const int count = getTW2(&leader, carried);
  for (int i = 0; i < count; ++i) addToJury(Bchr[carried[i]].status);
  // The unit on the gate was added before those it carries, so entry 0 is its slot.
  comd.judgedSlot = courtStack.JudgeStatusId[0];
  comd.exploredItem.courtFloor = comd.floor;
}

void announceGate(const CHARACTER& unit, int destination) {
  char line[256];
  formatText(line, GetInProgramText(text::kUnitEntersGate), unit.status->name);
  mes_call(kAutomatic, 48, 278, 2, kGateMessageFrames, MjCol, line, GetInProgramText(destination),
           0);
}

void leaveFloor(SphereRule rule) {
  // The delay is the length of the gate's message, so the sphere popup follows it instead of
  // covering it.
  if (collectSpheres(rule) > 0) announceSpheres(kGateMessageFrames);
  AreaClear2();
  set_Amode(amode::kAfterVictory);
}

void leaveForRoom() {
  AreaClear2();
  set_Amode(amode::kRoomEvent);
}

}  // namespace

FloorGate gateUnder(const AO& object) {
  if (comd.gatePresent && standsOn(object, comd.gatePos)) return FloorGate::kNextFloor;
  if (comd.gate3Present && standsOn(object, comd.gate3Pos)) return FloorGate::kSkip;
  if (comd.gate2Present && standsOn(object, comd.gate2Pos)) return FloorGate::kRoom;
  if (comd.gate4Present && standsOn(object, comd.gate4Pos)) return FloorGate::kSecondRoom;
  return FloorGate::kNone;
}

int collectSpheres(SphereRule rule) {
  int count = 0;
  for (const CHARACTER& unit : Bchr) {
    if (!unit.active || unit.status->classId != cls::kLevelSphere) continue;
    // The holder test has to come before isTakenAlong, which uses holderIdx as an index at once.
    if (unit.side == kSidePlayer || unit.holderIdx < 0 || !isTakenAlong(unit, rule)) continue;
    ++count;
    ++comd.spheres;
    ++visitTally.ITstSphere;
    if (comd.totalSpheres < kMaxLifetimeSpheres) ++comd.totalSpheres;
  }
  return count;
}

void announceSpheres(int delay) {
  mes_call(kAutomatic, 48, kAutomatic, 2, kSphereMessageFrames, MjColb,
           GetInProgramText(text::kSphereTaken), GetInProgramText(text::kSphereRaisesItem), delay);
  DelaySE(se::kLevelUp, 128, 22000, delay);
}

bool enterGate(CHARACTER& unit, SphereRule rule) {
  if (unit.side != kSidePlayer) return false;
  switch (gateUnder(unit)) {
    case FloorGate::kNone: return false;
    case FloorGate::kNextFloor:
      // On floors such as 9 and 19 the message is left out, but the floor is still cleared and the
      // spheres are counted.
      if (comd.floor % 10 != 9) announceGate(unit, text::kOnToNextFloor);
      leaveFloor(rule);
      break;
    case FloorGate::kSkip:
      announceGate(unit, text::kOnToBossFloor);
      leaveFloor(rule);
      gateTaken.MgateSkip = 1;
      break;
    case FloorGate::kRoom:
      if (comd.courtGate == 1) summonJury(unit);
      announceGate(unit, comd.courtGate == 1 ? text::kOnToCourt : text::kOnToRoom);
      leaveForRoom();
      break;
    case FloorGate::kSecondRoom:
      gateTaken.MgateMode = 1;
      announceGate(unit, text::kOnToRoom);
      leaveForRoom();
      break;
  }
  SEplay(se::kClear);
  return true;
}
