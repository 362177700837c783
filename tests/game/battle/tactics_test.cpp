#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/battle/action/geo_chain.h"
#include "game/battle/action/movement.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/lift_modes.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/lift/throw_path.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/stage/hidden_stages.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/battle/symbol/symbol_turn.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/unit/creation.h"
#include "game/units/apply_result.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "support/data/game_tables.h"

namespace {

constexpr int kNoPanel = -1;
constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kBlue = 2;
constexpr int kHp = 1000;

class Tactics : public GameTablesTest {
 protected:
  Tactics() {
    CubeInfo_Set();
    GEOchrs = GEOchrn = combo.ATcomb_b = 0;
    comd.mapKind = kMapStory;
    classRow(cls::kGeoSymbol);
    classRow(cls::kGeoSpirit);
  }
  ~Tactics() override {
    CubeInfo_Set();
    set_GeoCol();
  }

  void lay(int x, int z, int colour) {
    MF_CUBE& cube = cubes[z * kMapCells + x];
    cube.geoFlag = colour != kNoPanel;
    cube.geoColour = cube.geoFlag ? colour : 0;
    g_aaInfoCube[kMainLayer][x][z] = &cube;
  }

  CHARACTER& unit(int classId, int side, int x, int z) {
    STATUS& status = tk_status[placed++];
    MakeCharacter(&status, classId, 1, side, true);
    status.hp = status.stats[kStatHp] = status.baseStats[kStatHp] = kHp;
    CHARACTER& unit = place(&status, x, z);
    unit.pos = {middleOfCell(x), 0, middleOfCell(z)};
    return unit;
  }

  CHARACTER& symbol(int x, int z, int colour, int level) {
    CHARACTER& symbol = unit(cls::kGeoSymbol, kSideNeutral, x, z);
    symbol.status->level = level;
    symbol.geoSymbol = 1;
    symbol.geoEffect = geo::kMoreMoney;
    symbol.paintColour = colour;
    return symbol;
  }

  static void playChainOf(const CHARACTER& symbol) {
    ASSERT_EQ(addGEOchr(symbol.chrNo, kNoUnit), 0);
    int frames = 0;
    while (!stepGeoChain()) ASSERT_LT(++frames, 20000);
  }

  static void stack(CHARACTER& carrier, CHARACTER& load) {
    carrier.carryIdx = load.chrNo;
    load.holderIdx = carrier.chrNo;
  }

  std::vector<MF_CUBE> cubes{kMapCells * kMapCells};
  int placed = 0;
};

TEST_F(Tactics, AChainRecoloursScoresAndHurtsByItsLength) {
  const int row[] = {kRed, kRed, kRed, kBlue, kBlue, kNoPanel};
  for (int x = 0; x < 6; ++x) lay(x, 0, row[x]);
  const CHARACTER& first = symbol(0, 0, kBlue, 1);
  symbol(1, 0, kNoPanel, 2);
  const CHARACTER& onRed = unit(cls::kWaxling, kSideEnemy, 2, 0);
  const CHARACTER& spirit = unit(cls::kGeoSpirit, kSidePlayer, 3, 0);
  const CHARACTER& ally = unit(cls::kWren, kSidePlayer, 4, 0);
  const CHARACTER& aside = unit(cls::kWaxling, kSideEnemy, 5, 0);

  playChainOf(first);

  // Three panels turn blue for 1 point and 5 damage each, and then five vanish for 2 points and 14
  // damage. That clears two colours off the map, which deals every foe the 14 again.
  EXPECT_FALSE(hasGeoPanels());
  EXPECT_EQ(comd.bestGeoChain, 13);
  EXPECT_EQ(combo.ATcomb_b, 13 + 2 * 20);
  EXPECT_EQ(kHp - onRed.status->hp, 5 + 14 + 14);
  EXPECT_EQ(kHp - spirit.status->hp, 0);
  EXPECT_EQ(kHp - ally.status->hp, 14);
  EXPECT_EQ(kHp - aside.status->hp, 14);
  EXPECT_EQ(GEOchrs, 0);
}

TEST_F(Tactics, AWallTakesItsNewColourWithoutScoring) {
  for (int x = 0; x < 3; ++x) lay(x, 0, kRed);
  cubes[1].flags = kCubeBarred;
  playChainOf(symbol(0, 0, kBlue, 1));
  EXPECT_EQ(combo.ATcomb_b, 2) << "the symbol's own panel and the one beyond the wall";
  EXPECT_EQ(GEOcol[kBlue], 3);
}

TEST_F(Tactics, AChainFromACornerChangesEveryCellOfTheMapOnce) {
  for (const auto& [x, z] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}}) {
    for (int cell = 0; cell < kMapCells * kMapCells; ++cell) lay(cell % 48, cell / 48, kRed);
    GEOchrn = combo.ATcomb_b = 0;
    playChainOf(symbol(x, z, kGreen, 1));
    EXPECT_EQ(combo.ATcomb_b, 2304) << x << ", " << z;
    EXPECT_EQ(GEOcol[kGreen], 2304);
  }
}

