/*
 * Measures a battle on the largest stage: how long it takes to load, draw, update, plan the
 * enemy's turn and recompute the units. The fixture opens the stages in SetUp. Except for MapLoad,
 * the tests then call startCrowdedBattle, which deploys the player's units and fills the rest of
 * the unit pool. Each test gathers frame times or the mean of a repeated call, and hands the
 * figure to bench::report beside a yardstick.
 */
#include <algorithm>

#include "frame_times.h"
#include "game/battle/ai/enemy_phase.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/cells.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "measure.h"
#include "records/ids/flags.h"
#include "support/play/play_steps.h"
#include "support/play/test_player.h"

namespace {

constexpr int kStoryStages = 8;
constexpr int kLargestStage = 204;
constexpr int kEndless = 1'000'000;

// Tries the ids from 1 to 3000 and passes over those for which MAGICgetAD finds nothing.
void learnEverySkill(STATUS& unit) {
  constexpr int kLastSkill = 3000;
  for (int skill = 1; skill <= kLastSkill; ++skill) {
    if (MAGICgetAD(skill)) add_magic(&unit, skill, 1);
  }
}

/// Fills the free cells nearest to the base with units of two sides, which nobody can defeat.
void fillWithUnits() {
  std::vector<test::Cell> cells;
  for (int x = 0; x < kMapCells; ++x) {
    for (int z = 0; z < kMapCells; ++z) {
      if (tst_map(x, z) == 0) cells.push_back({x, z});
    }
  }
  // Every other cell first, which leaves room to move.
  std::ranges::stable_sort(cells, {}, [](test::Cell cell) {
    // The parity of x + z decides first and the distance second, so (2, 4) with key 0 comes before
    // (2, 3) with key 1, however near the base that one lies.
    return std::pair((cell.x + cell.z) % 2, distance(cell, test::baseCell()));
  });
  for (int count = 0; const auto [x, z] : cells) {
    constexpr int kHumans = 4;
    // Counts 0, 6, 12 and so on become neutral, so one new unit in six is neutral and the others
    // are enemies.
    const int side = count++ % 6 == 0 ? kSideNeutral : kSideEnemy;
    const int unit = char_addTK(getRtk(kHumans), side, 10, 0, 0, 0, 0, 0, 0);
    // The loop is meant to end here, with the pool full; startCrowdedBattle asserts that no free
    // unit is left.
    if (unit == kNoUnit) break;
    standOnCell(Bchr[unit], x, z);
    learnEverySkill(*Bchr[unit].status);
  }
  // This goes over the whole pool, so the units that the player deployed earlier get the million
  // points as well.
  for (CHARACTER& unit : Bchr) {
    if (unit.status) unit.status->hp = unit.status->sp = kEndless;
  }
}

class Battle : public test::Play {
 protected:
  void SetUp() override {
    test::continueFrom(*this, [] {
      for (int i = 0; i < kStoryStages; ++i) f_on(flag::kFirstStageOpen + i);
      f_on(flag::kLessonsSkipped);
    });
  }

  // The player deploys before the crowd is added, because fillWithUnits leaves no free unit. The
  // closing wait passes before a test creates its FrameTimes, so those frames are not counted.
  void startCrowdedBattle() {
    test::enterStage(*this, kLargestStage);
    player_.awaitControl();
    player_.deploy();
    press(pad::kCancel);
    fillWithUnits();
    ASSERT_EQ(firstFreeUnit(), kNoUnit);
    wait(60);
  }

  test::TestPlayer player_{*this};
};

TEST_F(Battle, MapLoad) {
  keepDrawing(true);
  const bench::FrameTimes frames(*this);
  test::enterStage(*this, kLargestStage);
  wait(2);
  // The newest 60 frames take in the end of the loading and the two frames waited for after it.
  // The worst of them may last 6 frames of 1000 / 60 ms, which is 100 ms.
  const std::span entry = std::span(frames.milliseconds).last(60);
  bench::report("loading the largest map, with its first picture / frame", std::ranges::max(entry),
                bench::kFrameMilliseconds, 6);
}

TEST_F(Battle, LargestMap) {
  startCrowdedBattle();
  keepDrawing(true);
  screenshot("crowd");
  const double frame = bench::millisecondsPerCall([&] { wait(); });
  bench::report("largest map with 64 units / reference frame", frame, bench::referenceFrame(), 2);
}

TEST_F(Battle, Update) {
  startCrowdedBattle();
  // Created only once the crowd stands, so that the frames of the setup stay out of the
  // percentile.
  const bench::FrameTimes frames(*this);
  player_.endTurn();
  bench::report("battle update, 64 units, 99% of frames / reference frame",
                bench::percentile(frames.milliseconds, 0.99), bench::referenceFrame(), 0.3);
}

TEST_F(Battle, Planning) {
  startCrowdedBattle();
  // The filter is asked after each frame, so only frames that end while the enemy is planning are
  // noted. Fraction 1 below then picks the slowest of them.
  const bench::FrameTimes frames(*this, isEnemyPlanning);
  player_.endTurn();
  bench::report("worst planning frame, full skill lists / reference frame",
                bench::percentile(frames.milliseconds, 1), bench::referenceFrame(), 1);
}

// Auras and stage effects recompute every unit on the map; full skill lists make it the slowest.
TEST_F(Battle, RecomputingEveryUnit) {
  startCrowdedBattle();
  int skills = 0;
  for (const CHARACTER& unit : Bchr) skills += unit.status ? unit.status->skillCount : 0;
  // At least half of all skill slots must be taken; otherwise the goal could be met with short
  // lists.
  ASSERT_GE(skills, kMaxUnits * kMaxSkills / 2);
  const double all = bench::millisecondsPerCall([] {
    for (CHARACTER& unit : Bchr) {
      if (unit.status) makestatus(unit.status, 10, 1);
    }
  });
  bench::report("makestatus of 64 units, full skill lists / reference frame", all,
                bench::referenceFrame(), 0.25);
}

TEST_F(Battle, WholeFrame) {
  startCrowdedBattle();
  keepDrawing(true);
  // The turn ends before the timing starts, so the frames of the key press are not among the
  // samples.
  press(pad::kEndTurn);
  const bench::FrameTimes frames(*this);
  wait(kPatience);
  bench::report("median battle frame, 64 units / reference frame",
                bench::percentile(frames.milliseconds, 0.5), bench::referenceFrame(), 2);
}

}  // namespace
