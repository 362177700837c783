/*
 * Takes a map area from its data to the grid and back. One Init binds the cubes and faces inside
 * the .mda and sets a descriptor, while the other takes zeroed blocks from the map pool and leaves
 * the descriptor null. Make enters an area's cubes in g_aaInfoCube and places its objects, and
 * AddCube and AddCubes add cubes one by one. The grid holds pointers into the cubes array, so
 * Destroy empties it before the cubes go. Areas on one layer share its grid, so initialising or
 * destroying one also takes the others' cubes off it.
 */
#include "game/map/map_area.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "game/map/floor/town_floor.h"
#include "game/map/geometry_file.h"
#include "game/map/ground.h"
#include "game/map/map_loading.h"
#include "game/map/panels.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geometry.h"
#include "game/units/scene_objects.h"
#include "library/model/container.h"
#include "library/model/pools.h"
#include "library/model/works.h"
#include "platform/log.h"

namespace {

/// Every array has this much room beyond what is asked for.
constexpr int kSpare = 2;
/// A small map has room for this many target panels, since a range may reach over its edge.
constexpr int kLeastTargetPanels = 196;
constexpr int kWideRangeMap = 5101;
constexpr int kWideRangePanels = 64;

int editFactor() { return sceneObjects.EDITMODE ? 2 : 1; }

template <typename Record>
Record* takeZeroedFromPool(int count) {
  const std::size_t bytes = count * sizeof(Record);
  void* const block = Vel3d_Mem_Malloc(kMapPool, static_cast<int>(bytes));
  return static_cast<Record*>(block ? std::memset(block, 0, bytes) : nullptr);
}

// The layer is set before Destroy runs, because Destroy empties the grid of cubeLayer. Any value
// but kExtraFieldLayer counts as the main layer.
void beginInit(M_AR& area, int layer) {
  area.cubeLayer = layer == kExtraFieldLayer ? kExtraFieldLayer : kMainLayer;
  area.generated = 0;
  area.objectFileStep = 0;
  area.Destroy();
}

/// Allocates by the capacities.
void finishInit(M_AR& area) {
  for (M_CUBE_PACKETS& page : area.pages) page.packets = new stcCubePacket[page.capacity]();
  area.objects = new M_OBJ[area.objectCapacity]();
  area.scrollU = area.scrollV = 0;
  area.loaded = 1;
}

// Outside edit mode 100 cubes give room for 196 panels and 300 cubes for 300. In edit mode 300
// cubes give 300 + 2 * 300 = 900.
int targetPanelRoom(const M_AR& area) {
  int room = std::max(area.cubeCount, kLeastTargetPanels);
  if (sceneObjects.EDITMODE) room += editFactor() * area.cubeCount;
  if (area.mapNo * kSubMapsPerMap + area.subNo == kWideRangeMap) room += kWideRangePanels;
  return room;
}

// The first cube to claim a cell keeps it. A later one stays in its area's array but cannot be
// found through the grid.
void enterIfFree(MF_CUBE* cube, int x, int z) {
  if (isOnGrid(x, z) && !g_aaInfoCube[kMainLayer][x][z]) g_aaInfoCube[kMainLayer][x][z] = cube;
}

AreaBounds boundsOf(std::span<const MF_CUBE> cubes) {
  AreaBounds bounds{};
  if (!cubes.empty()) {
    const auto [left, right] = std::ranges::minmax(cubes, {}, &MF_CUBE::x);
    const auto [front, back] = std::ranges::minmax(cubes, {}, &MF_CUBE::z);
    bounds.minX = left.x;
    bounds.maxX = right.x;
    bounds.minZ = front.z;
    bounds.maxZ = back.z;
  }
  // Both ends count, so cells 5 to 12 give a width of 8 and, rounded down, a centre of 8. Without
  // cubes all limits are 0, which reads as the single cell (0, 0).
  bounds.width = static_cast<std::uint8_t>(bounds.maxX - bounds.minX + 1);
  bounds.depth = static_cast<std::uint8_t>(bounds.maxZ - bounds.minZ + 1);
  bounds.centreX = static_cast<std::uint8_t>((bounds.minX + bounds.maxX) / 2);
  bounds.centreZ = static_cast<std::uint8_t>((bounds.minZ + bounds.maxZ) / 2);
  bounds.cellCount = static_cast<std::int16_t>(bounds.width * bounds.depth);
  return bounds;
}

void enterCubesAndFaces(M_AR& area) {
  const int shiftX = area.descriptor ? static_cast<int>(area.descriptor->offsetX / kCellSize) : 0;
  const int shiftZ = area.descriptor ? static_cast<int>(area.descriptor->offsetZ / kCellSize) : 0;
  for (MF_CUBE& cube : area.allCubes()) {
    cube.x = static_cast<std::uint8_t>(cube.x + shiftX);
    cube.z = static_cast<std::uint8_t>(cube.z + shiftZ);
    enterIfFree(&cube, cube.x, cube.z);
  }
  // Measured after the shift, so that the bounds are in map cells.
  area.savedBounds = area.bounds = boundsOf(area.allCubes());
  area.ResetCntPacket();
  area.MakePacketCube(area.faces, s_vecCol);
}

void placeObjects(M_AR& area) {
  if (!area.descriptor || area.objectCount == 0) return;
  for (int i = 0; i < area.objectCount; ++i) {
    area.SetObj(area.objects + i, area.objectRecords + i, 0, 0, 0);
  }
  if (area.descriptor->kind != mapfile::kDoubledLastObject) return;
  // The last record is placed a second time, with the model from the next slot. With 5 records the
  // copy becomes objects[5], for which kSpare leaves room. The step then goes back to 0, so that
  // later objects get their own models.
  area.objectFileStep = 1;
  area.SetObj(area.nextObject(), area.objectRecords + area.objectCount - 1, 0, 0, 0);
  area.objectFileStep = 0;
  ++area.objectCount;
}

void recordTownCube(int x, int z, float height) {
  if (g_aTownB.cubeCount >= RM_FLOOR_B::kMaxCubes) return;
  g_aTownB.cubes[g_aTownB.cubeCount++] = {static_cast<std::int16_t>(x),
                                          static_cast<std::int16_t>(z), height};
}

}  // namespace

