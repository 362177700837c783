// Battles of the starter campaign, played by input alone.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>

#include "game/battle/aim/area_survey.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/menu/field_menu.h"
#include "game/battle/menu/unit_list.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/town/camp/camp_state.h"
#include "game/town/title.h"
#include "game/town/town.h"
#include "game/units/effects/popups.h"
#include "game/units/scene_objects.h"
#include "game/units/stage_bonus.h"
#include "library/model/math.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/play_steps.h"
#include "support/play/spoil.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
using test::Cell;
using test::cellOf;
using test::Command;

/// The first party, in the order of the roster.
enum Member { kWren, kIsolde, kWatchman, kKindler, kHerbalist };

// Lantern Lane: a frog waits three panels up the road from the base.
constexpr Cell kFrog{24, 24};
// The panel next to the frog on the side of the base, from which a weapon reaches it.
constexpr Cell kBeforeFrog{24, 23};

// Ember, the first fire spell, grown far enough that its area reaches a row of three.
constexpr int kEmber = 701;
// Serves both as the size of the spell and, less one, as the number of presses down in the list of
// sizes: that list starts at size 1, so size 3 is two rows below.
constexpr int kRowOfThree = 3;

// Common ground of the battles. begin loads a campaign, lets the test change it and enters the
// stage; after that, deploy and the test player give the orders, which wait in actionQueue until
// they are executed or the turn ends. Helpers that write to a STATUS directly set the scene, and
// the input that follows is what is tested.
class PlayBattle : public test::Play {
 protected:
  /// Continues a prepared campaign with every stage open, until the first turn.
  void begin(int stage, const std::function<void()>& prepare = {}) {
    test::continueFrom(*this, [&] {
      test::openStoryStages();
      // An empty std::function throws when it is called, and the default argument is an empty one.
      // The preparation comes after the stages are opened and before the battle is entered, so the
      // units enter it with the changed roster.
      if (prepare) prepare();
    });
    test::enterStage(*this, stage);
    player.awaitControl();
  }

  void expectEndsEveryAilment(int supply);

  /// Its menu stays open.
  int deploy(Member member) {
    // Despite its name this gives the unit's index in the roster, by pointer distance. It works
    // for the player's units, whose status lies in comd.roster.
    const auto onMap = [](int unit) { return Bchr[unit].status - comd.roster; };
    const auto ahead = std::ranges::count_if(test::unitsOf(kSidePlayer),
                                             [&](int unit) { return onMap(unit) < member; });
    // The base lists only the members still inside, so each earlier member already on the map
    // moves the row up by one. With Wren (0) and Isolde (1) out, the Kindler (3) is in row 1.
    return player.deploy(member - static_cast<int>(ahead));
  }

  /// The same, from the cell.
  int deploy(Member member, Cell cell) {
    const int unit = deploy(member);
    player.walkTo(cell);
    // After the walk the unit is selected again, so that its menu is open here too, as after the
    // plain deploy.
    player.select(unit);
    return unit;
  }

  static int unitAt(Cell cell) {
    const auto found = std::ranges::find_if(
        Bchr, [&](const CHARACTER& unit) { return unit.active && cellOf(unit) == cell; });
    // kNoUnit stands for an empty cell and is no index into Bchr. Inactive units are passed over,
    // since their last position may still be that cell.
    return found == std::end(Bchr) ? kNoUnit : static_cast<int>(found - Bchr);
  }

  /// So that it outlasts the blows that a scenario is about.
  static STATUS& toughen(int unit, int hp = 500) {
    STATUS& status = *Bchr[unit].status;
    status.baseStats[kStatHp] = hp;
    // The base value only counts once makestatus has worked out the stats from it. The hp is
    // filled from the result and not from the argument, because the finished stat need not equal
    // the base.
    makestatus(&status, 0, 0);
    status.hp = status.stats[kStatHp];
    return status;
  }

  static void strengthenParty(int level) {
    // Level, stats, then hp and sp: the refill has to come last, or it would use the maxima of the
    // old level. A test that wants a wounded member must wound it after this call.
    for (STATUS& member : activeUnits()) {
      raiseToLevel(&member, level);
      makestatus(&member, 0, 0);
      member.hp = member.stats[kStatHp];
      member.sp = member.stats[kStatSp];
    }
  }

  static void teachTheKindlerEmber() {
    strengthenParty(8);
    STATUS& mage = comd.roster[kKindler];
    // The experience is worked out for level 10 of the spell and has to be added before MagicLvUp,
    // which turns it into levels. The party is raised first.
    addMagicEx(&mage, kEmber, get_mgxp(&mage, kEmber, 10));
    MagicLvUp(&mage);
  }

