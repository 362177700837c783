// Every achievement, earned in play: each row begins from a campaign that the test makes (a
// prepared new campaign, or the save with which a chapter's test ended), sees the achievement still
// locked, plays what earns it and sees the store told of it. What the shipped campaign cannot reach
// yet is listed with its reason in the [achievements] section of data/reach.toml instead.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/stage/entry.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/script/talk/talk_state.h"
#include "game/town/walk/residents.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/stages.h"
#include "shell/achievements.h"
#include "shell/game_mode.h"
#include "support/data/item_guide.h"
#include "support/data/story_stages.h"
#include "support/play/assembly_steps.h"
#include "support/play/board.h"
#include "support/play/chapter_records.h"
#include "support/play/ending_routes.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
namespace fs = std::filesystem;

// The story's flags, from data/scripts/progress.scene.
constexpr int kWallWon = 222;
constexpr int kGrindstoneOpen = 3019;
constexpr int kWinterDoorOpen = 3023;
constexpr int kHeadlandOpen = 3041;
constexpr int kGreatBellOpen = 3037;
// The stages of the side stories that end the cycle, and the licence that lists Fenn's.
constexpr int kFennsMarsh = 2101;
constexpr int kFennHuntLicensed = 3122;
constexpr int kPensionOffice = 3101;
constexpr int kLampTopOpen = 3059;
/// Vesper's Tuesday up to its camp's night: the tale begun, its first three stages won and the
/// Regiment's gate open, from data/scripts/17_deserter.
constexpr int kTuesdayBeforeTheGate[] = {5000, 5001, 5021, 5042, 5043, 5080,
                                         5081, 3061, 3062, 3063, 3064};
/// The level at which the tale's scripted player reaches the gate.
constexpr int kTuesdayGateLevel = 8;
/// The tale begun, its first three days finished and Friday started, the duel's opening seen, a
/// night spent on its eve and the wardens listed.
constexpr int kFridayBeforeTheDuel[] = {5000, 5001, 5099, 5101, 5199, 5201,
                                        5299, 5301, 5334, 5385, 5386, 3076};
constexpr int kFridayDuelLevel = 24;
/// The first chapter's first three stages won, and the gate to the fourth open.
constexpr int kFirstChapterWonBeforeTheFord[] = {101, 121, 122, 123, 3001, 3002, 3003, 3004};

class PlayAchievement;

/// One achievement: how to reach the moment before it is earned, and what then earns it.
struct Way {
  const char* apiName;
  void (*begin)(PlayAchievement& play);
  void (*earn)(PlayAchievement& play);
  /// For a count that play raises a step at a time: the count and the goal, at which the
  /// achievement must come, and not later.
  std::int64_t (*count)() = nullptr;
  std::int64_t goal = 0;
};

