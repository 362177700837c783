/*
 * Builds a town floor as a square with symbols near its corners and random blocks around it, or
 * builds the last one again from g_aTownB. FixedRandomMapTown draws the strength, look and block
 * style, loads the ground and then takes one of the two ways. A new floor clears the note and
 * writes its own, while a resumed one reads it back. On both ways the cubes come before the
 * symbols, since a symbol needs a cube to stand on.
 */
#include "game/map/floor/town_floor.h"

#include <algorithm>

#include "game/map/floor/cube_choice.h"
#include "game/map/floor/floor_setup.h"
#include "game/map/floor/generator.h"
#include "game/map/floor/objects.h"
#include "game/map/floor/pieces.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/joining.h"
#include "game/units/grid/geometry.h"
#include "library/random.h"
#include "records/ids/stages.h"

namespace {

constexpr int kSquareCorner = 19;
constexpr int kSquareSide = 11;
// The square covers cells 19 to 29 on both axes (19 + 11 - 1), so these lie one cell in from its
// corners.
constexpr int kSymbolCells[][2] = {{20, 20}, {28, 20}, {20, 28}, {28, 28}};
constexpr int kSymbols = std::size(kSymbolCells);
constexpr int kCameraDistance = 750;

M_AR& ground() { return g_aMapAr[kMainArea]; }
M_AR& symbolArea() { return g_aMapAr[kSymbolObjects + 1]; }

/// False when there is no ground on its cell.
bool raiseSymbol(const RM_FLOOR_B::Symbol& symbol) {
  MF_CUBE* cube = GetCube(kMainLayer, symbol.x, symbol.z);
  if (!cube) return false;
  const float x = middleOfCell(symbol.x);
  const float z = middleOfCell(symbol.z);
  // GetY counts the cube's step, so the height is read before the footing below changes it.
  addObject(symbolArea(), x, symbolArea().GetY(x, z), z, symbol.quarterTurns * 90);
  cube->flags |= s_aRmSymInfo.footing[0].flags;
  cube->step = s_aRmSymInfo.footing[0].step;
  return true;
}

void raiseCornerSymbols() {
  for (int i = 0; i < kSymbols; ++i) {
    s_sym_x[i] = kSymbolCells[i][0];
    s_sym_z[i] = kSymbolCells[i][1];
    if (MF_CUBE* cube = take(GetCube(kMainLayer, s_sym_x[i], s_sym_z[i]))) {
      // The cell is marked even when s_nSym is too low for a symbol to be raised on it.
      cube->flags |= kCubeHasObject;
    }
    const RM_FLOOR_B::Symbol symbol{1, static_cast<std::int16_t>(s_sym_x[i]),
                                    static_cast<std::int16_t>(s_sym_z[i]), 0};
    if (i < builtFloor.s_nSym && raiseSymbol(symbol))
      g_aTownB.symbols[g_aTownB.symbolCount++] = symbol;
  }
  showObjects(symbolArea());
}

void growBlocks(int budget, const BlockStyle& style) {
  // Only half the draw is used: a budget of 100 draws 0 to 99, so at most 49 are wanted. A
  // negative budget counts as 0.
  int wanted = Frandom(std::max(budget, 0)) / 2;
  while (wanted > 0 && ground().cubeCount < ground().cubeCapacity) {
    const MF_CUBE& near = ground().cubes[Frandom(ground().cubeCount)];
    const int width = 1 + Frandom(style.widthRange);
    const int depth = 1 + Frandom(style.depthRange);
    const bool alongX = Frandom(2) != 0;
    const bool before = Frandom(2) == 0;
    // A block put before its cube ends right beside it: with near.x at 20 and a width of 3 it
    // covers 17 to 19. Otherwise it starts on the cube's own cell.
    const int x = near.x - (alongX && before ? width : 0);
    const int z = near.z - (!alongX && before ? depth : 0);
    wanted -= style.addBlock(x, z, width, depth, 3, 1);
  }
}

void buildNew(const BlockStyle& style) {
  const int square = style.addBlock(kSquareCorner, kSquareCorner, kSquareSide, kSquareSide, 2, 1);
  RM_SetFixedRect(kSquareCorner, kSquareCorner, kSquareSide, kSquareSide);
  if (builtFloor.s_nSym != 0) raiseCornerSymbols();
  growBlocks(overridden(kCubeBudget, floorSwitches.g_rdb_nCube) - square, style);
}

void buildAgain() {
  RM_SetResumeCubes(&g_aTownB);
  for (const auto& symbol : std::span(g_aTownB.symbols, g_aTownB.symbolCount)) raiseSymbol(symbol);
  showObjects(symbolArea());
}

}  // namespace

void FixedRandomMapTown(ITEM* item, int floor, int resume) {
  chooseArena(bossTypeOf(floor));
  // A boss floor leaves here, before the note of the last town floor is reset.
  if (builtFloor.s_Boss != 0) return FixedRandomMap(item, floor);

  if (!resume) {
    ResetFloorB(-1);
    g_aTownB.floor = floor;
  }
  beginFloor(item, g_aTownB.floor, kCameraDistance);
  drawFloorStrength(RNKtoLV(item, builtFloor.s_floor));
  builtFloor.s_nSym = overridden(kSymbols, floorSwitches.g_rdb_nSym);
  drawFloorLook();
  // The look is drawn for a resumed floor too, so the noted texture set then replaces the drawn
  // one.
  if (!resume) g_aTownB.textureSet = builtFloor.s_no_tex;
  builtFloor.s_no_tex = g_aTownB.textureSet;

  loadFloorGround(kCubeBudget, 0, 100);
  if (builtFloor.s_nSym != 0)
    loadObjectArea(kSymbolObjects, maps::kFloorSymbols, builtFloor.s_typeItem, 0, 10);
  BlockStyle style = BlockStyle::draw();
  style.baseHeight = overridden(25 + Frandom(11), floorSwitches.g_rdb_CubeH);
  ResetCubeStack(kAllCubeStacks);
  if (resume) {
    buildAgain();
  } else {
    buildNew(style);
  }

  get_Statuss();
  finishGround();
  aimCamera(-0.52359f, 0.785385f, 0, comd.basePos.x, comd.basePos.z);
}

int RM_SetResumeCubes(const RM_FLOOR_B* floor) {
  int added = 0;
  for (const RM_FLOOR_B::Cube& noted : std::span(floor->cubes, floor->cubeCount)) {
    // AddCube itself writes no note, so building again does not add to the list that is being
    // read.
    MF_CUBE* cube = ground().AddCube(noted.x, noted.z, kMainLayer, noted.height);
    if (!cube) continue;
    cube->added = 1;
    ++added;
  }
  return added;
}

void ResetFloorB(int keep) {
  if (keep <= 0) g_aTownB = {};
}
