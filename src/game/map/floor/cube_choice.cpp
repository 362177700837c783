/*
 * Chooses cubes of the main area, at random or by rank, while keeping clear of those already
 * chosen. Two fixed stacks are shared by all calls: take() records a cube on the taken one, and
 * isEligible refuses whatever is there, so a new round of choices needs that stack reset.
 * rankCubes refills the ranked one, and percentile and farEndOf turn a ranking into an index.
 */
#include "game/map/floor/cube_choice.h"

#include <algorithm>

#include "game/map/map_area.h"
#include "library/random.h"

namespace {

constexpr int kStackSize = 300;

RankedCube s_aapCubeStack[2][kStackSize];
int s_iaCubeStack[2];

std::span<RankedCube> contentsOf(CubeStack stack) {
  return std::span(s_aapCubeStack[stack]).first(s_iaCubeStack[stack]);
}

}  // namespace

void ResetCubeStack(int stack) {
  // Each stack's own number empties just that stack; any other value empties both.
  if (stack != kRankedCubes) s_iaCubeStack[kTakenCubes] = 0;
  if (stack != kTakenCubes) s_iaCubeStack[kRankedCubes] = 0;
}

void SetCubeStack(int stack, MF_CUBE* cube, int key) {
  int& count = s_iaCubeStack[stack];
  // A null cube or a full stack is passed over silently, so a ranking holds at most the first 300
  // cubes that qualify.
  if (cube && count < kStackSize) s_aapCubeStack[stack][count++] = {cube, key};
}

int CheckEnterCube(const MF_CUBE* cube) {
  return std::ranges::count(contentsOf(kTakenCubes), cube, &RankedCube::cube) == 0;
}

bool isEligible(const MF_CUBE& cube) {
  return !(cube.flags & kCubeBarred) && CheckEnterCube(&cube);
}

MF_CUBE* take(MF_CUBE* cube) {
  SetCubeStack(kTakenCubes, cube);
  return cube;
}

std::vector<MF_CUBE*> cubesFromRandomStart() {
  const std::span<MF_CUBE> cubes = g_aMapAr[kMainArea].allCubes();
  const int start = Frandom(cubes.size());
  std::vector<MF_CUBE*> round(cubes.size());
  // Wraps around so that each cube comes up once: five cubes from start 3 give 3, 4, 0, 1, 2.
  for (std::size_t i = 0; i < cubes.size(); ++i) round[i] = &cubes[(start + i) % cubes.size()];
  return round;
}

MF_CUBE* randomEligibleCube() {
  for (MF_CUBE* cube : cubesFromRandomStart()) {
    if (isEligible(*cube)) return cube;
  }
  return nullptr;
}

MF_CUBE* findMarkedCube(std::span<MF_CUBE* const> cubes, CubeFlag mark) {
  for (MF_CUBE* cube : cubes) {
    if (!isEligible(*cube)) continue;
    cube->flags &= mark;
    if (cube->flags) return cube;
  }
  return nullptr;
}

// A null `accepts` admits every eligible cube. The result is a view of the shared stack, so the
// next ranking or reset overwrites it.
std::span<const RankedCube> rankCubes(int (*keyOf)(const MF_CUBE&),
                                      bool (*accepts)(const MF_CUBE&)) {
  ResetCubeStack(kRankedCubes);
  for (MF_CUBE& cube : g_aMapAr[kMainArea].allCubes()) {
    if (isEligible(cube) && (!accepts || accepts(cube)))
      SetCubeStack(kRankedCubes, &cube, keyOf(cube));
  }
  std::ranges::stable_sort(contentsOf(kRankedCubes), {}, &RankedCube::key);
  return contentsOf(kRankedCubes);
}

std::span<const RankedCube> rankTowardRandomSide(bool (*accepts)(const MF_CUBE&)) {
  // Keys sort upward, so a negated coordinate puts the greatest first; the ranking's end thus lies
  // toward one of four sides.
  static constexpr int (*kKeys[])(const MF_CUBE&) = {
      [](const MF_CUBE& cube) { return +cube.x; }, [](const MF_CUBE& cube) { return -cube.x; },
      [](const MF_CUBE& cube) { return +cube.z; }, [](const MF_CUBE& cube) { return -cube.z; }};
  return rankCubes(kKeys[Frandom(4)], accepts);
}

// The ranking must not be empty. The fraction is dropped: 85 percent of 11 cubes is 10 * 0.85,
// index 8.
int percentile(std::span<const RankedCube> ranking, int percent) {
  const int last = static_cast<int>(ranking.size()) - 1;
  return std::clamp(static_cast<int>(last * (percent * 0.01f)), 0, last);
}

int farEndOf(std::span<const RankedCube> ranking) { return percentile(ranking, 80 + Frandom(21)); }