TEST_F(Tactics, AChainHoldsThirtyTwoSymbolsAndPlaysThemAll) {
  constexpr int kSymbols = kMaxGeoChain + 1;
  for (int x = 0; x < kSymbols; ++x) lay(x, 0, kRed);
  std::vector<int> symbols;
  for (int x = 0; x < kSymbols; ++x) symbols.push_back(symbol(x, 0, kBlue, 1).chrNo);
  std::vector<int> added;
  for (const int one : symbols) added.push_back(addGEOchr(one, kNoUnit));
  EXPECT_EQ(std::ranges::count(added, 0), kMaxGeoChain);
  EXPECT_EQ(added.back(), -1);
  int frames = 0;
  while (!stepGeoChain()) ASSERT_LT(++frames, 200000);
  EXPECT_EQ(GEOchrs, 0);
  EXPECT_EQ(GEOcol[kBlue], kSymbols) << "the first entry turns the whole row blue";
}

TEST_F(Tactics, ABrokenSymbolTestsTheTurnsOfAHiddenStageByTheTurn) {
  constexpr int kStage = 101;
  constexpr int kUnlockFlag = 2400;
  stcDungeonDat stage{};
  stage.id = kStage;
  stage.conditionCount = 1;
  stage.thresholds[0] = 5;
  stage.unlockFlag = kUnlockFlag;
  ScopedTables tables;
  tables->dungeondat = {&stage, 1};
  comd.currentStage.id = kStage;
  comd.currentStage.rules[0] = 20;
  comd.turn = 1;
  JudgeMode = 0;
  f_on(flag::kHiddenStagesEnabled);
  lay(0, 0, kRed);
  lay(1, 0, kRed);
  const int first = symbol(0, 0, kBlue, 1).chrNo;
  const int second = symbol(1, 0, kBlue, 1).chrNo;

  ASSERT_EQ(addGEOchr(first, kNoUnit), 0);
  EXPECT_FALSE(f_get(kUnlockFlag - 200)) << "in the first turn, not in the hundred and first";
  comd.turn = 5;
  ASSERT_EQ(addGEOchr(second, kNoUnit), 0);
  EXPECT_TRUE(f_get(kUnlockFlag - 200));

  f_off(flag::kHiddenStagesEnabled);
}

TEST_F(Tactics, StackWalksDifferAtAUnitOfAnotherSide) {
  CHARACTER& bottom = unit(cls::kWren, kSidePlayer, 1, 1);
  CHARACTER& middle = unit(cls::kIsolde, kSidePlayer, 1, 1);
  CHARACTER& top = unit(cls::kWaxling, kSideEnemy, 1, 1);
  top.visualKind = kVisualMonster;
  stack(bottom, middle);
  stack(middle, top);
  short list[kMaxUnits];
  EXPECT_EQ(getTW(&bottom, list), -2);
  EXPECT_EQ(getTW2(&bottom, list), 1);
  EXPECT_EQ(getTW5(&bottom, list), 2);
  EXPECT_EQ(getTW5(&top, list), -1);
}

