/*
 * Provides the shared steps of building a floor, which hand their results on through builtFloor,
 * comd and the main area. beginFloor notes the item and floor that later draws read. chooseArena
 * must come before drawFloorLook, whose textures, objects and background depend on s_Boss, and
 * that before loadFloorGround, which loads the chosen texture set. Blocks then go into the
 * prepared area, and finishGround shows it. Values that pass through overridden can be replaced by
 * floorSwitches.
 */
#include "game/map/floor/floor_setup.h"

#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/map/floor/objects.h"
#include "game/map/floor/pieces.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/units/scene_objects.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"

namespace {

constexpr int kFloorBackground = 1;
constexpr int kArenaBackground = 7;
constexpr int kHighestPrizeLevel = 70;

}  // namespace

// Floors count from 0, so 9 and 19 are tenth floors, 29 and 59 thirtieth ones. The tests run from
// rare to common, because 99 and 29 would also pass the last one.
BossType bossTypeOf(int floor) {
  if (floor == 99) return kLastFloorBoss;
  if (floor % 30 == 29) return kThirtiethFloorBoss;
  return floor % 10 == 9 ? kTenthFloorBoss : kNoBoss;
}

void chooseArena(BossType type) {
  // 0 means no arena; boss floors before the last draw 1 to 5.
  const int arena = type == kNoBoss ? 0 : type == kLastFloorBoss ? kLastFloorArena : 1 + Frandom(5);
  builtFloor.s_Boss = overridden(arena, floorSwitches.g_rdb_iBoss);
}

void beginFloor(ITEM* item, int floor, int cameraDistance) {
  builtFloor.s_pItem = item;
  builtFloor.s_floor = floor;
  builtFloor.s_Rnk = RareRank(item->rarity);
  VelMap_Reset();
  RM_Reset();
  comd.basePresent = 1;
  comd.mapKind = kMapStory;
  comd.cameraDistance = static_cast<std::int16_t>(cameraDistance);
}

void drawFloorStrength(int enemyLevel) {
  builtFloor.s_levelEnemy = overridden(enemyLevel, floorSwitches.g_rdb_iEnemyLevel);

  // Usually 10 to 50; 15 floors in 100 draw again, for 60 to 100.
  int spellChance = 10 + Frandom(41);
  if (Frandom(100) < 15) spellChance = 60 + Frandom(41);
  builtFloor.s_perEnemyMagic = overridden(spellChance, floorSwitches.g_rdb_iEnemyMagicPer);

  // Rank 20 on floor 29 gives 20 + 6 + 6 = 32, or 33 with the draw. The hard world makes 128 of
  // the 32, which the clamp cuts to 70.
  int level = builtFloor.s_pItem->rank + builtFloor.s_pItem->rank / 3 +
              (builtFloor.s_floor + 1) / 5 + Frandom(2);
  if (f_get(flag::kHardWorld)) level *= 4;
  comd.currentStage.level =
      std::clamp(overridden(level, floorSwitches.g_rdb_iDungionLevel), 1, kHighestPrizeLevel);

  // The second stream takes its seed from the first, so it too follows from the first one's state.
  Frandom2seed(Frandom(1234567));
}

void drawFloorLook() {
  const stcItemDat* row = MITEMgetAD(builtFloor.s_pItem->id);
  builtFloor.s_typeItem = overridden(row ? row->symbolType : 0, floorSwitches.g_rdb_iSymType);
  builtFloor.s_no_tex = overridden(RM_GetTxNum(0, builtFloor.s_Boss), floorSwitches.g_rdb_iTex);
  RM_GetObjNum(builtFloor.s_Rnk, builtFloor.s_Boss, builtFloor.s_typeItem, s_no_aObj);
  s_no_aObj[kFirstObjects] = overridden(s_no_aObj[kFirstObjects], floorSwitches.g_rdb_iObj);
  s_no_aObj[kSecondObjects] = overridden(s_no_aObj[kSecondObjects], floorSwitches.g_rdb_iObj2);
  mapBackdrop.BGmode = overridden(builtFloor.s_Boss > 0 ? kArenaBackground : kFloorBackground,
                                  floorSwitches.g_rdb_iBg);
}

void loadFloorGround(int cubeRoom, int objectRoom, int faceFactor) {
  LoadLZSMapData(maps::kFloorTextures * kSubMapsPerMap + builtFloor.s_no_tex);
  g_aMapRs[kMainArea].Load(maps::kFloorTextures, builtFloor.s_no_tex, 0);
  g_aMapAr[kMainArea].Init(cubeRoom, objectRoom, kMainLayer, faceFactor);
  comd.mapKind = kMapItemWorld;
  comd.gatePresent = 1;
}

// Both ranges come out from 6 to 11, as (0 + 12) / 2 and (11 + 12) / 2. baseHeight is 0 until the
// caller sets it.
BlockStyle BlockStyle::draw() {
  const int widthRange = (Frandom(12) + 12) / 2;
  const int depthRange = (Frandom(12) + 12) / 2;
  return {widthRange, depthRange};
}

int BlockStyle::addBlock(int x, int z, int width, int depth, int heightStep, int record) const {
  // Heights grow downward, so a raised block is negative: a step of 3, a draw of 4 and a base of
  // 20 give -32.
  const int height = -heightStep * Frandom(6) - baseHeight;
  return g_aMapAr[kMainArea].AddCubes(x, z, width, depth, height, record);
}

void finishGround() {
  M_AR& area = g_aMapAr[kMainArea];
  area.SetRmSideTx(builtFloor.s_no_tex, 0, 1);
  area.ResetCntPacket();
  area.resourceSlot = 0;
  area.generated = 1;
  area.MakePacketCube(area.faces, s_vecCol);
  area.made = 1;
  area.show();
}

void aimCamera(float pitch, float yaw, float roll, float cursorX, float cursorZ) {
  Set_CSmax();
  BWadm.rot(pitch, yaw, roll, 0);
  BWadm.zoom(comd.cameraDistance, 0);
  sceneObjects.Bcp.moveto(cursorX, 0, cursorZ, 0);
}
