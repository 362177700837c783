/*
 * Builds a unit record from a row of the class table and answers small questions about such
 * records. MakeCharacter clears the record and fills it in a fixed order, because later steps read
 * the side, class and base values set by earlier ones; recomputeAndRestore closes the sequence.
 * The campaign state in comd can multiply the rolled stats, and for strong enemies the growth too.
 * Faces come back from get_face through the shared INT5 and INT6, which are read straight after
 * the call.
 */
#include "game/rules/unit/creation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

#include "game/rules/campaign/campaign.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/stats.h"
#include "library/random.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/tables/classes.h"
#include "shell/game_config.h"
#include "shell/text/format_text.h"

namespace {

constexpr int kSecondStrongestCrew = 17;
constexpr int kStrongestCrew = 18;
constexpr int kLevelsPerBoost = 2000;
constexpr int kBoostedImmunities = 63;
constexpr int kStartingGrade = 2;
constexpr int kResistanceStep = 50;
constexpr int kFirstCareerFlag = 10;
constexpr int kLastCareerFlag = 37;

// Must stay in ascending order, since getMasterAB searches it with upper_bound.
constexpr std::array OABdat{
    40,     90,     150,    250,    400,    700,    1200,   2000,   3000,         4000,   5000,
    6000,   7000,   8000,   10000,  12000,  14000,  16000,  18000,  20000,        25000,  30000,
    35000,  40000,  45000,  50000,  60000,  70000,  80000,  90000,  100000,       120000, 140000,
    160000, 180000, 200000, 220000, 240000, 260000, 280000, 300000, 2'000'000'000};

bool isUncappedEnemy(const STATUS& unit) {
  return unit.side != kSidePlayer && comd.enemyStep >= kUncappedEnemyStep;
}

int crewFactor() {
  if (comd.pirateCrew == kStrongestCrew) return 4;
  return comd.pirateCrew == kSecondStrongestCrew ? 2 : 1;
}

// The limit kMaxCombatStat applies before the last multiplication, so the result can exceed it by
// a factor of 2 to 8. An overLimitLevel of 4500 gives a boost of 4500 / 2000 + 1 = 3. rollStats
// calls this once per stat; the writes to boostLevel simply repeat the same value.
std::int64_t strengthenUncappedStat(STATUS& unit, std::int64_t stat) {
  if (comd.overLimitLevel > 0) {
    const int boost = comd.overLimitLevel / kLevelsPerBoost + 1;
    stat = std::min<std::int64_t>(stat * boost, kMaxCombatStat);
    unit.boostLevel = std::min(boost, 255);
    if (unit.immunities == 0) unit.immunities = kBoostedImmunities;
  }
  return stat * 2 * crewFactor();
}

// The level is the one passed to MakeCharacter, not the capped unit.level, so levels above
// kMaxLevel still raise the stats. Level 9 with growth 20 and 50 percent gives 10 * 20 * 50 / 100
// = 100. The product is kept in 64 bits until it is limited to the 32-bit range.
void rollStats(STATUS& unit, const stcCharacterDat& row, int level) {
  for (int stat = 0; stat < kStatCount; ++stat) {
    const int percent = 47 + random(7);
    std::int64_t value = (level + std::int64_t{1}) * row.statGrowth[stat] * percent / 100;
    if (comd.storyBoss) value *= 2;
    if (isUncappedEnemy(unit)) value = strengthenUncappedStat(unit, value);
    value = std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max());
    unit.stats[stat] = unit.baseStats[stat] = static_cast<std::int32_t>(value);
  }
}

// Needs unit.side to be set already, because isUncappedEnemy decides by it.
void copyGrowth(STATUS& unit, const stcCharacterDat& row) {
  std::copy_n(row.masteryGrowth, kWeaponTypeCount, unit.baseMasteryGrowth);
  unit.spellGrowth = row.spellGrowth;
  for (int stat = 0; stat < kStatCount; ++stat) {
    auto growth = static_cast<std::uint8_t>(row.statGrowth[stat]);
    if (isUncappedEnemy(unit)) {
      growth = std::min(static_cast<std::uint8_t>(growth * 2) * crewFactor(), 255);
    }
    unit.statGrowth[stat] = growth;
  }
}

// The class id comes from the row, so an unknown class takes the id of the row that replaced it.
void copyTraits(STATUS& unit, const stcCharacterDat& row) {
  unit.classId = row.id;
  unit.anime = row.anime;
  unit.palette = row.palette;
  unit.passives[0] = row.passive;
  unit.jump = unit.baseJump = row.jump;
  unit.move = unit.baseMove = static_cast<std::uint8_t>(row.move);
  unit.counters = unit.baseCounters = row.counters;
  unit.moveKind = static_cast<std::uint8_t>(row.moveKind);
  unit.reach = static_cast<std::uint8_t>(row.reach);
  unit.grade = kStartingGrade;
  unit.mentor = unit.rosterSlot = kNoRosterSlot;
  unit.bossMark = kMarkOrdinary;
  unit.habitSlot = -1;
}

// Kinds up to kGenderFemale are genders, and the class's own name stays. The drawn kinds count
// their name category from 0 at kDrawnMaleName and also set a gender; later kinds use nameKind - 1
// and leave the gender as cleared. The class name is copied first, so it remains if the category
// has no names.
void giveNameAndGender(STATUS& unit, const stcCharacterDat& row) {
  formatText(unit.name, "%s", row.name);
  formatText(unit.title, "%s", row.title);
  if (row.nameKind <= kGenderFemale) {
    unit.gender = row.nameKind;
    return;
  }
  int category = row.nameKind - 1;
  if (row.nameKind >= kDrawnMaleName && row.nameKind <= kDrawnNeutralName) {
    unit.gender = row.nameKind == kDrawnFemaleName ? kGenderFemale : kGenderMale;
    category = row.nameKind - kDrawnMaleName;
  }
  unit.nameOffset = set_NAME(category, unit.name);
}

using Resistances = std::array<int, kElementCount>;

/// -1, 0 and 1 in a random order.
Resistances shuffledResistances() {
  Resistances drawn{};
  // Redraws each value until it differs from those before it. For the first one the searched range
  // is empty, so it is accepted at once.
  for (auto next = drawn.begin(); next != drawn.end(); ++next) {
    do {
      *next = Frandom(3) - 1;
    } while (std::find(drawn.begin(), next, *next) != next);
  }
  return drawn;
}

Resistances resistancePattern(int classId) {
  // Drawn for every class, so that the number of draws does not depend on it.
  const Resistances drawn = shuffledResistances();
  if (classId < cls::kGenericFirst || classId == cls::kStarstag) return {};
  // Three consecutive ids of each family have their high value at element 0, 1 and 2 in turn,
  // which is what strongestElement then returns. Only the middle one leaves the other two elements
  // to chance.
  switch (classId) {
    case cls::kKindler:
    case cls::kCandlewitch: return {1, 0, -1};
    case cls::kKindler + 1:
    case cls::kCandlewitch + 1:
      return Frandom(100) < 50 ? Resistances{-1, 1, 0} : Resistances{0, 1, -1};
    case cls::kKindler + 2:
    case cls::kCandlewitch + 2: return {-1, 0, 1};
    default: return drawn;
  }
}

bool isUnitFlag(const STATUS* status, int flag) {
  return status && flag >= 0 && flag < kUnitFlagCount;
}

}  // namespace

