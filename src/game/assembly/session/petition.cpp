/*
 * Stages a session on a bill that somebody else brings. stagePetition fixes the player's say, has
 * one of four placers put the subject of the petition on the floor, turns the seated senators'
 * favour towards it, seats the player, and then draws the prizes and starts the talk. Each placer
 * returns the index of the new unit in Bchr, or a negative one when nobody fits or no unit could
 * be made.
 */
#include "game/assembly/session/petition.h"

#include <algorithm>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/seating.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/id_range.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/world_camera.h"
#include "game/script/services.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/placement.h"
#include "game/units/stage_bonus.h"
#include "library/pack/streaming_banks.h"
#include "library/random.h"
#include "records/ids/class_lists.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/session.h"

namespace {

struct PetitionerLook {
  int kind;
  const char* file;
};
constexpr PetitionerLook kLooks[] = {{87, "anm7040.dat"},
                                     {88, "anm7060.dat"},
                                     {89, "anm7050.dat"},
                                     {90, "anm7050.dat"},
                                     {92, "anm7050.dat"}};

/// The kinds whose monster, or whose party member, takes the player's part in a battle.
constexpr IdRange kFriendlyMonsters[] = {{2, 7},   {11, 22}, {25, 25}, {41, 43},
                                         {51, 60}, {73, 84}, {87, 92}};
constexpr int kFriendlyMembers[] = {petition::kMaskSorrel, petition::kUnmaskSorrel,
                                    petition::kElowenStory};

constexpr int kOpinionPerStanding = 30;
constexpr int kOwnFactionBonus = 100;
constexpr int kMaxCountedSessions = 99;

// sessionSubjectSlot names the party member the petition is about; the placing of strangers leaves
// it as it was.
int placeMember(int slot, Side side) {
  comd.sessionSubjectSlot = slot;
  const WorldPos spot = chamberFloor(kPetitionerX, kPetitionerZ);
  const int index = char_addPC(slot, spot.x, spot.y, spot.z, 0);
  if (index >= 0) Bchr[index].side = side;
  return index;
}

int placeStranger(int classId, int level, Side side) {
  const WorldPos spot = chamberFloor(kPetitionerX, kPetitionerZ);
  const int index = char_addTK(classId, kSideEnemy, level, spot.x, spot.y, spot.z, 0, 0, 0);
  if (index >= 0) Bchr[index].side = Bchr[index].status->side = side;
  return index;
}

int placeActiveMember(const stcWish2Dat& row) {
  for (int slot = 0; slot < comd.activeCount; ++slot) {
    const int classId = comd.roster[slot].classId;
    // A petition about servants takes the first unit of the puffcap family, whatever its class;
    // the others need the exact class.
    const bool fits = row.kind == petition::kServantsOnly ? cls::family(classId) == cls::kPuffcap
                                                          : classId == row.subjectId;
    if (!fits) continue;
    return placeMember(slot,
                       std::ranges::count(kFriendlyMembers, row.kind) ? kSideNeutral : kSideEnemy);
  }
  return kNoUnit;
}

int placeReserveMember(const stcWish2Dat& row) {
  // The reserve sits at the end of the roster and is searched backwards: with 3 in reserve, the
  // last three slots, the very last one first.
  for (int slot = kRosterSize - 1; slot >= kRosterSize - comd.reserveCount; --slot) {
    if (comd.roster[slot].classId == row.subjectId) return placeMember(slot, kSideNeutral);
  }
  return kNoUnit;
}

/// cls::kFactions runs from the humblest to the grandest, two to a title.
void entitle(STATUS& status) {
  const auto faction = std::ranges::find(cls::kFactions, status.classId);
  if (faction == std::end(cls::kFactions)) return;
  // Integer halving gives two neighbouring factions one title: positions 4 and 5 both add 2 to
  // kJuniorPetitioner.
  formatText(
      status.title, "%s",
      GetInProgramText(text::kJuniorPetitioner + (faction - std::begin(cls::kFactions)) / 2));
}

int placeSenator(const stcWish2Dat& row) {
  for (int i = 0; i < comd.senateCount; ++i) {
    const OBSTATUS& senator = comd.senate[i];
    // isAdmitted in seating.cpp compares the same number to keep this senator out of the seats, so
    // the petitioner is not in the chamber twice.
    if (senator.number != row.subjectId) continue;
    const int index = placeStranger(senator.classId, getTKlv(senator.level), kSideNeutral);
    if (index < 0) break;
    formatText(Bchr[index].status->name, "%s", senator.name);
    entitle(*Bchr[index].status);
    return index;
  }
  return kNoUnit;
}

int placeMonster(const stcWish2Dat& row) {
  const bool friendly = std::ranges::any_of(
      kFriendlyMonsters, [&](const IdRange& kinds) { return kinds.contains(row.kind); });
  const int index =
      placeStranger(row.subjectId, row.subjectSelector, friendly ? kSideNeutral : kSideEnemy);
  if (index >= 0) Bchr[index].set_MukiMode3();
  return index;
}

int placeSubject(const stcWish2Dat& row) {
  // subjectSelector has two uses: its special values say where the subject comes from, and any
  // other value is the level of the monster that placeMonster makes.
  switch (row.subjectSelector) {
    case kSubjectActiveUnit: return placeActiveMember(row);
    case kSubjectSenator: return placeSenator(row);
    case kSubjectReserveUnit: return placeReserveMember(row);
    default: return placeMonster(row);
  }
}

void turnFavourTo(const STATUS& subject, const stcWish2Dat& row) {
  const bool byFaction = row.kind >= petition::kFactionFirst && row.kind <= petition::kFactionLast;
  for (int attendee = 0; attendee < attendance.CMtn; ++attendee) {
    CHARACTER* senator = seatedAttendee(attendee);
    if (!senator) continue;
    // Replaces the favour towards the sponsor that seating gave. The tint has to wait until the
    // faction bonus is in.
    senator->sessionFavour = drawFavour(*senator, subject) + row.favourBonus;
    // byFaction is tested first because only then is the table index in range. A favour of 15
    // becomes 115 for a senator of the petition's own faction.
    if (byFaction &&
        senator->senator->classId == cls::kFactions[row.kind - petition::kFactionFirst]) {
      senator->sessionFavour += kOwnFactionBonus;
    }
    tintByFavour(*senator);
  }
}

void seatPlayer() {
  comd.basePos = {MAP_X_PLUS + 168, MAP_Z_PLUS + 168};
  BWadm.rot(kStandardPitch, -135 * kDegreesToRadians, 0, 0);
  lookAt(WorldPos{MAP_X_PLUS + 174, -15, MAP_Z_PLUS + 126}, 0);
  const WorldPos seat = chamberFloor(MAP_X_PLUS + 186, MAP_Z_PLUS + 174);
  const int index = char_addPC(sponsorship.MOpno, seat.x, seat.y, seat.z, 180);
  if (index < 0) return;
  seats.UserChrId = index;
  Bchr[index].home();
}

}  // namespace

