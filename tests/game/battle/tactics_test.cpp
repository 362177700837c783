/*
 * Sets up small battles by hand in the game's global state and checks what the rules make of them:
 * chains of panel colours, throws, unit stacks, the rules a stage plays turn by turn, and the
 * conditions that reveal a hidden stage. Tactics supplies map cells, units and symbols;
 * HiddenStageConditions builds on it with one hidden-stage row, whose kind and threshold are
 * rewritten for a judgement. A test fills the globals, calls the rule and reads the globals back.
 * Those globals outlive a test, so values are also put back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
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
#include "game/battle/scene/command_state.h"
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
    geoChainQueue.GEOchrs = geoChain.GEOchrn = combo.ATcomb_b = 0;
    comd.mapKind = kMapStory;
    classRow(cls::kGeoSymbol);
    classRow(cls::kGeoSpirit);
  }
  // This body runs while cubes still exists, which matters because g_aaInfoCube holds bare
  // pointers into that vector.
  ~Tactics() override {
    CubeInfo_Set();
    set_GeoCol();
  }

  // Makes cell (x, z) part of the map by entering its address in g_aaInfoCube. Cells are stored
  // row by row, so (47, 47) is element 47 * 48 + 47 = 2303, the last. For kNoPanel the colour
  // becomes 0, the same as red, so geoFlag alone tells the two apart.
  void lay(int x, int z, int colour) {
    MF_CUBE& cube = cubes[z * kMapCells + x];
    cube.geoFlag = colour != kNoPanel;
    cube.geoColour = cube.geoFlag ? colour : 0;
    g_aaInfoCube[kMainLayer][x][z] = &cube;
  }

  // Uses up the next status record and places the unit. Nothing here checks that the cell is free,
  // which is how the stack and throw tests get several units onto one cell.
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

  // Queues one symbol and steps the chain until it reports its end; the frame limit turns a chain
  // that hangs into a failure. A failed ASSERT returns from this helper alone, so the calling test
  // still goes on to its own checks.
  static void playChainOf(const CHARACTER& symbol) {
    ASSERT_EQ(addGEOchr(symbol.chrNo, kNoUnit), 0);
    int frames = 0;
    while (!stepGeoChain()) ASSERT_LT(++frames, 20000);
  }

  // Sets the link in both directions, upwards in carryIdx and downwards in holderIdx. Positions
  // are left alone, so the caller has to place both units on one cell.
  static void stack(CHARACTER& carrier, CHARACTER& load) {
    carrier.carryIdx = load.chrNo;
    load.holderIdx = carrier.chrNo;
  }

  // Cells are handed out by address, so the vector gets its full size at once: growing it later
  // could move them and leave g_aaInfoCube dangling.
  std::vector<MF_CUBE> cubes{kMapCells * kMapCells};
  int placed = 0;
};

TEST_F(Tactics, AChainRecoloursScoresAndHurtsByItsLength) {
  // Red touches blue, so once the three red panels are recoloured they join the two blue ones, and
  // the second step works on five.
  const int row[] = {kRed, kRed, kRed, kBlue, kBlue, kNoPanel};
  for (int x = 0; x < 6; ++x) lay(x, 0, row[x]);
  const CHARACTER& first = symbol(0, 0, kBlue, 1);
  // Only the first symbol is queued by hand. The chain sets this one off, and having no paint
  // colour it makes the panels vanish.
  symbol(1, 0, kNoPanel, 2);
  const CHARACTER& onRed = unit(cls::kWaxling, kSideEnemy, 2, 0);
  const CHARACTER& spirit = unit(cls::kGeoSpirit, kSidePlayer, 3, 0);
  const CHARACTER& ally = unit(cls::kWren, kSidePlayer, 4, 0);
  const CHARACTER& aside = unit(cls::kWaxling, kSideEnemy, 5, 0);

  playChainOf(first);

  // Three panels turn blue for 1 point and 5 damage each, and then five vanish for 2 points and 14
  // damage. That clears two colours off the map, which deals every foe the 14 again.
  EXPECT_FALSE(hasGeoPanels());
  // 3 panels * 1 point + 5 panels * 2 points = 13.
  EXPECT_EQ(comd.bestGeoChain, 13);
  EXPECT_EQ(combo.ATcomb_b, 13 + 2 * 20);
  // Starting on red, this foe takes all three blows, 33 in all. The spirit takes none although it
  // stands on blue. The ally takes only the 14 of the vanishing, and the foe off the panels only
  // the 14 of the clearing.
  EXPECT_EQ(kHp - onRed.status->hp, 5 + 14 + 14);
  EXPECT_EQ(kHp - spirit.status->hp, 0);
  EXPECT_EQ(kHp - ally.status->hp, 14);
  EXPECT_EQ(kHp - aside.status->hp, 14);
  EXPECT_EQ(geoChainQueue.GEOchrs, 0);
}

TEST_F(Tactics, AWallTakesItsNewColourWithoutScoring) {
  for (int x = 0; x < 3; ++x) lay(x, 0, kRed);
  // Element 1 is cell (1, 0), so the colour has to pass through the wall to reach (2, 0).
  cubes[1].flags = kCubeBarred;
  playChainOf(symbol(0, 0, kBlue, 1));
  EXPECT_EQ(combo.ATcomb_b, 2) << "the symbol's own panel and the one beyond the wall";
  EXPECT_EQ(GEOcol[kBlue], 3);
}

TEST_F(Tactics, AChainFromACornerChangesEveryCellOfTheMapOnce) {
  for (const auto& [x, z] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}}) {
    for (int cell = 0; cell < kMapCells * kMapCells; ++cell) lay(cell % 48, cell / 48, kRed);
    geoChain.GEOchrn = combo.ATcomb_b = 0;
    playChainOf(symbol(x, z, kGreen, 1));
    // At one point a panel, the total is 48 * 48 = 2304; a cell left out or changed twice would
    // miss it.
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
  EXPECT_EQ(geoChainQueue.GEOchrs, 0);
  // The count is 33, not 32, because the refused symbol's own panel is part of the row too.
  EXPECT_EQ(GEOcol[kBlue], kSymbols) << "the first entry turns the whole row blue";
}

TEST_F(Tactics, ABrokenSymbolTestsTheTurnsOfAHiddenStageByTheTurn) {
  constexpr int kStage = 101;
  // The row holds a number 200 above the flag that gets raised, so 2400 here is read back as flag
  // 2200.
  constexpr int kUnlockFlag = 2400;
  stcDungeonDat stage{};
  stage.id = kStage;
  stage.conditionCount = 1;
  stage.thresholds[0] = 5;
  stage.unlockFlag = kUnlockFlag;
  // Declared after the row it points to, so it is destroyed first and the row outlives the table
  // entry.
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

// Two units of the party carry a foe. For such a stack getTW answers with the code -2, getTW2
// stops below the foe and gives 1, and getTW5 takes the foe in and gives 2. From the top, where
// nobody is carried, getTW5 gives -1 and not 0, so the result is not a plain count.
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
  // kInFlight stands where a holder's number would, and CCHchr names the unit to land. As it
  // shares the catcher's cell, the flight ends in a catch.
  thrown.holderIdx = kInFlight;
  baseBout.CCHchr = thrown.chrNo;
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
  // Judged anew at each call, so a change to comd or foe shows in the next verdict. The aim lies 6
  // past the corner (36, 0) on both axes.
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
  // The gate gets the position the base had, so the same aim now tests the gate; the base is
  // switched off beforehand.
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
  // The count of 40 is cut to the table's size. Condition 999 and effect 250 have no row, and such
  // a key falls back to index 0, the first row, which keeps later lookups inside the table.
  EXPECT_EQ(ruleTable.SunWeatherTables, kMaxRuleTurns);
  for (int entry = 0; entry < ruleTable.SunWeatherTables; ++entry) {
    EXPECT_EQ(ruleTable.SunWeatherTableCon[entry], 0) << entry;
    EXPECT_EQ(ruleTable.SunWeatherTableEf[entry], 0) << entry;
  }
  EXPECT_EQ(rule::conditionOf(kMaxRuleTurns - 1).id, 21);

  // The rows are locals of this test, so the global rule table is emptied before they go.
  ruleTable.SunWeatherTables = 0;
}

// A parameter may name a weapon type or an item category. The sword counts through the unit's
// weaponType. Category 16 counts 1 although two charms are worn, because the one in the weapon
// slot is skipped, and 10 counts 0 although armour is worn.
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
  // Plays one turn of a two-entry table. Entry 0 holds the effect under test and entry 1 a calm
  // turn, so finding calm in entry 0 afterwards shows that the table moved up by one.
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
  EXPECT_EQ(battleMode.Amode, amode::kGameOver);
  EXPECT_EQ(battleMode.Amodes, 0);

  ruleTable.SunWeatherTables = 0;
  ally.status->hp = 1;
  EXPECT_EQ(SendTurn(), 1) << "an empty table ends the turn at once";
  EXPECT_EQ(ally.status->hp, 1);

  stageSymbol.SymbolOn = stageScene.CmdImpossible = 0;
  set_Amode(amode::kField);
}

}  // namespace

namespace hidden {

constexpr int kStage = 101;
constexpr int kUnlockFlag = 2400;
constexpr int kFound = kUnlockFlag - 200;

/// What one test of a stage's single condition leads to.
struct Verdict {
  int answer;
  bool found;
  bool drawnIn;
  bool operator==(const Verdict&) const = default;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// Verdict; a failed check then prints words instead of raw bytes.
void PrintTo(const Verdict& v, std::ostream* out) {
  *out << "answer " << v.answer << (v.found ? ", found" : ", not found")
       << (v.drawnIn ? ", drawn in" : "");
}

struct Case {
  const char* what;
  int kind;
  int threshold;
  void (*meet)();
  bool atVictory;
  Verdict want;
  int turn = 1;
  int defeatedClass = -1;
};

constexpr Verdict kNotice{1, true, true};
// The flag is raised, but the answer stays 0 and the battle mode is not switched.
constexpr Verdict kQuiet{0, true, false};
constexpr Verdict kFinal{1, true, false};
// Kinds 3, 9 and 21 raise their flag in play; judged at the victory, they answer 1 without raising
// it.
constexpr Verdict kAnswersOnly{1, false, false};
constexpr Verdict kUnmet{0, false, false};

}  // namespace hidden

class HiddenStageConditions : public Tactics {
 protected:
  HiddenStageConditions() {
    row.id = hidden::kStage;
    row.conditionCount = 1;
    row.unlockFlag = hidden::kUnlockFlag;
    tables->dungeondat = {&row, 1};
    comd.currentStage.id = hidden::kStage;
    f_on(flag::kHiddenStagesEnabled);
    reset();
  }
  ~HiddenStageConditions() override {
    reset();
    f_off(flag::kHiddenStagesEnabled);
  }

  // Clears what a judgement reads or leaves behind, so that several can be made in one test. Units
  // and panels stay: a foe placed before a reset is still there after it.
  static void reset() {
    f_off(hidden::kFound);
    f_off(flag::kStageHasDiscoveryTalk);
    stageStatistics = {};
    stageSymbol = {};
    stageSymbol.Symchr = kNoUnit;
    comd.bonusLevel = 0;
    victoryGauge.IGlv = 0;
    std::ranges::fill(sideCounts.Npcs, 0);
    battleMode.Amode = battleMode.Amodes = 0;
  }

  // Puts the kind into the stage and the threshold into its row, then judges. The answer has to be
  // taken first, since the flag and the mode are what that call leaves behind. Nothing is reset,
  // so a second call sees the first one's result.
  hidden::Verdict judge(int kind, int threshold, bool atVictory, int turn = 1,
                        int defeatedClass = -1) {
    row.thresholds[0] = threshold;
    comd.currentStage.rules[0] = static_cast<std::uint8_t>(kind);
    const int answer = JudgeAnotherStage(atVictory, turn, defeatedClass);
    return {answer, f_get(hidden::kFound) != 0, battleMode.Amode == amode::kEnterHiddenStage};
  }

  // Must stand before tables, which holds its address: members are destroyed in reverse order, so
  // the row goes last.
  stcDungeonDat row{};
  ScopedTables tables;
};

TEST_F(HiddenStageConditions, EachKindIsTestedWhenAndAsItsTableSays) {
  using namespace hidden;
  constexpr bool kPlay = false;
  constexpr bool kWon = true;
  // No unit is placed and no panel laid for these cases, so the foes count as gone and the panels
  // as cleared. A case that needs something else writes it to the globals in its lambda.
  const Case cases[] = {
      {"a big blow", 1, 1000, [] { stageStatistics.LastDamage[0] = 1000; }, kPlay, kNotice},
      {"no big blow", 1, 1000, [] { stageStatistics.LastDamage[0] = 999; }, kPlay, kUnmet},
      {"bonus level, foes gone", 2, 4, [] { comd.bonusLevel = 4; }, kPlay, kNotice},
      {"bonus level, at the end", 3, 5, [] { comd.bonusLevel = 5; }, kPlay, kQuiet},
      {"bonus level, by the victory", 3, 5, [] { victoryGauge.IGlv = 5; }, kWon, kAnswersOnly},
      {"bonus level below, by the victory", 3, 5,
       [] {
         // In play kind 3 reads bonusLevel, at the victory IGlv, so a bonus level of 5 does not
         // help a gauge of 4.
         comd.bonusLevel = 5;
         victoryGauge.IGlv = 4;
       },
       kWon, kUnmet},
      {"damage taken", 4, 500, [] { stageStatistics.StatgeDamaged = 500; }, kPlay, kNotice},
      {"class defeated", 5, 2170, [] {}, kPlay, kNotice, 1, 2170},
      {"another class defeated", 5, 2170, [] {}, kPlay, kUnmet, 1, 2171},
      {"class defeated, at the end", 6, 2160, [] {}, kPlay, kQuiet, 1, 2160},
      {"class, by the victory", 6, 2160, [] {}, kWon, kUnmet},
      {"tower fusions", 7, 1, [] { stageStatistics.StageTFusions = 1; }, kPlay, kNotice},
      {"fusions", 8, 2, [] { stageStatistics.StageFusions = 2; }, kPlay, kNotice},
      {"fusions, at the end", 9, 2, [] { stageStatistics.StageFusions = 2; }, kPlay, kQuiet},
      {"fusions, by the victory", 9, 2, [] { stageStatistics.StageFusions = 2; }, kWon,
       kAnswersOnly},
      {"any victory", 10, 0, [] {}, kWon, kFinal},
      {"any victory, in play", 10, 0, [] {}, kPlay, kUnmet},
      {"the party's losses", 11, 12, [] { stageStatistics.StageKilleds = 12; }, kPlay, kNotice},
      {"tower attacks alone", 13, 0, [] { stageStatistics.StageTowerAtkCont = 1; }, kWon, kFinal},
      {"a plain attack", 13, 0, [] { stageStatistics.StageTowerAtkCont = 0; }, kWon, kUnmet},
      {"unhurt", 14, 0, [] {}, kWon, kFinal},
      {"hurt", 14, 0, [] { stageStatistics.StatgeDamaged = 1; }, kWon, kUnmet},
      {"panels changed", 15, 20, [] { stageStatistics.StageGeoPanels = 20; }, kPlay, kNotice},
      {"no panels left, foes gone", 16, 0, [] {}, kPlay, kQuiet},
      {"panels changed, by the victory", 17, 30, [] { stageStatistics.StageGeoPanels = 30; }, kWon,
       kFinal},
      {"panels changed, in play", 17, 30, [] { stageStatistics.StageGeoPanels = 30; }, kPlay,
       kUnmet},
      {"few foes left", 18, 2, [] { sideCounts.Npcs[kSideEnemy] = 2; }, kPlay, kNotice},
      {"few foes left as one falls", 18, 2, [] {}, kPlay, kUnmet, 1, 2170},
      // The victory is judged in play before it is declared, with no foe left, so a stage won by
      // defeating every foe always meets this one.
      {"no foe left at all", 18, 1, [] {}, kPlay, kNotice},
      {"symbol gone", 19, 0, [] { stageSymbol.SymbolOn = kSymbolOfShots; }, kPlay, kNotice},
      {"no symbol", 19, 0, [] {}, kPlay, kUnmet},
      {"turn reached", 20, 8, [] {}, kPlay, kNotice, 8},
      {"turn reached, at the end", 21, 6, [] {}, kPlay, kQuiet, 6},
      {"turn reached, known before", 21, 6, [] { f_on(kFound); }, kPlay, {1, true, false}, 6},
      {"turn reached, by the victory", 21, 6, [] {}, kWon, kAnswersOnly, 6},
      {"within turns", 22, 8, [] {}, kWon, kFinal, 8},
      {"too many turns", 22, 8, [] {}, kWon, kUnmet, 9},
      {"few sent out", 23, 3, [] { stageStatistics.StageUnitUess = 3; }, kWon, kFinal},
      {"few throws", 24, 0, [] {}, kWon, kFinal},
      {"a throw", 24, 0, [] { stageStatistics.StageThrows = 1; }, kWon, kUnmet},
      {"few skills", 25, 3, [] { stageStatistics.StageMagics = 3; }, kWon, kFinal},
      {"few actions", 26, 20, [] { stageStatistics.StageAtks = stageStatistics.StageMagics = 10; },
       kWon, kFinal},
      {"too many actions", 26, 20,
       [] {
         stageStatistics.StageAtks = 11;
         stageStatistics.StageMagics = 10;
       },
       kWon, kUnmet},
      {"few steps", 27, 40, [] { stageStatistics.StageMovePanels = 40; }, kWon, kFinal},
      {"a height", 28, 20, [] { stageStatistics.StageLastHeight = 20; }, kPlay, kNotice},
      {"not quite the height", 28, 20, [] { stageStatistics.StageLastHeight = 19.5f; }, kPlay,
       kUnmet},
      {"no kind", 0, 0, [] {}, kWon, kUnmet},
      {"beyond the kinds", 29, 0, [] {}, kWon, kUnmet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    // Declares one recorded blow, so that LastDamage[0] is looked at; it has to follow reset(),
    // which clears the statistics.
    stageStatistics.LastDamages = 1;
    c.meet();
    EXPECT_EQ(judge(c.kind, c.threshold, c.atVictory, c.turn, c.defeatedClass), c.want);
    // Known once, a condition is passed over, but for the turn's at the victory.
    if (c.want.found && c.kind != 21) {
      // Only the answer is compared, because the flag and the mode still hold what the first call
      // set.
      EXPECT_EQ(judge(c.kind, c.threshold, c.atVictory, c.turn, c.defeatedClass).answer, 0);
    }
  }
}

TEST_F(HiddenStageConditions, ABigBlowIsLookedForOnlyOnceTheQueueIsDoneAndThenForgotten) {
  // The blow of 1000 stays below the threshold of 2000, so the list is emptied because it was
  // looked through, not because a stage was found. A queued action puts that off.
  stageStatistics.LastDamage[1] = 1000;
  stageStatistics.LastDamages = 2;
  actionQueue.actdats = 1;
  EXPECT_EQ(judge(1, 2000, false).answer, 0);
  EXPECT_EQ(stageStatistics.LastDamages, 2) << "kept while the queue runs";
  actionQueue.actdats = 0;
  EXPECT_EQ(judge(1, 2000, false).answer, 0);
  EXPECT_EQ(stageStatistics.LastDamages, 0);
  EXPECT_FALSE(f_get(hidden::kFound));
}

TEST_F(HiddenStageConditions, AStageWithATalkOfItsOwnIsDrawnInOnlyOnceItsFoesAreGone) {
  f_on(flag::kStageHasDiscoveryTalk);
  comd.bonusLevel = 4;
  CHARACTER& foe = unit(cls::kWaxling, kSideEnemy, 2, 2);
  // The foe stands after the one who fell, so the walk over the units has not counted it yet.
  sideCounts.Npcs[kSideEnemy] = 0;
  // The foe still has hp, and that decides, not the count of 0: the stage is found without drawing
  // the party in.
  EXPECT_EQ(judge(2, 4, false, 1, cls::kWaxling), hidden::kQuiet);

  reset();
  f_on(flag::kStageHasDiscoveryTalk);
  comd.bonusLevel = 4;
  // Now the reverse: the count still says one foe, but with 0 hp it no longer stands in the way.
  foe.status->hp = 0;
  sideCounts.Npcs[kSideEnemy] = 1;
  EXPECT_EQ(judge(2, 4, false), hidden::kNotice) << "the last foe has fallen";
}

TEST_F(HiddenStageConditions, ClearedPanelsTakeThePartyInOnlyWhileFoesStand) {
  unit(cls::kWaxling, kSideEnemy, 2, 2);
  EXPECT_EQ(judge(16, 0, false), hidden::kNotice);
  reset();
  lay(3, 3, kRed);
  EXPECT_EQ(judge(16, 0, false), hidden::kUnmet);
}

TEST_F(HiddenStageConditions, ATowerIsCountedFromItsBottomAndItsSide) {
  CHARACTER& bottom = unit(cls::kWren, kSidePlayer, 1, 1);
  CHARACTER& middle = unit(cls::kIsolde, kSidePlayer, 1, 1);
  EXPECT_EQ(judge(12, 2, false), hidden::kUnmet);
  stack(bottom, middle);
  EXPECT_EQ(judge(12, 3, false), hidden::kUnmet);
  CHARACTER& top = unit(cls::kWren, kSidePlayer, 1, 1);
  stack(middle, top);
  EXPECT_EQ(judge(12, 3, false), hidden::kNotice);
  // Without this the flag from the check before would still be up, and the verdict could not equal
  // kUnmet.
  reset();
  bottom.side = kSideEnemy;
  EXPECT_EQ(judge(12, 3, false), hidden::kUnmet) << "a foe's tower";
}

TEST_F(HiddenStageConditions, NothingIsFoundWhileHiddenStagesAreOffOrInTheItemWorld) {
  // Enough to meet kind 2 with threshold 4, so what stops it below is the switch or the map kind.
  comd.bonusLevel = 4;
  f_off(flag::kHiddenStagesEnabled);
  EXPECT_EQ(judge(2, 4, false), hidden::kUnmet);
  f_on(flag::kHiddenStagesEnabled);
  comd.mapKind = kMapItemWorld;
  EXPECT_EQ(judge(2, 4, false), hidden::kUnmet);
  comd.mapKind = kMapStory;
}
