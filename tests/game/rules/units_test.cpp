/*
 * Checks the unit rules against the shared tables and campaign state that GameTablesTest provides.
 * The usual path is addCharacter or MakeCharacter to build a STATUS, changes to its raw fields,
 * then makestatus to derive the level, stats and skills that the assertions read. Rules that
 * depend on neighbours also need place, which puts a STATUS on the map as a CHARACTER. Tests of
 * random rules seed Frandom, replay the expected draws by hand, then seed it again with the same
 * number before the real call, so the order and number of draws matter as much as their values.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "support/data/game_tables.h"

namespace {

using testing::ElementsAre;
using Units = GameTablesTest;

// get_magics fills indices with positions in skillIds and returns how many it wrote. The vector is
// created with that length, then each element is overwritten with the id found at its position, so
// the result keeps the display order.
std::vector<int> shownSkills(const STATUS& unit, int all = 1) {
  short indices[kMaxSkills];
  std::vector<int> ids(get_magics(&unit, indices, all));
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = unit.skillIds[indices[i]];
  return ids;
}

// The category is derived from the id, so 201 gives 2 and 1001 gives 10; stats other than the
// chosen one stay 0.
ITEM gear(int id, Stat stat, int value) {
  ITEM item{};
  item.id = id;
  item.category = id / 100;
  item.rarity = 100;
  item.stats[stat] = value;
  return item;
}

TEST_F(Units, CurvesPassThroughKnownPoints) {
  // The last value is larger than 32 bits can hold, so the table needs 64-bit entries.
  EXPECT_THAT((std::array{chrxp[1], chrxp[2], chrxp[10], chrxp[100], chrxp[9999]}),
              ElementsAre(0, 3, 373, 1'303'823, 15'245'515'854));
  EXPECT_THAT((std::array{getWMxp(20), getWMxp(21), getWMxp(300)}),
              ElementsAre(21000, 23000, 493000));
  // Angles snap to quarter turns: 45 still falls to 0, while 46 rises to 90. set_mu only wraps:
  // 550 - 720 = -170.
  EXPECT_THAT((std::array{set_mu2(-50), set_mu2(45), set_mu2(46), set_mu(550)}),
              ElementsAre(-90, 0, 90, -170));
  comd.enemyStep = 5;
  EXPECT_EQ(getTKlv(10), 30);
}

TEST_F(Units, ALevelDrawsOnceForEachStatAndKeepsTheRemainder) {
  STATUS& unit = *addCharacter(10, 1);
  unit.baseStats[kStatHp] = 10;
  unit.statFractions[kStatHp] = 95;
  // 30 is ten times chrxp[2], just enough for level 2.
  unit.exp = 30;
  FrandomSeed(7);
  // The start is 10.95 points, or 1095 hundredths, and the growth adds 400 to 500 more. The sum is
  // compared whole because the fraction must carry into the base stat instead of being dropped.
  const int hundredths = 1095 + 10 * (40 + Frandom(11));
  for (int stat = 1; stat < kStatCount; ++stat) Frandom(11);
  // This draw serves as a marker: makestatus must leave the generator at exactly this point, or
  // the last assertion fails.
  const int nextDraw = Frandom(1'000'000);

  FrandomSeed(7);
  makestatus(&unit, 0, 0);
  EXPECT_EQ(unit.level, 2);
  EXPECT_EQ(unit.baseStats[kStatHp] * 100 + unit.statFractions[kStatHp], hundredths);
  EXPECT_EQ(Frandom(1'000'000), nextDraw);
}

TEST_F(Units, StatsCombineEquipmentMasteryBoostAndConditions) {
  STATUS& unit = *addCharacter(10, 35);
  std::ranges::fill(unit.baseStats, 100);
  unit.equipment[0] = gear(201, kStatAtk, 200);
  unit.equipment[1] = gear(1001, kStatDef, 100);
  unit.masteryExp[kWeaponSword - 1] = 300;
  // Daze takes off a fifth, rounded down, so 376 loses 75 and becomes 301; multiplying by 80% and
  // truncating would give 300. The raise comes after it: 301 * 150% = 451.
  unit.conditions[kAilmentDaze] = 1;
  unit.conditions[kConditionAtk] = 50;
  makestatus(&unit, 10, 1);
  EXPECT_EQ(unit.stats[kStatHp], 200);
  // 100 + 200 * 110% (set) * 110% (mastery) = 342; boosted 376; dazed 301; raised 451.
  EXPECT_EQ(unit.stats[kStatAtk], 451);
  // 100 + 100 * 110% * 135% (level) = 248; boosted 272; dazed 218.
  EXPECT_EQ(unit.stats[kStatDef], 218);
  EXPECT_THAT(shownSkills(unit, 0), ElementsAre(201));
}

TEST_F(Units, EachConditionChangesTheStatInItsPlace) {
  STATUS& unit = *addCharacter(10, 1);
  std::ranges::fill(unit.baseStats, 100);
  makestatus(&unit, 0, 0);
  // A copy is needed, since each later makestatus call rewrites unit.stats.
  const auto before = std::to_array(unit.stats);
  for (int changed = kStatAtk; changed < kStatCount; ++changed) {
    // Clearing the conditions keeps the previous round's raise from showing up in this one.
    std::ranges::fill(unit.conditions, 0);
    unit.conditions[conditionOf(static_cast<Stat>(changed))] = 50;
    makestatus(&unit, 0, 0);
    for (int stat = kStatAtk; stat < kStatCount; ++stat) {
      EXPECT_EQ(unit.stats[stat], stat == changed ? before[stat] * 3 / 2 : before[stat])
          << "condition of stat " << changed << ", stat " << stat;
    }
  }
}

TEST_F(Units, AnHpCapNeitherKillsNorRevives) {
  STATUS& unit = *addCharacter(10, 1);
  unit.equipment[1] = gear(1001, kStatDef, 0);
  unit.equipment[1].effectKind = kItemEffectHpCap;
  // A cap lowered by the full 100 would leave no HP, yet a living unit keeps 1, and one already at
  // 0 must stay there.
  unit.equipment[1].effectValue = -100;
  makestatus(&unit, 0, 0);
  EXPECT_EQ(unit.hp, 1);
  unit.hp = 0;
  makestatus(&unit, 0, 0);
  EXPECT_EQ(unit.hp, 0);
}

TEST_F(Units, TheLargestStatsStayInTheirFields) {
  STATUS& unit = *addCharacter(10, kMaxLevel);
  // Base and equipment together pass the 32-bit limit before the boost is even applied, so the sum
  // has to be made in a wider type and clamped afterwards.
  std::ranges::fill(unit.baseStats, 2'000'000'000);
  for (ITEM& item : unit.equipment) item = gear(1001, kStatHp, kMaxCombatStat);
  unit.exp = kMaxExperience;
  makestatus(&unit, 100, 1);
  EXPECT_EQ(unit.stats[kStatHp], INT32_MAX);
  EXPECT_EQ(unit.stats[kStatAtk], kMaxCombatStat);
  EXPECT_EQ(unit.exp, 152'455'158'540);
}

TEST_F(Units, AClassWithoutNamesToDrawKeepsItsOwn) {
  classRow(1032).nameKind = 9;
  f_on(flag::kPirateRaidArriving);  // With no pirate crew to measure.
  const STATUS& unit = *addCharacter(1032, 1);
  EXPECT_STREQ(unit.name, "No. 1032");
  EXPECT_THAT(unit.baseResistances, ElementsAre(-50, 0, 50));
}

TEST_F(Units, ANameThatAnotherUnitBearsGivesWayToTheNextFreeOneOfItsList) {
  // Offset 0 stands for a class's own name, so the list starts further in.
  static const char kNames[] = "-\0Hugh\0Ivo\0Jasper";
  // These are byte offsets into kNames: Hugh starts at 2, Ivo at 7 and Jasper at 11.
  static const std::uint16_t kList[] = {2, 7, 11};
  ScopedTables tables;
  tables->NAMEsad[0] = kList;
  tables->NAMEad = kNames;
  // Only the party holds this name; the predicate hughs does not report it. The search therefore
  // has to consult both sources.
  std::strcpy(addCharacter(cls::kWren, 1)->name, "Ivo");

  const auto named = [](const char* name, int offset) {
    STATUS unit{};
    std::strcpy(unit.name, name);
    unit.nameOffset = static_cast<std::uint16_t>(offset);
    return unit;
  };
  const auto hughs = [](const char* name) { return std::strcmp(name, "Hugh") == 0; };
  STATUS drawn = named("Hugh", 2);
  nameApart(drawn, hughs);
  EXPECT_STREQ(drawn.name, "Jasper") << "past Ivo, whom the party has";
  EXPECT_EQ(drawn.nameOffset, 11);

  STATUS own = named("Hugh", 0);
  nameApart(own, hughs);
  EXPECT_STREQ(own.name, "Hugh") << "a class's own name stays";

  STATUS alone = named("Hugh", 2);
  nameApart(alone, [](const char*) { return false; });
  EXPECT_STREQ(alone.name, "Hugh");

  // Every candidate is refused here, so the search must stop after its list instead of going round
  // for ever.
  STATUS crowded = named("Hugh", 2);
  nameApart(crowded, [](const char*) { return true; });
  EXPECT_STREQ(crowded.name, "Hugh") << "with no free name it keeps its own";
}

TEST_F(Units, TheDisplayOrderSurvivesLosingAndGainingSkills) {
  STATUS& unit = *addCharacter(10, 1);
  for (const int id : {701, 711, 721}) add_magic(&unit, id, 1);
  makestatus(&unit, 0, 0);
  // Brings the third entry to the front: 701, 711, 721 becomes 721, 701, 711.
  std::rotate(unit.skillOrder, unit.skillOrder + 2, unit.skillOrder + 3);
  EXPECT_EQ(sub_magic(&unit, 711), 1);
  EXPECT_THAT(shownSkills(unit), ElementsAre(721, 701));
  add_magic(&unit, 711, 0);
  add_magic(&unit, 801, 1);
  makestatus(&unit, 0, 0);
  EXPECT_THAT(shownSkills(unit), ElementsAre(721, 701, 801)) << "711 was never trained";
  EXPECT_EQ(add_magic(&unit, 999, 1), kSkillRefused);

  // The whole order is read, wherever a listed skill stands in it.
  std::rotate(unit.skillOrder, unit.skillOrder + 1, unit.skillOrder + 10);
  // The rotation has sent 721 to the tenth place, behind entries that hold no skill, so reading
  // must not stop at the first gap.
  EXPECT_THAT(shownSkills(unit), ElementsAre(701, 801, 721));
}

TEST_F(Units, AMentorBorrowsSpellsOnlyFromAPupilBesideIt) {
  CHARACTER& mentor = place(addCharacter(10, 1), 3, 3);
  CHARACTER& pupil = place(addCharacter(1030, 1), 3, 4);
  // 0 is the mentor's place in the roster, as it was the first character added.
  pupil.status->mentor = 0;
  add_magic(pupil.status, 701, 2);
  EXPECT_EQ(learn_EGmagic(&mentor, 0), 1);
  EXPECT_THAT(shownSkills(*mentor.status), ElementsAre(701));
  // The pupil's cell is unchanged, but a set holderIdx puts it out of reach. The second call must
  // also take back the spell borrowed by the first.
  pupil.holderIdx = 5;
  EXPECT_EQ(learn_EGmagic(&mentor, 0), 0);
  EXPECT_THAT(shownSkills(*mentor.status), ElementsAre());
}

TEST_F(Units, AurasComeFromNeighboursAndStopAtTheirFloor) {
  const CHARACTER& unit = place(addCharacter(10, 1), 3, 3);
  // The first foe is two cells away and counts for nothing. The others each take 20, and the third
  // stops at -50 instead of -60.
  const std::pair<int, int> cells[] = {{3, 5}, {3, 4}, {2, 3}, {4, 3}};
  std::vector<int> boosts;
  for (STATUS* foe = tk_status; const auto& [x, z] : cells) {
    MakeCharacter(foe, 1010, 1, kSideEnemy, false);
    foe->passives[0] = skill::kDauntFoes;
    place(foe++, x, z);
    boosts.push_back(get_status_boost(&unit));
  }
  EXPECT_THAT(boosts, ElementsAre(0, -20, -40, -50));
  unit.status->immunities = 1023;
  EXPECT_EQ(get_status_boost(&unit), 0);
}

// Six recomputations a call, and then no more until the pass is begun again.
TEST_F(Units, AFullMapIsRefreshedOverElevenCalls) {
  for (int i = 0; i < kMaxUnits; ++i) {
    MakeCharacter(&tk_status[i], 1010, 1, kSideEnemy, false);
    // Every second cell is used, so no unit has a neighbour and the right boost is 0. The -1 marks
    // units that have not been recomputed yet.
    place(&tk_status[i], i % 8 * 2, i / 8 * 2).statBoost = -1;
  }
  get_Statuss_div_init();
  std::vector<int> answers;
  for (int call = 0; call < 11; ++call) answers.push_back(get_Statuss_div());
  EXPECT_EQ(std::ranges::count(answers, 0), 10);
  EXPECT_EQ(answers.back(), 1);
  EXPECT_TRUE(std::ranges::none_of(Bchr, [](const CHARACTER& unit) { return unit.statBoost; }));

  // With the marks set again, a finished pass must answer 1 and touch nobody; only
  // get_Statuss_div_init lets it work again.
  for (CHARACTER& unit : Bchr) unit.statBoost = -1;
  EXPECT_EQ(get_Statuss_div(), 1);
  EXPECT_TRUE(std::ranges::all_of(Bchr, [](const CHARACTER& unit) { return unit.statBoost; }));
  get_Statuss_div_init();
  EXPECT_EQ(get_Statuss_div(), 0);
}

TEST_F(Units, AnEnemyWithoutNewSpellsDrawsThreeTimesForEachSkill) {
  STATUS& enemy = tk_status[0];
  MakeCharacter(&enemy, 1010, 200, kSideEnemy, false);
  add_magic(&enemy, 701, 1);
  FrandomSeed(7);
  const int spread = Frandom(81);
  const int strength = 2 * (spread + (Frandom(100) < 2 ? 270 : 70));
  Frandom(100);
  int level = 1 + Frandom(strength / 5);
  // The extra is drawn before its 5% chance is tested, and even when the test fails, so the number
  // of draws stays the same.
  const int extra = Frandom(10);
  if (Frandom(100) < 5) level += extra;
  const int nextDraw = Frandom(1'000'000);

  FrandomSeed(7);
  TKmagic(&enemy, 0);
  EXPECT_EQ(enemy.skillLevels[0], level);
  EXPECT_EQ(Frandom(1'000'000), nextDraw);
}

TEST_F(Units, AnEnemyMonsterLendsHalfItsStatsToAWeapon) {
  MakeCharacter(&tk_status[0], 2070, 1, kSideEnemy, false);
  // An odd value shows the rounding: half of 1001 is 500.
  tk_status[0].baseStats[kStatAtk] = 1001;
  ITEM weapon;
  GetMonsterWeaponNoSt(&place(&tk_status[0], 0, 0), &weapon);
  EXPECT_EQ(weapon.id, 541);
  EXPECT_EQ(weapon.stats[kStatAtk], 500);
}

TEST_F(Units, AFallenWielderReturnsItsSkillsAndTakesItsPartnerAlong) {
  STATUS& wielder = *addCharacter(10, 1);
  STATUS& monster = *addCharacter(2070, 1);
  add_magic(&monster, 2071, 1);
  add_magic(&monster, 2075, 3);
  wielder.weaponTurns = 2;
  // Slot 1 is the monster, the second character added, and partnerClass matches its class.
  wielder.partnerSlot = 1;
  wielder.partnerClass = 2070;
  wielder.savedWeapon = gear(201, kStatAtk, 1);
  makestatus(&wielder, 0, 0);
  EXPECT_THAT(shownSkills(wielder), ElementsAre(2075));
  // Death is set before the reset, because the partner falls only with a wielder at 0 HP.
  wielder.hp = 0;
  ResetMonsterWeapon(&wielder);
  EXPECT_EQ(wielder.skillCount, 0);
  EXPECT_EQ(wielder.equipment[kWeaponSlot].id, 201);
  EXPECT_EQ(monster.hp, 0);
}

}  // namespace
