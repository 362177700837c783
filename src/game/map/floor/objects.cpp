/*
 * Picks, loads and places the decoration of a floor. RM_GetObjNum settles the kinds, sLoadObj
 * loads their models into area set + 1, and RM_SetObjs later scatters them over the main area's
 * cubes, so the ground must lie by then. A try goes round the cubes from a random one, checks a
 * whole patch with its margin, takes it and adds the object. Taken cubes are no longer eligible
 * for what is placed afterwards. The functions at the end serve the extra field and the system
 * models.
 */
#include "game/map/floor/objects.h"

#include <algorithm>

#include "game/map/extra_field.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/cube_choice.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/grid/geometry.h"
#include "library/model/pools.h"
#include "library/random.h"
#include "records/ids/stages.h"

namespace {

constexpr std::uint8_t kSolid = kCubeHasObject | kCubeBarred;

/// By kind - 1.
// clang-format off
constexpr RM_OBJ_INFO s_aRmObjInfo[] = {
    {3, 6, 1, 1, 0, {{10}}},
    {3, 6, 1, 1, 6, {{12}}},
    {3, 6, 1, 1, 6, {{11, kSolid}}},
    {1, 3, 3, 3, 0, {{2}, {2}, {2}, {2}, {2}, {2}, {2}, {2}, {2}}},
    {1, 3, 3, 3, 0, {{5}, {5}, {5}, {5}, {3}, {5}, {5}, {5}, {5}}},
    {1, 3, 3, 3, 0, {{3}, {3}, {3}, {3}, {20, kSolid}, {3}, {3}, {3}, {3}}},
    {1, 3, 1, 1, 0, {{30, kSolid}}},
    {1, 1, 2, 2, 0, {{40, kSolid}, {40, kSolid}, {40, kSolid}, {40, kSolid}}},
    {1, 1, 3, 3, 0, {{50, kSolid}, {46, kSolid}, {50, kSolid},
                     {46, kSolid}, {46, kSolid}, {46, kSolid},
                     {50, kSolid}, {46, kSolid}, {50, kSolid}}},
};
// clang-format on
constexpr int kObjectKinds = std::size(s_aRmObjInfo);
/// The tall kinds would hide a ship.
constexpr int kLowObjectKinds = 6;

// The margin counts on both sides: a kind 3 wide with a margin of 1 needs 5 cells.
int patchWidth(const RM_OBJ_INFO& info) { return info.width + 2 * info.marginX; }
int patchDepth(const RM_OBJ_INFO& info) { return info.depth + 2 * info.marginZ; }

// A try that finds no fitting patch adds nothing, so fewer objects than tries may stand. An area
// left empty is not shown.
int placeSet(int set, const RM_OBJ_INFO& info, int tries) {
  M_AR& area = g_aMapAr[set + 1];
  int placed = 0;
  for (int i = 0; i < tries; ++i) placed += area.RM_SetObj(&info);
  if (area.objectCount > 0) showObjects(area);
  return placed;
}

}  // namespace

int RM_GetObjNum(int, int boss, int symbolType, int* out) {
  const int kinds = comd.raidEventClass ? kLowObjectKinds : kObjectKinds;
  out[kFirstObjects] = 1 + Frandom(kinds);
  out[kSecondObjects] = 0;
  // A repeat of the first kind is drawn once more and then left at 0; with nine kinds, 1 floor in
  // 81 ends without a second kind this way. Arenas skip the loop and its draws.
  for (int attempt = 0; attempt < 2 && !boss && out[kSecondObjects] == 0; ++attempt) {
    const int kind = 1 + Frandom(kinds);
    if (kind != out[kFirstObjects]) out[kSecondObjects] = kind;
  }
  out[kSymbolObjects] = symbolType;
  return 1;
}

int RM_GetTxNum(int, int boss) {
  if (boss == 0) return 1 + Frandom(10);
  // Arena 3 uses set 23. The number is read from s_Boss, not from `boss`, so chooseArena must have
  // set it.
  return boss == kLastFloorArena ? 29 : 20 + builtFloor.s_Boss;
}

void sLoadObj(int set) {
  if (s_no_aObj[set] < 1) return;
  int modelBase = 0;
  // New models are numbered after those in slots 0 to 3: if the ground has 4 and the first set 2,
  // the second set starts at 6. The sets must therefore be loaded one after another.
  for (int slot = 0; slot <= kObjectSets; ++slot) modelBase += g_aMapRs[slot].modelCount;
  const bool isSymbol = set == kSymbolObjects;
  loadObjectArea(set, isSymbol ? maps::kFloorSymbols : maps::kFloorObjects, s_no_aObj[set],
                 modelBase, isSymbol ? 1 : 20);
}

void loadObjectArea(int set, int map, int sub, int modelBase, int objectRoom) {
  // Raised just for Load and Init, and lowered again so that other loads do not see it.
  s32RandomMapFlag = 1;
  g_aMapRs[set + 1].Load(map, sub, modelBase);
  g_aMapAr[set + 1].Init(0, objectRoom, kMainLayer, 100);
  g_aMapAr[set + 1].objectFileStep = modelBase;
  s32RandomMapFlag = 0;
}