// Returns a static zero row rather than null, so callers can read any field without a test, and
// the reference stays valid.
const stcCharacterDat& classRowAt(int row) {
  static constexpr stcCharacterDat kMissing{};
  const auto rows = gameTables().jobdat;
  return row >= 0 && row < std::ssize(rows) ? rows[row] : kMissing;
}

void MakeCharacter(STATUS* status, int classId, int level, int side, bool generic) {
  const int rowIndex = std::max(JOBgetIndex(classId), 0);
  const stcCharacterDat& row = classRowAt(rowIndex);
  // Clears whatever the record held. The side follows first, as rollStats and copyGrowth depend on
  // it.
  STATUS& unit = *status = {};
  unit.side = side;
  unit.classRow = rowIndex;
  unit.level = std::min(level, kMaxLevel);
  unit.immunities = row.immunities;
  rollStats(unit, row, level);
  // Has to follow rollStats, which may fill empty immunities with kBoostedImmunities; done
  // earlier, this reset would be undone.
  if (!comd.storyBoss && std::ranges::count(cls::kBossesThatJoin, classId)) unit.immunities = 0;
  copyTraits(unit, row);
  // Reads the classId that copyTraits has just stored.
  MakeCharacterZk(status);
  get_face(classId);
  unit.face = INT5;
  unit.facePalette = INT6;
  copyGrowth(unit, row);
  unit.exp = level == 1 ? 0 : get_xp(rowIndex, level);
  giveNameAndGender(unit, row);
  std::iota(std::begin(unit.skillOrder), std::end(unit.skillOrder), 0);
  unit.nameLanguage = textLanguage();
  unit.generic = generic;
  recomputeAndRestore(status);
}

