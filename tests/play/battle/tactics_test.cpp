// Lifting, throwing, geo chains, stage symbols and hidden stages on the campaign's own maps. Units
// are put in position by hand; every command is given through the pad.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/action/geo_chain.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/stage/entry.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/battle/symbol/symbol_turn.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/script/events.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "shell/game_mode.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "support/data/story_stages.h"
#include "support/play/lines_shown.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"
#include "texts/panels.h"

namespace {

using namespace test::stages;
using test::Cell;
using test::cellOf;
using test::Command;

// The story's flags, from data/scripts/progress.scene.
constexpr int kChapterOneFinished = 199;
constexpr int kVaultFound = 2806;
constexpr int kWallWon = 222;
/// The wall won within this many turns leads into the vault.
constexpr int kVaultTurns = 8;
// enter() turns these on before the stage starts, so that each stage begins as one whose opening
// has already been seen.
constexpr int kOpeningsSeen[] = {114, 201, 211, 212, 213, 214, 215};
// A stage's hidden stage is found by the flag 200 below the one that lists the stage.
constexpr int kFoundFromUnlock = 200;
constexpr std::uint8_t kSymbolGone = 19;

// Rows of data/tables/rule_effects.csv.
constexpr int kLoseHalfHp = 22;
// Played by the rule symbol as a change, after which the subject is expected to be in monster
// form.
constexpr int kBecomeThornhound = 103;

// Facings are in degrees. North looks toward higher z and east toward higher x, so that west is
// written -kEast.
constexpr int kNorth = 0;
constexpr int kEast = 90;
constexpr int kSouth = 180;

class PlayTactics : public test::Play {
 protected:
  // Loads a prepared save, reaches the town and starts the stage from there by its event. It
  // returns only once the player has control of the battle, so that a test can place units
  // straight away.
  void enter(int stage, const std::function<void()>& prepare = {}) {
    test::continueFrom(*this, [&] {
      test::openStoryStages();
      if (stage >= kPrismMoor) f_on(kChapterOneFinished);
      for (const int seen : kOpeningsSeen) f_on(seen);
      f_off(flag::kLiftLocked);
      f_on(flag::kMonsterWeaponsEnabled);
      // Runs last, so that a test can add to or undo the flags set above it.
      if (prepare) prepare();
    });
    // What the gate does, without the walk there.
    test::reachTown(*this);
    // The row and the copy of the stage must both be set before the event is called, because the
    // event is given no stage of its own.
    comd.currentStageRow = DUNGEONgetNo(stage);
    comd.currentStage = comd.stages[comd.currentStageRow];
    ev_call(event::kStartStage, nullptr);
    pressUntil(pad::kConfirm, "the battle", [] { return Mmode == game_mode::kBattle; });
    player.awaitControl();
  }

  // Moves a unit by hand, outside the turn's rules: no move is spent and no path is needed. The
  // same unit is returned, so that ally() and foe() can create and place in one expression.
  static CHARACTER& put(CHARACTER& unit, Cell cell, int facing = kNorth) {
    standOnCell(unit, cell.x, cell.z);
    unit.facing = facing;
    get_eef(&unit, 0);
    return unit;
  }

  /// A new member of the party, on the map.
  static CHARACTER& ally(int classId, int level, Cell cell, int facing = kNorth) {
    // addCharacter gives a pointer into comd.roster, and subtracting the start of the roster turns
    // it into the row that char_addPC takes. The zero position is only provisional, since put()
    // moves the unit to its cell at once.
    STATUS* member = addCharacter(classId, level);
    return put(Bchr[char_addPC(member - comd.roster, 0, 0, 0, facing)], cell, facing);
  }

  // Foes face south, so one placed a cell north of an ally with the default facing stands face to
  // face with it.
  static CHARACTER& foe(int classId, int level, Cell cell) {
    return put(Bchr[char_addTK(classId, kSideEnemy, level, 0, 0, 0, 0, 0, 0)], cell, kSouth);
  }

  // Only opens the command. Where it has a target to pick, as when lifting, the test must still
  // choose and confirm it.
  void order(const CHARACTER& unit, Command command) {
    player.select(unit.chrNo);
    player.choose(command);
  }

  /// Lifts the unit that it faces.
  void lift(const CHARACTER& lifter) {
    player.lift(lifter.chrNo);
    wait(20);
  }

  void aim(const CHARACTER& thrower, Cell cell) { player.aimThrow(thrower.chrNo, cell); }

  void throwAt(const CHARACTER& thrower, Cell cell, const std::string& picture) {
    aim(thrower, cell);
    screenshotBothSkins(picture + "_aim");
    press(pad::kConfirm);
    // A fatal assertion inside a helper returns from the helper alone. If the throw never starts,
    // the test goes on after throwAt() and its own checks fail too.
    ASSERT_EQ(battleMode.Amode, amode::kThrowFlight);
    waitUntil("the landing", [] { return battleMode.Amode != amode::kThrowFlight; });
    wait(4);
    screenshot(picture + "_landed");
    wait(10);
  }