bool addObject(M_AR& area, float x, float y, float z, float yaw) {
  M_OBJ* object = area.nextObject();
  // A full area leaves objectCount as it was.
  if (!object) return false;
  const MF_OBJ record{.position = {x, y, z}, .rotation = {0, yaw, 0}, .scale = {1, 1, 1}};
  area.SetObj(object, &record, 0, 0, 0);
  ++area.objectCount;
  return true;
}

void showObjects(M_AR& area) {
  area.made = area.visible = area.objectsShown = 1;
  // The subtraction yields the area's index, so the area must be an element of g_aMapAr.
  area.resourceSlot = static_cast<std::int16_t>(&area - g_aMapAr);
}

bool M_AR::RM_CheckObj(const RM_OBJ_INFO* info, int x, int z) {
  // This may be null; the first pass of the loop looks at the same cell and returns before the
  // heights are read.
  const MF_CUBE* first = cubeAt(x, z);
  // Compares with the first cube's height cut to a whole number, so a first cube at -20.5 would
  // fail even against itself.
  const auto matchesWhole = [](float height, float of) { return height == static_cast<int>(of); };
  for (int i = 0; i < patchWidth(*info); ++i) {
    for (int j = 0; j < patchDepth(*info); ++j) {
      const MF_CUBE* cube = cubeAt(x + i, z + j);
      if (!cube || !isEligible(*cube)) return false;
      if (!std::ranges::equal(cube->heights, first->heights, matchesWhole)) return false;
    }
  }
  return true;
}

// Relies on RM_CheckObj having accepted the patch. Margin cubes are taken too but keep their step
// and flags. The footing advances on inner cells alone, with z running fastest.
bool M_AR::RM_SetObj(const RM_OBJ_INFO* info, int x, int z) {
  const int rise = Frandom(info->heightRange);
  const RM_OBJ_INFO::Footing* footing = info->footing;
  float y = 0;
  for (int i = 0; i < patchWidth(*info); ++i) {
    for (int j = 0; j < patchDepth(*info); ++j) {
      MF_CUBE* cube = take(cubeAt(x + i, z + j));
      if (!cube) return false;
      const bool isMargin = i < info->marginX || i >= info->marginX + info->width ||
                            j < info->marginZ || j >= info->marginZ + info->depth;
      if (isMargin) continue;
      // Heights grow downward, so subtracting the rise lifts the object. The step grows with it: a
      // rise of 4 on a footing of 12 gives 16.
      y = GetY((x + i) * kCellSize, (z + j) * kCellSize) - rise;
      cube->step = static_cast<std::int8_t>(rise + footing->step);
      cube->flags = footing++->flags;
    }
  }
  // Places the object by its middle: from cell 10, a margin of 1 and a width of 3 lead to 12.5
  // cells.
  return addObject(*this, (x + info->marginX + info->width / 2.0f) * kCellSize, y,
                   (z + info->marginZ + info->depth / 2.0f) * kCellSize, 0);
}

bool M_AR::RM_SetObj(const RM_OBJ_INFO* info) {
  // Stops at the first cube that works, so a call adds one object at most.
  return std::ranges::any_of(cubesFromRandomStart(), [&](const MF_CUBE* cube) {
    return isEligible(*cube) && RM_CheckObj(info, cube->x, cube->z) &&
           RM_SetObj(info, cube->x, cube->z);
  });
}

int RM_SetObjs(bool symbols) {
  if (symbols) {
    return builtFloor.s_Boss || s_no_aObj[kSymbolObjects] <= 0
               ? 0
               : placeSet(kSymbolObjects, s_aRmSymInfo, 1);
  }
  const int sets = Frandom(100) >= 60 ? 2 : 1;
  int placed = 0;
  for (int set = 0; set < sets; ++set) {
    const int kind = s_no_aObj[set];
    if (kind < 1 || kind > kObjectKinds) continue;
    const RM_OBJ_INFO& info = s_aRmObjInfo[kind - 1];
    // For counts of 3 and 6 this is 4 + (0 to 399) / 100, which makes 4 to 7 tries.
    const int tries = info.minCount + 1 + Frandom((info.maxCount - info.minCount + 1) * 100) / 100;
    placed += placeSet(set, info, tries);
  }
  return placed;
}

void SetDimensionMap() {
  s32SetDimensionMapFlag = 1;
  g_aMapRsSys[0].Init();
  g_aMapRsSys[0].Make(0);
  MakeField(kExtraFieldArea, 1, 30);
  // Has to follow MakeField, so that the field is built but does not count as made.
  g_aMapAr[kExtraFieldArea].made = 0;
  s32SetDimensionMapFlag = 0;
}

int RM_LoadObj(int systemSet, const char* name) { return g_aMapRsSys[systemSet].Load(name, 0); }

int RM_UnLoadObj(int systemSet) {
  g_aMapRsSys[systemSet].UnLoad();
  return 1;
}
