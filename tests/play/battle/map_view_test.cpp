// The starter campaign's maps in the running game: how they look, and what loading them costs.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/apply_result.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "library/anim/anim.h"
#include "library/model/pools.h"
#include "library/model/works.h"
#include "platform/memory/program_heap.h"
#include "support/data/story_stages.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
using test::Cell;

constexpr int kMissingStage = 999;

/// Everything that a map takes some of.
struct Usage {
  std::array<int, kMemoryPoolCount> poolBytes{};
  std::uint32_t largestHeapBlock = GmemHeap_max_size();
  std::uint32_t smallHeapBytes = 0;
  std::size_t freePlayers = 0;
  int firstFreeWork = Vel3dGetWork(0, 0);

  Usage() {
    Vel3dReleaseWork(firstFreeWork);
    for (int pool = 0, total = 0, blocks = 0; pool < kMemoryPoolCount; ++pool) {
      Vel3d_Mem_CheckRemain(pool, &total, &blocks, &poolBytes[pool]);
    }
    std::uint32_t unused = 0;
    GmemHeap_smallHeapSizes(&unused, &smallHeapBytes, &unused);
    std::vector<Anm::clsPlayManager3D*> players;
    while (auto* const player = VelAnm_NewObject()) players.push_back(player);
    freePlayers = players.size();
    std::ranges::for_each(players, VelAnm_DelObject);
  }
};

class PlayMaps : public test::Play {
 protected:
  void begin(int stage) {
    test::continueFrom(*this, test::openStoryStages);
    test::enterStage(*this, stage);
    player.awaitControl();
  }

  static void load(int stage) {
    comd.currentStage.id = stage;
    FixedMap(&comd.currentStage);
  }

  /// How much of the middle of the screen the unit covers, in pixels.
  int coverage(CHARACTER& unit) {
    const test::Screenshot with = look();
    unit.setview(0);
    wait();
    const test::Screenshot without = look();
    unit.setview(1);
    int pixels = 0;
    for (int y = 90; y < 150; ++y) {
      for (int x = 215; x < 265; ++x) pixels += !test::isNear(with.at(x, y), without.at(x, y), 24);
    }
    return pixels;
  }

  test::TestPlayer player{*this};
};

TEST_F(PlayMaps, HigherGroundHidesAUnitOnlyFromItsOwnSide) {
  begin(kToadstoolSteps);
  // The stream's bed lies open toward the base, with the hill at its back.
  const Cell bed{test::baseCell().x + 3, test::baseCell().z + 1};
  CHARACTER& unit = Bchr[test::unitsOf(kSideEnemy).front()];
  standOnCell(unit, bed.x, bed.z);
  player.moveCursorTo(bed);

  std::vector<int> seen;
  for (int side = 0; side < 4; ++side) {
    wait(40);
    screenshotBothSkins("side" + std::to_string(side));
    seen.push_back(coverage(unit));
    press(pad::kL);
  }
  EXPECT_GT(seen[3], 1000) << "in the open";
  EXPECT_LT(seen[1], seen[3] * 4 / 5) << "its legs are behind the bank";
  EXPECT_GT(seen[1], seen[3] / 3) << "its head is not";
  EXPECT_LT(seen[2], seen[3] / 10) << "behind the hill and its tree";
}

TEST_F(PlayMaps, ShowsPanelsMarkersAndADamageNumber) {
  begin(kPrismMoor);
  const int enemy = test::unitsOf(kSideEnemy).front();
  player.moveCursorTo(test::cellOf(Bchr[enemy]));
  Bchr[enemy].status->conditions[kAilmentPoison] = 1;
  Attack2(nullptr, &Bchr[enemy], 12, 1);
  wait(20);
  screenshotBothSkins("damage");
  EXPECT_EQ(g_aMapAr[kMainArea].pages[kPageGeoPanels].count, 42);

  const int unit = player.deploy();
  player.choose(test::Command::kMove);
  wait(30);
  screenshotBothSkins("range");
  EXPECT_GT(g_aMapAr[kMainArea].pages[kPageTargetPanels].count, 4);
  press(pad::kCancel);
  player.choose(test::Command::kDefend);
  wait(30);
  screenshotBothSkins("marker");
  EXPECT_NE(Bchr[unit].stateOverlay.player, nullptr);
}

TEST_F(PlayMaps, AMissingMapIsLoggedAndTheGameRunsOn) {
  begin(kToadstoolSteps);
  load(kMissingStage);
  EXPECT_FALSE(g_aMapAr[kMainArea].made);
  EXPECT_NE(log().find("mp00999.lzs"), std::string::npos);
  keepDrawing(true);
  wait(5);
  load(kToadstoolSteps);
  EXPECT_TRUE(g_aMapAr[kMainArea].made);
}

TEST_F(PlayMaps, TwoHundredLoadsLeaveTheHeapAndThePoolsAsTheyWere) {
  constexpr int kRound[] = {101, 103, 104, kMissingStage, 202, 203, 204, 212, kPrismMoor, 102};
  begin(kToadstoolSteps);
  const auto loadRound = [&] {
    const test::Hush hush;
    std::ranges::for_each(kRound, load);
    look();
  };
  // The level takes the first rounds to settle.
  for (int round = 0; round < 4; ++round) loadRound();
  const Usage before;
  const std::size_t systemBytes = mallinfo2().uordblks;
  for (int round = 0; round < 20; ++round) loadRound();

  const Usage after;
  ASSERT_FALSE(test::unitsOf(kSideEnemy).empty());
  EXPECT_EQ(after.poolBytes, before.poolBytes);
  EXPECT_EQ(after.largestHeapBlock, before.largestHeapBlock);
  EXPECT_EQ(after.smallHeapBytes, before.smallHeapBytes);
  EXPECT_EQ(after.freePlayers, before.freePlayers);
  EXPECT_EQ(after.firstFreeWork, before.firstFreeWork);
  // The graphics driver shares this heap and makes it waver.
  EXPECT_LT(mallinfo2().uordblks, systemBytes + 64 * 1024);
}

}  // namespace
