/*
 * Keeps the roster as one array with the active units packed at the front, the reserve packed at
 * the back and the free slots between. Units refer to one another by slot number, so a change of
 * place rewrites those numbers throughout the array and then renumbers the records. Exchanges go
 * through swap_char, while shifts of a run go through applyMove. The senate and the counts of map
 * units are filled separately and do not alter the roster.
 */
#include "game/rules/campaign/roster.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/battle_records.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "shell/game_mode.h"
#include "shell/text/format_text.h"

namespace {

/// One call of sort_char does no more, so that a frame stays short.
constexpr int kMaxExchanges = 1001;
constexpr int kSeatsPerRow = 7;

bool isSlot(int slot) { return slot >= 0 && slot < kRosterSize; }

void renumberSlots() {
  for (int slot = 0; slot < kRosterSize; ++slot) comd.roster[slot].rosterSlot = slot;
}

/// A unit keeps the slots of its last partners after the link has ended.
enum class PartnerLinks { kInForce, kAll };

// Asks `newSlotOf` for the new place of every slot named in a link. A mentor that is dropped
// becomes kNoRosterSlot, but a partner slot keeps its old number in that case, because `follow`
// never stores kNoRosterSlot.
void relink(PartnerLinks links, auto newSlotOf) {
  const auto follow = [&](std::int16_t& slot, bool inForce) {
    if (!inForce && links != PartnerLinks::kAll) return;
    if (const int moved = newSlotOf(slot); moved != kNoRosterSlot) slot = moved;
  };
  for (STATUS& unit : comd.roster) {
    unit.mentor = newSlotOf(unit.mentor);
    follow(unit.partnerSlot, unit.weaponTurns);
    follow(unit.secondPartnerSlot, unit.hasSecondPartner);
  }
}

// The moving record is copied out first, since the shifted run may overwrite its slot. Source and
// destination of the run overlap, which is why memmove is needed.
void applyMove(const RosterMove& move, PartnerLinks links) {
  const STATUS moved = comd.roster[move.from];
  STATUS* const first = comd.roster + move.runFirst;
  STATUS* const end = comd.roster + move.runLast + 1;
  if (first < end) std::memmove(first + move.runShift, first, (end - first) * sizeof(STATUS));
  if (move.to != kNoRosterSlot) comd.roster[move.to] = moved;
  relink(links, [&move](int slot) {
    if (slot == move.from) return move.to;
    return slot >= move.runFirst && slot <= move.runLast ? slot + move.runShift : slot;
  });
  renumberSlots();
}

// Map units point straight at roster records, so the pointers are crossed before the contents are
// exchanged. The else matters: without it a pointer just moved from a to b would be moved back at
// once.
void swapOnMap(int a, int b) {
  for (CHARACTER& unit : Bchr) {
    if (unit.status == &comd.roster[a]) {
      unit.status = &comd.roster[b];
    } else if (unit.status == &comd.roster[b]) {
      unit.status = &comd.roster[a];
    }
  }
  std::swap(baseRoster.CommonBaseST[a], baseRoster.CommonBaseST[b]);
}

/// Within the favoured group, the story's later cast goes behind the others.
int groupBonus(const STATUS& unit, bool humansFirst) {
  const bool human = unit.masteryGrowth[kWeaponFist - 1] != 0;
  if (human != humansFirst) return 0;
  return unit.classId >= cls::kTobin && unit.classId < cls::kGenericFirst ? 1000 : 1500;
}

// Greater keys sort first. The tie-break is larger for earlier slots, so equal levels keep their
// order: with 10 active units, level 5 in slot 3 gives 1287 and in slot 4 gives 1286. The factor
// 256 keeps level dominant while there are no more than 256 active units. An unknown order gives
// equal keys and moves nothing.
int sortKey(int order, int slot) {
  const STATUS& unit = comd.roster[slot];
  const int tieBreak = comd.activeCount - slot;
  switch (order) {
    case kOrderByLevel: return unit.level * 256 + tieBreak;
    case kOrderByHp: return unit.stats[kStatHp];
    case kOrderByAtk: return unit.stats[kStatAtk];
    case kOrderByInt: return unit.stats[kStatInt];
    case kOrderHumansFirst: return tieBreak + groupBonus(unit, true);
    case kOrderMonstersFirst: return tieBreak + groupBonus(unit, false);
    case kOrderByClass: return 10000 - unit.classId;
    default: return 0;
  }
}

int drawTaste() { return Frandom(2560) / 10; }

}  // namespace

// The reserve is counted from the end of the array, so the two spans stay apart only while the two
// counts together fit in kRosterSize.
std::span<STATUS> activeUnits() { return std::span(comd.roster).first(comd.activeCount); }
std::span<STATUS> reserveUnits() { return std::span(comd.roster).last(comd.reserveCount); }

// The pointer refers to a slot and not to a unit. After a later move or sort it may show somebody
// else.
STATUS* findActiveUnit(int classId) {
  for (STATUS& unit : activeUnits()) {
    if (unit.classId == classId) return &unit;
  }
  return nullptr;
}

STATUS* partyLeader() {
  if (STATUS* hero = findActiveUnit(comd.heroClass)) return hero;
  return activeUnits().empty() ? nullptr : &activeUnits().back();
}