void CubeInfo_Clear(int layer) {
  for (int each = 0; each < kCubeLayerCount; ++each) {
    if (layer < 0 || layer == each) std::memset(g_aaInfoCube[each], 0, sizeof g_aaInfoCube[each]);
  }
}

void CubeInfo_Set() { CubeInfo_Clear(-1); }

M_RS& M_AR::resources() const {
  // Slot -1 is g_aMapRsSys[0] and slot -2 is g_aMapRsSys[1].
  return resourceSlot < 0 ? g_aMapRsSys[-resourceSlot - 1] : g_aMapRs[resourceSlot];
}

void M_AR::Init(int index, int layer) {
  beginInit(*this, layer);
  const AreaRecords records = findAreaRecords(file, index);
  // The area stays emptied with loaded at 0, so a later Make does nothing.
  if (!records.descriptor) return;
  descriptor = records.descriptor;
  cubes = records.cubes.data();
  faces = records.faces.data();
  objectRecords = records.objects.data();
  cubeCount = static_cast<int>(records.cubes.size());
  faceCount = static_cast<int>(records.faces.size());
  objectCount = static_cast<int>(records.objects.size());
  // The cubes and faces lie inside the file, where there is no room for more.
  cubeCapacity = cubeCount;
  faceCapacity = faceCount;
  objectCapacity = objectCount + kSpare;

  // The counts must be there before the capacities are set: a page of 40 faces gets room for 42
  // packets, or 82 in edit mode.
  CntPacket(faces);
  for (M_CUBE_PACKETS& page : pages) page.capacity = editFactor() * page.count + kSpare;
  pages[kPageGeoPanels].capacity += cubeCount;
  pages[kPageTargetPanels].capacity += targetPanelRoom(*this);
  finishInit(*this);
  gridOffsetX = gridOffsetZ = 0;
  baseHeight = 0;
  std::ranges::fill(position, 0.0f);
}

void M_AR::Init(int cubeRoom, int objectRoom, int layer, int faceFactor) {
  beginInit(*this, layer);
  // Multiplying before dividing keeps the rounding loss small: 300 cubes with a factor of 10 give
  // 1501 * 10 / 50 = 300 faces.
  const int faceRoom = (5 * cubeRoom + 1) * faceFactor / 50;
  cubes = takeZeroedFromPool<MF_CUBE>(cubeRoom + kSpare);
  faces = takeZeroedFromPool<MF_TX>(faceRoom);
  // Without memory the capacity is 0, so AddCube returns null instead of writing through a null
  // array. The area still counts as loaded.
  cubeCapacity = cubes ? cubeRoom + kSpare : 0;
  faceCapacity = faces ? faceRoom : 0;
  objectCapacity = objectRoom + kSpare;
  if (!cubes || !faces) err_printf("There is no memory for the cubes of map area %d.\n", id);

  for (M_CUBE_PACKETS& page : pages) page.capacity = editFactor() * cubeRoom + kSpare;
  pages[kPageTargetPanels].capacity =
      editFactor() * std::max(cubeRoom, kLeastTargetPanels) + kSpare;
  finishInit(*this);
}

void M_AR::Make(int slot, int turnCamera) {
  if (!loaded || made) return;
  // enterIfFree never replaces a cube, so leftovers on the grid would keep their cells.
  CubeInfo_Clear(cubeLayer);
  resourceSlot = static_cast<std::int16_t>(slot >= 0 && slot < kMapHolderCount ? slot : 0);
  enterCubesAndFaces(*this);
  placeObjects(*this);
  if (turnCamera) BWadm.rot(-0.5235988f, 0.785385f, 0, 0);
  startX = descriptor ? descriptor->startX : 0;
  startZ = descriptor ? descriptor->startZ : 0;
  made = 1;
}

