/*
 * Times the generation of 500 floors one by one and holds the 99th percentile against three
 * reference frames.
 */
#include <vector>

#include "game/map/floor/generator.h"
#include "game/rules/campaign/campaign.h"
#include "measure.h"
#include "support/play/floors.h"

namespace {

using Floors = test::Play;

// The file reads are counted in, which only makes the goal harder.
TEST_F(Floors, Generation) {
  test::startOnFloors(*this);
  std::vector<double> times;
  {
    const test::Hush hush;
    for (int seed = 1; seed <= 500; ++seed) {
      // Seeds 1 to 99 give floors 1 to 99 and seed 100 gives floor 0, so each floor number comes
      // up five times, with different seeds.
      const int floor = seed % 100;
      test::clearFloor(seed, floor);
      times.push_back(bench::millisecondsOf([=] { FixedRandomMap(&comd.exploredItem, floor); }));
      wait();
    }
  }
  bench::report("generating a floor, 99th percentile / reference frame",
                bench::percentile(times, 0.99), bench::referenceFrame(), 3);
}

}  // namespace
