/*
 * Measures what units and the party have achieved, finds the awards this makes due, and builds
 * their certificates. dueAwards and duePartyAwards filter the award table through awardsWhere,
 * comparing unitMerit or partyMerit with each award's threshold. Awards are handed around as rows
 * of that table, while the marks of what has been received are found by the award's id. Making a
 * certificate does not mark its award: until markReceived or markReceivedByParty is called, the
 * award remains due.
 */
#include "game/town/facilities/merits.h"

#include <algorithm>
#include <cstring>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/skills.h"

namespace {

/// A certificate names its award in one byte.
constexpr int kMaxAwardRows = 256;
constexpr std::size_t kMaxDueAwards = 64;

// The values are matched against the kinds in the award table, so they must not be renumbered.
// Kinds 64 to 90 pass the filters of both lists, but neither unitMerit nor partyMerit measures
// them, so they count as 0.
enum MeritKind {
  kLevel = 1,
  kFirstStat = 2,
  kLastStat = 9,
  kKills = 10,
  kAllyKills,
  kTimesDefeated,
  kTowerAttacks,
  kTeamAttacks,
  kCombos,
  kServantsThrown,
  kGeoChains,
  kBestDamage,
  kMalePupils,
  kFemalePupils,
  kMonsterPupils,
  kBestHumanPupil,
  kBestMonsterPupil,
  kFirstMastery = 24,
  kLastMastery = 30,
  kFirstSpellLine = 31,
  kLastSpellLine = 34,
  kHealingLine = 35,
  kPupilsCreated,
  kThrows,

  kFirstPartyKind = 64,
  kLastUnitKind = 90,

  kGameClears = 101,
  kPlayHours,
  kMoney,
  kFamiliesMet,
  kBattlesByForce,
  kMonstersCaptured,
  kSecondListA,
  kSecondListB,
  kSecondListC,
  kTyrantDefeated,
  kMonsterWeaponUses,
};

/// The stats from kFirstStat on.
constexpr Stat kMeasuredStats[] = {kStatHp,  kStatSp,  kStatAtk, kStatInt,
                                   kStatDef, kStatSpd, kStatHit, kStatRes};

// Counts pupils or finds their highest level, depending on the kind. Only active units are looked
// at, and the mentor is left out even if its own slot is entered as its mentor. The counts by
// gender include monsters.
std::int64_t pupilMerit(const STATUS& mentor, int kind) {
  int merit = 0;
  for (const STATUS& pupil : activeUnits()) {
    if (&pupil == &mentor || pupil.mentor != mentor.rosterSlot) continue;
    const bool monster = pupil.classId >= cls::kMonsterFirst;
    if (kind == kMalePupils) merit += pupil.gender == kGenderMale;
    if (kind == kFemalePupils) merit += pupil.gender == kGenderFemale;
    if (kind == kMonsterPupils) merit += monster;
    if (kind == (monster ? kBestMonsterPupil : kBestHumanPupil)) {
      merit = std::max<int>(merit, pupil.level);
    }
  }
  return merit;
}

/// The levels of the spells in a line of ten ids, once exactly `complete` of them are learned.
int spellLineLevels(const STATUS& unit, int firstId, int complete) {
  int learned = 0, levels = 0;
  for (int i = 0; i < unit.skillCount; ++i) {
    const int id = unit.skillIds[i];
    if (id < firstId || id >= firstId + 10 || id == skill::kCure) continue;
    ++learned;
    levels += unit.skillLevels[i];
  }
  // Six spells of level 3 in a line that needs six give 18, while five of them give 0.
  return learned == complete ? levels : 0;
}

bool countsAsFamily(const ClassRecord& record) {
  const int id = record.classId;
  // Only a class whose id is also its family's id passes, so the other classes of a family add
  // nothing to the count.
  return id >= cls::kGenericFirst && id == cls::family(id) && id != cls::kWayfarer;
}

/// Null for an award whose number has no mark, as that of the charges which only a court brings.
std::uint8_t* partyMarkOf(const stcJudgmentDat& award) {
  const int index = award.id - kPartyAwardBase;
  return index >= 0 && index < std::ssize(comd.partyAwards) ? &comd.partyAwards[index] : nullptr;
}

std::vector<std::uint8_t> awardsWhere(auto isDue) {
  std::vector<std::uint8_t> due;
  // The limit of 256 rows keeps each row number within a byte. Once 64 awards are due the search
  // ends, and later rows turn up only after earlier ones have been marked as received.
  for (int row = 0; row < std::min<int>(std::ssize(gameTables().JUDGMENTdat), kMaxAwardRows) &&
                    due.size() < kMaxDueAwards;
       ++row) {
    if (isDue(gameTables().JUDGMENTdat[row])) due.push_back(static_cast<std::uint8_t>(row));
  }
  return due;
}

int drawRarityRequest(int grade) {
  if (grade < 30) return 0;
  return grade < 60 ? kExactRarity + 8 + Frandom(32) : kExactRarity + Frandom(8);
}

/// The level of the bailiff, which is also the floor of the certificate on which the court sits.
int drawBailiffLevel(int grade) {
  const int first = Frandom(5);
  const int second = Frandom(5);
  // Grade 20 with draws of 2 and 3 gives (2 + 3 + 20 - 4) / 2 = 10, which the last step raises to
  // 11. The lower bound of 0 catches small grades.
  int level = std::max((first + second + grade - 4) / 2, 0);
  for (int forced = flag::kForceFloorFirst; forced <= flag::kForceFloorLast; ++forced) {
    if (!f_get(forced)) continue;
    // The first flag that is set replaces the drawn level. The flags at offsets 1 and 2 both give
    // 1, and those at 3 and 4 give 2.
    level = (forced - flag::kForceFloorFirst + 1) / 2;
    break;
  }
  // No result is a multiple of five, so 0 becomes 1, and a forced level is moved up in the same
  // way.
  return level % 5 == 0 ? level + 1 : level;
}

// Rarity and its class are set together, because the class is derived from the rarity.
void deepen(ITEM& certificate, int rarity, int lastFloor) {
  certificate.rarity = static_cast<std::uint8_t>(rarity);
  certificate.rarityClass = static_cast<std::uint8_t>(RareRank(rarity));
  certificate.lastFloor = static_cast<std::uint8_t>(lastFloor);
}

}  // namespace