  // Returns as soon as the field mode is left, while the foes and the symbol are still to act, so
  // that a test can photograph what they do. player.endTurn() is for tests that only need the next
  // turn.
  void startEnemyPhase() {
    pressUntil(pad::kEndTurn, "the turn ends", [] { return battleMode.Amode != amode::kField; });
  }

  /// On a visit after the story's victory on the wall, its last foe struck down on that turn. A
  /// blow of the Execute command counts in the turn that it falls.
  void winTheWallAgainOnTurn(int turn) {
    enter(kCannonWall, [] {
      f_on(kWallWon);
      f_on(flag::kHiddenStagesEnabled);
    });
    // After this a single foe is left, so the front of the list below is that foe, and striking it
    // down wins the battle.
    clearTheField();
    const CHARACTER& last = put(Bchr[test::unitsOf(kSideEnemy).front()], {24, 22});
    last.status->hp = 1;
    // Stands one cell south of the foe and faces north. At level 60 against 1 HP the blow decides
    // the battle on the turn it is given. Turns are ended first until the wanted one comes: for
    // turn 9, starting from turn 1, that is eight of them.
    const CHARACTER& striker = ally(cls::kWren, 60, {24, 21});
    while (comd.turn < turn) player.endTurn();
    player.select(striker.chrNo);
    player.attack(last.chrNo);
    player.execute();
    player.collectSpoils();
  }

  /// Leaves the map to the symbol and one foe that does nothing.
  static void clearTheField() {
    // The list is taken before anything is destroyed, so the loop does not walk over a changing
    // set. At least one foe must be on the map, because back() of an empty list is undefined.
    const std::vector<int> foes = test::unitsOf(kSideEnemy);
    for (const int unit : foes) {
      if (unit != foes.back()) Bchr[unit].destroy();
    }
    // The foe that stays keeps an enemy on the field, and being passive it cannot disturb the HP
    // or positions that a test measures.
    Bchr[foes.back()].aiMode = kAiPassive;
  }

