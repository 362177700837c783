// The ground of a battle floor. Each step takes what it adds off the budget in `env`.
#pragma once

#include "game/map/floor/floor_setup.h"
#include "game/map/floor/pieces.h"

/// How much of the budget goes into random blocks.
enum CubeMode { kFewBlocks, kSomeBlocks, kManyBlocks };

/// Ready-made islands or one plain block, and random blocks around them.
void layIslands(RM_ENV_ARG& env, int mode, const BlockStyle& style);
/// The boss's arena, with a platform at some of its corners.
void layArena(RM_ENV_ARG& env);
/// A winding path from the base to the gate, whatever the budget.
void layPath();
