/*
 * Answers what the steps of a session ask about the chamber, such as what is being voted on, who
 * sits where and who is asleep, and starts or ends its stages. It works on the shared session
 * state and hands out references and pointers into it. Absence has a value of its own: a blank
 * record, a null pointer, kNoUnit or number 0.
 */
#include "game/assembly/session/chamber.h"

#include "game/assembly/assembly.h"
#include "game/assembly/senate/bill_effects.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/vote.h"
#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/id_range.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/units/grid/geometry.h"
#include "game/units/scene_objects.h"
#include "library/random.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/tables/facilities.h"

namespace {

constexpr IdRange kCertainPetitions[] = {{76, 84}, {87, 92}};

bool isPresent(int unit) { return unit < kMaxUnits && Bchr[unit].active; }

// Gives the unit's place in Bchr, or kNoUnit. The player goes before a senator on the same cell,
// and a later attendee before an earlier one.
int seatHolder(int x, int z) {
  int holder = kNoUnit;
  for (int attendee = 0; attendee < attendance.CMtn; ++attendee) {
    const CHARACTER* senator = seatedAttendee(attendee);
    if (senator && standsOnCell(*senator, x, z)) holder = seats.WScaschr[attendee];
  }
  const CHARACTER* player = playerInSeat();
  return player && standsOnCell(*player, x, z) ? seats.UserChrId : holder;
}

}  // namespace

// Without a bill, callers read a blank record that lives as long as the program, so they need no
// check of their own.
const stcWishDat& sessionBill() {
  static constexpr stcWishDat kBlank{};
  return sponsorship.CMws ? *sponsorship.CMws : kBlank;
}

const stcWish2Dat& sessionPetition() {
  static constexpr stcWish2Dat kBlank{};
  return sessionMatter.CMws2 ? *sessionMatter.CMws2 : kBlank;
}

const char* sessionTitle() {
  if (sessionMatter.WStype == kSessionJudgment && sessionMatter.CMjd)
    return sessionMatter.CMjd->name;
  return isPetition() ? sessionPetition().name : sessionBill().name;
}

bool isCertainToPass() {
  const int kind = sessionPetition().kind;
  return isPetition() &&
         (kCertainPetitions[0].contains(kind) || kCertainPetitions[1].contains(kind));
}

int senatorNumber(const CHARACTER& unit) { return unit.senator ? unit.senator->number : 0; }

CHARACTER* seatedAttendee(int attendee) {
  return isPresent(seats.WScaschr[attendee]) ? &Bchr[seats.WScaschr[attendee]] : nullptr;
}

CHARACTER* playerInSeat() {
  return isPetition() && isPresent(seats.UserChrId) ? &Bchr[seats.UserChrId] : nullptr;
}

// Neighbouring seats are two cells apart. The list runs ahead, behind, the two sides, then the
// corners, and stepForward relies on ahead being first. A facing of 180 gives {0, -2} ahead and
// {2, 0} beside; one that is neither 180 nor -90 counts as looking along +x.
std::array<SeatOffset, kNeighbourSeats> neighbourOffsets(int facing) {
  const SeatOffset ahead =
      facing == 180 ? SeatOffset{0, -2} : SeatOffset{facing == -90 ? -2 : 2, 0};
  const SeatOffset beside = {-ahead.z, ahead.x};
  return {{ahead,
           {-ahead.x, -ahead.z},
           beside,
           {-beside.x, -beside.z},
           {2, 2},
           {-2, 2},
           {2, -2},
           {-2, -2}}};
}

bool standsOnCell(const AO& object, int x, int z) {
  return object.active && cellAt(object.pos.x) == x && cellAt(object.pos.z) == z;
}

// Writes kNeighbourSeats ids in the sequence of neighbourOffsets, so out needs room for them all;
// a seat with nobody gets kNoUnit.
void get_NearSeat(CHARACTER* unit, short* out, short* /*unused*/) {
  for (const SeatOffset& offset : neighbourOffsets(unit->facing)) {
    *out++ = seatHolder(cellAt(unit->pos.x) + offset.x, cellAt(unit->pos.z) + offset.z);
  }
}

WorldPos chamberFloor(float x, float z) { return {x, get_hy(x, z, kAnyLayer), z}; }

WorldPos chamberCentre() { return chamberFloor(comd.basePos.x + 6, comd.basePos.z + 6); }

bool isAsleep(const CHARACTER& unit) { return unit.status->conditions[kAilmentSleep] != 0; }
bool isDrunk(const CHARACTER& unit) { return unit.status->conditions[kDrunk] != 0; }

void afflict(CHARACTER& unit, Condition ailment) {
  // From 1 to 5, and never 0, which would mean that the unit is free of it.
  unit.status->conditions[ailment] = Frandom(5) + 1;
  unit.cond_obj_set();
  // The overlay then picks up the ailment's mark in this very frame.
  unit.ailmentTimer = 0;
}

// Gives one ailment at most, as the second draw is made only when the first fails. With chances of
// 20 and 50, 20 in 100 fall asleep and half of the other 80, 40 in 100, get drunk. A unit without
// a row in the table uses up no draw.
void drawAilment(CHARACTER& senator) {
  const int number = senatorNumber(senator);
  if (number < 1 || number > std::ssize(gameTables().SENATORdat)) return;
  const stcSenatorDat& habits = gameTables().SENATORdat[number - 1];
  if (Frandom(100) < habits.sleepChance) {
    afflict(senator, kAilmentSleep);
  } else if (Frandom(100) < habits.amnesiaChance) {
    afflict(senator, kDrunk);
  }
}

void tintByFavour(CHARACTER& senator) {
  int rgba[4];
  get_SenatorCol(rgba, senator.sessionFavour);
  senator.color(rgba[0], rgba[1], rgba[2], rgba[3], 0);
}

void strikePose(CHARACTER& unit, int pose, int frames) {
  unit.poseNo = pose;
  unit.poseTime = frames;
  unit.muki(&BWadm);
}

void resetChamberView() {
  sceneObjects.ChrDefMode = 0;
  sceneObjects.MAProtT = 0;
  sceneObjects.MAProtd = 0;
  stageScene.ARno = 0;
  sceneObjects.CameraMode = 0;
}

// end_MO counts the senators in the chamber, so it has to run before MO_Destroy.
void closeSession() {
  end_MO();
  MO_Destroy();
}

void returnFromChamber() {
  sessionStep.WSmode = session_mode::kHandedOver;
  ev_call(f_get(flag::kItemWorldTown) ? event::kReloadItemTown : event::kReloadTown, nullptr);
}

void startSessionTalk(int talkId, int mode) {
  sessionStep.WSmode = mode;
  script.talkjobset(talkId, 0, 0, nullptr);
}