void loadPetitioner(int table) {
  const auto look = std::ranges::find(kLooks, sessionPetition().kind, &PetitionerLook::kind);
  if (look == std::end(kLooks)) return;
  VolatileMem_LoadAnime(table + kAnimationBankOffset, table, look->file);
  VolatileMem_Wait(table + kAnimationBankOffset);
}

int drawPrizeLevel(int sponsorLevel, int listedLevel, int earlierSessions) {
  constexpr int kCommonLimit = 37;
  const int rank = LVtoRNK(sponsorLevel);
  // Frandom(n) gives 0 to n - 1. At rank 5 a draw of 4 makes (12 + 6) / 3 + 1 = 7; one time in
  // five up to 6 more are added.
  int level = (3 * Frandom(rank + 1) + rank + 1) / 3 + 1;
  if (Frandom(100) < 20) level += Frandom(7);
  // Anything above 37 falls back to 37 or, at times, 38.
  if (level > kCommonLimit) level = kCommonLimit + (Frandom(100) <= 69 ? Frandom(2) : 0);
  if (earlierSessions == 0) return std::max(level, listedLevel);
  // A repeat ignores the level drawn above: a listed 30 gives 30 / 3 = 10 at the second hearing
  // and 30 / 5 = 6 at the third, and the result is never below 1.
  return std::max(listedLevel / (2 * earlierSessions + 1), 1);
}

void stagePetition() {
  const stcWish2Dat& row = sessionPetition();
  const STATUS& sponsor = comd.roster[sponsorship.MOpno];
  if (comd.senateStanding >= 0 && comd.senateStanding <= kHighestStanding) {
    // The + 1 gives even standing 0 a say of 30, and a nonzero say is what opens the yes and no
    // rows of the session menu. A standing outside the range leaves UserOpinion as it was.
    seats.UserOpinion = kOpinionPerStanding * (comd.senateStanding + 1);
  }

  const int index = placeSubject(row);
  CHARACTER& subject = Bchr[std::max(index, 0)];
  if (index >= 0) {
    subject.home();
    subject.aiMode = kAiActing;
    subject.set_RenderHp(subject.status->hp, 0);
  }
  if (subject.active) turnFavourTo(*subject.status, row);
  seatPlayer();

  std::uint8_t& sessions = comd.secondListSessions[row.kind % std::size(comd.secondListSessions)];
  setBonus(drawPrizeLevel(sponsor.level, row.prizeLevel, sessions), kBonusItemsOnly, 0);
  petitionPrizes = {};

  if (row.openingTalk != 0) startSessionTalk(row.openingTalk, session_mode::kOpeningTalk);
  // Counted after the prizes are drawn, so that a first hearing sees 0.
  if (sessions < kMaxCountedSessions) ++sessions;
}