  // Rows count from 0, and the menu opens on the first. Row 0 carries out the queued orders, row 1
  // ends the turn, and the screens that TheFieldMenuOpensEveryScreenAndComesBack visits are rows 2
  // to 7.
  void chooseFieldRow(int row) {
    press(pad::kMenu);
    press(pad::kDown, row);
    press(pad::kConfirm);
  }

  void photograph(std::string_view name, int framesLater = 20) {
    wait(framesLater);
    screenshotBothSkins(name);
  }

  test::TestPlayer player{*this};
};

TEST_F(PlayBattle, LeadsFromANewGameThroughTheFirstStageToASave) {
  // The first half is played in an earlier sitting, so what the second half finds has to come from
  // the save.
  earlierSitting([&] {
    test::startNewGame(*this);
    test::enterStage(*this, kLanternLane);
    waitUntil("the stage's banner", [] { return MES_HIDE; });
    photograph("banner", 60);
    ASSERT_TRUE(player.fight(6));
    photograph("victory", 400);
    player.collectSpoils();
    ASSERT_EQ(battleMode.Amode, amode::kSkipSceneQuestion);
    photograph("question");
    press(pad::kConfirm);
    photograph("ending", 240);
    test::reachTown(*this);

    press(pad::kMenu);
    pressUntil(pad::kDown, "the row that saves", [] { return formation::kept.fy == 8; });
    press(pad::kConfirm);
    test::waitForSaveMenu(*this, NSavedata::CSavedataMenu::kChooseMode);
    press(pad::kConfirm);
    test::confirmSaveRow(*this, 0);
    test::reachTown(*this);
  });

  test::reachTitleMenu(*this);
  test::continueGame(*this);
  test::reachTown(*this);
  EXPECT_EQ(std::ranges::find(comd.stages, kLanternLane, &DUNGEON::id)->clears, 1);
  EXPECT_GT(comd.money, 300);
  // Entering the next stage shows that the clear was saved along with what it opens.
  test::enterStage(*this, kLanternLane + 1);
}

TEST_F(PlayBattle, GivesTheSameCampaignForTheSameSeedAndInput) {
  const auto campaignAfterABattle = [&] {
    test::reachTitleMenu(*this);
    // The seed is set after the title menu has been reached, so that random draws made on the way
    // there cannot tell the two runs apart.
    FrandomSeed(7);
    test::chooseTitleRow(*this, title_row::kNewGame);
    test::enterStage(*this, kLanternLane);
    player.fight();
    player.collectSpoils();
    return std::string(reinterpret_cast<const char*>(&comd), sizeof comd);
  };
  const auto copy = gameFolder() / "campaign";
  // The file carries the first campaign over from the earlier sitting to this one, where the
  // second is played and compared with it.
  earlierSitting([&] { std::ofstream(copy, std::ios::binary) << campaignAfterABattle(); });
  std::ifstream file(copy, std::ios::binary);
  const std::string first(std::istreambuf_iterator<char>(file), {});
  const std::string second = campaignAfterABattle();
  ASSERT_EQ(first.size(), second.size());
  // Equal strings give an offset equal to their length. Otherwise the failure message shows the
  // offset of the first byte of comd that differs, which leads to the field concerned.
  EXPECT_EQ(std::ranges::mismatch(first, second).in1 - first.begin(), std::ssize(first));
}

TEST_F(PlayBattle, ALostStoryBattleEndsInTownWithThePartyHealed) {
  begin(kHollowThrone);
  ASSERT_FALSE(player.fight());
  photograph("defeat", 120);
  test::reachTown(*this);
  for (const STATUS& member : activeUnits()) EXPECT_GT(member.hp, 0) << member.name;
  // GetItem gives the slot, or -1 when the item is not there. The token goes to the bag or to the
  // warehouse, so either is enough.
  EXPECT_TRUE(GetItem(kListBag, item::kFerryToken) >= 0 ||
              GetItem(kListWarehouse, item::kFerryToken) >= 0)
      << "Cobb leaves a token of the trip home";
}

TEST_F(PlayBattle, CobbKeepsHisTokenWhileThereIsNoRoomForIt) {
  begin(kHollowThrone, [] {
    for (ITEM& kept : comd.bag) MakeItem(&kept, item::kExitLantern, 0, 0);
    for (ITEM& kept : comd.warehouse) MakeItem(&kept, item::kExitLantern, 0, 0);
    // MakeItem writes the slots directly and leaves the counts alone. They are set by hand, so
    // that the campaign agrees with its lists that there is no room.
    comd.bagCount = kBagSize;
    comd.warehouseCount = kWarehouseSize;
  });
  ASSERT_FALSE(player.fight());
  test::reachTown(*this);
  EXPECT_TRUE(f_get(flag::kStorageFull)) << "Cobb looks for room before he offers it";
  EXPECT_EQ(GetItem(kListBag, item::kFerryToken), -1);
  EXPECT_FALSE(f_get(flag::kEventItemLastKept)) << "he keeps it for the next time";
}