  test::TestPlayer player{*this};
};

TEST_F(PlayTactics, ATowerIsBuiltAttacksAndIsThrownAcrossTheRiver) {
  enter(kSnuffersFord);
  // The three stand in a row from west to east, with the victim south of the last. Bottom faces
  // west, toward middle, so that it can lift middle together with whatever middle already holds.
  CHARACTER& top = ally(cls::kWren, 5, {22, 22});
  CHARACTER& middle = ally(cls::kIsolde, 5, {23, 22});
  CHARACTER& bottom = ally(cls::kWren, 5, {24, 22}, -kEast);
  CHARACTER& victim = foe(cls::kStoneback, 4, {24, 21});

  order(middle, Command::kLift);
  wait(10);
  screenshotBothSkins("choice");
  // Middle has a liftable neighbour on either side, top to the west and bottom to the east, so the
  // choice has to be moved to top before it is confirmed.
  pressUntil(pad::kDown, "the unit to lift", [&] { return unitSelection.Achr == top.chrNo; });
  press(pad::kConfirm);
  lift(bottom);
  screenshot("tower");
  EXPECT_EQ(top.holderIdx, middle.chrNo);
  EXPECT_EQ(middle.holderIdx, bottom.chrNo);
  // The y coordinate falls as height grows. Top is two units up, which makes it about 28 less than
  // bottom's, or 14 for each storey.
  EXPECT_NEAR(top.pos.y, bottom.pos.y - 28, 4);

  player.select(bottom.chrNo);
  player.attack(victim.chrNo);
  // attack() only gives the order and no damage falls before Execute, so this is still the HP from
  // before the blow.
  const int hp = victim.status->hp;
  press(pad::kExecute);
  wait(75);
  screenshot("attack");
  player.awaitControl();
  EXPECT_LT(victim.status->hp, hp);
  EXPECT_EQ(middle.holderIdx, bottom.chrNo);
  // Top began on {22, 22}. Those who are carried share the cell of the unit at the foot of the
  // tower.
  EXPECT_EQ(cellOf(top), (Cell{24, 22}));

  // The victim goes first, since otherwise it could be the one foe that clearTheField() keeps.
  if (victim.active) victim.destroy();
  clearTheField();
  // Bottom has spent its action on the attack and needs a new turn before it can throw.
  player.endTurn();
  throwAt(bottom, {24, 25}, "tower");
  // Middle is thrown with top still on it, so both land three cells north of {24, 22}, and the
  // whole tower counts as one throw.
  EXPECT_EQ(cellOf(middle), (Cell{24, 25}));
  EXPECT_EQ(cellOf(top), (Cell{24, 25}));
  EXPECT_EQ(bottom.carryIdx, kNoUnit);
  EXPECT_EQ(middle.holderIdx, kNoUnit);
  EXPECT_EQ(stageStatistics.StageThrows, 1);
}

using test::LinesShown;

TEST_F(PlayTactics, TheThrowBoxCountsOnePanelAndMore) {
  enter(kSnuffersFord);
  CHARACTER& ball = ally(cls::kIsolde, 5, {21, 21});
  CHARACTER& thrower = ally(cls::kWren, 5, {20, 21}, kEast);
  lift(thrower);
  ASSERT_EQ(ball.holderIdx, thrower.chrNo);
  aim(thrower, {20, 20});
  for (const int distance : {1, 2}) {
    SCOPED_TRACE(distance);
    // The button points south, from the thrower's cell to the next. The distance is read from the
    // thrower itself, so the press is repeated until the game agrees, whatever distance the aim
    // began with.
    pressUntil(
        test::buttonToward({20, 21}, {20, 20}), "the throw's distance",
        [&] { return thrower.throwDistance == distance; }, 120);
    wait(15);
    // Gathers the lines drawn while it exists, so it has to be made after the distance has settled
    // and before the wait that draws the box again.
    LinesShown shown;
    wait(2);
    char expected[32];
    // One panel has a wording of its own, and every other distance shares the second format. The
    // expected line is built from the program's own text, so the test holds in whichever language
    // is running.
    formatText(expected,
               GetInProgramText(distance == 1 ? text::kOneStepFormat : text::kStepsFormat),
               distance);
    EXPECT_THAT(shown.lines, testing::Contains(std::string(expected)));
    screenshotBothSkins("distance_" + std::to_string(distance));
  }
}

TEST_F(PlayTactics, TheLanternHangsJustOverAnEmptyPanelAndOverAUnitsHead) {
  enter(kSnuffersFord);
  const CHARACTER& unit = ally(cls::kWren, 5, {22, 22});
  const auto shownSequence = [] {
    // A missing player gives -1, which cannot be mistaken for sequence 0, the lantern over an
    // empty panel.
    return sceneObjects.Bcp.player ? sceneObjects.Bcp.player->sequenceNo : -1;
  };
  player.moveCursorTo({20, 20});
  wait(10);
  EXPECT_EQ(shownSequence(), 0) << "over the empty panel";
  screenshotBothSkins("lantern_over_panel");
  player.moveCursorTo(cellOf(unit));
  wait(10);
  EXPECT_EQ(shownSequence(), 1) << "over the unit's head";
  screenshotBothSkins("lantern_over_unit");
}

TEST_F(PlayTactics, WhoeverStandsInFrontOfThePointedUnitIsSeenThrough) {
  enter(kSnuffersFord);
  CHARACTER& pointed = ally(cls::kWren, 5, {22, 22});
  std::vector<int> around;
  // The four stand on the diagonals around the pointed unit. Which of them come in front depends
  // on the camera, so the test does not name them: it asks for at least one and checks the depth
  // of each that is seen through.
  for (const Cell cell : {Cell{21, 23}, Cell{23, 21}, Cell{21, 21}, Cell{23, 23}}) {
    around.push_back(ally(cls::kIsolde, 5, cell).chrNo);
  }
  player.moveCursorTo(cellOf(pointed));
  wait(10);
  int seen = 0;
  for (const int unit : around) {
    if (!seenThrough[unit]) continue;
    ++seen;
    // A larger screenZ is nearer to the viewer.
    EXPECT_GT(Bchr[unit].player->screenZ, pointed.player->screenZ) << "only what is nearer";
  }
  EXPECT_GE(seen, 1);
  EXPECT_FALSE(seenThrough[pointed.chrNo]);
  screenshotBothSkins("seen_through");

  player.moveCursorTo({20, 20});
  wait(10);
  // Every entry has to be false again, not just those of the four neighbours: nothing may stay
  // see-through once the pointer is over an empty panel.
  EXPECT_TRUE(std::ranges::none_of(seenThrough, std::identity{}));
}

TEST_F(PlayTactics, PeopleHoldWhatIsThrownAtThemAndMonstersPassItOnOrBack) {
  enter(kSnuffersFord);
  CHARACTER& ball = ally(cls::kIsolde, 5, {21, 21});
  CHARACTER& first = ally(cls::kWren, 5, {20, 21}, kEast);
  CHARACTER& second = ally(cls::kWren, 5, {22, 21});
  CHARACTER& catcher = ally(cls::kThornhound, 5, {24, 21});
  lift(first);
  // Second is a person, so the ball ends in its hands and not on the ground.
  throwAt(first, cellOf(second), "stack");
  ASSERT_EQ(ball.holderIdx, second.chrNo);

  // Facing off the map, the monster has nowhere to pass to.
  put(catcher, {22, 19}, kSouth);
  // Second stands at {22, 21}, two cells north of the monster, and gets the ball back.
  throwAt(second, cellOf(catcher), "back");
  ASSERT_EQ(ball.holderIdx, second.chrNo);

  // The throw before this one used up second's action. Resetting it allows another in the same
  // turn, without a phase in which the stage's foes could interfere.
  second.actState = kNotActed;
  put(catcher, {24, 21}, kNorth);
  throwAt(second, cellOf(catcher), "pass");
  EXPECT_EQ(ball.holderIdx, kNoUnit);
  EXPECT_EQ(ball.cellX, 24);
  // The monster now faces north, so the ball goes on past its cell in the same column. How far it
  // flies is left open.
  EXPECT_GT(ball.cellZ, 21);
  // At ground height the ball is truly lying there and not still in flight or held.
  EXPECT_NEAR(ball.pos.y, ball.groundY, 0.5);
}

TEST_F(PlayTactics, ThrownFoesFuseExplodeOrAreCaptured) {
  enter(kSnuffersFord);
  // Counted before the two foes are added. Fused, they leave one unit, so the total rises by 1 and
  // not by 2, and levels 2 and 3 add up to 5.
  const int foes = std::ssize(test::unitsOf(kSideEnemy));
  foe(cls::kWaxling, 2, {21, 22});
  foe(cls::kThornhound, 3, {23, 22});
  const CHARACTER& fuser = ally(cls::kWren, 5, {20, 22}, kEast);
  lift(fuser);
  throwAt(fuser, {23, 22}, "fusion");
  player.awaitControl();
  wait(90);
  EXPECT_EQ(stageStatistics.StageFusions, 1);
  EXPECT_EQ(std::ssize(test::unitsOf(kSideEnemy)), foes + 1);
  player.moveCursorTo({23, 22});
  screenshot("fused");
  // The cursor's unit is used as an index below, so an empty panel must stop the test here.
  ASSERT_GE(unitSelection.Achr, 0);
  EXPECT_EQ(Bchr[unitSelection.Achr].status->level, 5);
  EXPECT_NEAR(Bchr[unitSelection.Achr].pos.y, Bchr[unitSelection.Achr].groundY, 0.5);

  // Stands one cell west of where the bomb is going to land, inside the blast.
  const CHARACTER& bystander = foe(cls::kStoneback, 20, {23, 25});
  const int hp = bystander.status->hp;
  const CHARACTER& bomb = foe(cls::kPuffcap, 2, {25, 22});
  const CHARACTER& bomber = ally(cls::kWren, 5, {24, 22}, kEast);
  lift(bomber);
  throwAt(bomber, {24, 25}, "blast");
  player.awaitControl();
  EXPECT_LT(bystander.status->hp, hp);
  EXPECT_FALSE(bomb.active);

  // Unlike ally(), this adds members to the roster without putting them on the map, so that they
  // are at hand for the fight in the base.
  for (int member = 0; member < 3; ++member) addCharacter(cls::kWren, 30);
  set_nop();
  addKdat(cls::kMossfrog);  // Only a kind that has been beaten before gives in.
  foe(cls::kMossfrog, 1, {21, 21});
  const CHARACTER& captor = ally(cls::kWren, 5, {21, 20});
  // Taken after the captor has joined, since ally() raises the count as well. The captured foe
  // fills the next roster row: with 10 members before, it is row 10 and the count becomes 11.
  const int members = comd.activeCount;
  lift(captor);
  throwAt(captor, test::baseCell(), "base");
  EXPECT_EQ(battleMode.Amode, amode::kBaseFight);
  waitUntil(
      "the fight in the base", [] { return battleMode.Amode != amode::kBaseFight; }, 5 * kPatience);
  wait(30);
  screenshot("captured");
  player.awaitControl();
  EXPECT_EQ(comd.activeCount, members + 1);
  EXPECT_EQ(comd.roster[members].side, kSidePlayer);
  EXPECT_EQ(test::unitOfClass(cls::kMossfrog), kNoUnit);
}

TEST_F(PlayTactics, AnAllyThrownIntoTheBaseWaitsThereAndAMonsterBecomesAWeapon) {
  enter(kSnuffersFord);
  const CHARACTER& tired = ally(cls::kIsolde, 5, {21, 21});
  const CHARACTER& thrower = ally(cls::kWren, 5, {21, 20});
  // Read once both allies are on the map, so that the throw is the only thing that can change it.
  const int waiting = comd.unitsInBase;
  lift(thrower);
  throwAt(thrower, test::baseCell(), "home");
  EXPECT_FALSE(tired.active);
  EXPECT_EQ(comd.unitsInBase, waiting + 1);

  const CHARACTER& wielder = ally(cls::kWren, 5, {24, 22});
  const CHARACTER& monster = ally(cls::kThornhound, 5, {23, 22});
  const CHARACTER& victim = foe(cls::kStoneback, 5, {24, 21});
  // The monster gives the Lift command itself, and its only neighbour is the wielder. Instead of
  // picking the wielder up, it turns into the weapon in the wielder's hands.
  order(monster, Command::kLift);
  wait(10);
  screenshotBothSkins("preview");
  press(pad::kConfirm);
  wait(30);
  screenshot("changing");
  player.awaitControl();
  EXPECT_GT(wielder.weaponTurns, 0);
  player.select(wielder.chrNo);
  screenshot("armed");
  player.attack(victim.chrNo);
  const int hp = victim.status->hp;
  player.execute();
  EXPECT_LT(victim.status->hp, hp);

  clearTheField();
  // The count is copied when the loop starts, because wielder.weaponTurns falls with each turn
  // that ends. Testing the field itself would not show whether the weapon lasted exactly as long
  // as it promised.
  for (int turns = wielder.weaponTurns; turns > 0; --turns) player.endTurn();
  EXPECT_EQ(wielder.weaponTurns, 0);
  // An id of 0 is an empty slot: the monster is gone from the equipment too.
  EXPECT_EQ(wielder.status->equipment[kWeaponSlot].id, 0);
}

// The chain spreads in three links, and each scores all the panels cleared so far times its place
// in the chain: 19 x 1, 30 x 2 and 42 x 3, which makes 205.
TEST_F(PlayTactics, BreakingTheBlueSymbolClearsEveryPanelOfTheMoor) {
  enter(kPrismMoor);
  const CHARACTER& breaker = ally(cls::kWren, 20, {22, 20});
  player.moveCursorTo({22, 21});
  screenshotBothSkins("symbol");
  // The symbol is taken from under the pointer, so the cursor must still be on its cell when this
  // is read.
  const int symbol = unitSelection.Achr;
  player.select(breaker.chrNo);
  player.attack(symbol);
  press(pad::kExecute);
  // GEOchrn counts from 0, so 1 is the second link. Waiting for a position inside it makes the
  // picture show the chain half done.
  waitUntil("the second link", [] { return geoChain.GEOchrn == 1 && geoChain.GEOposn == 8; });
  screenshotBothSkins("chain");
  waitUntil("the last panel", [] { return geoChain.GEOclr != 0; });
  wait(60);
  screenshot("cleared");
  waitUntil("the bonus", [] { return battleMode.Amode == amode::kBonusGauge; });
  wait(30);
  screenshot("bonus");
  player.awaitControl();

  // 19 red panels, then those and 11 blue ones, then those and 12 green ones.
  EXPECT_EQ(comd.bestGeoChain, 19 + 2 * 30 + 3 * 42);
  EXPECT_EQ(geoChain.GEOclr, 3);
  EXPECT_FALSE(hasGeoPanels());
  EXPECT_GE(comd.bonusLevel, 2);

  // An unseen symbol has no unit to act, and the turn must still pass to the next one.
  EXPECT_EQ(stageSymbol.SymbolOn, kSymbolUnseen);
  player.endTurn();
  EXPECT_EQ(comd.turn, 2);
}

TEST_F(PlayTactics, TheCannonsFireEveryTurnAndTheirSymbolAtWhoeverStopsBeneathIt) {
  enter(kCannonWall);
  CHARACTER& target = ally(cls::kWren, 7, {23, 22});
  for (const int unit : test::unitsOf(kSideEnemy)) {
    // Only ordinary foes are made passive. Those that are objects, the cannons among them, keep
    // their behaviour, so the damage measured comes from the volley.
    if (Bchr[unit].objectKind == kObjectNone) Bchr[unit].aiMode = kAiPassive;
  }
  const auto photographVolley = [&](const char* name) {
    startEnemyPhase();
    waitUntil("two shots in the air", [] { return shots.ShotNum >= 2; });
    wait(5);
    screenshot(name);
    player.awaitControl();
  };

  // HP is read afresh on each turn. A volley must hurt but take less than half: from 100, anything
  // from 51 to 99 passes.
  for (int turn = 0; turn < 2; ++turn) {
    const int hp = target.status->hp;
    photographVolley("cannon");
    EXPECT_LT(target.status->hp, hp);
    EXPECT_GT(target.status->hp, hp / 2);
  }

  // Beneath the symbol the volley is of another order and leaves the target with 1 HP at most.
  put(target, {24, 24});
  photographVolley("symbol_volley");
  EXPECT_LE(target.status->hp, 1);
}

TEST_F(PlayTactics, TheChangingSymbolMakesAFrogAndLosesItsDuel) {
  enter(kWitchlightFen);
  clearTheField();
  const CHARACTER& victim = ally(cls::kWren, 5, {22, 21});
  startEnemyPhase();
  // The symbol's turn goes through numbered steps, 1 for the omen and 2 for the ray, and each is
  // awaited so that its picture is taken in time.
  waitUntil("the symbol's turn", [] { return symbolTurn.SendTurnMode == 1; });
  wait(55);
  screenshot("omen");
  waitUntil("its ray", [] { return symbolTurn.SendTurnMode == 2; });
  wait(25);
  screenshot("ray");
  player.awaitControl();
  player.moveCursorTo(cellOf(victim));
  screenshot("frog");
  EXPECT_TRUE(victim.status->monsterForm);

  const CHARACTER& champion = ally(cls::kIsolde, 60, {23, 21});
  order(champion, Command::kSend);
  wait(25);
  screenshot("sent");
  wait(130);
  screenshot("duel");
  waitUntil(
      "the duel's end", [] { return battleMode.Amode != amode::kSendWait; }, 3 * kPatience);
  wait(30);
  screenshot("won");
  player.awaitControl();
  // A duel won removes both the unit and the kind of the symbol. The champion leaves the map too,
  // although it won.
  EXPECT_EQ(stageSymbol.Symchr, kNoUnit);
  EXPECT_EQ(stageSymbol.SymbolOn, kNoSymbol);
  EXPECT_FALSE(champion.active);
  player.endTurn();
  // The battle began on turn 1, and the enemy phase awaited above already made it 2.
  EXPECT_EQ(comd.turn, 3);
}

TEST_F(PlayTactics, AWeakSenderFallsAndAConvictStrengthensTheFoes) {
  enter(kPowderVault);
  const CHARACTER& weakling = ally(cls::kWren, 1, {23, 21});
  // The symbol is filled up to its greatest HP, so that a sender of level 1 is sure to lose.
  Bchr[stageSymbol.Symchr].status->hp = Bchr[stageSymbol.Symchr].status->stats[kStatHp];
  order(weakling, Command::kSend);
  waitUntil(
      "the duel's end", [] { return battleMode.Amode == amode::kDevilGauge; }, 3 * kPatience);
  wait(30);
  screenshot("lost");
  player.awaitControl();
  EXPECT_FALSE(weakling.active);
  // The second half of the test sends to the same symbol, which must therefore have survived the
  // duel.
  ASSERT_NE(stageSymbol.Symchr, kNoUnit);

  const CHARACTER& convict = ally(cls::kIsolde, 5, {23, 21});
  const CHARACTER& bearer = ally(cls::kWren, 5, {22, 21}, kEast);
  convict.status->crimes = 3;
  // A reference, so the later check reads the level as it is then, while the old one is copied
  // just below.
  const STATUS& drake = *Bchr[test::unitOfClass(cls::kEmberdrake)].status;
  const int level = drake.level;
  lift(bearer);
  order(bearer, Command::kSend);
  wait(25);
  screenshot("tower_sent");
  player.awaitControl();
  screenshot("after");
  // The foes gain two levels for each crime of the one sent: with three crimes, a drake of level
  // 40 would rise to 46.
  EXPECT_EQ(drake.level, level + 2 * 3);
  EXPECT_FALSE(convict.active);
  EXPECT_EQ(bearer.carryIdx, kNoUnit);
}

TEST_F(PlayTactics, AnArmedCannonShowsItsSightsInPlaceOfTheLanternWhereverThePointerGoes) {
  enter(kCannonWall);
  const CHARACTER& gunner = ally(cls::kWren, 7, {22, 22});
  const CHARACTER& other = ally(cls::kWren, 7, {20, 22});
  const auto shownSequence = [] {
    return sceneObjects.Bcp.player ? sceneObjects.Bcp.player->sequenceNo : -1;
  };
  player.moveCursorTo(cellOf(gunner));
  wait(10);
  ASSERT_EQ(shownSequence(), 1);
  // What lifting a loaded cannon leaves behind.
  shots.Achr2 = gunner.chrNo;
  // Together with the gunner's number this puts the scene in the state from which Execute opens
  // the cannon's aim.
  stageScene.SHmode = 1;
  press(pad::kExecute);
  ASSERT_EQ(battleMode.Amode, amode::kCannon);
  wait(10);
  EXPECT_EQ(shownSequence(), 10) << "over the gunner";
  screenshotBothSkins("cannon_sights");
  player.moveCursorTo({21, 22});
  wait(10);
  // Without the cannon these two cells would show sequences 0 and 1, so 10 on both proves that the
  // sights override the lantern.
  EXPECT_EQ(shownSequence(), 10) << "over an empty panel";
  player.moveCursorTo(cellOf(other));
  wait(10);
  EXPECT_EQ(shownSequence(), 10) << "over another unit";
}

TEST_F(PlayTactics, TheRuleSymbolPlaysEveryKindOfRule) {
  enter(kPowderVault);
  // Has to come before the field is cleared: the rule that makes foes return is later expected to
  // bring back the full number counted here.
  AreaCharSave();
  const int foesAtStart = std::ssize(test::unitsOf(kSideEnemy));
  clearTheField();
  const CHARACTER& subject = ally(cls::kWren, 30, {23, 21});
  STATUS& status = *subject.status;
  player.moveCursorTo({25, 21});
  screenshotBothSkins("field");
  press(pad::kConfirm);
  ASSERT_EQ(battleMode.Amode, amode::kRuleTable);
  wait(5);
  screenshotBothSkins("table");
  press(pad::kCancel);

  // Writes one rule into the first slot of the table, lets the symbol play it in the enemy phase
  // and waits for the next turn. The table holds row numbers and not ids, so the condition and
  // effect are looked up first.
  const auto playRule = [&](int kind, int effect) {
    ruleTable.SunWeatherTable[0] = kind;
    ruleTable.SunWeatherTableCon[0] = OMENgetNo(rule::kCurseAll);
    ruleTable.SunWeatherTableEf[0] = OMEN2getNo(effect);
    // A negative row means that the effect is not in the table, and the lambda returns before such
    // a row can be played.
    ASSERT_GE(ruleTable.SunWeatherTableEf[0], 0) << effect;
    // Repeated for each rule, because foes that were returned or summoned by the one before are
    // not passive yet.
    for (const int unit : test::unitsOf(kSideEnemy)) Bchr[unit].aiMode = kAiPassive;
    const int turn = comd.turn;
    startEnemyPhase();
    waitUntil("effect " + std::to_string(effect), [] { return symbolTurn.SendTurnMode > 1; });
    wait(35);
    screenshot("effect" + std::to_string(effect));
    player.awaitControl();
    EXPECT_EQ(comd.turn, turn + 1) << effect;
  };
  const int full = status.hp;
  playRule(rule::kCurse, rule::kLoseHp);
  // The loss is a fifth in whole numbers: of 103 HP it takes 20 and leaves 83.
  EXPECT_EQ(status.hp, full - full / 5);
  playRule(rule::kBless, rule::kRestoreHp);
  EXPECT_EQ(status.hp, full);
  playRule(rule::kStrike, kLoseHalfHp);
  EXPECT_EQ(status.hp, full - full / 2);
  playRule(rule::kBlessFoes, rule::kDoubleStats);
  // The rule before last left half the HP, which would satisfy the next check without a single
  // hit.
  status.hp = full;
  playRule(rule::kVolley, rule::kFirstVolley + 1);
  EXPECT_LT(status.hp, full);
  playRule(rule::kDecree, rule::kNoLifting);
  EXPECT_EQ(stageScene.CmdImpossible, rule::kNoLifting);
  playRule(rule::kDecree, rule::kFoesReturn);
  EXPECT_EQ(std::ssize(test::unitsOf(kSideEnemy)), foesAtStart);
  screenshot("returned");
  // Down to one foe again, so that any count above 1 must come from the summons.
  clearTheField();
  playRule(rule::kDecree, rule::kSummonFoes);
  EXPECT_GT(std::ssize(test::unitsOf(kSideEnemy)), 1);
  clearTheField();
  playRule(rule::kDecree, rule::kSummonChests);
  playRule(rule::kChange, kBecomeThornhound);
  EXPECT_TRUE(status.monsterForm);
  playRule(rule::kDecree, rule::kDestroyBase);
  EXPECT_FALSE(comd.basePresent);
  screenshot("end");

  // playRule() waits for control and a following turn, and neither comes after a game over. The
  // first slot is therefore written directly, keeping the condition from the last rule played.
  ruleTable.SunWeatherTable[0] = rule::kDecree;
  ruleTable.SunWeatherTableEf[0] = OMEN2getNo(rule::kGameOver);
  player.endTurn();
  EXPECT_EQ(battleMode.Amode, amode::kGameOver);
}

TEST_F(PlayTactics, AFoeThatSendsItselfStrengthensTheOthersAndWakesTheWaitingSymbol) {
  enter(kHollowThrone);
  clearTheField();
  // Taken while only one foe is left, before the sender joins the list. Being a reference, it
  // shows the raised level later.
  const STATUS& survivor = *Bchr[test::unitsOf(kSideEnemy).front()].status;
  const int level = survivor.level;
  ally(cls::kWren, 30, {24, 20});
  CHARACTER& sender = foe(cls::kWaxling, 250, {24, 22});
  sender.aiMode = kAiLeaving;
  ASSERT_TRUE(stageSymbol.SymbolAtWait);
  startEnemyPhase();
  waitUntil("the foe is gone", [&] { return !sender.active; });
  wait(30);
  screenshot("foe_sent");
  player.awaitControl();
  EXPECT_EQ(survivor.level, level + 250);
  EXPECT_FALSE(stageSymbol.SymbolAtWait);
}

// The condition "the stage symbol gone" asks for a symbol in force with no symbol unit. A duel won
// takes the symbol's kind away before its unit, so that a symbol beaten by play is never found
// gone; only an unseen symbol, which never has a unit, answers, and at once.
class PlaySymbolGone : public PlayTactics {
 protected:
  /// Into the stage, which now asks that one question alone.
  void enterAsking(int stage) {
    enter(stage, [] { f_on(flag::kHiddenStagesEnabled); });
    // The whole table is copied, so that one row can be changed without touching the shared data.
    stages.assign(gameTables().dungeondat.begin(), gameTables().dungeondat.end());
    stcDungeonDat& row = stages[DUNGEONgetNo(stage)];
    row.conditionCount = 1;
    row.thresholds[0] = 0;
    tables->dungeondat = stages;
    // The kind of condition is read from the battle's copy of the stage, while its count and
    // threshold are in the table row, so both places have to be changed.
    comd.currentStage.rules[0] = kSymbolGone;
    // Cleared last, since foundFlag() needs the current stage and the flag might already have been
    // set during the start of the battle.
    f_off(foundFlag());
  }
  static int foundFlag() {
    // The stage must have a row in the table, as the result is used without a check. An unlock
    // flag of 3006, for example, gives 2806.
    return DUNGEONgetAD(comd.currentStage.id)->unlockFlag - kFoundFromUnlock;
  }

