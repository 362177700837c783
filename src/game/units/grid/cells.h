// Questions about the cells of the map's grid, and marking ranges on them. Main thread only.
#pragma once

#include <cstdint>

#include "records/formats/map.h"

struct CHARACTER;
struct WORLD_ADM;

struct CellPos {
  std::uint8_t x;
  std::uint8_t z;
};

/// The cells that a random placement chooses from, and the indices of those it has drawn.
inline constexpr int kMaxDrawnCells = 64;
inline CellPos warpos[kMapCells * kMapCells];
inline std::int16_t warposs;
inline std::int16_t warposid[kMaxDrawnCells];
inline std::int16_t warposids;

/// Draws from warpos until it meets an index that is not in warposid, and adds it there. Returns
/// the index, or -1 after `draws` draws or when there is nothing to draw from.
int drawUnusedCell(int draws);

/// Whether the cell has a shown cube that is neither barred nor closed by a geo effect.
bool isOpenGround(int x, int z);
/// Whether the base panel or one of the two gates lies on the cell.
bool isReservedCell(int x, int z);

/// 0 when a unit may be put on the cell, else -1.
int tst_map(int x, int z);
/// The same, and the eight cells around it must be open ground.
int tst_map2(int x, int z);
/// The same, and nobody may stand on those either.
int tst_map3(int x, int z);

/// Takes every marked panel off the map.
void clear_mapf();
/// `kind` is a TargetPanelSet.
void set_mapf(int x, int z, int kind);
/// Marks the open cells that the last reach search found within `range` steps.
void set_movef(int range);
/// Marks a shape of ATmap, turned and moved as by ATK_MAP::get_xz. Returns its end index.
int set_attackf(int shape, int quarterTurns, int x, int z, int ignored = 0);
/// Marks the cells that the unit can throw to. Returns their number.
int pr_cch(const CHARACTER* unit);

/// Modes of set_hyq2: collect before the group moves, and refresh the height caches afterwards.
enum GroupHeightStep { kCollectGroupCells, kRefreshGroupHeights };
void set_hyq2(int group, int mode);

/// Turns the unit toward a MapDirection, and whoever it carries with it.
void set_keymu(CHARACTER* unit, int direction);
/// The quarter, 0-3, that the camera looks from.
int getWr(const WORLD_ADM* camera);
