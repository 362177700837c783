// The units of a generated floor, once its ground, base and gates are there. Positions are cells.
// Main thread only. When the map is full of units, no more are made.
#pragma once

struct ITEM;

/// Places the enemies and, off boss floors, maybe a resident, one or two chests and maybe a level
/// sphere. Returns how many units it made.
int RM_SetChars(int enemies);

// Each returns the number of units made, 0 or 1.
/// With a `bossType` it is the boss, on the boss's cell; `role` 1 asks for the gate's guard.
int RM_SetChar(int x, int z, int bossType, int role);
int RM_SetCharTreasure(int x, int z, int level, int rank);
int RM_SetCharLvsphere(int x, int z, int level);
/// One of the item's residents that is not subdued yet.
int RM_SetCharInosent(int x, int z);

/// Draws 0 to 100: below `common` the rank is 0, below `rare` 1, else 2.
int GetTreasureRnk(int common, int rare);

inline int RM_GetSymNum(const ITEM*) { return 0; }
inline void RM_Set_BGM(int) {}
