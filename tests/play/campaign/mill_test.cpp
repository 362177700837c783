// Chapter five read page by page, in each skin and language, from a save made as chapter four
// ends: the millrace's five and the wheel behind it, the yard's ruling symbol, Wren alone in the
// loft where Tobin joins, and Dunstan on his grindstone, then the way into chapter six. Every scene
// is photographed and, in Japanese, every line must fit its window.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/battle_records.h"
#include "game/rules/unit/joining.h"
#include "game/script/script.h"
#include "game/town/title.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/game_mode.h"
#include "support/data/story_stages.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
constexpr int kMillraceOpen = 3016;
constexpr int kChaffYardOpen = 3017;
constexpr int kFlourLoftOpen = 3018;
constexpr int kGrindstoneOpen = 3019;
constexpr int kWaterwheelHub = 511;
constexpr int kWaterwheelHubFound = 2816;
constexpr int kWaterwheelHubWon = 561;
constexpr int kGrindstoneWon = 544;
constexpr int kVaultFound = 2806;
constexpr int kUnderTheStone = 514;
constexpr int kUnderTheStoneFound = 2819;
constexpr int kUnderTheStoneWon = 564;
constexpr int kVesperOnTheCarts = 506;
constexpr int kVesperOffTheCarts = 507;
constexpr unsigned kDunstanDefeated = 1U << 15;
/// About where the campaign's chain brings the party as chapter four ends; its foes are 11 to 20.
constexpr int kPartyLevel = 20;

