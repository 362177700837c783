/*
 * Enters a story map and turns the units on it back into records. FixedMap runs the whole
 * sequence: it empties the holders, unpacks the map, builds area 0 from its resource set, places
 * the units, applies the markers and last aims the camera and cursor, since the later steps read
 * what the earlier ones left. VelMap_Boot_Init has to come before that, because it numbers the
 * holders. WriteCharData and SaveChar go the other way, from Bchr into a caller's buffer. The
 * display list functions carve up one heap block.
 */
#include "game/map/map_loading.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/map/floor/built_floor.h"
#include "game/map/map_area.h"
#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "game/units/unit_render.h"
#include "library/buffer_heap.h"
#include "platform/memory/pages.h"
#include "platform/memory/program_heap.h"
#include "records/ids/stages.h"

namespace {

/// Scripts place their units.
constexpr int kScriptedMaps[] = {maps::kRoom, maps::kEmptyField};
constexpr int kStoryMapDistance = 750;

// Holds the three buffers, 147,456 bytes, and the rest of kMapRestBytes, 897,024 bytes. That makes
// 1,044,480 of 1,048,576, so 4,096 bytes are left for alignment.
constexpr int kDisplayListBytes = 1 << 20;
constexpr int kDisplayListAlignment = 64;
constexpr int sMapDlSizeArray[] = {65'536, 65'536, 16'384};
constexpr int kDimensionDisplayList = 2;

/// Reserved, though this platform records nothing into them.
struct DisplayListBuffer {
  void* memory;
  std::int32_t filled;
};

Vel::Util::clsHeapMemory scMapDisplayListHeap;
DisplayListBuffer sMapDisplayList[std::size(sMapDlSizeArray)];
// Points into the same block as the buffers, so it is valid only until MapFreeDisplayListMemory.
void* sMapEdramRest;
int vramIds[2];

void enterMapKind(int map) {
  const bool town = map == maps::kTown;
  // The town keeps the distance that was set before. FixedMap zooms to this value at its end.
  if (!town) comd.cameraDistance = kStoryMapDistance;
  comd.mapKind = town ? kMapTown : kMapStory;
  comd.basePresent = !town;
  comd.gatePresent = 0;
  mapBackdrop.BGmode = 0;
}

void buildMainArea(int map, int sub) {
  M_AR& area = g_aMapAr[kMainArea];
  // The resource set comes first because Make below builds the area against its slot.
  g_aMapRs[0].Load(map, sub, 0);
  area.Load(map, sub);
  area.Init(0, kMainLayer);
  area.Make(g_aMapRs[0].slot, 1);
  area.MakeDecide();
}

void refreshUnits() {
  get_Statuss();
  set_GeoCol();
  for (CHARACTER& unit : Bchr) get_eef(&unit, 0);
}

void writeUnit(MCF_DATA& record, const CHARACTER& unit) {
  const STATUS& status = *unit.status;
  record.classRow = static_cast<std::int16_t>(JOBgetIndex(status.classId));
  record.level = status.level;
  record.quarterTurns = static_cast<std::int16_t>(unit.facing / 90);
  // Any fraction of a position is lost in the record.
  record.x = static_cast<std::int16_t>(unit.pos.x);
  record.y = static_cast<std::int16_t>(unit.pos.y);
  record.z = static_cast<std::int16_t>(unit.pos.z);
  record.side = unit.side;
  record.aiMode = static_cast<std::uint8_t>(unit.aiMode);
  record.aiModeNext = static_cast<std::uint8_t>(unit.aiModeNext);
  record.rank = unit.rank;
  record.appearCondition = static_cast<std::uint8_t>(unit.appearCondition);
  record.countdownSpread = unit.countdownSpread;
  record.paintOn = static_cast<std::uint8_t>(unit.paintOn);
  record.aiModeTimer = unit.aiModeTimer;
  // One code carries two digits: 37 is effect 3 and colour 7.
  record.geoEffect = static_cast<std::int16_t>(unit.geoCode / 10);
  record.geoColour = static_cast<std::int16_t>(unit.geoCode % 10);
  record.spellLevel = unit.spellLevel;
  record.aiGoalX = unit.aiGoalX;
  record.aiGoalZ = unit.aiGoalZ;
  record.aiNextGoalX = unit.aiNextGoalX;
  record.aiNextGoalZ = unit.aiNextGoalZ;
  // Copies every level without a bound, so the record's array must be at least as long as the
  // status's.
  std::ranges::copy(status.masteryLevels, record.masteryLevels);
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    record.equipment[slot].id = status.equipment[slot].id;
    record.equipment[slot].reserved[0] = 0;
  }
}

}  // namespace