class PlayAchievement : public test::Play, public testing::WithParamInterface<Way> {
 public:
  /// Whether the tracker holds the achievement as unlocked, and the store has it on disk.
  bool earned() {
    std::ifstream stored(savesFolder().parent_path() / "achievements.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(stored, line);) names.insert(line);
    const bool onDisk = names.contains(GetParam().apiName);
    EXPECT_EQ(unlocked(), onDisk) << "the tracker and the store disagree";
    return unlocked() && onDisk;
  }

  /// Whether the tracker holds the achievement as unlocked.
  bool unlocked() const {
    const auto row = std::ranges::find_if(STEAM::g_rgAchievements, [](const auto& row) {
      return std::string_view(row.apiName) == GetParam().apiName;
    });
    return row != std::end(STEAM::g_rgAchievements) && row->achieved;
  }

  /// Follows the way's count from now on: a few frames after it first reaches the goal, while it
  /// still stands there, the achievement must be unlocked.
  void watchTheCount() {
    const Way& way = GetParam();
    if (!way.count) return;
    afterFrame = [this, &way] {
      if (crossing < 0 && way.count() >= way.goal) {
        crossing = frame();
        EXPECT_EQ(way.count(), way.goal) << "the count went past its goal at once";
      }
      if (crossing >= 0 && frame() == crossing + kFramesToUnlock && way.count() == way.goal) {
        unlockedAtTheGoal = unlocked();
      }
    };
  }

  static constexpr int kFramesToUnlock = 3;
  int crossing = -1;
  bool unlockedAtTheGoal = false;

  /// A new campaign that `prepare` has changed, in town.
  void continuePrepared(const std::function<void()>& prepare) {
    test::continueFrom(*this, prepare);
    test::reachTown(*this);
  }

  /// From the save with which the English campaign's chapter ended, in town. The store forgets what
  /// that chapter's play earned.
  void continueChapterEnd(int chapter) {
    test::takeChapterRecord(*this, test::kEnglishChapters, chapter);
    fs::remove(savesFolder().parent_path() / "achievements.txt");
    test::reachTitleMenu(*this);
    test::continueGame(*this);
    test::reachTown(*this);
  }

  void prepareAndWin(int stageId) {
    test::readyParty(*this);
    win(stageId);
  }

  /// From the town, until the party is home again.
  void win(int stageId) {
    test::enterStage(*this, stageId);
    player.awaitControl();
    ASSERT_TRUE(player.fight()) << "stage " << stageId << " is lost";
    player.collectSpoils();
    if (battleMode.Amode == amode::kSkipSceneQuestion) press(pad::kConfirm);
    test::reachTown(*this);
  }

  void arriveOnFloor() {
    waitUntil("the last scene is left", [] { return Mmode == game_mode::kIdle; });
    waitForMode(game_mode::kBattle);
    ASSERT_TRUE(player.awaitControl());
  }

  void enterStageAndTakeControl(int stageId) {
    test::enterStage(*this, stageId);
    player.awaitControl();
  }

  test::TestPlayer player{*this};
};

/// Every active unit one point of experience short of the level.
void justShortOf(int level) {
  for (STATUS& unit : activeUnits()) {
    raiseToLevel(&unit, level - 1);
    unit.exp = get_xp(unit.classRow, level) - 1;
  }
}

/// The active units' levels add up to one short of the sum, each a point short of its next level.
void levelsAddUpToOneShortOf(int sum) {
  const std::span units = activeUnits();
  const int count = static_cast<int>(units.size());
  for (int i = 0; i < count; ++i) {
    const int level = (sum - 1) / count + (i < (sum - 1) % count ? 1 : 0);
    raiseToLevel(&units[i], level);
    units[i].exp = get_xp(units[i].classRow, level + 1) - 1;
  }
}

void winTheFirstStage(PlayAchievement& play) { play.win(kLanternLane); }

std::int64_t kills() { return comd.totalKills; }
std::int64_t bestLevel() { return comd.bestLevel; }
std::int64_t reincarnations() { return comd.bestReincarnations; }
std::int64_t levelSum() {
  std::int64_t sum = 0;
  for (const STATUS& unit : activeUnits()) sum += unit.level;
  return sum;
}

/// Every active unit at the level, whole.
void strengthenParty(int level) {
  for (STATUS& unit : activeUnits()) {
    raiseToLevel(&unit, level);
    unit.hp = unit.stats[kStatHp];
  }
}

/// A new campaign of the second scenario, as the title's hidden start makes one, with the flags
/// set, the members brought in from the reserve and the party strengthened to the level.
void prepareTheTale(std::span<const int> flags, std::initializer_list<int> members, int level) {
  akstart = 1;
  ResetAllData(1);
  akstart = 0;
  comd.currentStage.id = stage::kTown;
  for (const int set : flags) f_on(set);
  for (const int set : {flag::kLessonsSkipped, flag::kMonsterWeaponsEnabled}) f_on(set);
  for (const int member : members) come_charNo(member);
  set_nop();
  strengthenParty(level);
}

/// The story past a first victory at the Cannon Wall, with a party strong enough to win there again
/// quickly, which finds the vault beneath it. Ends in the vault.
/// Wins other hidden stages of the main story beforehand, as many as leave the clear rate just
/// short of the percent, so that the vault's victory is the one that reaches it however many hidden
/// stages there are.
void winHiddenStagesShortOf(int percent) {
  std::vector<DUNGEON*> others;
  int counted = 0;
  for (DUNGEON& stage : comd.stages) {
    const stcDungeonDat* row = DUNGEONgetAD(stage.id);
    // Vesper's tale counts towards no clear rate, and its hidden stages not either.
    if (!stage.present || stage::kUncountedStages.contains(stage.id)) continue;
    if (!row || row->unlockFlag <= 0 || row->unlockFlag >= 3000) continue;
    ++counted;
    if (stage.id != kPowderVault) others.push_back(&stage);
  }
  int cleared = 0;
  for (DUNGEON* stage : others) {
    if ((cleared + 1) * 100 / counted >= percent) break;
    stage->clears = 1;
    ++cleared;
  }
}

template <int kPercent>
void findTheVault(PlayAchievement& play) {
  play.continuePrepared([] {
    test::openStoryStages();
    f_on(flag::chapterFinished(1));
    f_on(kWallWon);
    f_on(flag::kHiddenStagesEnabled);
    strengthenParty(60);
    winHiddenStagesShortOf(kPercent);
  });
  play.enterStageAndTakeControl(kCannonWall);
  ASSERT_TRUE(play.player.fight());
  play.player.collectSpoils();
  play.waitUntil("the question whether to go down",
                 [] { return battleMode.Amode == amode::kHiddenStageQuestion && !MES_HIDE; });
  play.press(pad::kUp);
  play.press(pad::kConfirm);
  play.waitUntil("the vault", [] {
    return comd.currentStage.id == kPowderVault && Mmode == game_mode::kBattle &&
           stageSymbol.SymbolOn == kSymbolOfRules;
  });
  ASSERT_TRUE(play.player.awaitControl());
}

/// From a hidden stage the party goes back to the gate.
void winTheVault(PlayAchievement& play) {
  ASSERT_TRUE(play.player.fight());
  play.player.collectSpoils();
  play.pressUntil(pad::kConfirm, "the gate", [] { return Mmode == game_mode::kStageGate; });
}

/// Places a new member of the party on the map, facing north.
CHARACTER& sendIn(int classId, int level, test::Cell cell) {
  STATUS* member = addCharacter(classId, level);
  CHARACTER& unit = Bchr[char_addPC(static_cast<int>(member - comd.roster), 0, 0, 0, 0)];
  standOnCell(unit, cell.x, cell.z);
  unit.facing = 0;
  get_eef(&unit, 0);
  return unit;
}

void becomeAWeapon(PlayAchievement& play) {
  sendIn(cls::kWren, 5, {24, 22});
  const CHARACTER& monster = sendIn(cls::kThornhound, 5, {23, 22});
  play.player.select(monster.chrNo);
  play.player.choose(test::Command::kLift);
  play.wait(10);
  play.press(pad::kConfirm);
  play.player.awaitControl();
}

/// A chapter's finale, the chapters before it finished, with a party strong enough for its boss.
void reachTheFinale(
    PlayAchievement& play, int chapter, int finaleOpen, int finale, int partyLevel = 60,
    const std::function<void()>& alsoPrepare = [] {}) {
  play.continuePrepared([=] {
    alsoPrepare();
    for (int earlier = 1; earlier < chapter; ++earlier) {
      f_on(flag::chapterStarted(earlier));
      f_on(flag::chapterFinished(earlier));
    }
    f_on(flag::chapterStarted(chapter));
    f_on(finaleOpen);
    f_on(flag::kLessonsSkipped);
    strengthenParty(partyLevel);
  });
  play.enterStageAndTakeControl(finale);
}

/// Dunstan on his stone.
void reachTheGrindstone(PlayAchievement& play) {
  reachTheFinale(play, 5, kGrindstoneOpen, kTheGrindstone);
}

/// The Frost Warden at his door.
void reachTheWinterDoor(PlayAchievement& play) {
  reachTheFinale(play, 6, kWinterDoorOpen, kTheWinterDoor);
}

/// The Night Herald by the Great Bell.
void reachTheGreatBell(PlayAchievement& play) {
  reachTheFinale(play, 9, kGreatBellOpen, kTheGreatBell);
}

/// The Prototype on the empty headland.
void reachTheHeadland(PlayAchievement& play) {
  reachTheFinale(play, 10, kHeadlandOpen, kTheEmptyHeadland);
}

/// Fenn on his tussock in the marsh, listed by the Senate's licence to hunt him.
void reachFennsMarsh(PlayAchievement& play) {
  reachTheFinale(play, 8, kFennHuntLicensed, kFennsMarsh);
}

/// A side story's stage, listed once the Senate has passed its bill, in the academy's chapter.
template <int kStage, int kOpen, int kLevel = 60>
void reachTheSideStory(PlayAchievement& play) {
  reachTheFinale(play, 8, kOpen, kStage, kLevel);
}

/// The Pension Office, listed when the Senate declares it all over in the first chapter.
void reachThePensionOffice(PlayAchievement& play) {
  reachTheFinale(play, 1, flag::kEarlyEndingOpen, kPensionOffice);
}

/// The Tyrant at the head of his table, once the Senate has dared to defy him.
void reachTheTyrantsKeep(PlayAchievement& play) {
  reachTheFinale(play, 13, flag::kTyrantStoryOpen, stage::kTyrantsKeep, 1200);
}

/// The Tyrant in his keep, the only special enemy of the 26 that the ledger still lacks.
void reachTheTyrantWithEveryOtherFoeOfNoteBeaten(PlayAchievement& play) {
  constexpr unsigned kEverySpecialEnemy = (1U << 26) - 1;
  constexpr unsigned kTheTyrant = 1U << 20;
  reachTheFinale(play, 13, flag::kTyrantStoryOpen, stage::kTyrantsKeep, 1200,
                 [] { comd.extraEnemyKills = kEverySpecialEnemy & ~kTheTyrant; });
}

/// With the whole pirate map held and the stair below Osric's gate won once, in town.
void holdTheWholeMapWithTheStairWon(PlayAchievement& play) {
  play.continuePrepared([] {
    constexpr int kStairWon = 1452;
    test::holdTheWholeMap();
    f_on(flag::kWholeMapTalkSeen);
    f_on(kStairWon);
    f_on(flag::kLessonsSkipped);
  });
}

/// Osric's door below, straight down the stair into the red town.
void goBelow(PlayAchievement& play) {
  constexpr int kTheDoorBelow = 1;
  test::askGatekeeper(play, kTheDoorBelow,
                      [] { return f_get(flag::kHardWorldTown) && Mmode == game_mode::kTown; });
  test::reachTown(play);
}

/// The glasshouse of the third challenge after the story, its bill passed, with Garrick back to
/// cross its floor alone.
void reachTheGlasshouse(PlayAchievement& play) {
  play.continuePrepared([] {
    for (int chapter = 1; chapter <= 13; ++chapter) {
      f_on(flag::chapterStarted(chapter));
      f_on(flag::chapterFinished(chapter));
    }
    for (const int set : {flag::kMainStoryCleared, flag::kLessonsSkipped, flag::kChallengeOneDone,
                          flag::kChallengeTwoDone, flag::kChallengeOpenFirst + 2}) {
      f_on(set);
    }
    test::holdTheWholeMap();
    come_charNo(cls::kGarrick);
  });
  play.player.sendsStrongestFirst = true;
  play.enterStageAndTakeControl(stage::kAldousBattle);
}

/// Beats the stage, and reads the closing scene, which ends the cycle.
void winAndReadToTheSave(PlayAchievement& play) {
  ASSERT_TRUE(play.player.fight());
  play.player.collectSpoils();
  play.pressUntil(pad::kConfirm, "the ending's save",
                  [] { return Mmode == game_mode::kSaveScreen; });
}

/// The Colossus with the crown on, at the top of the walking lighthouse.
void reachTheLampTop(PlayAchievement& play) {
  reachTheFinale(play, 13, kLampTopOpen, kTheLampTop, 120);
}

/// Beats Dunstan, and reads the chapter's last scene, which ends the chapter.
void winTheGrindstone(PlayAchievement& play) {
  ASSERT_TRUE(play.player.fight());
  play.player.collectSpoils();
  play.pressUntil(pad::kConfirm, "the next chapter's save",
                  [] { return Mmode == game_mode::kSaveScreen; });
}

/// Beats the Prototype, and reads the chapter's last scene, which ends the chapter.
void winTheHeadland(PlayAchievement& play) {
  ASSERT_TRUE(play.player.fight());
  play.player.collectSpoils();
  play.pressUntil(pad::kConfirm, "the next chapter's save",
                  [] { return Mmode == game_mode::kSaveScreen; });
}

/// Turns the pages of whatever is said, and then of the movie, up to the save that ends the cycle.
/// `beforeEachPage` may answer a question before the page is turned.
void readToTheSave(PlayAchievement& play, const std::function<void()>& beforeEachPage = {}) {
  for (int frame = 0; Mmode != game_mode::kSaveScreen; ++frame) {
    if (frame == 10 * test::Play::kPatience) play.giveUp("the ending leads to no save");
    if (script.talkOpen && beforeEachPage) beforeEachPage();
    if (script.talkOpen || Mmode == game_mode::kMovie) play.press(pad::kConfirm);
    play.wait();
  }
}

/// The lamp top's finale just won along the route, in town.
template <test::Ending kEnding>
void reachTheEnding(PlayAchievement& play) {
  play.continuePrepared([] { test::atTheLampTop(test::endingRoute(kEnding)); });
}

/// Opens the talk that follows the finale with the ending that the route has earned, and reads it
/// to the save that ends the cycle, answering Corvin as the route does when he asks for a bout.
template <test::Ending kEnding>
void readTheEnding(PlayAchievement& play) {
  const bool accepted = test::endingRoute(kEnding).boutAccepted;
  script.talkjobset(talk::kChooseEnding, 0, 0, nullptr);
  readToTheSave(play, [&] {
    if (script.talk.mode == TalkMode::kChoice && !accepted) play.press(pad::kDown);
  });
}

/// Vesper's Saturday, her tale's four days behind her.
void reachTheTalesEnd(PlayAchievement& play) { play.continuePrepared(test::atTheTalesEnd); }

void readTheTalesEnd(PlayAchievement& play) {
  script.talkjobset(talk::kVesperEnding, 0, 0, nullptr);
  readToTheSave(play);
}

/// In the clerk's chamber, with the hero able to pay for being born again.
void reachTheClerk(PlayAchievement& play, int reincarnations) {
  test::enterAssembly(play, [reincarnations] {
    comd.roster[0].mana = 5000;
    comd.roster[0].reincarnations = reincarnations;
    comd.bestReincarnations = reincarnations;
  });
}

void reincarnateTheHero(PlayAchievement& play) {
  using namespace assembly_mode;
  test::chooseSponsor(play, 0);
  test::chooseBill(play, bill::kReincarnate);
  ASSERT_EQ(assemblyState.visit.CMmode, kGradeChoice);
  play.press(pad::kDown);
  play.wait(20);
  play.press(pad::kConfirm);
  ASSERT_EQ(assemblyState.visit.CMmode, kBonusPoints);
  // A lower grade takes points away rather than giving them.
  const pad::Bits spend = unitInMaking.CMbns < 0 ? pad::kLeft : pad::kRight;
  play.pressUntil(
      spend, "the points are spent", [] { return unitInMaking.CMbns == 0; }, 600);
  play.click(mouse_area::kBonusConfirm);
  ASSERT_EQ(assemblyState.visit.CMmode, kConfirmation);
  play.click(mouse_area::kCreationConfirm);
  play.waitUntil("the sponsor list is back",
                 [] { return assemblyState.visit.CMmode == kSponsorList; });
}

/// The kindler of the new party, grown to where the greatest fire spell comes to him.
constexpr int kKindlerRow = 3;
constexpr int kGreatestFireSpell = 706;
constexpr int kKindlerLevel = 160;
constexpr test::Cell kFrog{24, 24};

void castTheGreatestFireSpell(PlayAchievement& play) {
  const int kindler = play.player.deploy(kKindlerRow);
  play.player.walkTo({24, 22});
  play.player.select(kindler);
  const STATUS& mage = *Bchr[kindler].status;
  const auto* const known = std::ranges::find(mage.skillIds, kGreatestFireSpell);
  ASSERT_NE(known, std::end(mage.skillIds)) << "the kindler has not learnt it";
  ASSERT_TRUE(play.player.cast(static_cast<int>(known - std::begin(mage.skillIds)), kFrog));
  play.player.execute();
}

/// A legendary starter sword, the bag's only item, with the residents given and so many floors
/// cleared.
void putSwordInBag(int floorsCleared, std::initializer_list<HABIT> residents = {},
                   int swordId = item::kStarterSword) {
  constexpr int kLegendary = kExactRarity;
  std::ranges::fill(comd.bag, ITEM{});
  comd.bagCount = 0;
  ITEM sword;
  MakeItem(&sword, swordId, kLegendary, 0);
  if (residents.size() > 0) {
    std::ranges::fill(sword.habits, HABIT{});
    std::ranges::copy(residents, sword.habits);
  }
  sword.floorsCleared = static_cast<std::uint8_t>(floorsCleared);
  MakeItemStatus(&sword);
  AddItem(kListBag, &sword);
}

/// Through Wick's gate into the sword's world, on its first floor not yet cleared, with a strong
/// party. `prepare` makes the sword and whatever else the campaign holds.
void enterTheSword(PlayAchievement& play, const std::function<void()>& prepare, int level = 80) {
  constexpr int kEveryoneInTown = 3404;
  play.continuePrepared([&] {
    f_on(kEveryoneInTown);
    f_on(test::item_guide::kMetWick);
    strengthenParty(level);
    prepare();
  });
  test::talkTo(play, test::item_guide::kWick);
  play.pressUntil(pad::kConfirm, "the gate opens",
                  [] { return Mmode == game_mode::kItemWorldGate && !script.talkOpen; });
  play.waitUntil("input is taken",
                 [] { return !KEYstop && !MES_HIDE && script.runningEvents == 0; });
  play.wait(15);
  play.press(pad::kConfirm, 3);
  play.arriveOnFloor();
}

/// The last floor of a legendary rank-10 sword, after the senate has made the foes as strong as it
/// can, with a party of level 9999 that carries the best weapons of the shop's kinds (rank 38).
void enterTheLastFloorAgainstTheStrongestFoes(PlayAchievement& play) {
  constexpr int kBestShopRank = 38;
  constexpr int kRankTenSword = item::kSwordBase + 10;
  enterTheSword(
      play,
      [] {
        comd.enemyStep = kMaxEnemyStep;
        putSwordInBag(99, {}, kRankTenSword);
        for (STATUS& unit : activeUnits()) {
          const int family = unit.equipment[kWeaponSlot].id / 100 * 100;
          if (family == 0) continue;
          MakeItem(&unit.equipment[kWeaponSlot], family + kBestShopRank, 0, 0);
          MakeItemStatus(&unit.equipment[kWeaponSlot]);
          recomputeAndRestore(&unit);
        }
      },
      kMaxLevel);
}

/// Attacks and casts the strongest spells it can, until the floor is decided either way.
void fightWithSpells(PlayAchievement& play) {
  play.player.usesSpells = true;
  play.player.fight();
}

/// Plays until the court's second gate takes a unit in, and the trial begins.
void goToCourt(PlayAchievement& play) {
  play.player.headsForRoom = true;
  while (play.player.fight() && battleMode.Amode != amode::kRoomEvent) {
    play.player.collectSpoils();
    play.arriveOnFloor();
  }
  play.waitUntil("the trial", [] { return script.talkOpen; });
}

/// On the first floor from the fourth on where a crew may land, after the turn that calls it in.
void callPirates(PlayAchievement& play) {
  constexpr int kCrewOnFoot = 2;
  enterTheSword(play, [] {
    putSwordInBag(3);
    f_on(flag::kForceChance);
    f_on(flag::kForceCrewBase + kCrewOnFoot);
  });
  while (!comd.raidAllowed) {
    Battle_Destroy();
    ev_call(event::kNextFloor, nullptr);
    play.arriveOnFloor();
  }
  play.player.deploy();
  play.player.choose(test::Command::kDefend);
  play.player.awaitControl();
  play.press(pad::kEndTurn);
  play.waitUntil(
      "the crew arrives", [] { return f_get(flag::kPirateRaidArriving); },
      3 * PlayAchievement::kPatience);
  ASSERT_TRUE(play.player.awaitControl());
}

/// The crew is routed once its last hand falls while the floor is still being fought over, so the
/// floor's own foes stand back and outlast it.
void routThePirates(PlayAchievement& play) {
  const auto pirates = [] {
    return std::ranges::count_if(test::unitsOf(kSideEnemy),
                                 [](int unit) { return Bchr[unit].crew != 0; });
  };
  for (const int foe : test::unitsOf(kSideEnemy)) {
    if (Bchr[foe].crew != 0) continue;
    Bchr[foe].aiMode = kAiPassive;
    Bchr[foe].status->hp = Bchr[foe].status->stats[kStatHp] = 1'000'000;
  }
  for (int turn = 0; turn < 10 && pirates() > 0 && play.player.awaitControl(); ++turn) {
    play.player.playTurn();
  }
  EXPECT_EQ(pirates(), 0);
  play.wait(30);
}

/// The ruler of an item's last floor carries the item one grade up when the party climbs to him in
/// the same visit; below the mirror that makes a rank-39 sword the rank-40 one that nothing else
/// gives. So in on the floor before, won, and on up; hooks in the bag to take it with.
constexpr int kTwilightSword = item::kSwordBase + 39;
constexpr int kDaybreakSword = item::kSwordBase + 40;
constexpr int kSkyHook = 2105;
constexpr int kHooks = 6;
constexpr int kLastFloor = 99;

void climbToTheTwilightSwordsRuler(PlayAchievement& play) {
  enterTheSword(
      play,
      [] {
        f_on(flag::kHardWorld);
        putSwordInBag(kLastFloor - 1, {}, kTwilightSword);
        for (int hook = 0; hook < kHooks; ++hook) {
          ITEM made;
          MakeItem(&made, kSkyHook, 0, 0);
          AddItem(kListBag, &made);
        }
      },
      kMaxLevel);
  // Below the mirror the deep floors' foes outmatch this party; these only make way.
  for (const int foe : test::unitsOf(kSideEnemy)) {
    Bchr[foe].aiMode = kAiPassive;
    Bchr[foe].status->hp = 1;
  }
  ASSERT_TRUE(play.player.fight());
  play.player.collectSpoils();
  play.arriveOnFloor();
  ASSERT_EQ(comd.floor, kLastFloor);
}

/// Hooks the ruler's sword from beside it, one try a turn, the ruler kept standing and harmless.
void stealTheRulersSword(PlayAchievement& play) {
  const std::vector<int> foes = test::unitsOf(kSideEnemy);
  const auto ruler =
      std::ranges::find_if(foes, [](int unit) { return Bchr[unit].status->bossMark == kMarkBoss; });
  ASSERT_NE(ruler, foes.end()) << "no ruler on the last floor";
  const int boss = *ruler;
  ASSERT_EQ(Bchr[boss].status->equipment[kWeaponSlot].id, kDaybreakSword);
  // Nobody may fell the thief, nor the ruler, while the hooks are tried.
  for (const int foe : foes) Bchr[foe].aiMode = kAiPassive;
  Bchr[boss].status->hp = Bchr[boss].status->stats[kStatHp] = 1'000'000;
  const int thief = play.player.deploy();
  const auto apart = [&] {
    return test::distance(test::cellOf(Bchr[thief]), test::cellOf(Bchr[boss]));
  };
  for (int turn = 0; turn < 3 * kHooks && GetItem(kListBag, kSkyHook) >= 0; ++turn) {
    if (apart() > 1) play.player.approach(thief, test::cellOf(Bchr[boss]));
    if (apart() == 1) {
      play.player.choose(test::Command::kItem);
      // The floor before left its spoils at the top of the bag.
      for (int row = 0; row < GetItem(kListBag, kSkyHook); ++row) play.press(pad::kDown);
      play.press(pad::kConfirm);
      play.player.moveCursorTo(test::cellOf(Bchr[boss]));
      play.press(pad::kConfirm);
      play.press(pad::kConfirm);
    } else {
      play.press(pad::kCancel);
    }
    if (GetItem(kListBag, kDaybreakSword) >= 0) break;
    Bchr[thief].status->hp = Bchr[thief].status->stats[kStatHp];
    play.player.awaitControl();
    play.player.endTurn();
    play.player.awaitControl();
    play.player.select(thief);
  }
  EXPECT_GE(GetItem(kListBag, kDaybreakSword), 0) << "the hooks never took the sword";
}

/// A witness who calls the party to court on the fourth floor, which is the next.
constexpr HABIT kWitness = {2, habit::kWitness, 1};
constexpr int kWitnessFloor = 3;

/// Puts the leader beside the monster teacher, and has her speak until her list is open.
void visitTheMonsterTeacher(PlayAchievement& play) {
  constexpr int kMonsterTeacher = 15;
  const WorldPos there = Bchr[kMonsterTeacher].pos;
  sceneObjects.Bcp.moveto(there.x + 6, there.y, there.z, 0);
  play.wait(2);
  ASSERT_EQ(residentNearLeader(), kMonsterTeacher);
  play.press(pad::kConfirm);
  play.pressUntil(pad::kConfirm, "her list", [] { return Mmode == game_mode::kClassChange; });
  play.wait(40);
}

const Way kWays[] = {
    // The story.
    {"ACH_EPISODE_01_CLEARED_BRASK",
     [](PlayAchievement& play) {
       play.continuePrepared([] {
         for (const int won : kFirstChapterWonBeforeTheFord) f_on(won);
         f_off(flag::kLiftLocked);
         strengthenParty(12);
       });
       play.enterStageAndTakeControl(kSnuffersFord);
     },
     [](PlayAchievement& play) {
       ASSERT_TRUE(play.player.fight());
       play.player.collectSpoils();
       play.pressUntil(pad::kConfirm, "the save that the chapter's end offers",
                       [] { return Mmode == game_mode::kSaveScreen; });
     }},
    {"ACH_EPISODE_01_CLEARED_ORIM",
     [](PlayAchievement& play) {
       play.continuePrepared(
           [] { prepareTheTale(kTuesdayBeforeTheGate, {cls::kClover}, kTuesdayGateLevel); });
       play.enterStageAndTakeControl(kTheRegimentsGate);
     },
     [](PlayAchievement& play) {
       ASSERT_TRUE(play.player.fight());
       play.player.collectSpoils();
       play.pressUntil(pad::kConfirm, "the save that the tale's night offers",
                       [] { return Mmode == game_mode::kSaveScreen; });
     }},
    {"ACH_EPISODE_04_CLEARED_ORIM",
     [](PlayAchievement& play) {
       play.continuePrepared([] {
         prepareTheTale(kFridayBeforeTheDuel, {cls::kClover, cls::kSable, cls::kLark},
                        kFridayDuelLevel);
       });
       play.enterStageAndTakeControl(stage::kDuelOfWardens);
     },
     [](PlayAchievement& play) {
       ASSERT_TRUE(play.player.fight());
       play.player.collectSpoils();
       play.pressUntil(pad::kConfirm, "the end of the tale's last chapter",
                       [] { return f_get(flag::secondChapterFinished(4)); });
     }},
    {"ACH_BACK_STAGE_OPEN",
     [](PlayAchievement& play) {
       play.continueChapterEnd(1);
       play.prepareAndWin(kPrismMoor);
     },
     [](PlayAchievement& play) { play.prepareAndWin(kCannonWall); }},

    // What battles add up.
    {"ACH_KILL_ENEMY100",
     [](PlayAchievement& play) { play.continuePrepared([] { comd.totalKills = 99; }); },
     winTheFirstStage, kills, 100},
    {"ACH_KILL_ENEMY1000",
     [](PlayAchievement& play) { play.continuePrepared([] { comd.totalKills = 999; }); },
     winTheFirstStage, kills, 1000},
    {"ACH_GET_1MILLION_HL",
     [](PlayAchievement& play) { play.continuePrepared([] { comd.money = 999'999; }); },
     winTheFirstStage},
    {"ACH_MAXLEVEL_100",
     [](PlayAchievement& play) { play.continuePrepared([] { justShortOf(100); }); },
     winTheFirstStage, bestLevel, 100},
    {"ACH_MAXLEVEL_1000",
     [](PlayAchievement& play) { play.continuePrepared([] { justShortOf(1000); }); },
     winTheFirstStage, bestLevel, 1000},
    {"ACH_MAXLEVEL_9999",
     [](PlayAchievement& play) { play.continuePrepared([] { justShortOf(9999); }); },
     winTheFirstStage, bestLevel, 9999},
    {"ACH_LEVELSUM_5000",
     [](PlayAchievement& play) { play.continuePrepared([] { levelsAddUpToOneShortOf(5000); }); },
     winTheFirstStage, levelSum, 5000},
    {"ACH_LEVELSUM_10000",
     [](PlayAchievement& play) { play.continuePrepared([] { levelsAddUpToOneShortOf(10'000); }); },
     winTheFirstStage, levelSum, 10'000},

    // The vault's victory reaches the rate, whatever other hidden stages the story has.
    {"ACH_BACK_STAGE_CLEAR_20", findTheVault<20>, winTheVault},
    {"ACH_BACK_STAGE_CLEAR_50", findTheVault<50>, winTheVault},
    {"ACH_BACK_STAGE_CLEAR_100", findTheVault<100>, winTheVault},

    // What the battles' systems do.
    {"ACH_MACHANGE_FIRST",
     [](PlayAchievement& play) {
       play.continuePrepared([] {
         test::openStoryStages();
         f_on(flag::chapterFinished(1));
         f_on(flag::kMonsterWeaponsEnabled);
         f_off(flag::kLiftLocked);
       });
       play.enterStageAndTakeControl(kLanternLane);
     },
     becomeAWeapon},
    {"ACH_PETA_MAGIC_FIRST",
     [](PlayAchievement& play) {
       play.continuePrepared([] {
         raiseToLevel(&comd.roster[kKindlerRow], kKindlerLevel);
         comd.roster[kKindlerRow].sp = comd.roster[kKindlerRow].stats[kStatSp];
       });
       play.enterStageAndTakeControl(kLanternLane);
     },
     castTheGreatestFireSpell},

    // The town's facilities and the assembly.
    {"ACH_MACHANGE_2_OPEN",
     [](PlayAchievement& play) {
       play.continuePrepared([] {
         f_on(flag::kLessonsSkipped);
         f_on(flag::kMonsterWeaponsEnabled);
         addCharacter(cls::kThornhound, 1);
       });
       visitTheMonsterTeacher(play);
     },
     [](PlayAchievement& play) {
       play.clickAt(390, 53);
       play.click(mouse_area::kClassChangeQuestion.row(0));
       play.wait(10);
     }},
    {"ACH_EPISODE_05_CLEARED_BRASK", reachTheGrindstone, winTheGrindstone},
    {"ACH_EPISODE_10_CLEARED_BRASK", reachTheHeadland, winTheHeadland},
    // The story's bosses.
    {"ACH_WIN_ZUMR", reachTheGrindstone,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_MIRETH", reachTheWinterDoor,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_KORVAS", reachTheGreatBell,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_PROTYPE_DALMOR", reachTheHeadland,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_FELDRIK", reachFennsMarsh,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_TOLMAR_X", reachTheTyrantsKeep,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_EX_ALL", reachTheTyrantWithEveryOtherFoeOfNoteBeaten,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_SYURA_OPEN", holdTheWholeMapWithTheStairWon, goBelow},
    {"ACH_ED_KORVAS", reachThePensionOffice, winAndReadToTheSave},
    // The endings, read on from the finale that chooses them and from the tale's last duel.
    {"ACH_ED_SELV", reachTheEnding<test::Ending::kTrue>, readTheEnding<test::Ending::kTrue>},
    {"ACH_ED_WREK", reachTheEnding<test::Ending::kBramble>, readTheEnding<test::Ending::kBramble>},
    {"ACH_ED_TAVRINE_1", reachTheEnding<test::Ending::kRival>, readTheEnding<test::Ending::kRival>},
    {"ACH_ED_TAVRINE_2", reachTheEnding<test::Ending::kRivalAgain>,
     readTheEnding<test::Ending::kRivalAgain>},
    {"ACH_ED_ORIM", reachTheTalesEnd, readTheTalesEnd},
    {"ACH_WIN_PELUN", reachTheSideStory<stage::kSorrelBattle, flag::kSorrelStoryOpen, 120>,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_SOLANE", reachTheSideStory<stage::kOdileBattle, flag::kOdileStoryOpen, 120>,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_QUESTRA", reachTheSideStory<stage::kMarrowBattle, flag::kMarrowStoryOpen, 100>,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_HOLVEN", reachTheSideStory<stage::kQuillBattle, flag::kQuillStoryOpen>,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_VORTEN", reachTheSideStory<stage::kVeteranBattle, flag::kVeteranStoryOpen, 90>,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_WIN_RIKTU", reachTheGlasshouse,
     [](PlayAchievement& play) {
       ASSERT_TRUE(play.player.fight());
       play.player.collectSpoils();
       play.pressUntil(pad::kConfirm, "the glasshouse's closing scene",
                       [] { return f_get(flag::kChallengeThreeDone); });
     }},
    {"ACH_WIN_DALMOR", reachTheLampTop,
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_EPISODE_LAST_CLEARED_BRASK", reachTheLampTop,
     [](PlayAchievement& play) {
       ASSERT_TRUE(play.player.fight());
       play.player.collectSpoils();
       play.pressUntil(pad::kConfirm, "the lamp top's last scene",
                       [] { return f_get(flag::chapterFinished(13)); });
     }},
    // The item world.
    {"ACH_WIN_VAULTLORD",
     [](PlayAchievement& play) {
       enterTheSword(
           play, [] { putSwordInBag(99); }, 1000);
     },
     [](PlayAchievement& play) { ASSERT_TRUE(play.player.fight()); }},
    {"ACH_ATTACK_100000_DAMAGE", enterTheLastFloorAgainstTheStrongestFoes, fightWithSpells},
    {"ACH_GET_SUPERBONUS_HL", enterTheLastFloorAgainstTheStrongestFoes, fightWithSpells},
    {"ACH_GET_TORVELIN", climbToTheTwilightSwordsRuler, stealTheRulersSword},
    {"ACH_WIN_PIRATE_FIRST", callPirates, routThePirates},
    {"ACH_TRIAL_FIRST",
     [](PlayAchievement& play) {
       enterTheSword(play, [] { putSwordInBag(kWitnessFloor, {kWitness}); });
     },
     goToCourt},
    {"ACH_CRIMINAL_RECORD_99",
     [](PlayAchievement& play) {
       enterTheSword(play, [] {
         putSwordInBag(kWitnessFloor, {kWitness});
         for (STATUS& unit : activeUnits()) unit.crimes = 98;
       });
     },
     [](PlayAchievement& play) {
       goToCourt(play);
       play.pressUntil(pad::kConfirm, "the verdict", [] {
         return std::ranges::any_of(activeUnits(),
                                    [](const STATUS& unit) { return unit.crimes > 98; });
       });
     }},
    {"ACH_REINCARNATION_FIRST", [](PlayAchievement& play) { reachTheClerk(play, 0); },
     reincarnateTheHero, reincarnations, 1},
    {"ACH_REINCARNATION_10TIMES", [](PlayAchievement& play) { reachTheClerk(play, 9); },
     reincarnateTheHero, reincarnations, 10},
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.apiName; }

INSTANTIATE_TEST_SUITE_P(, PlayAchievement, testing::ValuesIn(kWays),
                         [](const auto& way) { return std::string(way.param.apiName); });

TEST_P(PlayAchievement, IsEarnedInPlay) {
  GetParam().begin(*this);
  wait(2);
  ASSERT_FALSE(earned()) << "earned before the play that earns it";
  watchTheCount();
  GetParam().earn(*this);
  wait(2);
  EXPECT_TRUE(earned());
  if (GetParam().count) {
    EXPECT_GE(crossing, 0) << "the count never reached " << GetParam().goal;
    EXPECT_TRUE(unlockedAtTheGoal) << "not earned when the count stood at " << GetParam().goal;
  }
}

/// The achievements that the shipped campaign cannot earn yet, with the reasons.
std::map<std::string, std::string> outOfReach() {
  std::ifstream list(fs::path(MORVALE_SOURCE_DIR) / "data/reach.toml");
  std::map<std::string, std::string> reasons;
  bool inSection = false;
  for (std::string line; std::getline(list, line);) {
    if (line.starts_with('[')) inSection = line.starts_with("[achievements]");
    const std::size_t equals = line.find(" = ");
    if (!inSection || line.starts_with('#') || equals == std::string::npos) continue;
    reasons[line.substr(0, equals)] = line.substr(equals + 3);
  }
  return reasons;
}

/// The achievements of a boss's defeat on his stage, by the stage and the boss's name in its map.
struct BossAchievement {
  const char* apiName;
  int stage;
  const char* boss;
};
constexpr BossAchievement kBossAchievements[] = {
    {"ACH_WIN_PELUN", 2801, "sorrel"},       {"ACH_WIN_VORTEN", 2001, "veteran"},
    {"ACH_WIN_DALMOR", 1307, "colossus"},    {"ACH_WIN_PROTYPE_DALMOR", 1004, "colossus_prototype"},
    {"ACH_WIN_FELDRIK", 2101, "fenn"},       {"ACH_WIN_SOLANE", 2701, "odile"},
    {"ACH_WIN_QUESTRA", 2201, "marrow"},     {"ACH_WIN_MIRETH", 604, "frost_warden"},
    {"ACH_WIN_KORVAS", 904, "night_herald"}, {"ACH_WIN_HOLVEN", 2601, "quill_enraged"},
    {"ACH_WIN_ZUMR", 504, "dunstan"},        {"ACH_WIN_TOLMAR_X", 1901, "tyrant"},
};

/// The achievements of the story's chapter ends, by the flag that the chapter's last scene sets.
constexpr std::pair<const char*, int> kChapterAchievements[] = {
    {"ACH_EPISODE_05_CLEARED_BRASK", 599},    {"ACH_EPISODE_01_CLEARED_ORIM", 5099},
    {"ACH_EPISODE_04_CLEARED_ORIM", 5399},    {"ACH_EPISODE_10_CLEARED_BRASK", 1099},
    {"ACH_EPISODE_LAST_CLEARED_BRASK", 1399},
};

/// The text of every file of the folder with the ending whose name starts with the prefix.
std::string textOf(const fs::path& folder, std::string_view prefix, std::string_view ending) {
  std::string text;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !name.starts_with(prefix) || !name.ends_with(ending)) continue;
    std::ifstream file(entry.path());
    text.append(std::istreambuf_iterator<char>(file), {});
  }
  return text;
}

/// Once the data puts a boss on his stage's map, or a chapter's scenes name the flag of its end,
/// the achievement can be earned, and its line in the reach list goes for a row of the table above.
TEST(ReachList, WhatTheDataNowHoldsIsNotListedAsOutOfReach) {
  const fs::path data = fs::path(MORVALE_SOURCE_DIR) / "data";
  const std::map<std::string, std::string> listed = outOfReach();
  ASSERT_THAT(textOf(data / "maps/stages", "304_", ".toml"), testing::HasSubstr("\"tollkeeper\""))
      << "the maps are not read";
  for (const BossAchievement& row : kBossAchievements) {
    const std::string map = textOf(data / "maps/stages", std::to_string(row.stage) + "_", ".toml");
    const bool stands = map.find("unit = \"" + std::string(row.boss) + "\"") != std::string::npos;
    EXPECT_FALSE(stands && listed.contains(row.apiName))
        << row.boss << " stands on the map of " << row.stage << ", so " << row.apiName
        << " is in reach";
  }
  const std::string scenes = textOf(data / "scripts", "", ".scene");
  ASSERT_THAT(scenes, testing::ContainsRegex("define flag::chapter_one_finished 199\\b"));
  for (const auto& [apiName, flag] : kChapterAchievements) {
    const bool named = std::regex_search(
        scenes, std::regex("(define flag::[a-z_]+ |flag::)" + std::to_string(flag) + "\\b"));
    EXPECT_FALSE(named && listed.contains(apiName))
        << "a scene names flag " << flag << ", so " << apiName << " is in reach";
  }
}

TEST(ReachList, EveryAchievementIsEarnedInPlayOrListedWithItsReason) {
  const std::map<std::string, std::string> listed = outOfReach();
  std::set<std::string> played;
  for (const Way& way : kWays) played.insert(way.apiName);
  std::set<std::string> all;
  for (const STEAM::Achievement_t& achievement : STEAM::g_rgAchievements) {
    const std::string name = achievement.apiName;
    all.insert(name);
    EXPECT_TRUE(played.contains(name) || listed.contains(name))
        << name << " is neither earned in play nor listed in data/reach.toml";
    EXPECT_FALSE(played.contains(name) && listed.contains(name))
        << name << " is earned in play, so it is no longer out of reach";
  }
  for (const auto& [name, reason] : listed) {
    EXPECT_TRUE(all.contains(name)) << "data/reach.toml lists " << name << ", which is none";
    EXPECT_THAT(reason, testing::MatchesRegex("\".+\"")) << name << " needs a reason";
  }
}

}  // namespace