// Multiplies the pattern by the step, so {1, 0, -1} is stored as 50, 0 and -50.
void MakeCharacterZk(STATUS* status) {
  const Resistances pattern = resistancePattern(status->classId);
  for (int element = 0; element < kElementCount; ++element) {
    status->baseResistances[element] = pattern[element] * kResistanceStep;
  }
}

// With all three equal, as in a neutral pattern of zeros, the answer is 2.
int strongestElement(const STATUS* status) {
  const auto [first, second, third] = status->baseResistances;
  if (first > second && first > third) return 0;
  return second > third ? 1 : 2;
}

int getChrType(const STATUS* status) {
  return classRowAt(status->classRow).visualKind != kVisualHumanoid || status->monsterForm != 0;
}

// The form is tested first, so even the three named classes answer 1 while in a monster's form.
int getChrType2(const STATUS* status) {
  if (status->monsterForm != 0) return 1;
  const int id = status->classId;
  if (id == cls::kTobin || id == cls::kPip || id == cls::kBramble) return 0;
  return classRowAt(status->classRow).visualKind;
}

// Eight flags share a byte: flag 13 is bit 5 of byte 1.
int status_f_get(const STATUS* status, int flag) {
  return isUnitFlag(status, flag) ? status->flags[flag / 8] >> flag % 8 & 1 : 0;
}

void status_f_on(STATUS* status, int flag) {
  if (isUnitFlag(status, flag)) status->flags[flag / 8] |= 1 << flag % 8;
}

void status_f_off(STATUS* status, int flag) {
  if (isUnitFlag(status, flag)) status->flags[flag / 8] &= ~(1 << flag % 8);
}

// Flags are only ever switched on here; one already set in the target stays set even if the source
// lacks it.
void getLiveInfo(STATUS* to, const STATUS* from, int resetCrimes) {
  to->kills = from->kills;
  to->geoChainTotal = from->geoChainTotal;
  to->allyKills = from->allyKills;
  to->timesDefeated = from->timesDefeated;
  to->bestDamage = from->bestDamage;
  to->towerAttacks = from->towerAttacks;
  to->teamAttacks = from->teamAttacks;
  to->combos = from->combos;
  to->servantsThrown = from->servantsThrown;
  to->convictions = from->convictions;
  to->monsterChange = from->monsterChange;
  to->throws = from->throws;
  to->crimes = resetCrimes ? 0 : from->crimes;
  for (int flag = kFirstCareerFlag; flag <= kLastCareerFlag; ++flag) {
    if (status_f_get(from, flag)) status_f_on(to, flag);
  }
}

// Counts the thresholds that the stat has reached, an exact match included, and caps the count by
// grade. At grade 2 the cap is 25: a stat of 300 has reached 4 thresholds and gives 4, while
// 300000 has reached 41 and gives 25.
int getMasterAB(int grade, int baseStat) {
  const int reached = std::ranges::upper_bound(OABdat, baseStat) - OABdat.begin();
  return std::clamp(5 * grade + 15, 0, reached);
}
