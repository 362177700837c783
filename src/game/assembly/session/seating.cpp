/*
 * Decides who of the drawn attendees comes to a session and seats them. admitAttendees thins CMsel
 * in place and sorts it; seatAttendees then walks that order, draws a seat, makes the unit and
 * settles it in with its favour. WScaschr runs parallel to CMsel, holding a unit index or
 * kNotSeated, so reordering CMsel afterwards would break the pairing. Occupancy is read from the
 * units in Bchr, so a seat depends on those taken before it.
 */
#include "game/assembly/session/seating.h"

#include <algorithm>
#include <span>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/legendary.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/geometry.h"
#include "game/units/placement.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "shell/text/format_text.h"

namespace {

struct Seat {
  int x;
  int z;
  int facing;
};

/// Three tiers, the innermost first.
constexpr Seat kSeats[] = {
    {18, 21, 90},  {18, 23, 90},  {18, 25, 90},  {21, 27, 180}, {23, 27, 180}, {25, 27, 180},
    {27, 27, 180}, {30, 25, -90}, {30, 23, -90}, {30, 21, -90}, {16, 21, 90},  {16, 23, 90},
    {16, 25, 90},  {16, 27, 90},  {19, 29, 180}, {21, 29, 180}, {23, 29, 180}, {25, 29, 180},
    {27, 29, 180}, {29, 29, 180}, {32, 27, -90}, {32, 25, -90}, {32, 23, -90}, {32, 21, -90},
    {14, 21, 90},  {14, 23, 90},  {14, 25, 90},  {14, 27, 90},  {14, 29, 90},  {17, 31, 180},
    {19, 31, 180}, {21, 31, 180}, {23, 31, 180}, {25, 31, 180}, {27, 31, 180}, {29, 31, 180},
    {31, 31, 180}, {34, 29, -90}, {34, 27, -90}, {34, 25, -90}, {34, 23, -90}, {34, 21, -90},
};
constexpr int kSeatCount = std::ssize(kSeats);
// Of the 42 seats a petition withholds kPlayersSeat, and it fills at most 40 of the other 41.
constexpr int kPetitionSeatCount = 40;
constexpr const Seat* kPlayersSeat = &kSeats[5];
constexpr int kSeatTries = 499;
/// Legendary senators do not come for a bill that admits no higher rank.
constexpr int kPettyRankLimit = 2;

bool drawLegendAttends() {
  if (!f_get(flag::kAssemblyIntroSeen) || sessionBill().rankLimit <= kPettyRankLimit) return false;
  const bool summoned = f_get(flag::kForceVariant1) || f_get(flag::kForceVariant2) ||
                        f_get(flag::kForceVariant3) || f_get(flag::kForceVariant4);
  // Frandom(101) is at most 100, so 101 makes attendance certain; 40 and 25 mean that many chances
  // in 101.
  const int chance = summoned ? 101 : sessionBill().kind == bill::kSecondList ? 40 : 25;
  return Frandom(101) < chance;
}

bool isAdmitted(const OBSTATUS& senator) {
  // The senator who brings the petition is placed on the floor by petition.cpp instead.
  if (isPetition() && senator.number == sessionPetition().subjectId) return false;
  return senator.rank <= sessionBill().rankLimit;
}

/// Every removal starts the scan again, so a legendary senator must win its draw each time.
void filterAttendees() {
  bool hasLegend = false;
  for (int i = 0; i < attendance.CMtn;) {
    const OBSTATUS& senator = comd.senate[attendance.CMsel[i]];
    const bool legendary = judge_LengendSenator(&senator);
    // A legendary senator goes if another is already in, without a draw, or if its own draw fails.
    // The rest go if the bill does not admit them.
    if (legendary ? hasLegend || !drawLegendAttends() : !isAdmitted(senator)) {
      std::shift_left(attendance.CMsel + i, attendance.CMsel + attendance.CMtn, 1);
      --attendance.CMtn;
      i = 0;
      hasLegend = false;
      continue;
    }
    if (legendary) {
      std::swap(attendance.CMsel[0], attendance.CMsel[i]);
      hasLegend = true;
    }
    ++i;
  }
}

bool isOccupied(int x, int z) {
  return std::ranges::any_of(Bchr, [=](const AO& unit) { return standsOnCell(unit, x, z); });
}

/// A legendary senator sits where its act has somebody to work on.
bool hasCompany(const Seat& seat, int number) {
  // With nobody in the chamber any seat will do; otherwise a legendary senator who came first
  // could never sit down.
  if (std::ranges::none_of(Bchr, &AO::active)) return true;
  const auto offsets = neighbourOffsets(seat.facing);
  std::span<const SeatOffset> wanted = offsets;
  if (number == kLegendWhoStrikes) wanted = wanted.subspan(2, 2);
  if (number == kLegendWhoSways) wanted = wanted.first(4);
  return std::ranges::any_of(
      wanted, [&](const SeatOffset& to) { return isOccupied(seat.x + to.x, seat.z + to.z); });
}

const Seat* drawSeat(const OBSTATUS& senator) {
  // Each try costs one draw, whether the seat is taken or not. After 499 the attendee goes without
  // a seat.
  for (int attempt = 0; attempt < kSeatTries; ++attempt) {
    const Seat& seat = kSeats[Frandom(kSeatCount)];
    if ((isPetition() && &seat == kPlayersSeat) || isOccupied(seat.x, seat.z)) continue;
    if (!judge_LengendSenator(&senator) || hasCompany(seat, senator.number)) return &seat;
  }
  return nullptr;
}

int startingFavour(const CHARACTER& senator) {
  // Neither this senator nor the other legendary ones use up a draw here; the others start from
  // the bonus alone.
  if (senatorNumber(senator) == kLegendWhoDemands) return 0;
  const int bonus = isPetition() ? sessionPetition().favourBonus : sessionBill().favourBonus;
  return bonus + (isLegendary(senator) ? 0 : drawFavour(senator, comd.roster[sponsorship.MOpno]));
}

void settleIn(CHARACTER& unit, OBSTATUS& senator) {
  // Must be set before startingFavour, since drawFavour reads the senator through the unit.
  unit.senator = &senator;
  unit.set_anmfile4(senator.classId);
  unit.pos = chamberFloor(unit.pos.x, unit.pos.z);
  unit.home();
  unit.vote = 1;
  recomputeAndRestore(unit.status);
  unit.sessionFavour = startingFavour(unit);
  tintByFavour(unit);
  formatText(unit.status->name, "%s", senator.name);
  unit.status->conditions[kAilmentSleep] = unit.status->conditions[kDrunk] = 0;
  if (!isLegendary(unit)) drawAilment(unit);
}

}  // namespace