TEST_F(PlayBattle, ADefeatThatNoTalkSoftensLeadsToTheTitle) {
  begin(kHollowThrone);
  // Set after the stage has begun, so that the battle itself starts as usual and only its end
  // differs: the same defeat now leads to the game over screen instead of the town.
  f_on(flag::kItemWorldTown);
  ASSERT_FALSE(player.fight());
  ASSERT_EQ(battleMode.Amode, amode::kGameOver);
  photograph("game_over", 100);
  pressUntil(pad::kConfirm, "the title", [] { return Mmode == game_mode::kTitle; });
  test::continueGame(*this);
  test::reachTown(*this);
}

TEST_F(PlayBattle, CancelTakesBackWhatHasNotBeenExecuted) {
  begin(kLanternLane);
  photograph("field");
  press(pad::kConfirm);
  photograph("base");
  press(pad::kCancel);
  const int wren = deploy(kWren);
  photograph("unit_menu");
  player.choose(Command::kMove);
  photograph("move");
  player.walkTo(kBeforeFrog);
  player.select(wren);
  player.choose(Command::kAttack);
  photograph("attack");
  player.attack(unitAt(kFrog));
  // The attack is only queued at this point. Cancel can still take it back, which it could not do
  // once the order had been carried out.
  ASSERT_EQ(actionQueue.actdats, 1);

  press(pad::kCancel);
  EXPECT_EQ(actionQueue.actdats, 0);
  EXPECT_FALSE(Bchr[wren].active) << "she came out in this turn, so she goes back in";
  EXPECT_EQ(comd.unitsInBase, comd.activeCount);

  constexpr Cell kOutOfHarmsWay{25, 21};
  const int isolde = deploy(kIsolde);
  player.walkTo(kOutOfHarmsWay);
  // Once the turn has ended, her place on the map is settled. In the next turn cancel takes Isolde
  // back to the cell where that turn began and not into the base, as it did with Wren.
  player.endTurn();
  player.select(isolde);
  player.walkTo({22, 21});
  press(pad::kCancel);
  EXPECT_EQ(cellOf(Bchr[isolde]), kOutOfHarmsWay);
  EXPECT_EQ(Bchr[isolde].moveState, kNotMoved);
}

TEST_F(PlayBattle, AnEntryBeginsItsTalliesAndSceneAnew) {
  begin(kLanternLane);
  struct Entry {
    int mode;
    bool talliesAnew;
    bool callsAnew;
    bool gunsAnew;
  };
  // Entering in place keeps the tallies of the area before, the assembly's second entry its phone
  // calls; only the two first entries put the guns back.
  for (const auto [mode, talliesAnew, callsAnew, gunsAnew] :
       {Entry{game_mode::kBattleEntry, true, true, true},
        Entry{game_mode::kBattleEntry2, true, false, true},
        Entry{game_mode::kBattleEntry3, true, true, false},
        Entry{game_mode::kBattleInPlaceEntry, false, true, false}}) {
    test::spoil(stageStatistics, phoneCalls, stageScene, actionQueue, sceneMarks, geoEffectsShown,
                gunChoice, baseListCursor);
    // Copied after the spoiling, so a state that is kept must equal the spoiled values and not
    // merely look unused. What has no flag in Entry is expected to be fresh after all four modes.
    const StageStatistics tallies = stageStatistics;
    const PhoneCalls calls = phoneCalls;
    const GunChoice guns = gunChoice;
    Mmode = mode;
    wait(2);
    ASSERT_EQ(Mmode, game_mode::kBattle) << mode;
    EXPECT_TRUE(test::isAnewOrKept(stageStatistics, tallies, talliesAnew)) << mode;
    EXPECT_TRUE(test::isAnewOrKept(phoneCalls, calls, callsAnew)) << mode;
    EXPECT_TRUE(test::isAnewOrKept(gunChoice, guns, gunsAnew)) << mode;
    EXPECT_TRUE(stageScene == StageScene{}) << mode;
    EXPECT_TRUE(actionQueue == ActionQueue{}) << mode;
    EXPECT_TRUE(sceneMarks == SceneMarks{}) << mode;
    EXPECT_TRUE(geoEffectsShown == GeoEffectsShown{}) << mode;
    EXPECT_TRUE(baseListCursor == BaseListCursor{}) << mode;
  }
}

