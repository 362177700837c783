// Generated floors, from the real pieces, tables and sprites.
#include "support/play/floors.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/stage/floor_events.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/generator.h"
#include "game/map/floor/town_floor.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/script/extended/extended.h"
#include "game/town/item_world/residents.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/kinds.h"
#include "support/play/board.h"

namespace {

// Starts each test through startOnFloors, so the tests here build floors directly instead of
// playing their way to them.
class PlayFloors : public test::Play {
 protected:
  void SetUp() override { test::startOnFloors(*this); }
};

/// FLOOR_SEEDS=1000 in the environment makes the sweep a thorough one.
int seedCount() {
  // The default of 400 seeds gives every floor number from 0 to 99 four turns in the sweep. Text
  // that atoi cannot read gives 0: the sweep's loop then does not run, and its closing counts of
  // ships and spheres fail.
  const char* wanted = std::getenv("FLOOR_SEEDS");
  return wanted ? std::atoi(wanted) : 400;
}

// A copy of the main area's ground, to be compared after another floor has been built over it. The
// comparison is exact and keeps the order of the cubes, so the same cubes listed in another order
// count as a different ground.
auto ground() {
  std::vector<std::tuple<int, int, float, int>> cubes;
  for (const MF_CUBE& cube : g_aMapAr[kMainArea].allCubes()) {
    cubes.emplace_back(cube.x, cube.z, cube.heights[0], cube.step);
  }
  return cubes;
}

// The matching copy for the units, in the order of Bchr. It takes cells rather than exact
// positions, and no health or facing, so a difference there goes unnoticed.
auto units() {
  std::vector<std::tuple<int, int, int, int>> all;
  for (const CHARACTER& unit : Bchr) {
    // Checked before the status pointer is followed for class and level.
    if (!unit.active) continue;
    const test::Cell cell = test::cellOf(unit);
    all.emplace_back(cell.x, cell.z, unit.status->classId, unit.status->level);
  }
  return all;
}

// A set's emplace reports false when the cell is already in it, so the second unit on a cell is
// the one named in the failure.
void expectUnitsApartOnGround() {
  std::set<std::pair<int, int>> cells;
  for (const auto& [x, z, classId, level] : units()) {
    EXPECT_TRUE(GetCube(kMainLayer, x, z)) << "class " << classId << " stands on nothing";
    EXPECT_TRUE(cells.emplace(x, z).second) << "class " << classId << " shares a cell";
  }
}

// Counts the active units whose event number lies in the half-open range from first to first +
// count: with a count of 10, the last number taken is first + 9.
int countTalks(int first, int count) {
  return std::ranges::count_if(Bchr, [=](const CHARACTER& unit) {
    return unit.active && unit.eventNo >= first && unit.eventNo < first + count;
  });
}

TEST_F(PlayFloors, AreSoundWhateverTheSeed) {
  int ships = 0;
  int spheres = 0;
  // Stopping at the first failure leaves the trace naming the one seed to look into.
  for (int seed = 1; seed <= seedCount() && !HasFailure(); ++seed) {
    // Seed 109 builds floor 9 and seed 200 builds floor 0, so seed and depth vary together.
    const int floor = seed % 100;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    {
      const test::Hush hush;
      test::buildFloor(seed, floor);
    }
    EXPECT_TRUE(GetCube(kMainLayer, builtFloor.s_base_x, builtFloor.s_base_z));
    EXPECT_TRUE(GetCube(kMainLayer, builtFloor.s_gate_x, builtFloor.s_gate_z));
    EXPECT_NE(std::pair(builtFloor.s_base_x, builtFloor.s_base_z),
              std::pair(builtFloor.s_gate_x, builtFloor.s_gate_z));
    EXPECT_FALSE(test::unitsOf(kSideEnemy).empty());
    // The right-hand side is a bool that compares as 1 or 0: floor 9, 19 and so on must have
    // exactly one boss, and every other floor none.
    EXPECT_EQ(std::ranges::count_if(Bchr,
                                    [](const CHARACTER& unit) {
                                      return unit.active && unit.status->bossMark == kMarkBoss;
                                    }),
              floor % 10 == 9);
    expectUnitsApartOnGround();
    EXPECT_THAT(test::namesReadTwice(), testing::IsEmpty());
    // A ship or a level sphere comes on some floors and not on others, so one seed proves nothing.
    // Both are added up over the sweep and must have turned up at least once, which takes a sweep
    // long enough to meet them.
    ships += comd.raidEventClass != 0;
    spheres += test::unitOfClass(cls::kLevelSphere) != kNoUnit;
    wait();
  }
  EXPECT_GT(ships, 0);
  EXPECT_GT(spheres, 0);
  for (const char* complaint : {"dropped", "no memory", "damaged", "too large"}) {
    EXPECT_EQ(log().find(complaint), std::string::npos) << complaint;
  }
}

// The floor built in between shows that nothing left over from an earlier build leaks into the
// next. Its ground must differ from the first, or the final comparison could pass without anything
// having been rebuilt.
TEST_F(PlayFloors, FollowFromTheSeedAlone) {
  test::buildFloor(42, 25);
  const auto first = std::pair(ground(), units());
  test::buildFloor(43, 99);
  EXPECT_NE(ground(), first.first);
  test::buildFloor(42, 25);
  EXPECT_EQ(std::pair(ground(), units()), first);
}

// The number was recorded, not worked out: it shows that builds agree with one another. Record it
// anew when the floor pieces change.
TEST_F(PlayFloors, AreTheSameInEveryBuild) {
  std::uint32_t digest = 0;
  // Folds the values in from left to right, so their order counts: 2 and then 5 give 2 * 31 + 5 =
  // 67. The digest is unsigned and wraps round on overflow. Heights are cut to whole numbers
  // first, so a change in their fraction does not show.
  const auto add = [&](auto... values) {
    ((digest = digest * 31 + static_cast<int>(values)), ...);
  };
  for (int seed = 1; seed <= 20; ++seed) {
    // Seed 1 builds floor 4, seed 2 floor 9 and seed 20 floor 99, so every second floor is a boss
    // floor.
    test::buildFloor(seed, seed * 5 - 1);
    for (const auto& cube : ground()) std::apply(add, cube);
    add(builtFloor.s_base_x, builtFloor.s_base_z, builtFloor.s_gate_x, builtFloor.s_gate_z);
    wait();
  }
  EXPECT_EQ(digest, 3745128153u);
}

TEST_F(PlayFloors, TownsHoldWeddingsAndLessonsAndAreBuiltAgainAlike) {
  constexpr int kFloor = 10;
  ITEM& item = comd.exploredItem;
  int weddings = 0;
  int lessons = 0;
  for (int seed = 1; seed <= 40 && !HasFailure(); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // Four residents in five slots leave the last slot free for whoever a wedding adds.
    item.habitSlots = 5;
    std::ranges::fill(item.habits, HABIT{});
    item.habits[0] = {10040, habit::kAtk, 1};
    item.habits[1] = {10040, habit::kHp, 2};
    item.habits[2] = {10050, habit::kMatchmaker, 3};
    item.habits[3] = {10090, habit::kTeacher, 4};
    test::clearFloor(seed, kFloor);
    FixedRandomMapTown(&item, kFloor, 0);
    SetItemTownChr();
    expectUnitsApartOnGround();
    const bool wedding = countTalks(talk::kWeddingFirst, 10) == 3;
    const bool lesson =
        countTalks(talk::kTeacherFirst, 10) + countTalks(talk::kStudentFirst, 10) == 2;
    // Two unequal bools mean that exactly one of the two happened: a town has a wedding or a
    // lesson, not both and not neither.
    EXPECT_NE(wedding, lesson);
    EXPECT_EQ(item.habits[4].type != habit::kNone, wedding);
    // The two residents start at 10040 each, 20080 together. A lesson adds 4 to that sum,
    // whichever of them is the pupil, and a wedding leaves it alone.
    EXPECT_EQ(item.habits[0].value + item.habits[1].value, lesson ? 20084 : 20080);
    weddings += wedding;
    lessons += lesson;

    const auto before = ground();
    // The range is a million numbers wide, so the geo symbols are taken off again to leave the
    // residents who talk.
    const int chatters =
        countTalks(talk::kSpecialistFirst, 1'000'000) - countTalks(talk::kGeoSymbol, 1);
    // The town is saved before the floor is cleared. It is then rebuilt with 1 as the last
    // argument and from another seed, so a matching ground must come from what was kept and not
    // from the seed. The second load must not put the residents out twice.
    SaveItemTownChr();
    test::clearFloor(seed + 1000, kFloor);
    FixedRandomMapTown(&item, kFloor, 1);
    LoadItemTownChr();
    LoadItemTownChr();
    EXPECT_EQ(ground(), before);
    EXPECT_EQ(countTalks(talk::kSpecialistFirst, 1'000'000) - countTalks(talk::kGeoSymbol, 1),
              chatters);
    wait();
  }
  EXPECT_GT(weddings, 0);
  EXPECT_GT(lessons, 0);
}

TEST_F(PlayFloors, ATownKeepsNoMoreResidentsThanItsRecordsHold) {
  test::clearFloor(7, 10);
  FixedRandomMapTown(&comd.exploredItem, 10, 0);
  int placed = 0;
  for (int x = 19; x <= 29; ++x) {
    for (int z = 19; z <= 29 && placed < 40; z += 2) {
      // A failed placement returns a negative number and is not counted. Each chest stands at the
      // middle of its cell: cell 19 gives 19 * 12 + 6 = 234.
      placed += char_addTK(cls::kChest, kSideNeutral, 1, x * 12 + 6, 0, z * 12 + 6, 0, 0, 0) >= 0;
    }
  }
  // Without more units than the records hold, the limit would not be put to the test.
  ASSERT_GT(placed, kMaxSavedUnits);
  SaveItemTownChr();
  EXPECT_EQ(savedUnits.save_tks, kMaxSavedUnits);
}

}  // namespace