void M_AR::MakeDecide(int, int) {
  // With a grid offset of 10, map cell 24 takes the cube found on grid cell 14. With no offset the
  // grid stays as it is.
  for (int x = bounds.minX; x <= bounds.maxX; ++x) {
    for (int z = bounds.minZ; z <= bounds.maxZ; ++z) {
      enterIfFree(GetCube(kMainLayer, x - gridOffsetX, z - gridOffsetZ), x, z);
    }
  }
  show();
}

void M_AR::ReMake() {
  if (!loaded || !made) return;
  CubeInfo_Set();
  enterCubesAndFaces(*this);
  ClearEffectPanel();
  MakeEffectPanel();
  MakeDecide();
}

void M_AR::show() { visible = objectsShown = panelsShown = 1; }

void M_AR::Destroy() {
  CubeInfo_Clear(cubeLayer);
  // Goes by the capacity and not by objectCount, because SetObj can fill an object that its caller
  // has not counted yet.
  for (const M_OBJ& object : std::span(objects, objectCapacity)) {
    if (object.active) Vel3dReleaseWork(object.work);
  }
  delete[] std::exchange(objects, nullptr);
  for (M_CUBE_PACKETS& page : pages) delete[] std::exchange(page, {}).packets;
  // With a descriptor the cubes and faces lie inside the .mda, whose block UnLoad frees as a
  // whole, so they must not be freed here.
  if (!descriptor) {
    for (const int pool : {kMapPool, kDimensionMapPool}) {
      Vel3d_Mem_Free(pool, cubes);
      Vel3d_Mem_Free(pool, faces);
    }
  }
  cubes = nullptr;
  faces = nullptr;
  descriptor = nullptr;
  objectRecords = nullptr;
  cubeCount = faceCount = objectCount = 0;
  cubeCapacity = faceCapacity = objectCapacity = 0;
  loaded = made = visible = 0;
  startX = startZ = 0;
}

void M_AR::UnLoad() {
  // Drops the pointers into the file before its block is freed.
  Destroy();
  Vel3d_Mem_Free(kMapPool, std::exchange(file, {}).data());
}

void M_AR::SetObj(M_OBJ* object, const MF_OBJ* record, float dx, float dz, float dy) {
  if (!object) return;
  // An object can be placed again in the same slot, so its old work is released before the new one
  // overwrites the number.
  if (object->active) Vel3dReleaseWork(object->work);
  const int work = Vel3dGetWork(kFirstMapModelSlot + record->file + objectFileStep, 0);
  *object = {.work = work,
             .x = dx + record->position[0],
             .z = dz + record->position[2],
             .spareValue = record->spareValue,
             .scrollSpeed = {record->scrollSpeed[0], record->scrollSpeed[1]},
             .scroll = {record->scroll[0], record->scroll[1]},
             .file = record->file,
             .spareByte = record->spareByte,
             .active = 1};
  Vel3dSetWorkPosition(work, object->x, dy + record->position[1], object->z);
  Vel3dSetWorkRotation(work, record->rotation[0] * kDegreesToRadians,
                       record->rotation[1] * kDegreesToRadians,
                       record->rotation[2] * kDegreesToRadians);
  Vel3dSetWorkScaleLocal(work, record->scale[0], record->scale[1], record->scale[2]);
}

// Sets only part of the cube. The rest, such as step and offGroup, stays as the slot holds it,
// which is zero in a block fresh from the pool. The layer indexes the grid directly, so it must be
// one of the two layers.
MF_CUBE* M_AR::AddCube(int x, int z, int layer, float height) {
  if (cubeCount >= cubeCapacity || !isOnGrid(x, z) || g_aaInfoCube[layer][x][z]) return nullptr;
  MF_CUBE& cube = cubes[cubeCount++];
  cube.x = static_cast<std::uint8_t>(x);
  cube.z = static_cast<std::uint8_t>(z);
  cube.area = static_cast<std::uint8_t>(id);
  std::ranges::fill(cube.heights, height);
  std::ranges::fill(cube.faces, kNoFace);
  return g_aaInfoCube[layer][x][z] = &cube;
}

int M_AR::AddCubes(int x, int z, int width, int depth, float height, int record) {
  const int countBefore = cubeCount;
  for (int row = z; row < z + depth; ++row) {
    for (int column = x; column < x + width; ++column) {
      // Cells that are taken, off the grid or beyond the capacity are skipped and not noted, so 3
      // by 2 cells with one taken return 5.
      MF_CUBE* const cube = AddCube(column, row, cubeLayer, height);
      if (!cube) continue;
      cube->added = 1;
      if (record) recordTownCube(column, row, height);
    }
  }
  return cubeCount - countBefore;
}
