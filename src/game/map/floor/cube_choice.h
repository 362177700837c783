// Choosing cubes of the main area for what stands on a generated floor, so that nothing shares one.
// Main thread only.
#pragma once

#include <span>
#include <vector>

#include "records/formats/map.h"

enum CubeStack { kAllCubeStacks = -1, kTakenCubes, kRankedCubes };

struct RankedCube {
  MF_CUBE* cube;
  int key;
};

void ResetCubeStack(int stack);
/// Ignored for null, and when the stack holds 300.
void SetCubeStack(int stack, MF_CUBE* cube, int key = 0);
/// 1 when the cube has not been taken.
int CheckEnterCube(const MF_CUBE* cube);

/// Not taken, and open to stand on.
bool isEligible(const MF_CUBE& cube);
/// Marks the cube, which may be null, as taken and returns it.
MF_CUBE* take(MF_CUBE* cube);

/// All cubes, going round from one that is drawn.
std::vector<MF_CUBE*> cubesFromRandomStart();
/// The first eligible of those, or null.
MF_CUBE* randomEligibleCube();
/// The first eligible cube that carries `mark`. Each one looked at loses its other flags.
MF_CUBE* findMarkedCube(std::span<MF_CUBE* const> cubes, CubeFlag mark);

/// The eligible cubes that `accepts`, by ascending key, until the next ranking.
std::span<const RankedCube> rankCubes(int (*keyOf)(const MF_CUBE&),
                                      bool (*accepts)(const MF_CUBE&) = nullptr);
/// The same, toward a side of the map that is drawn.
std::span<const RankedCube> rankTowardRandomSide(bool (*accepts)(const MF_CUBE&) = nullptr);
/// The position in a ranking that lies `percent` of the way along.
int percentile(std::span<const RankedCube> ranking, int percent);
/// Draws a position in its last fifth.
int farEndOf(std::span<const RankedCube> ranking);