namespace {

/// The script's extended operation that enters the hard world with 0.
constexpr int kHardWorldOperation = 170;

/// The crews that a floor's raid draws over many seeds, on the 96th floor of the greatest kind of
/// item. The seed also decides whether a ship, and which, has come.
std::set<int> crewsDrawnOnTheDeepestFloors() {
  constexpr int kDeepFloor = 95;
  std::set<int> crews;
  for (int seed = 1; seed <= 240; ++seed) {
    {
      const test::Hush hush;
      test::buildFloor(seed, kDeepFloor);
    }
    // Both are set by hand so that every floor gets a draw, whatever its own building decided.
    comd.raidDrawn = 0;
    comd.raidAllowed = 1;
    if (SetItemBattleEvent() != 0) crews.insert(comd.pirateCrew);
  }
  return crews;
}

// Rank 40 and the legendary class are what the raids of the two great crews are tried with; the
// first test below lowers the rank by one to show that they then stay away.
class PlayHardWorldFloors : public test::Play {
 protected:
  void SetUp() override {
    test::startOnFloors(*this);
    comd.mapKind = kMapItemWorld;
    ITEM& item = comd.exploredItem;
    item.rank = 40;
    item.rarityClass = kRarityLegendary;
  }

  /// Below the mirror, with the Tyrant beaten and the strongest pirates let in, as the ninetieth
  /// floor and deeper let them in there.
  static void belowTheMirror() {
    gExtendWork(kHardWorldOperation, 0, nullptr);
    f_on(flag::kTyrantDefeated);
    f_on(flag::kStrongestPiratesAllowed);
  }