std::int64_t unitMerit(const STATUS& unit, int kind) {
  const auto within = [kind](int first, int last) { return kind >= first && kind <= last; };
  if (within(kFirstStat, kLastStat)) return unit.stats[kMeasuredStats[kind - kFirstStat]];
  if (within(kMalePupils, kBestMonsterPupil)) return pupilMerit(unit, kind);
  if (within(kFirstMastery, kLastMastery)) return unit.masteryLevels[kind - kFirstMastery];
  if (within(kFirstSpellLine, kLastSpellLine)) {
    // Kinds 31 to 34 stand for the lines that start at ids 700, 710, 720 and 730, each complete
    // with six spells.
    return spellLineLevels(unit, 700 + 10 * (kind - kFirstSpellLine), 6);
  }
  switch (kind) {
    case kLevel: return unit.level;
    case kKills: return unit.kills;
    case kAllyKills: return unit.allyKills;
    case kTimesDefeated: return unit.timesDefeated;
    case kTowerAttacks: return unit.towerAttacks;
    case kTeamAttacks: return unit.teamAttacks;
    case kCombos: return unit.combos;
    case kServantsThrown: return unit.servantsThrown;
    case kGeoChains: return unit.geoChainTotal;
    case kBestDamage: return unit.bestDamage;
    case kHealingLine: return spellLineLevels(unit, 800, 4);
    case kPupilsCreated: return unit.pupilsCreated;
    case kThrows: return unit.throws;
    default: return 0;
  }
}

std::int64_t partyMerit(int kind) {
  switch (kind) {
    case kGameClears: return comd.gameClears;
    case kPlayHours: return comd.playHours;
    case kMoney: return comd.money;
    case kFamiliesMet: return std::ranges::count_if(comd.Kdat, countsAsFamily);
    case kBattlesByForce: return comd.battlesByForce;
    case kMonstersCaptured: return comd.monstersCaptured;
    case kSecondListA: return comd.secondListCountA;
    case kSecondListB: return comd.secondListCountB;
    case kSecondListC: return f_get(flag::kSecondScenario) ? 0 : comd.secondListCountC;
    case kTyrantDefeated: return f_get(flag::kTyrantDefeated);
    case kMonsterWeaponUses: return comd.monsterWeaponUses;
    default: return 0;
  }
}

std::vector<std::uint8_t> dueAwards(const STATUS& unit) {
  return awardsWhere([&](const stcJudgmentDat& award) {
    // Ids count from 1 and the unit's flags from 0. markReceived uses the same offset, and the two
    // have to agree.
    return award.kind <= kLastUnitKind && !status_f_get(&unit, award.id - 1) &&
           unitMerit(unit, award.kind) >= award.threshold;
  });
}

std::vector<std::uint8_t> duePartyAwards() {
  return awardsWhere([](const stcJudgmentDat& award) {
    const std::uint8_t* received = partyMarkOf(award);
    // The null test has to precede the dereference. An award without a mark is never due here,
    // since nothing could record that it was received.
    return award.kind >= kFirstPartyKind && received && !*received &&
           partyMerit(award.kind) >= award.threshold;
  });
}

// The award is a row of the table and has to be a valid one. It is stored in a single byte, which
// the row limit in awardsWhere allows for.
ITEM makeCertificate(int award, const STATUS& owner) {
  const int grade = gameTables().JUDGMENTdat[award].grade;
  ITEM certificate{};
  MakeItem(&certificate, item::kCertificate, drawRarityRequest(grade), 0);
  certificate.judgmentRow = static_cast<std::uint8_t>(award);

  const int level = drawBailiffLevel(grade);
  certificate.habits[0].value = kSubduedBonus + level;
  // Its world has to reach down to the court.
  if (level >= 15) deepen(certificate, Frandom(24) + 8, 59);
  // From level 30 on both steps run and this one overwrites the first, so level 31 ends with a
  // last floor of 99. The first step's random draw is still used up.
  if (level >= 30) deepen(certificate, Frandom(8), 99);

  // The name is copied as raw bytes over the full length of the owner's field, so the two fields
  // must be equally large.
  static_assert(sizeof certificate.ownerName == sizeof owner.name);
  std::memcpy(certificate.ownerName, owner.name, sizeof owner.name);
  certificate.ownerNameLanguage = owner.nameLanguage;
  return certificate;
}

void markReceived(int award, STATUS& unit) {
  status_f_on(&unit, gameTables().JUDGMENTdat[award].id - 1);
}

void markReceivedByParty(int award) {
  // Does nothing for an award that has no mark.
  if (std::uint8_t* received = partyMarkOf(gameTables().JUDGMENTdat[award])) *received = 1;
}