/// Where chapter four leaves the story, with Bramble and Pip in the party beside the first five.
void atTheStartOfChapterFive() {
  test::openChapter(5, kMillraceOpen);
  test::gatherParty({cls::kBramble, cls::kPip}, 20'000, kPartyLevel);
}

int playerUnitsOut() { return static_cast<int>(test::unitsOf(kSidePlayer).size()); }

/// After the chapter, with the grinding floor won once and its scene behind the party, which has
/// grown to where the campaign's chain brings it into chapter six.
void afterTheGrindstone() {
  atTheStartOfChapterFive();
  f_on(flag::kTobinJoined);
  come_charNo(cls::kTobin);
  set_nop();
  test::raiseParty(kPartyLevel + 3);
  // The Powder Vault found long ago, so that the gatekeeper offers the hidden paths.
  for (const int done : {kGrindstoneOpen, kGrindstoneWon, 534, kVaultFound}) f_on(done);
}

class PlayMill : public test::SkinAndLanguageReading {
 protected:
  /// `lifter` lifts `held` through its menu, which is open after a unit is sent out or walks.
  void lift(int lifter, int held) {
    if (battleMode.Amode != amode::kUnitMenu) player.select(lifter);
    player.choose(test::Command::kLift);
    wait(10);
    pressUntil(pad::kDown, "the unit to lift", [=] { return unitSelection.Achr == held; });
    press(pad::kConfirm);
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayMill, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayMill, LeadsUpTheMillraceThroughTobinsJoiningToTheGrindstoneAndTheEnding) {
  // The save list names the chapter.
  continueFromSave(newSkin(), atTheStartOfChapterFive);

  // Seven in the party, and the millrace's bank takes five.
  ASSERT_EQ(activeUnits().size(), 7U);
  begin(kMillrace);
  player.playTurn();
  EXPECT_EQ(playerUnitsOut(), 5);
  winAndGoHome(kMillrace);
  EXPECT_TRUE(f_get(kChaffYardOpen));
  test::reachTown(*this, pages("tobin_gone"));
  EXPECT_FALSE(f_get(kWaterwheelHubFound)) << "the story's victory finds nothing";

  // Won again inside nine turns, the millrace lets the party into the wheel.
  begin(kMillrace);
  ASSERT_TRUE(player.fight(9));
  ASSERT_NO_FATAL_FAILURE(acceptTheHiddenStage(kWaterwheelHub, kWaterwheelHubFound));
  // Straight into the wheel: its opening waits for a visit from the gate.
  ASSERT_NO_FATAL_FAILURE(goStraightInto(kWaterwheelHub));
  winAndGoHome(kWaterwheelHub);
  EXPECT_TRUE(f_get(kWaterwheelHubWon));
  test::reachTown(*this);

  begin(kChaffYard);
  winAndGoHome(kChaffYard);
  EXPECT_TRUE(f_get(kFlourLoftOpen));

  // The loft takes one, and Vesper rides on with the carts until the grindstone.
  begin(kFlourLoft);
  EXPECT_TRUE(f_get(kVesperOnTheCarts));
  player.playTurn();
  EXPECT_EQ(playerUnitsOut(), 1);
  winAndGoHome(kFlourLoft);
  EXPECT_TRUE(f_get(flag::kTobinJoined));
  EXPECT_NE(findActiveUnit(cls::kTobin), nullptr) << "Tobin joins in the loft";
  EXPECT_TRUE(f_get(kGrindstoneOpen));
  test::reachTown(*this, pages("tobin_home"));

  begin(kTheGrindstone);
  ASSERT_NE(lookAt(cls::kDunstan, "504_boss"), kNoUnit) << "Dunstan stands on the grindstone";
  // The chapter's last scene leads on into chapter six, which offers a save first.
  winAndRead(kTheGrindstone, [] { return Mmode == game_mode::kSaveScreen; });
  EXPECT_TRUE(comd.extraEnemyKills & kDunstanDefeated);
  EXPECT_TRUE(f_get(kVesperOffTheCarts));
  expectNextChapterSave(5);
}

TEST_P(PlayMill, ATowerOfThreeOnTheGrindstoneFindsTheCellarUnderIt) {
  continueFromSave(newSkin(), afterTheGrindstone);
  begin(kTheGrindstone);
  EXPECT_FALSE(f_get(kUnderTheStoneFound));

  // Three from the base, each lifting the last; nobody lifts from the base itself. North is +z.
  const int top = player.deploy(0);
  const test::Cell base = test::cellOf(Bchr[top]);
  player.walkTo({base.x - 2, base.z});
  const int middle = player.deploy(1);
  player.walkTo({base.x - 1, base.z});
  lift(middle, top);
  ASSERT_EQ(Bchr[top].holderIdx, middle);
  EXPECT_FALSE(f_get(kUnderTheStoneFound)) << "two is not a tower of three";
  const int bottom = player.deploy(2);
  player.walkTo({base.x - 1, base.z + 1});
  lift(bottom, middle);
  waitUntil("the tower is noticed", [] { return f_get(kUnderTheStoneFound); });
  wait(40);
  photograph("tower_of_three");

  // The grinding floor keeps the party, so the cellar takes them as they stand; its opening
  // waits for a visit from the gate.
  waitUntil("the way down", [] { return comd.currentStage.id == kUnderTheStone; });
  waitUntil("the cellar's field",
            [] { return battleMode.Amode == amode::kField && !script.talkOpen; });
  ASSERT_TRUE(player.awaitControl());
  photograph("514_field");
  winAndGoHome(kUnderTheStone);
  EXPECT_TRUE(f_get(kUnderTheStoneWon));

  // Come to from the gate, the cellar tells what it is.
  begin(kUnderTheStone);
  EXPECT_EQ(test::unitOfClass(cls::kDunstan), kNoUnit);
}

TEST_P(PlayMill, TheGrindstoneWonAndLeftForTheCellarKeepsThePartyThatWon) {
  continueFromSave(newSkin(), afterTheGrindstone);
  begin(kTheGrindstone);
  // Any victory finds the cellar, in place of the tower attacks that the floor asks for: the way
  // in through the victory's question is what is under test, not how the battle is won.
  constexpr int kAnyVictory = 10;
  comd.currentStage.rules[1] = kAnyVictory;
  ASSERT_TRUE(player.fight());
  // By roster record, since the field may give a unit another slot.
  const auto party = [] {
    std::vector<std::pair<const STATUS*, test::Cell>> where;
    for (const int unit : test::unitsOf(kSidePlayer))
      where.emplace_back(Bchr[unit].status, test::cellOf(Bchr[unit]));
    return where;
  };
  const auto standing = party();
  ASSERT_FALSE(standing.empty());
  ASSERT_NO_FATAL_FAILURE(acceptTheHiddenStage(kUnderTheStone, kUnderTheStoneFound));
  ASSERT_NO_FATAL_FAILURE(goStraightInto(kUnderTheStone));

  // Those who won the floor stand in the cellar as they stood and stay there, but for one on whose
  // cell the cellar puts a foe of its own: that one waits in the base.
  wait(120);
  const auto now = party();
  const auto foeOn = [](test::Cell cell) {
    return std::ranges::any_of(Bchr, [&](const CHARACTER& unit) {
      return unit.active && unit.side != kSidePlayer && test::cellOf(unit) == cell;
    });
  };
  const auto waitsInBase = [](const STATUS* record) {
    const std::span rows(baseRoster.Bch, static_cast<std::size_t>(baseRoster.Bcn));
    return std::ranges::find(rows, record - comd.roster) != rows.end();
  };
  int kept = 0;
  for (const auto& [record, cell] : standing) {
    if (std::ranges::find(now, std::pair{record, cell}) != now.end()) {
      ++kept;
    } else {
      EXPECT_TRUE(foeOn(cell) && waitsInBase(record)) << record->name << " has gone from the field";
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_EQ(now.size(), static_cast<std::size_t>(kept));
  EXPECT_EQ(Mmode, game_mode::kBattle);
  EXPECT_EQ(comd.currentStage.id, kUnderTheStone);
  EXPECT_NE(battleMode.Amode, amode::kGameOver);
  winAndGoHome(kUnderTheStone);
  EXPECT_TRUE(f_get(kUnderTheStoneWon));
}

}  // namespace