TEST_F(PlayBattle, ABattleEnteredAnewKeepsNothingOfTheLastOnesSymbolSpheresOrScreens) {
  begin(kLanternLane);
  // As a stage with a rule symbol leaves them.
  stageSymbol.Symchr = 3;
  stageSymbol.SymbolOn = kSymbolOfRules;
  f_off(flag::kNoStageRules);
  // As a floor leaves the spheres that were taken on it.
  comd.spheres = 3;
  Mmode = game_mode::kBattleInPlaceEntry;
  wait(2);
  ASSERT_EQ(Mmode, game_mode::kBattle);
  EXPECT_EQ(comd.spheres, 0);
  EXPECT_EQ(stageSymbol.Symchr, kNoUnit);
  EXPECT_EQ(stageSymbol.SymbolOn, kNoSymbol);
  EXPECT_TRUE(f_get(flag::kNoStageRules));

  // As a won battle leaves the modes.
  set_Amode(amode::kVictory);
  go_Amode(amode::kScripted);
  Mmode = game_mode::kBattleEntry3;
  // The entry first waits for a popup. The mode is read only after that, when the modes set above
  // must have given way to the field.
  waitUntil("the scene takes input",
            [] { return Mmode == game_mode::kBattle && battleMode.Amode != amode::kWaitForPopup; });
  EXPECT_EQ(battleMode.Amode, amode::kField);
  // Zero shows that none of the modes entered before the battle is left to return to.
  EXPECT_EQ(battleMode.Amodes, 0);
}

TEST_F(PlayBattle, BlowsOnOneTargetMakeAComboThatFillsTheGaugeAndEarnsPrizes) {
  begin(kLanternLane, [] { strengthenParty(5); });
  const int frog = unitAt(kFrog);
  STATUS& victim = toughen(frog);
  const std::pair<Member, Cell> posts[] = {
      {kWren, kBeforeFrog}, {kWatchman, {23, 24}}, {kIsolde, {24, 22}}};
  for (const auto& [member, cell] : posts) {
    deploy(member, cell);
    // Each attack is only queued here. The three blows have to follow one another on the same
    // target to make a combo, so they are carried out together by the menu row below.
    player.attack(frog);
  }
  chooseFieldRow(0);
  // The count is 0 for the first blow, so 2 means the third.
  waitUntil("the third blow in a row", [] { return combo.ATcombs == 2; });
  photograph("combo", 25);
  player.awaitControl();
  EXPECT_LT(victim.hp, victim.stats[kStatHp]);
  // A level of the gauge is worth 100 points: level 2 with 30 points is 230. Adding the two up
  // keeps the check true when the blows have just filled a level and left no points over.
  EXPECT_GT(100 * comd.bonusLevel + comd.bonusPoints, 0);
  chooseFieldRow(3);
  photograph("prizes");
  press(pad::kCancel, 2);

  ASSERT_TRUE(player.fight());
  std::int64_t money = comd.money + comd.battleMoney;
  int items = comd.bagCount;
  // The prizes are those up to and including the level reached, hence the one more: at level 2 the
  // entries 0, 1 and 2 are paid out. Both totals are taken before collectSpoils, which pays them.
  for (const BONUS& prize : std::span(bonus, victoryGauge.IGlv + 1)) {
    money += prize.kind == kBonusMoney ? prize.value : 0;
    items += prize.kind == kBonusItem;
  }
  player.collectSpoils();
  EXPECT_EQ(comd.money, money);
  EXPECT_EQ(comd.bagCount, items);
}

TEST_F(PlayBattle, ANeighbourJoinsTheAttack) {
  begin(kLanternLane);
  const int frog = unitAt(kFrog);
  toughen(frog);
  // Isolde stands beside Wren's cell and not next to the frog, so it is her place near the
  // attacker that brings her in. The cancel after this closes her menu without giving her an
  // attack.
  deploy(kIsolde, {23, 23});
  press(pad::kCancel);
  const int wren = deploy(kWren, kBeforeFrog);
  player.choose(Command::kAttack);
  photograph("team_chances");
  player.attack(frog);
  press(pad::kExecute);
  waitUntil("a team attack", [&] { return Bres[0].actorCount == 2; });
  photograph("team_attack", 170);
  player.awaitControl();
  // The attack may move both on the screen, but each must stand on her own cell when it is over.
  EXPECT_EQ(cellOf(Bchr[wren]), kBeforeFrog);
  EXPECT_EQ(unitAt({23, 23}), test::unitOfClass(cls::kIsolde));
}

