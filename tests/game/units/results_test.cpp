/*
 * Checks how a blow changes a unit's status, and how panels, fusion and prizes follow from unit
 * data. The fixture resets the global grid, chain queue and fusion step; its tests fill one RESULT
 * and pass it through strike() to Attack(). The grid points at cubes that the test owns, and each
 * unit takes its column from a running counter, so the order of making units and laying panels
 * matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/units/apply_result.h"
#include "game/units/fusion.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/stage_bonus.h"
#include "records/ids/classes.h"
#include "support/data/game_tables.h"

namespace {

class Results : public GameTablesTest {
 protected:
  Results() {
    CubeInfo_Set();
    set_GeoCol();
    // Both are global and outlive a test, so a leftover chain entry or fusion step would upset the
    // counts expected later.
    geoChainQueue.GEOchrs = fusionWork.fus_step = 0;
    actionInProgress.s32NowAtkChrNpc = kSideEnemy;
    comd.mapKind = kMapStory;
    classRow(cls::kWaxling).defeatExp = classRow(cls::kWaxling).defeatMana = 50;
  }
  // The grid may still point at this fixture's cube, which is about to go.
  ~Results() override { CubeInfo_Set(); }

  CHARACTER& ally() { return place(addCharacter(cls::kWren, 1), placed++, 0); }

  // placed is both the index into tk_status and the x of the cell, so no two units share a column.
  CHARACTER& foe(int level) {
    MakeCharacter(&tk_status[placed], cls::kWaxling, level, kSideEnemy, true);
    CHARACTER& unit = place(&tk_status[placed], placed, 2);
    ++placed;
    return unit;
  }

  /// Puts a panel under the unit and lets the unit carry an effect.
  void standOnPanel(CHARACTER& unit, int colour, int effect) {
    // The one cube is overwritten, which also clears marks such as noEntry; units placed this way
    // share it.
    cube = {.geoFlag = 100, .geoColour = static_cast<std::uint8_t>(colour)};
    g_aaInfoCube[kMainLayer][unit.cellX][unit.cellZ] = &cube;
    // Cells are 12 wide and + 6 gives the middle: cellX 2 becomes 30.
    unit.pos = {unit.cellX * 12.f + 6, 0, unit.cellZ * 12.f + 6};
    unit.geoEffect = effect;
    unit.geoNo = colour + 1;
    set_GeoCol();
  }

  // Only amount[0] is replaced. Hits, effects and partners stay in result, so a second strike
  // repeats them.
  int strike(CHARACTER* attacker, CHARACTER& target, std::int64_t amount, int force = 0) {
    result.amount[0] = amount;
    return Attack(attacker, &target, &result, 0, force, 0);
  }

  RESULT result{};
  MF_CUBE cube{};
  int placed = 0;
};

TEST_F(Results, HealingStopsAtTheMaximumAndAHugeHitCannotWrap) {
  CHARACTER& target = foe(10);
  const int full = target.status->hp;
  EXPECT_EQ(strike(nullptr, target, 3), 0);
  EXPECT_EQ(target.status->hp, full - 3);
  strike(nullptr, target, -1000);
  EXPECT_EQ(target.status->hp, full);
  comd.mapKind = kMapAssembly;  // Where a unit that is no senator may fall too.
  // Cut to 32 bits this amount would be 0 and leave the unit at full health.
  EXPECT_EQ(strike(nullptr, target, std::int64_t{1} << 32), 1);
  EXPECT_EQ(target.status->hp, 0);
  // The unit is already at 0, so it is not reported as defeated twice.
  EXPECT_EQ(strike(nullptr, target, 1), 0);
}

TEST_F(Results, AilmentsTakeHoldOnlyOnAHitAndStayWithinTheirLevels) {
  CHARACTER& target = foe(10);
  const std::int8_t& poison = target.status->conditions[kAilmentPoison];
  // The rows build on one another: the miss leaves 0, a hit gives 2, 2 + 2 stops at 3, and 3 - 9
  // stops at 0.
  for (const auto& [hit, change, level] :
       {std::tuple{kMissed, 2, 0}, {kHit, 2, 2}, {kHit, 2, 3}, {kHit, -9, 0}}) {
    result.hit[0] = hit;
    result.effect[0][kAilmentPoison] = change;
    strike(nullptr, target, 0);
    EXPECT_EQ(poison, level) << change;
  }
}

TEST_F(Results, AShelteringPanelStopsHarmUnlessItIsForced) {
  CHARACTER& target = foe(10);
  standOnPanel(target, 7, geo::kInvincible);
  const int full = target.status->hp;
  result.hit[0] = kHit;
  result.effect[0][kAilmentPoison] = 2;
  // The panel blocks the drop of 20 but lets the rise of 120 through, which then stops at 100.
  result.effect[0][kConditionAtk] = -20;
  result.effect[0][kConditionDef] = 120;
  strike(nullptr, target, 5);
  EXPECT_EQ(target.status->hp, full);
  EXPECT_EQ(target.status->conditions[kAilmentPoison], 0);
  EXPECT_EQ(target.status->conditions[kConditionAtk], 0);
  EXPECT_EQ(target.status->conditions[kConditionDef], 100);
  strike(nullptr, target, 5, 1);
  EXPECT_EQ(target.status->hp, full - 5);
}

TEST_F(Results, ATeamSharesTheRewardsAndGainsLevels) {
  const std::array team = {&ally(), &ally(), &ally()};
  CHARACTER& target = foe(30);
  const std::int64_t before = team[0]->status->exp;
  const std::int64_t experience = xp_get(target.status);
  const std::int64_t money = ino_get(target.status);
  // partnerCount leaves out the attacker, while actors lists all three.
  result.partnerCount = 2;
  for (int i = 0; i < 3; ++i) result.actors[i] = team[i]->chrNo;
  ASSERT_EQ(strike(team[0], target, 1'000'000), 1);
  for (const CHARACTER* member : team) {
    EXPECT_EQ(member->status->exp - before, experience / 3);
    EXPECT_EQ(member->status->mana, 10);
    EXPECT_GT(member->lvupPending, 0);
    EXPECT_EQ(member->lvupPending, member->status->level - 1);
  }
  EXPECT_EQ(comd.battleMoney, money);
  EXPECT_EQ(comd.Kdat[getKdat(cls::kWaxling)].levelSum, 30);
}

TEST_F(Results, AFallenCarrierStartsAChainOnlyOnAnotherColour) {
  // The queue is not emptied between the passes. The first carrier matches its panel's colour and
  // adds nothing, so entry 0 belongs to the second.
  for (const auto& [ownColour, entries] : {std::pair{2, 0}, {4, 1}}) {
    CHARACTER& carrier = foe(1);
    standOnPanel(carrier, 2, geo::kHeal);
    carrier.paintColour = ownColour;
    strike(nullptr, carrier, 1'000'000);
    EXPECT_EQ(geoChainQueue.GEOchrs, entries);
  }
  EXPECT_EQ(geoChainQueue.GEOchr[0].panelColour, 2);
  EXPECT_EQ(geoChainQueue.GEOchr[0].newColour, 4);
}

TEST_F(Results, ACarriedEffectCountsUnderItsBearerAndStrangeColoursNotAtAll) {
  CHARACTER& bearer = foe(1);
  CHARACTER& load = foe(1);
  load.holderIdx = bearer.chrNo;
  // Must come before standOnPanel(), which recounts. The bearer gets kNone, so the count of 1
  // comes from the load; the 4 asked for is colour 3 + 1.
  load.geoEffect = geo::kNoEntry;
  standOnPanel(bearer, 3, geo::kNone);
  EXPECT_EQ(geoEffectCount(4, geo::kNoEntry), 1);
  EXPECT_TRUE(cube.noEntry);
  EXPECT_EQ(GEOcols, 1);
  standOnPanel(bearer, 8, geo::kNone);
  EXPECT_EQ(GEOcols, 0);
}

TEST_F(Results, GeoSymbolsStandInTheirCellsAndReservedCellsMayLieOffTheMap) {
  std::vector<MF_CUBE> ground(kMapCells * kMapCells);
  for (int x = 0; x < kMapCells; ++x) {
    for (int z = 0; z < kMapCells; ++z) {
      MF_CUBE& cell = ground[x * kMapCells + z];
      cell.x = static_cast<std::uint8_t>(x);
      cell.z = static_cast<std::uint8_t>(z);
      g_aaInfoCube[kMainLayer][x][z] = &cell;
    }
  }
  comd.basePos = {0, 0};  // On the edge, and no gates at all.
  comd.gatePos = comd.gate2Pos = {-12, -12};
  put_GE(0, 100, 5, 0, 0);
  // The base keeps cell (0, 0) bare, while (1, 1), at index kMapCells + 1, gets a panel.
  EXPECT_EQ(ground[0].geoFlag, 0);
  EXPECT_NE(ground[kMapCells + 1].geoFlag, 0);
  int symbols = 0;
  for (const CHARACTER& unit : Bchr) {
    if (!unit.active) continue;  // The test tables lack the symbol's class, so it is not asked.
    ++symbols;
    // fmod keeps the sign, so a unit at a negative place fails here too.
    EXPECT_EQ(std::fmod(unit.pos.x, 12.f), 6.f);
    EXPECT_EQ(std::fmod(unit.pos.z, 12.f), 6.f);
    EXPECT_EQ(unit.facing % 90, 0) << unit.facing;
    EXPECT_GE(unit.facing, -90);
  }
  EXPECT_GT(symbols, 0);
}

TEST_F(Results, FusionAddsLevelsInPortionsAndDefeatsTheOther) {
  CHARACTER& thrown = foe(300);
  CHARACTER& target = foe(400);
  EXPECT_EQ(tst_fus(&thrown, &target), 0);
  EXPECT_EQ(tst_fus(&thrown, &ally()), 1);
  thrown.status->boostLevel = 200;
  target.status->boostLevel = 100;
  STATUS record{};
  int steps = 0;
  while (!fus_chsr_st(&thrown, &target, &record, 1)) ++steps;
  // Three calls report unfinished work and the fourth ends the loop.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(fus_chsr(&thrown, &target, &record, 0), &target);
  EXPECT_EQ(target.status->level, 700);
  // 200 + 100 would be 300, but the sum stops at 255.
  EXPECT_EQ(target.status->boostLevel, 255);
  EXPECT_EQ(thrown.status->hp, 0);
}

TEST_F(Results, PrizeValuesFollowTheLevelUpToTheEndOfTheirTable) {
  for (BONUS& prize : bonus) prize.kind = kBonusMoney;
  bonus[4].kind = kBonusExperience;
  setBonus(0, 2, 0);
  EXPECT_EQ(bonus[3].value, 30);
  // Between money prizes of 30 and 100 this one comes to 12, so the kind counts as well as the
  // slot.
  EXPECT_EQ(bonus[4].value, 12);
  EXPECT_EQ(bonus[9].value, 100);
  setBonus(70, 2, 0);
  EXPECT_EQ(bonus[0].value, 500'000);
}

}  // namespace
