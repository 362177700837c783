// The campaign's own maps, as the data builder made them, through the game's loader and renderer.
#include "engine/graphics/draw_list.h"
#include "game/battle/battle_state.h"
#include "game/map/floor/objects.h"
#include "game/map/floor/terrain.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/map/map_render.h"
#include "game/map/panels.h"
#include "game/rules/world_camera.h"
#include "library/model/pools.h"
#include "library/model/works.h"
#include "library/pack/pack_files.h"
#include "library/pack/read_queue.h"
#include "records/byte_reader.h"
#include "records/ids/stages.h"
#include "shell/data/boot_data.h"
#include "support/devices/gl_fixture.h"

namespace {

using namespace test;

// Just under a quarter of pi, so the camera looks along the diagonal of the grid.
constexpr float kBattleYaw = 0.785385f;
constexpr int kScreenPixels = 960 * 544;

class BuiltMaps : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // The environment is set before the manager is built and its file system started. TearDown
    // clears it again only after the manager is gone.
    CFileMgrMlt::s_environment = {gameDir(), false};
    files_ = std::make_unique<CFileMgrMlt>();
    files_->initFs(kDeviceData, true);
    VelFile_Init();
    ASSERT_EQ(gOpenMapPack(), 1);
    Vel3D_Mem_Init_All();
    Vel3dInitialize(32);
    // Area ids are global state that no load sets here, so each area gets its own index before a
    // test uses one.
    for (std::int16_t i = 0; i < kMapAreaCount; ++i) g_aMapAr[i].id = i;
    g_pGraZObjMgr->worldProj = &gaPerspectiveMtx44;
  }
  void TearDown() override {
    // generate() leaves the arena number in this global. Without the reset, a story map loaded by
    // a later test would start with it still set.
    builtFloor.s_Boss = 0;
    releaseBootData();
    VelMap_Finalize();
    Vel3dFinalize();
    for (int pool = 0; pool < kMemoryPoolCount; ++pool) Vel3d_Mem_Destroy(pool);
    gCloseMapPack();
    VelFile_Exit();
    files_.reset();
    CFileMgrMlt::s_environment = {};
    GlFixture::TearDown();
  }

  // An id names a map and a sub map. The archive has to be read first, because the loads below it
  // take their parts from that map. The geo panels come last, since they are made from markers
  // that are already set.
  void load(int id) {
    const int map = stage::mapOf(id), sub = stage::subMapOf(id);
    LoadLZSMapData(id);
    g_aMapRs[0].Load(map, sub, 0);
    area_.Load(map, sub);
    area_.Init(0, kMainLayer);
    area_.Make(0, 0);
    area_.MakeDecide();
    g_aMapChar[0].Load(map, sub);
    g_aMapPos[0].Load(map, sub);
    g_aMapPos[0].Set();
    geoEffectsShown.EEF_on = 1;
    MakeEffectPanel();
  }

  // Cells are 12 units wide, so 294 = 24 * 12 + 6 is the middle of cell 24 on both axes. Up is
  // negative y, and the pitch is about 30 degrees downwards.
  Screenshot look(float yaw, int zoom) {
    BWadm.set();
    BWadm.move(294, -16, 294, 0);
    BWadm.rot(-0.52359f, yaw, 0, 0);
    BWadm.zoom(zoom, 0);
    return drawFrame([] {
      BWadm.job();
      for (int pass = kMapPassPulse; pass <= kMapPassCursor; ++pass)
        MapRender(&BWadm, pass, nullptr);
    });
  }

  /// The piece tables are members of start_vm.lzs, whose directory is that of start.lzs.
  void bindPieces() {
    // Fread2 gets only a pointer and no size, so the buffer has to be large enough before the
    // call.
    std::vector<std::uint8_t> file(8 << 20);
    ASSERT_TRUE(Fread2("start_vm.lzs", file.data()));
    ASSERT_TRUE(sDecodeStartData(file));
    bindPieceTable(kIslandPieces, startMember("mdr_ar.dat"));
    bindPieceTable(kFixedPieces, startMember("mdr_ar2.dat"));
  }

  /// The ground and the objects of a floor, without its units.
  void generate(int textureSet, int boss) {
    // Both globals are set before the ground is loaded. A boss number other than 0 lays an arena,
    // and 0 lays islands with objects.
    builtFloor.s_no_tex = textureSet;
    builtFloor.s_Boss = boss;
    LoadLZSRelease();
    RM_Reset();
    loadFloorGround(kCubeBudget, 10, 100);
    RM_ENV_ARG env{kCubeBudget, boss};
    if (boss) {
      layArena(env);
    } else {
      // Keeps the object set within 1 to 9: texture set 8 gives 9, set 9 wraps to 1 and set 10
      // gives 2.
      s_no_aObj[kFirstObjects] = 1 + textureSet % 9;
      sLoadObj(kFirstObjects);
      EXPECT_EQ(g_aMapRs[1].modelCount, 1);
      layIslands(env, kManyBlocks, {8, 8, 22});
      RM_SetObjs(false);
    }
    finishGround();
  }

  // A cell without a cube counts as closed, just like a barred one, so callers may ask about
  // places where there is no ground.
  static bool isOpen(int x, int z) {
    const MF_CUBE* const cube = GetCube(kMainLayer, x, z);
    return cube && !(cube->flags & kCubeBarred);
  }

  M_AR& area_ = g_aMapAr[kMainArea];
  std::unique_ptr<CFileMgrMlt> files_;
};