TEST_F(PlayBattle, ADefenderCountersInTheEnemysPhase) {
  begin(kLanternLane);
  const STATUS& frog = toughen(unitAt(kFrog));
  const int wren = deploy(kWren, kBeforeFrog);
  toughen(wren);
  player.choose(Command::kDefend);
  EXPECT_TRUE(Bchr[wren].defending);
  photograph("defend");
  press(pad::kEndTurn);
  photograph("enemy_phase", 40);
  waitUntil("the frog strikes", [&] { return Bchr[wren].status->hp < 500; });
  photograph("enemy_blow", 12);
  player.awaitControl();
  EXPECT_EQ(comd.turn, 2);
  EXPECT_FALSE(Bchr[wren].defending);
  // A counter is not certain in a single enemy phase, so a few more turns are allowed. Wren is
  // given nothing but the order to defend, so any hp the frog loses comes from her counters.
  for (int turn = 0; turn < 5 && frog.hp == frog.stats[kStatHp]; ++turn) {
    player.select(wren);
    player.choose(Command::kDefend);
    player.endTurn();
  }
  EXPECT_LT(frog.hp, frog.stats[kStatHp]) << "Wren never attacked of her own accord";
}

TEST_F(PlayBattle, ASpellStrikesEverybodyInItsArea) {
  begin(kLanternLane, teachTheKindlerEmber);
  const STATUS& frog = toughen(unitAt(kFrog));
  const STATUS& bystander = toughen(deploy(kWren, {23, 24}));
  press(pad::kCancel);
  const STATUS& mage = *Bchr[deploy(kKindler, {24, 22})].status;
  player.choose(Command::kSkill);
  photograph("skills");
  // Takes the first skill of the list, then the size in the next one. The check below makes sure
  // that this is Ember, since the cost and the area are worked out for that spell.
  press(pad::kConfirm);
  press(pad::kDown, kRowOfThree - 1);
  photograph("sizes");
  ASSERT_EQ(mage.skillIds[aimedSkill.MGno], kEmber);
  press(pad::kConfirm);
  player.moveCursorTo(kFrog);
  // The button turns the area about the aimed cell. It is pressed until the game's own survey
  // counts two targets, which are the frog and Wren beside it: the spell does not spare the
  // caster's party.
  pressUntil(
      pad::kSquare, "the area covers both",
      [&] { return surveyArea(selectedUnit(), kFrog.x, kFrog.z, false).targetCount == 2; }, 60);
  photograph("area");
  press(pad::kConfirm);
  player.awaitControl();
  press(pad::kExecute);
  waitUntil("the spell lands", [&] { return frog.hp < frog.stats[kStatHp]; });
  photograph("spell", 10);
  player.awaitControl();
  EXPECT_LT(bystander.hp, bystander.stats[kStatHp]);
  // The sp were full at the start, so what is missing is the price of one casting. The price
  // depends on the size chosen, which is why the size is passed along.
  EXPECT_EQ(mage.sp, mage.stats[kStatSp] - get_magicsp(&mage, kEmber, kRowOfThree));
}

TEST_F(PlayBattle, TheHerbalistHealsAndTheKindlerCastsOnTheWayToVictory) {
  begin(kLanternLane + 1, [] {
    strengthenParty(2);
    // The wounds come after strengthenParty, which would heal them. They give the Herbalist a
    // reason to cast.
    for (const Member wounded : {kIsolde, kHerbalist}) comd.roster[wounded].hp /= 3;
  });
  player.usesSpells = true;
  // Watched all along, because a new level can make up for what was spent.
  bool kindlerCast = false, herbalistCast = false;
  afterFrame = [&] {
    kindlerCast |= comd.roster[kKindler].sp < comd.roster[kKindler].stats[kStatSp];
    herbalistCast |= comd.roster[kHerbalist].sp < comd.roster[kHerbalist].stats[kStatSp];
  };
  ASSERT_TRUE(player.fight());
  EXPECT_TRUE(kindlerCast);
  EXPECT_TRUE(herbalistCast);
}

TEST_F(PlayBattle, ABunHealsAtOnceAndLeavesCrumbs) {
  begin(kLanternLane, [] { comd.roster[kWren].hp = 1; });
  // Read before the meal, because the slot holds the crumbs afterwards. An item takes effect at
  // once and uses up the action of the turn, while an attack waits in the queue.
  const int nourishment = comd.bag[0].stats[kStatHp];
  const int wren = deploy(kWren);
  player.choose(Command::kItem);
  photograph("items");
  press(pad::kConfirm, 2);
  photograph("heal");
  EXPECT_EQ(comd.roster[kWren].hp, 1 + nourishment);
  EXPECT_EQ(comd.bag[0].id, item::kScraps);
  EXPECT_EQ(Bchr[wren].actState, kActed);
}