void admitAttendees() {
  filterAttendees();
  if (attendance.CMtn == 0) return;
  // Highest number first. The swap below then trades the front entry with the middle one: with 9
  // attendees index 0 and index 4, while with 2 nothing moves.
  std::ranges::stable_sort(attendance.CMsel, attendance.CMsel + attendance.CMtn,
                           std::ranges::greater{},
                           [](int index) { return comd.senate[index].number; });
  // A legendary senator has come first; it needs others to have sat down before it.
  std::swap(attendance.CMsel[0], attendance.CMsel[(attendance.CMtn - 1) / 2]);
}

const CHARACTER* seatAttendees() {
  std::ranges::fill(seats.WScaschr, kNotSeated);
  legendaryActs.LegendSenators = 0;
  const CHARACTER* last = nullptr;
  int freeSeats = isPetition() ? kPetitionSeatCount : kSeatCount;
  for (int attendee = 0; attendee < attendance.CMtn && freeSeats > 0; ++attendee) {
    OBSTATUS& senator = comd.senate[attendance.CMsel[attendee]];
    const Seat* seat = drawSeat(senator);
    if (!seat) continue;
    const int index =
        char_addTK(senator.classId, kSideEnemy, getTKlv(senator.level), middleOfCell(seat->x), 0,
                   middleOfCell(seat->z), seat->facing, 0, 0);
    if (index < 0) continue;
    // Counted only when a unit was really made, so a failed attempt leaves the place to the next
    // attendee.
    --freeSeats;
    seats.WScaschr[attendee] = index;
    if (judge_LengendSenator(&senator)) queueLegend(index);
    settleIn(Bchr[index], senator);
    last = &Bchr[index];
  }
  return last;
}

int drawFavour(const CHARACTER& senator, const STATUS& concerned) {
  // The mood runs from -5 to 5: a comparison of 12, a favour of 20 and a draw of 3 make 12 + 20 -
  // 2 = 30.
  const int mood = Frandom(11) - 5;
  return setOBcmper(senator.senator, &concerned, 0) + senator.senator->favour + mood;
}