TEST_F(BuiltMaps, StagesHaveEnemiesOnOpenGround) {
  for (const int id :
       {101, 102, 103, 104, 201, 202, 203, 204, 212, 1401, 501, 502, 503, 504, 511}) {
    SCOPED_TRACE(id);
    load(id);
    EXPECT_TRUE(isOpen(area_.startX, area_.startZ));
    ByteReader units(g_aMapChar[0].file);
    int enemies = 0;
    for (int left = units.read<mapfile::ListHeader>().count; left > 0; --left) {
      const auto unit = units.read<CHAR_BUF>();
      EXPECT_TRUE(isOpen(unit.x / 12, unit.z / 12));
      // Units are stored with their own height. It must equal the ground's exactly, or they would
      // float or sink.
      EXPECT_EQ(get_hy(unit.x, unit.z, kAnyLayer), unit.y);
      enemies += unit.side == kSideEnemy;
    }
    EXPECT_GE(enemies, 3);
    const Screenshot picture = look(kBattleYaw, 1200);
    picture.save("stage_" + std::to_string(id));
    EXPECT_GT(picture.litPixels(), kScreenPixels / 4);
  }
}

TEST_F(BuiltMaps, PlacesHaveGroundWhereTheGamePutsPeople) {
  for (const int id : {stage::kTownFirst, stage::kCampFirst, 10001, 10002, stage::kChamber,
                       stage::kSecondChamber}) {
    SCOPED_TRACE(id);
    load(id);
    // The cell that look() aims at.
    EXPECT_TRUE(isOpen(24, 24));
    const float yaw = id == stage::kTownFirst ? -kBattleYaw : kBattleYaw;
    for (const int zoom : {750, 1800}) {
      const Screenshot picture = look(yaw, zoom);
      picture.save("place_" + std::to_string(id) + "_" + std::to_string(zoom));
      EXPECT_GT(picture.litPixels(), kScreenPixels / 10);
    }
    // The tiers form a U that is open towards low z. Tier 0 has x = 18 and 30 for z = 21 to 25,
    // closed by z = 27 for x = 21 to 27. Each further tier lies two cells outwards and is longer,
    // which gives 10, 14 and 18 places.
    if (stage::mapOf(id) != maps::kChamber) continue;
    for (int tier = 0; tier < 3; ++tier) {
      for (int z = 21; z <= 25 + 2 * tier; z += 2)
        EXPECT_TRUE(isOpen(18 - 2 * tier, z) && isOpen(30 + 2 * tier, z));
      for (int x = 21 - 2 * tier; x <= 27 + 2 * tier; x += 2) EXPECT_TRUE(isOpen(x, 27 + 2 * tier));
    }
  }
}

TEST_F(BuiltMaps, EveryFloorSetAndArenaIsSeen) {
  bindPieces();
  for (int set = 1; set <= 10; ++set) {
    generate(set, 0);
    const Screenshot picture = look(kBattleYaw, 1500);
    picture.save("floor_" + std::to_string(set));
    EXPECT_GT(picture.litPixels(), kScreenPixels / 20) << set;
  }
  for (int arena = 1; arena <= 6; ++arena) {
    // Arenas 1 to 5 use texture sets 21 to 25, while the sixth uses 29.
    generate(arena == 6 ? 29 : 20 + arena, arena);
    EXPECT_GT(area_.cubeCount, 100) << arena;
    // One panel is made for each flagged cube, so the count of 1 below fails both when an arena
    // has no boss spot and when it has several.
    for (const MF_CUBE& cube : area_.allCubes()) {
      if (cube.flags & kCubeBossSpot) MakeTargetPanel(cube.x, cube.z, kPanelRed);
    }
    EXPECT_EQ(area_.pages[kPageTargetPanels].count, 1) << "the boss's place";
    const Screenshot picture = look(kBattleYaw, 1500);
    picture.save("arena_" + std::to_string(arena));
    EXPECT_GT(picture.litPixels(), kScreenPixels / 5) << arena;
  }
}

}  // namespace