/// The supply in the bag's first place, used on the hero while every ailment that lets her
/// take it holds, ends them all and is used up.
void PlayBattle::expectEndsEveryAilment(int supply) {
  begin(kLanternLane, [=] { MakeItem(&comd.bag[0], supply, 0, 0); });
  const int wren = deploy(kWren);
  STATUS& hero = *Bchr[wren].status;
  // Asleep, it could not take the remedy.
  for (const int ailment : {kAilmentPoison, kAilmentParalysis, kAilmentAmnesia, kAilmentDaze}) {
    hero.conditions[ailment] = 3;
  }
  player.choose(Command::kItem);
  press(pad::kConfirm, 2);
  // Goes through the whole range of ailments, not just the four set above, so a supply that put
  // another one in their place would be noticed.
  for (int ailment = kAilmentPoison; ailment < kAilmentPoison + kAilmentCount; ++ailment) {
    EXPECT_EQ(hero.conditions[ailment], 0) << ailment;
  }
  EXPECT_EQ(comd.bag[0].id, item::kNone);
}

TEST_F(PlayBattle, ARemedyEndsEveryAilment) { expectEndsEveryAilment(item::kRemedy); }

TEST_F(PlayBattle, APanaceaEndsEveryAilment) { expectEndsEveryAilment(item::kPanacea); }

// A mana sweet's hp is mana, which the item table says; the hero's HP stays as it was.
TEST_F(PlayBattle, AManaSweetGivesManaAndNoHp) {
  begin(kLanternLane, [] {
    MakeItem(&comd.bag[0], item::kManaSnackFirst, 0, 0);
    comd.roster[kWren].hp = 1;
    comd.roster[kWren].mana = 0;
  });
  const int sweetness = comd.bag[0].stats[kStatHp];
  // If the sweet had no value, the checks below would hold even when nothing had happened.
  ASSERT_GT(sweetness, 0);
  deploy(kWren);
  player.choose(Command::kItem);
  press(pad::kConfirm, 2);
  EXPECT_EQ(comd.roster[kWren].mana, sweetness);
  EXPECT_EQ(comd.roster[kWren].hp, 1);
  EXPECT_EQ(comd.bag[0].id, item::kNone);
}