  /// Until the crew stands on the floor under its captain.
  void meet(int crew, int leader) {
    // Builds floor after floor until the draw gives the wanted crew, and leaves that floor
    // standing. The raid is then run a frame at a time until it reports its end, for 240 frames at
    // most. The captain must be a member of the crew and not merely an enemy of his class.
    belowTheMirror();
    for (int seed = 1; seed <= 240; ++seed) {
      {
        const test::Hush hush;
        test::buildFloor(seed, 95);
      }
      comd.raidDrawn = 0;
      comd.raidAllowed = 1;
      if (SetItemBattleEvent() == crew) break;
    }
    ASSERT_EQ(comd.pirateCrew, crew);
    for (int frame = 0; frame < 240 && !RunItemBattleEvent(); ++frame) wait();
    const auto pirates = test::unitsOf(kSideEnemy);
    const auto captain = std::ranges::find_if(pirates, [=](int unit) {
      return Bchr[unit].crew != 0 && Bchr[unit].status->classId == leader;
    });
    ASSERT_NE(captain, pirates.end()) << "crew " << crew << " has landed under its captain";
    EXPECT_GE(std::ranges::count_if(pirates, [](int unit) { return Bchr[unit].crew != 0; }), 4);
  }
};

}  // namespace

// Below the valley's mirror the Pirate King's crew comes aboard its great ship once the strongest
// pirates are let in, as they are on the ninetieth floor and deeper, and the Tyrant's comes on foot
// once he has been beaten in his keep; both raid only the greatest items.
TEST_F(PlayHardWorldFloors, TheKingsAndTheTyrantsCrewsRaidOnlyBelowTheMirror) {
  EXPECT_FALSE(crewsDrawnOnTheDeepestFloors().contains(kKingsCrew));
  EXPECT_FALSE(crewsDrawnOnTheDeepestFloors().contains(kTyrantsCrew));

  // The conditions are added one by one: first the hard world alone, then the beaten Tyrant and
  // the strongest pirates. Flags stay on from step to step, so the order matters.
  gExtendWork(kHardWorldOperation, 0, nullptr);
  ASSERT_TRUE(f_get(flag::kHardWorld));
  EXPECT_FALSE(crewsDrawnOnTheDeepestFloors().contains(kTyrantsCrew)) << "the Tyrant is unbeaten";

  belowTheMirror();
  const std::set<int> crews = crewsDrawnOnTheDeepestFloors();
  EXPECT_TRUE(crews.contains(kKingsCrew));
  EXPECT_TRUE(crews.contains(kTyrantsCrew));

  // All the flags are still on, so the missing crews can be put down to the rank alone.
  comd.exploredItem.rank = 39;
  const std::set<int> lesser = crewsDrawnOnTheDeepestFloors();
  EXPECT_FALSE(lesser.contains(kKingsCrew) || lesser.contains(kTyrantsCrew));
}

TEST_F(PlayHardWorldFloors, TheKingsCrewLandsUnderThePirateKing) {
  meet(kKingsCrew, cls::kPirateKing);
}

TEST_F(PlayHardWorldFloors, TheTyrantsCrewLandsUnderTheTyrant) { meet(kTyrantsCrew, cls::kTyrant); }
