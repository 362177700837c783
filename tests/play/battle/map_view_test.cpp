// The starter campaign's maps in the running game: how they look, and what loading them costs.
#include <GLFW/glfw3.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/graphics/device.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/apply_result.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "library/anim/anim.h"
#include "library/model/pools.h"
#include "library/model/works.h"
#include "platform/input/pad_manager.h"
#include "platform/memory/program_heap.h"
#include "shell/game_window.h"
#include "support/data/story_stages.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

using namespace test::stages;
using test::Cell;

// A stage without a map file: loading it logs the file name and leaves the area unmade.
constexpr int kMissingStage = 999;

/// Everything that a map takes some of.
struct Usage {
  // The initialisers run in this order, before the constructor's body, so the heap is measured
  // before a work is taken below.
  std::array<int, kMemoryPoolCount> poolBytes{};
  std::uint32_t largestHeapBlock = GmemHeap_max_size();
  std::uint32_t smallHeapBytes = 0;
  std::size_t freePlayers = 0;
  // This takes a work just to learn its number, and the constructor's body hands it back. Works
  // that were never released would shift the number in a later snapshot.
  int firstFreeWork = Vel3dGetWork(0, 0);

  Usage() {
    Vel3dReleaseWork(firstFreeWork);
    for (int pool = 0, total = 0, blocks = 0; pool < kMemoryPoolCount; ++pool) {
      Vel3d_Mem_CheckRemain(pool, &total, &blocks, &poolBytes[pool]);
    }
    std::uint32_t unused = 0;
    GmemHeap_smallHeapSizes(&unused, &smallHeapBytes, &unused);
    // Free players are counted by taking them until none is left. All must go back afterwards, or
    // the game would have none to animate with.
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

  // Static, so that it can be handed to for_each as a plain function. The stage number has to be
  // set first, because FixedMap gets the shared record that holds it.
  static void load(int stage) {
    comd.currentStage.id = stage;
    FixedMap(&comd.currentStage);
  }

  /// How much of the middle of the screen the unit covers, in pixels.
  int coverage(CHARACTER& unit) {
    // Compares one shot with the unit and one without it. The window is 50 by 60 pixels, so the
    // result lies between 0 and 3000.
    const test::Screenshot with = look();
    unit.setview(0);
    // A frame has to pass with the unit hidden before the second shot.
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
    // Gives the view time to settle after the press that ended the previous pass.
    wait(40);
    screenshotBothSkins("side" + std::to_string(side));
    seen.push_back(coverage(unit));
    press(pad::kL);
  }
  // The open side is the yardstick for the others. If it shows 1500 pixels, the bank must leave
  // 501 to 1199 and the hill at most 149.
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

TEST_F(PlayMaps, AWindowShrunkByHandShowsTheWholeScreenScaledDown) {
  begin(kToadstoolSteps);
  wait(30);
  const test::Screenshot whole = screenshot("before");
  g_gameWindow.setWindowMode(kDisplayFixed);
  wait(5);
  // As a player drags the window's corner: the game is not asked.
  constexpr int kWidth = 600;
  constexpr int kHeight = 300;
  // The call goes straight to GLFW and the new size may arrive some frames later, hence the wait
  // for the width.
  glfwSetWindowSize(g_gameWindow.window, kWidth, kHeight);
  waitUntil(
      "the window has its new size", [] { return g_pGraMgr->clientWidth() == kWidth; }, 60);
  wait(2);
  const test::Screenshot small = screenshot("shrunk");
  ASSERT_EQ(small.width, kWidth);
  ASSERT_EQ(small.height, kHeight);

  // 300 rows at 480:272 are 529 columns wide, with 35 and 36 black ones beside them.
  constexpr int kLeft = 35;
  constexpr int kPictureWidth = 529;
  for (int y = 0; y < kHeight; y += 10) {
    // Columns 34 and 564 are the black ones that touch the picture on either side.
    EXPECT_EQ(small.pixel(kLeft - 1, y), 0u) << "row " << y;
    EXPECT_EQ(small.pixel(kLeft + kPictureWidth, y), 0u) << "row " << y;
  }
  // Each eighth of the screen looks as it did, only smaller.
  const auto mean = [](const test::Screenshot& shot, int left, int width, int column, int row) {
    // Multiplying before dividing makes neighbouring eighths share their bounds, so no column is
    // skipped or counted twice: 529 columns split at 66, 132, 198 and so on up to 529. The three
    // channels are summed, so a mean runs from 0 to 765 and a tolerance of 24 is about 8 a
    // channel.
    long sum = 0;
    int count = 0;
    for (int y = row * shot.height / 8; y < (row + 1) * shot.height / 8; ++y) {
      for (int x = left + column * width / 8; x < left + (column + 1) * width / 8; ++x) {
        const std::uint32_t colour = shot.pixel(x, y);
        sum += (colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF);
        ++count;
      }
    }
    return sum / count;
  };
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      EXPECT_NEAR(mean(small, kLeft, kPictureWidth, column, row),
                  mean(whole, 0, whole.width, column, row), 24)
          << "column " << column << ", row " << row;
    }
  }

  // The mouse finds the screen where it is now drawn.
  pointAt(240, 136);
  // The position is expected in the game's 480 by 272 coordinates, not the window's, so the centre
  // stays at 240, 136 despite the black columns.
  const CPad::Point mouse = CPadMgr::s_singleton->pad.mouse;
  EXPECT_NEAR(mouse.x, 240, 1);
  EXPECT_NEAR(mouse.y, 136, 1);
  screenshotBothSkins("shrunk");
}

TEST_F(PlayMaps, AMissingMapIsLoggedAndTheGameRunsOn) {
  begin(kToadstoolSteps);
  load(kMissingStage);
  EXPECT_FALSE(g_aMapAr[kMainArea].made);
  EXPECT_NE(log().find("mp00999.lzs"), std::string::npos);
  keepDrawing(true);
  wait(5);
  // A failed load must not stop the next one from making its map.
  load(kToadstoolSteps);
  EXPECT_TRUE(g_aMapAr[kMainArea].made);
}

TEST_F(PlayMaps, TwoHundredLoadsLeaveTheHeapAndThePoolsAsTheyWere) {
  // The missing stage is in the round so that failed loads are measured too. Each round ends on
  // 102, so both snapshots are taken with the same map loaded.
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
  // Read after the snapshot, whose temporary list is freed by then. Twenty rounds of ten make 200
  // loads, so the 64 KiB allowed below come to under 328 bytes a load.
  const std::size_t systemBytes = mallinfo2().uordblks;
  for (int round = 0; round < 20; ++round) loadRound();

  const Usage after;
  ASSERT_FALSE(test::unitsOf(kSideEnemy).empty());
  EXPECT_EQ(after.poolBytes, before.poolBytes);
  // The largest block also shrinks when the heap breaks into pieces, even if no bytes are lost.
  EXPECT_EQ(after.largestHeapBlock, before.largestHeapBlock);
  EXPECT_EQ(after.smallHeapBytes, before.smallHeapBytes);
  EXPECT_EQ(after.freePlayers, before.freePlayers);
  EXPECT_EQ(after.firstFreeWork, before.firstFreeWork);
  // The graphics driver shares this heap and makes it waver.
  EXPECT_LT(mallinfo2().uordblks, systemBytes + 64 * 1024);
}

}  // namespace