TEST_F(PlayBattle, StealsTheMagpiesSwordAndBreaksTheChest) {
  constexpr int kSkyHook = 2105;
  constexpr int kMagpiesSword = 202;
  begin(kMagpieMarket, [] {
    strengthenParty(40);
    MakeItem(&comd.bag[0], kSkyHook, 0, 0);
  });
  const int magpie = test::unitOfClass(cls::kMagpie);
  const int chest = test::unitOfClass(cls::kChest);
  const int wren = deploy(kWren);
  const auto nextTurn = [&] {
    // Ends the test when the steal keeps failing or the magpie cannot be reached; the loops that
    // call this have no limit of their own.
    if (comd.turn > 15) giveUp("Wren takes too long");
    // Her hp are refilled in the roster before the enemies move, so that Wren outlasts the many
    // turns the steal may take.
    comd.roster[kWren].hp = comd.roster[kWren].stats[kStatHp];
    player.awaitControl();
    player.endTurn();
    player.select(wren);
  };
  // Returns with Wren's menu open and the unit on a neighbouring cell. If a single walk does not
  // get her there, the menu is closed and she goes on in the next turn; if she is already there,
  // she does not move.
  const auto goBeside = [&](int unit) {
    for (;; nextTurn()) {
      if (cellDistance(Bchr[wren], Bchr[unit]) > 1) player.approach(wren, cellOf(Bchr[unit]));
      if (cellDistance(Bchr[wren], Bchr[unit]) == 1) return;
      press(pad::kCancel);
    }
  };

  // No counter may fell the magpie while she tries.
  toughen(magpie, 100'000);
  // An attempt that fails leaves the hook in the bag, so the loop ends with the one that succeeds.
  // Each attempt uses up her action, hence the new turn after it.
  while (GetItem(kListBag, kSkyHook) >= 0) {
    goBeside(magpie);
    player.choose(Command::kItem);
    press(pad::kConfirm);
    player.moveCursorTo(cellOf(Bchr[magpie]));
    press(pad::kConfirm);
    photograph("steal");
    press(pad::kConfirm);
    nextTurn();
  }
  EXPECT_GE(GetItem(kListBag, kMagpiesSword), 0);
  EXPECT_EQ(Bchr[magpie].status->equipment[kWeaponSlot].id, item::kNone);

  goBeside(chest);
  ASSERT_EQ(Bchr[chest].status->hp, Bchr[chest].status->stats[kStatHp]) << "foes leave it alone";
  player.choose(Command::kAttack);
  photograph("chest_target");
  player.attack(chest);
  press(pad::kExecute);
  // The chest has to be gone and the message about its contents up, as the picture is meant to
  // show both.
  waitUntil("the chest gives up its treasure", [&] { return !Bchr[chest].active && MES_HIDE; });
  photograph("chest", 30);
}

TEST_F(PlayBattle, TheFieldMenuOpensEveryScreenAndComesBack) {
  begin(kLanternLane);
  const int wren = deploy(kWren);
  for (const auto& [command, name] :
       {std::pair(Command::kEquip, "equipment"), std::pair(Command::kStatus, "status")}) {
    player.choose(command);
    photograph(name);
    press(pad::kCancel);
    ASSERT_EQ(battleMode.Amode, amode::kUnitMenu) << name;
  }
  press(pad::kCancel);
  // An enemy has no menu of commands, so confirming on the frog opens the view that inspects it.
  player.moveCursorTo(kFrog);
  photograph("foe");
  press(pad::kConfirm);
  ASSERT_EQ(battleMode.Amode, amode::kInspectUnit);
  photograph("inspect");
  press(pad::kCancel);
  press(pad::kMenu);
  photograph("field_menu");
  press(pad::kCancel);

  const struct {
    int row, mode;
    const char* name;
  } screens[] = {{2, amode::kUnitList, "unit_list"},    {3, amode::kBonusView, "gauge"},
                 {4, amode::kWaitForScript, "help"},    {5, amode::kControlsHelp, "controls"},
                 {6, amode::kResetQuestion, "give_up"}, {7, amode::kOptions, "options"}};
  for (const auto& screen : screens) {
    chooseFieldRow(screen.row);
    EXPECT_EQ(battleMode.Amode, screen.mode) << screen.name;
    photograph(screen.name, 60);
    // Some of these screens need more than one cancel, so it is pressed until the field is back.
    // The row is then chosen from a freshly opened menu.
    pressUntil(pad::kCancel, "the field cursor", [] { return battleMode.Amode == amode::kField; });
    player.awaitControl();
  }

  chooseFieldRow(2);
  // Wren is the only member on the map and so has the first row. The cursor had been left on the
  // frog, which makes the change visible.
  press(pad::kConfirm);
  player.awaitControl();
  EXPECT_EQ(unitSelection.Achr, wren) << "the unit list leaves the cursor on the chosen unit";
}

/// The same party, led with the mouse alone.
class PlayBattleByMouse : public PlayBattle {
 protected:
  /// Brings the cursor there. Returns the point of the screen.
  std::pair<float, float> pointAtCell(Cell cell) {
    wait(30);
    const WorldPos ground = groundOfCell(cell.x, cell.z);
    // The matrix gives homogeneous coordinates, and dividing by w gives the point of the screen:
    // (480, 272) with a w of 2 is (240, 136). The camera must stand still for this to hold, hence
    // the wait before it.
    const VEC4 spot = getCalcVec2(gaWorldScreenMtx44, {ground.x, ground.y, ground.z, 1});
    // The pointer first goes one pixel to the side, so that it has moved even if it was on the
    // spot already. A pointer at rest does not bring the cursor along.
    pointAt(spot.x / spot.w - 1, spot.y / spot.w);
    pointAt(spot.x / spot.w, spot.y / spot.w);
    wait(15);
    EXPECT_EQ(cellOf(sceneObjects.Bcp), cell);
    return {spot.x / spot.w, spot.y / spot.w};
  }

  void clickCell(Cell cell) {
    // The cursor has to arrive before the click, as a click made while it glides is not taken for
    // the cell pointed at. AQuickClickAimsASpellWhereItPointsNotOnTheWay shows what happens
    // without the pause.
    const auto [x, y] = pointAtCell(cell);
    ASSERT_EQ(cellOf(sceneObjects.Bcp), cell);
    clickAt(x, y);
  }

  void clickCommand(Command command) {
    click(mouse_area::kUnitMenu.row(static_cast<int>(command)));
  }
  /// Of a list at the right edge, whose rows start at `top`.
  void clickRow(int top, int row) { clickAt(400, top + kListRowHeight * (row + 0.5f)); }

  /// Returns when the blow has been ordered, or when nobody is in reach.
  void moveAndAttack(int unit) {
    clickCommand(Command::kMove);
    const Cell stop = test::stopForAttack(unit);
    // A unit that already stands in the right place leaves the move with a right click. Otherwise
    // the first click sends it there and the second, on the same cell, opens its menu again, so
    // both ways end at the unit menu.
    if (stop == cellOf(Bchr[unit])) {
      rightClick();
    } else {
      clickCell(stop);
      player.awaitControl();
      clickCell(stop);
    }
    ASSERT_EQ(battleMode.Amode, amode::kUnitMenu);
    if (attackTargets.ATs == 0) return rightClick();
    clickCommand(Command::kAttack);
    clickRow(45, 0);
  }
};

TEST_F(PlayBattleByMouse, PointingPastTheMapsEdgeLeavesTheCursorOnTheMap) {
  begin(kLanternLane);
  clickCell(kFrog);
  press(pad::kCancel);
  player.awaitControl();
  wait(30);
  screenshotBothSkins("edge");
  // The corners show the sky below the map, and the lower one the grid's empty cells.
  for (const auto& [x, y] : {std::pair{3.0f, 268.0f}, {476.0f, 268.0f}, {476.0f, 3.0f}}) {
    // The pointer comes from two pixels away so that it is seen to move. The cursor has to stay on
    // the frog, the last cell it was given, and that cell must have ground.
    pointAt(x - 2, y);
    pointAt(x, y);
    wait(20);
    const Cell cursor = cellOf(sceneObjects.Bcp);
    EXPECT_EQ(cursor, kFrog) << "pointed at " << x << ", " << y;
    EXPECT_NE(GetCube(kMainLayer, cursor.x, cursor.z), nullptr);
  }
  screenshotBothSkins("edge_pointed");
}

TEST_F(PlayBattleByMouse, AQuickClickAimsASpellWhereItPointsNotOnTheWay) {
  begin(kLanternLane, teachTheKindlerEmber);
  toughen(unitAt(kFrog));
  // She stands on the cursor's way from the corner of the range to the frog.
  const int wren = deploy(kWren, {23, 23});
  toughen(wren);
  press(pad::kCancel);
  deploy(kKindler, {24, 21});
  player.choose(Command::kSkill);
  press(pad::kConfirm);
  press(pad::kDown, kRowOfThree - 1);
  press(pad::kConfirm);
  ASSERT_EQ(battleMode.Amode, amode::kSkillArea);
  player.moveCursorTo({21, 21});
  wait(20);

  // The pointer goes to the frog and clicks at once, while the cursor glides after it.
  const WorldPos ground = groundOfCell(kFrog.x, kFrog.z);
  const VEC4 spot = getCalcVec2(gaWorldScreenMtx44, {ground.x, ground.y, ground.z, 1});
  pointAt(spot.x / spot.w - 3, spot.y / spot.w);
  clickAt(spot.x / spot.w, spot.y / spot.w);
  // The click came too early to count, so the aim is still open and nothing is queued. The same
  // click made once the cursor has arrived casts the spell further below.
  EXPECT_EQ(battleMode.Amode, amode::kSkillArea) << "the spell was cast on the way";
  EXPECT_EQ(actionQueue.actdats, 0);
  wait(15);
  screenshotBothSkins("aimed_by_mouse");

  clickCell(kFrog);
  ASSERT_EQ(battleMode.Amode, amode::kField);
  ASSERT_GE(actionQueue.actdats, 1);
  const RESULT& cast = Bres[0];
  const auto targets = std::span(cast.target, cast.targetCount);
  EXPECT_NE(std::ranges::find(targets, unitAt(kFrog)), targets.end());
  // Wren must be missing from the targets, which shows that the area was laid at the frog and not
  // where the cursor passed her.
  EXPECT_EQ(std::ranges::find(targets, wren), targets.end());
}

TEST_F(PlayBattleByMouse, WinsTheFirstStage) {
  begin(kLanternLane, [] { strengthenParty(10); });
  clickCell(test::baseCell());
  clickRow(73, kWren);
  const int wren = unitSelection.Schr;
  while (true) {
    // An assertion that fails inside the helper only leaves the helper. The macro ends the test as
    // well, so that the loop does not go on clicking at the wrong screen.
    ASSERT_NO_FATAL_FAILURE(moveAndAttack(wren));
    player.awaitControl();
    // The field menu opens where no unit stands.
    const auto [x, y] = pointAtCell(test::baseCell());
    player.awaitControl();
    clickAt(x, y, MouseButton::kRight);
    ASSERT_EQ(battleMode.Amode, amode::kFieldMenu);
    // The second row ends the turn. When control does not come back after it, the battle is over
    // and the loop ends; the limit on turns stops a battle that makes no progress.
    clickRow(36, 1);
    if (!player.awaitControl()) break;
    ASSERT_LT(comd.turn, 12);
    clickCell(cellOf(Bchr[wren]));
  }
  ASSERT_EQ(battleMode.Amode, amode::kVictory);
  // The clicks go through the talk and the spoils to the question. Their number is limited, so a
  // scene that got stuck fails at the steps below instead of clicking for ever.
  for (int i = 0; i < 200 && battleMode.Amode != amode::kSkipSceneQuestion; ++i) clickAt(20, 250);
  wait();
  click(mouse_area::kSkipSceneQuestion.row(0));
  waitForMode(game_mode::kTown);
}

}  // namespace