TEST_F(Tactics, CancellingACommandDoesNotPutBackAUnitThatWasCaught) {
  lay(1, 1, kNoPanel);
  CHARACTER& catcher = unit(cls::kWren, kSidePlayer, 1, 1);
  CHARACTER& thrown = unit(cls::kWren, kSidePlayer, 1, 1);
  thrown.holderIdx = kInFlight;
  CCHchr = thrown.chrNo;
  runThrowFlight();
  ASSERT_EQ(catcher.carryIdx, thrown.chrNo);

  catcher.pos.x += kCellSize;
  cansel_at(catcher.chrNo);
  EXPECT_EQ(catcher.carryIdx, thrown.chrNo);
}

TEST_F(Tactics, TheBaseTakesAThrownFoeOnlyWhileItCanBeCaptured) {
  for (int x = 0; x < 4; ++x) lay(x, 0, kNoPanel);
  CHARACTER& thrower = unit(cls::kWren, kSidePlayer, 0, 0);
  CHARACTER& foe = unit(cls::kWaxling, kSideEnemy, 0, 0);
  stack(thrower, foe);
  thrower.throwDistance = thrower.throwRange = 3;
  comd.basePresent = 1;
  comd.basePos = {36, 0};
  const auto verdict = [&] { return judgeThrow(thrower, foe, {42, 6}); };

  EXPECT_TRUE(verdict().allowed);
  comd.mapKind = kMapAssembly;
  EXPECT_FALSE(verdict().allowed);
  comd.mapKind = kMapStory;
  comd.reserveCount = kRosterSize;
  EXPECT_FALSE(verdict().allowed);
  EXPECT_EQ(verdict().remark, kThrowNotIntoBase);

  // A gate takes anybody but those who guard it.
  comd.reserveCount = comd.basePresent = 0;
  comd.gatePresent = 1;
  comd.gatePos = {36, 0};
  EXPECT_TRUE(verdict().allowed);
  foe.gateGuard = 1;
  EXPECT_FALSE(verdict().allowed);
  EXPECT_EQ(verdict().remark, kThrowNotIntoGate);
  comd.gatePresent = 0;
}

TEST_F(Tactics, AStageWithoutASymbolOrAHiddenStageLeavesNoStaleIndex) {
  stageSymbol.Symchr = 0;
  comd.currentStage.id = 101;
  comd.currentStageRow = 3;
  SetStageRule();
  SetAnotherStage();
  EXPECT_EQ(stageSymbol.Symchr, kNoUnit);
  EXPECT_EQ(comd.currentStage.id, 101);
  EXPECT_EQ(comd.currentStageRow, 3);
}

TEST_F(Tactics, ARuleScheduleWithUnknownKeysOrTooManyTurnsStaysInItsTable) {
  constexpr int kStage = 555;
  stcOmen1Dat condition{};
  condition.id = 21;
  stcOmen2Dat effect{};
  effect.id = 1;
  RuleScheduleRow schedule{};
  schedule.id = kStage;
  schedule.count = 40;
  std::ranges::fill(schedule.kinds, rule::kCurse);
  std::ranges::fill(schedule.conditions, 999);
  std::ranges::fill(schedule.effects, 250);
  ScopedTables tables;
  tables->omendat = {&condition, 1};
  tables->omen2dat = {&effect, 1};
  tables->dktabledat = {&schedule, 1};

  SendRuleSet(kStage, 0);
  EXPECT_EQ(ruleTable.SunWeatherTables, kMaxRuleTurns);
  for (int entry = 0; entry < ruleTable.SunWeatherTables; ++entry) {
    EXPECT_EQ(ruleTable.SunWeatherTableCon[entry], 0) << entry;
    EXPECT_EQ(ruleTable.SunWeatherTableEf[entry], 0) << entry;
  }
  EXPECT_EQ(rule::conditionOf(kMaxRuleTurns - 1).id, 21);

  ruleTable.SunWeatherTables = 0;
}