// Slots out of range are ignored. Ended partner links follow too, so a unit's memory of its last
// partner survives a reordering.
void swap_char(int a, int b) {
  if (!isSlot(a) || !isSlot(b)) return;
  relink(PartnerLinks::kAll, [a, b](int slot) { return slot == a ? b : slot == b ? a : slot; });
  if (Mmode == game_mode::kBattle) swapOnMap(a, b);
  std::swap(comd.roster[a], comd.roster[b]);
  renumberSlots();
}

// The target is counted before the unit is taken out. Moving 2 before 5 puts it in slot 4 and
// shifts 3 to 4 down; moving 5 before 2 puts it in slot 2 and shifts 2 to 4 up.
void insert_char(int from, int before) {
  const bool forward = before > from;
  const int to = forward ? before - 1 : before;
  if (!isSlot(from) || !isSlot(to)) return;
  applyMove(
      forward ? RosterMove{from, to, from + 1, to, -1} : RosterMove{from, to, to, from - 1, 1},
      PartnerLinks::kAll);
}

// The unit lands just in front of the present reserve, and the active units behind it close the
// gap. The counts change only afterwards, because the move is worked out from the old ones. With a
// full roster the target is the last active slot, which the shift has just freed.
void leave_char(int slot) {
  if (slot < 0 || slot >= comd.activeCount) return;
  moveUnits({.from = slot,
             .to = kRosterSize - 1 - comd.reserveCount,
             .runFirst = slot + 1,
             .runLast = comd.activeCount - 1,
             .runShift = -1});
  --comd.activeCount;
  ++comd.reserveCount;
}

void moveUnits(const RosterMove& move) { applyMove(move, PartnerLinks::kInForce); }

// A Shell sort in descending order that works on precomputed keys. When it stops early the
// exchanges made so far remain, and the next call recomputes the keys and carries on from that
// order.
int sort_char(int key) {
  const int count = comd.activeCount;
  std::array<int, kRosterSize> keys{};
  for (int slot = 0; slot < count; ++slot) keys[slot] = sortKey(key, slot);

  // The gaps run 1, 4, 13 and so on, and dividing by 3 walks back through the same series. With 20
  // units the passes use 13, 4 and 1.
  int gap = 1;
  while (gap < count / 3) gap = 3 * gap + 1;
  for (int exchanges = 0; gap > 0; gap /= 3) {
    for (int start = 0; start + gap < count; ++start) {
      for (int slot = start; slot >= 0 && keys[slot] < keys[slot + gap]; slot -= gap) {
        // The keys travel with the records, so keys[slot] goes on describing the unit in that
        // slot.
        std::swap(keys[slot], keys[slot + gap]);
        swap_char(slot, slot + gap);
        if (++exchanges == kMaxExchanges) return 0;
      }
    }
  }
  return 1;
}

// A table longer than the senate is cut off at kSenateSize. Earlier senators are overwritten,
// those made by addOB included.
void setOB() {
  comd.senateCount = std::min<int>(std::ssize(gameTables().SENATORdat), kSenateSize);
  for (int seat = 0; seat < comd.senateCount; ++seat) {
    const stcSenatorDat& row = gameTables().SENATORdat[seat];
    OBSTATUS& senator = comd.senate[seat];
    formatText(senator.name, "%s", row.name);
    senator.level = row.level;
    senator.classId = row.classId;
    senator.number = row.number;
    senator.voteWeight = row.voteWeight;
    senator.rank = row.rank;
    senator.fromTable = 1;
    senator.favour = Frandom(31) - 20;
    senator.taste = drawTaste();
    // Seats 0 to 6 form row 0, and seat 7 begins row 1.
    senator.seatRow = seat / kSeatsPerRow;
    senator.sessions = 0;
  }
}

// A full senate is left untouched. The name and level are copied, so later changes to the unit do
// not reach the senator.
int addOB(const STATUS* unit) {
  if (comd.senateCount >= kSenateSize) return -1;
  const int seat = comd.senateCount++;
  OBSTATUS& senator = comd.senate[seat];
  formatText(senator.name, "%s", unit->name);
  senator.level = unit->level;
  senator.classId = unit->classId;
  senator.fromTable = 0;
  senator.favour = Frandom(11);
  senator.taste = drawTaste();
  senator.sessions = 0;
  return seat;
}

int get_chrs(int) {
  return std::ranges::count_if(
      Bchr, [](const CHARACTER& unit) { return unit.active && tst_alive(unit.status) != kFallen; });
}

void get_tks() {
  sideCounts = {};
  for (const CHARACTER& unit : Bchr) {
    if (!unit.active || !unit.status || unit.outOfPlay || unit.aiExcluded) continue;
    // The side indexes both count arrays, so a value outside them has to be skipped before
    // anything is counted.
    if (unit.side < 0 || unit.side >= kSideCount) continue;
    if (tst_alive(unit.status) != kFallen) ++sideCounts.Npcs[unit.side];
    // The count is for monsters that look for a wielder, so those spoken for are left out.
    if (unit.weaponTurns || unit.awaitsWeapon) continue;
    const ITEM& weapon = unit.status->equipment[kWeaponSlot];
    if (weapon.id != 0 && isMasteryType(weapon.category)) {
      ++sideCounts.NpcsWp[unit.side][weapon.category];
    }
  }
}