  // Members are destroyed in reverse order, so these rows outlive the scoped tables that were
  // given them.
  std::vector<stcDungeonDat> stages;
  ScopedTables tables;
};

TEST_F(PlaySymbolGone, IsNeverFoundOnceTheSymbolLosesItsDuel) {
  enterAsking(kWitchlightFen);
  clearTheField();
  const CHARACTER& champion = ally(cls::kIsolde, 60, {23, 21});
  order(champion, Command::kSend);
  waitUntil(
      "the duel's end", [] { return battleMode.Amode != amode::kSendWait; }, 3 * kPatience);
  player.awaitControl();
  wait(30);
  EXPECT_EQ(stageSymbol.Symchr, kNoUnit);
  EXPECT_EQ(stageSymbol.SymbolOn, kNoSymbol) << "the duel clears the kind first";
  EXPECT_FALSE(f_get(foundFlag()));
}

TEST_F(PlaySymbolGone, IsFoundAtOnceWhereTheSymbolIsUnseen) {
  enterAsking(kPrismMoor);
  ASSERT_EQ(stageSymbol.SymbolOn, kSymbolUnseen);
  // No command is given and no turn ends, so the condition must be met by the state in which the
  // stage opens.
  wait(2);
  EXPECT_TRUE(f_get(foundFlag())) << "before anybody moves";
}

TEST_F(PlayTactics, ASlowSecondVictoryAtTheWallKeepsTheVaultHidden) {
  // One turn past the limit: the victory itself still counts, but it must neither raise the
  // question nor set the flag.
  winTheWallAgainOnTurn(kVaultTurns + 1);
  EXPECT_NE(battleMode.Amode, amode::kHiddenStageQuestion);
  EXPECT_FALSE(f_get(kVaultFound));
}

TEST_F(PlayTactics, AQuickSecondVictoryAtTheWallLeadsIntoTheVault) {
  winTheWallAgainOnTurn(1);
  wait(40);
  screenshotBothSkins("found");
  EXPECT_TRUE(f_get(kVaultFound));
  ASSERT_EQ(battleMode.Amode, amode::kHiddenStageQuestion);
  waitUntil("the question", [] { return !MES_HIDE; });
  // Moves to the answer that accepts, which the confirm below then gives.
  press(pad::kUp);
  screenshot("question");
  press(pad::kConfirm);
  waitUntil("the vault", [] {
    // The wall is a battle as well, so the mode alone would be true too early. The stage id and
    // the symbol in force show that the vault itself is set up.
    return comd.currentStage.id == kPowderVault && Mmode == game_mode::kBattle &&
           stageSymbol.SymbolOn == kSymbolOfRules;
  });
  ASSERT_TRUE(player.awaitControl());
  screenshot("vault");
  EXPECT_NE(test::unitOfClass(cls::kEmberdrake), kNoUnit);
}

}  // namespace