TEST_F(Tactics, AGearRuleCountsAWeaponTypeOrTheWornItemsOfACategory) {
  constexpr int kTestsGear = 4;
  CHARACTER& ally = unit(cls::kWren, kSidePlayer, 1, 1);
  ally.status->weaponType = kWeaponSword;
  // A charm in the weapon slot, then body armour, shoes and another charm.
  const int worn[] = {16, 10, 11, 16};
  for (int slot = 0; slot < 4; ++slot) {
    ally.status->equipment[slot].id = static_cast<std::int16_t>(worn[slot] * 100 + 1);
    ally.status->equipment[slot].category = static_cast<std::uint8_t>(worn[slot]);
  }
  stcOmen1Dat row{};
  row.conditionClass = kTestsGear;
  ScopedTables tables;
  tables->omendat = {&row, 1};
  // Armour is not among the categories a rule names, and the weapon slot is not counted.
  constexpr std::pair<int, int> kCounts[] = {{kWeaponSword, 1}, {kWeaponAxe, 0}, {10, 0}, {11, 1},
                                             {12, 0},           {16, 1},         {17, 0}, {0, 0}};
  for (const auto& [parameter, count] : kCounts) {
    row.parameter = static_cast<std::uint16_t>(parameter);
    EXPECT_EQ(SendRuleCheck(&ally, 0), count) << "parameter " << parameter;
  }
}

TEST_F(Tactics, EveryRuleEffectTakesItsTurnAndTheTableMovesOn) {
  CHARACTER& ally = unit(cls::kWren, kSidePlayer, 1, 1);
  stageSymbol.Symchr = unit(cls::kWaxling, kSideRival, 24, 24).chrNo;
  stageSymbol.SymbolOn = kSymbolOfRules;
  stcOmen2Dat effect{};
  ScopedTables tables;
  tables->omen2dat = {&effect, 1};
  const auto playTurn = [&](int kind, int effectId) {
    effect.id = effectId;
    ruleTable.SunWeatherTables = 2;
    ruleTable.SunWeatherTable[0] = kind;
    ruleTable.SunWeatherTable[1] = rule::kCalm;
    ally.status->hp = ally.status->stats[kStatHp];
    int frames = 0;
    while (!SendTurn()) ASSERT_LT(++frames, 200) << kind << ", " << effectId;
    EXPECT_EQ(ruleTable.SunWeatherTable[0], rule::kCalm);
  };

  for (const int id : {1, 2, 3, 4, 5, 6, 7}) playTurn(rule::kBless, id);
  for (const int id : {21, 23, 25, 26, 27, 28, 29, 31}) playTurn(rule::kCurse, id);
  EXPECT_GE(ally.status->conditions[kAilmentDaze], 2);
  EXPECT_EQ(ally.doomTurns, 5);
  playTurn(rule::kStrike, 22);
  playTurn(rule::kChange, 101);
  comd.basePresent = comd.unitsInBase = 1;
  for (const int id : {61, 62, 63, 64, 66, 41, 42, 43, 44, 45}) playTurn(rule::kDecree, id);
  EXPECT_EQ(comd.unitsInBase, 0);
  EXPECT_EQ(stageScene.CmdImpossible, 45);
  playTurn(rule::kDecree, 65);
  EXPECT_EQ(Amode, amode::kGameOver);
  EXPECT_EQ(Amodes, 0);

  ruleTable.SunWeatherTables = 0;
  ally.status->hp = 1;
  EXPECT_EQ(SendTurn(), 1) << "an empty table ends the turn at once";
  EXPECT_EQ(ally.status->hp, 1);

  stageSymbol.SymbolOn = stageScene.CmdImpossible = 0;
  set_Amode(amode::kField);
}

}  // namespace