void FixedMap(const DUNGEON* stage) {
  // Stage 1203 is map 12, sub-map 3.
  const int map = stage->id / kSubMapsPerMap;
  const int sub = stage->id % kSubMapsPerMap;
  // Runs while the pool still holds the old files, because the holders give their blocks back to
  // it. LoadLZSMapData then wipes the pool.
  VelMap_Reset();
  LoadLZSMapData(stage->id);
  enterMapKind(map);
  buildMainArea(map, sub);

  // The chamber's scenes leave the units as they are.
  const bool hasUnits = map != maps::kTown && map != maps::kChamber;
  // Load returns 1 even for a missing file, so only the map number decides here.
  if (hasUnits && !std::ranges::count(kScriptedMaps, map) && g_aMapChar[0].Load(map, sub)) {
    g_aMapChar[0].SetChar(1);
  }
  // Needs the finished area, whose cubes it changes, and must precede the lines below, which read
  // the start cell it sets.
  if (g_aMapPos[0].Load(map, sub)) g_aMapPos[0].Set();
  comd.basePos.x = g_aMapAr[kMainArea].startX * kCellSize;
  comd.basePos.z = g_aMapAr[kMainArea].startZ * kCellSize;
  Set_CSmax();
  if (hasUnits) refreshUnits();

  BWadm.rot(-0.52359f, 0.785385f, 0, 0);
  BWadm.zoom(comd.cameraDistance, 0);
  sceneObjects.Bcp.moveto(comd.basePos.x, 0, comd.basePos.z, 0);
}

void VelMap_Reset() {
  // Set 0 is skipped here. It goes when the pool is wiped or when its next Load begins.
  for (M_RS& set : std::span(g_aMapRs).subspan(1)) set.UnLoad();
  for (M_AR& area : std::span(g_aMapAr).first(kExtraFieldArea)) {
    // M_AR::Load fills in the file without setting `loaded`, so testing that flag alone would miss
    // an area that was read but not built.
    if (area.loaded || area.file.data()) area.UnLoad();
  }
  for (M_CHAR& units : g_aMapChar) units.UnLoad();
  for (M_POS& markers : g_aMapPos) markers.UnLoad();
  for (DisplayListBuffer& buffer : sMapDisplayList) buffer.filled = 0;
  all_char_del(comd.keepsParty ? kRemoveAllButParty : kReleaseEveryUnit);
  SetCsRender(0);
}

void VelMap_Boot_Init(int imageVram, int colourVram) {
  for (std::int16_t i = 0; i < kMapHolderCount; ++i) {
    // The four arrays and the areas share one numbering: M_POS::Set finds its area by its own
    // slot. There must be at least kMapHolderCount areas.
    g_aMapRs[i].slot = g_aMapAr[i].id = g_aMapChar[i].slot = g_aMapPos[i].slot = i;
    g_aMapRs[i].UnLoad();
  }
  InitVram_Map(imageVram, colourVram);
  VelMap_Reset();
  CS_Init();
}

void VelMap_Finalize() {
  for (M_AR& area : g_aMapAr) area.UnLoad();
  // Unloaded outright, since LoadLZSRelease touches only sets whose file lies in the map pool.
  for (M_RS& set : g_aMapRsSys) set.UnLoad();
  LoadLZSRelease();
}

void InitVram_Map(int imageVram, int colourVram) {
  vramIds[0] = imageVram;
  vramIds[1] = colourVram;
}

int SetChar(const MCF_DATA* record, int story) {
  const CHAR_BUF copy = *record;
  // The CHAR_BUF type selects the other overload. With an MCF_DATA copy this function would call
  // itself without end.
  return SetChar(&copy, story);
}

int WriteCharData(MCF_DATA* cursor) {
  int count = 0;
  for (const CHARACTER& unit : Bchr) {
    // Records are packed: if only units 0 and 2 qualify, they become records 0 and 1. A unit
    // without a status is passed over because writeUnit dereferences it.
    if (unit.active && unit.status) writeUnit(cursor[count++], unit);
  }
  return count;
}

int SaveChar(int map, int sub, void* buffer) {
  auto* const header = static_cast<mapfile::ListHeader*>(buffer);
  const int count = WriteCharData(reinterpret_cast<MCF_DATA*>(header + 1));
  // With no units, neither the header nor s_str is touched.
  if (count == 0) return 0;
  header->count = static_cast<std::uint16_t>(count);
  // Map 12, sub-map 3 gives "map/mp012/mp01203.chr". Only the name is made here; writing the
  // buffer out is left to the caller.
  std::snprintf(s_str, sizeof s_str, "map/mp%03d/mp%03d%02d.chr", map, map, sub);
  return 1;
}

void MapAllocDisplayListMemory() {
  void* const block = GmemHeap_malloc(kDisplayListBytes);
  if (!block) return;
  releasePages(block, kDisplayListBytes);
  scMapDisplayListHeap.mSetMemoryBuffer(block, kDisplayListBytes);
  for (int i = 0; DisplayListBuffer & buffer : sMapDisplayList) {
    buffer = {scMapDisplayListHeap.mAllocate(sMapDlSizeArray[i++], kDisplayListAlignment), 0};
  }
  sMapEdramRest = scMapDisplayListHeap.mAllocate(kMapRestBytes, kDisplayListAlignment);
}

void MapFreeDisplayListMemory() {
  // The pointers into the block are cleared before it is freed. Detaching the heap at the end lets
  // a second call find no buffer and free nothing.
  std::ranges::fill(sMapDisplayList, DisplayListBuffer{});
  sMapEdramRest = nullptr;
  scMapDisplayListHeap.mPurgeAll();
  if (scMapDisplayListHeap.buffer()) GmemHeap_free(scMapDisplayListHeap.buffer());
  scMapDisplayListHeap.mSetMemoryBuffer(nullptr, 0);
}

void* MapEdramMemoryRestGet() { return sMapEdramRest; }
void DimensionMapCreate() { sMapDisplayList[kDimensionDisplayList].filled = 0; }

int gGetBossFloor() { return builtFloor.s_Boss != 0; }
int gGetShipCondition() { return !g_bShipError; }
