/*
 * Builds a tiny story map byte by byte, packs it as the game's archive and sends it through the
 * real loader and renderer. The part builders give textures, geometry and markers, mapMember joins
 * them behind a directory, and the fixture writes a good, a halved and a cut version into one
 * pack. Tests call load() to fill the global areas and look() to draw them, then compare heights,
 * face counts, drawn objects and pixels. The areas, pools and camera are global, so the fixture
 * sets them up and releases them around each test.
 */
#include <numbers>
#include <optional>

#include "engine/graphics/draw_list.h"
#include "game/battle/battle_state.h"
#include "game/map/extra_field.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/map/map_render.h"
#include "game/map/panels.h"
#include "game/rules/world_camera.h"
#include "library/model/pools.h"
#include "library/model/works.h"
#include "library/pack/pack_files.h"
#include "support/data/model_bytes.h"
#include "support/devices/gl_fixture.h"

namespace {

using namespace test;

/// Green tops, brown sides, and a pale rim that leaves the middle of its tile clear.
std::string resourcesPart() {
  // Rounds the data up to a multiple of 4 and puts the rounded size into a 16-byte head, so 130
  // bytes are stored as 132.
  const auto item = [](std::string bytes) {
    bytes.resize((bytes.size() + 3) / 4 * 4);
    return padded(le32(bytes.size()), 16) + bytes;
  };
  const std::string top =
      item(squareTxp(128, [](int x, int y) { return (x ^ y) & 16 ? 0xFF30A030 : 0xFF40C040; }));
  const std::string side =
      item(squareTxp(128, [](int, int y) { return y & 8 ? 0xFF805030 : 0xFFA07040; }));
  // Three rows of every 16 are opaque and the others have no alpha, so the ground shows through
  // between the stripes.
  const std::string rim =
      item(squareTxp(128, [](int, int y) { return y % 16 < 3 ? 0xFFE0E0A0 : 0; }));
  // The 5 and the 1 are the numbers of textures and models that follow them, and they have to
  // change with the lists.
  return padded("\5", 16) + top + side + top + side + rim + padded("\1", 16) +
         item(squareModel(1, modelPart(0, 0xFFFF, "")));
}

/// A cube at (2, 3) whose top slopes, a flat one at (3, 3), their tops, and an object.
std::string geometryPart() {
  std::string cubes;
  std::string faces;
  for (const int x : {2, 3}) {
    // Corners run along x first and then z: (0, 0), (1, 0), (0, 1), (1, 1). Up is negative, so -22
    // is the highest corner.
    const float heights[] = {-10, x == 2 ? -22.0f : -10, -10, x == 2 ? -16.0f : -10};
    faces += le16(0) + le16(0) + le16(16) + le16(0) + le16(0) + le16(16) + le16(16) + le16(16);
    for (int i = 0; i < 4; ++i) {
      cubes += f32(heights[i]);
      faces += f32(12.0f * (x + i % 2)) + f32(heights[i]) + f32(12.0f * (3 + i / 2));
    }
    cubes += padded({static_cast<char>(x), 3}, 40);
    faces += padded({0, 0, 1, 0, 0, 8, 0, 0, static_cast<char>(x - 2)}, 32);
  }
  const std::string counts = le16(2) + le16(2) + le16(0) + le16(1) + zeros(4);
  const std::string object = f32(42) + f32(-20) + f32(48) + zeros(12) + f32(1) + f32(1) + f32(1);
  return padded(zeros(5) + '\1', 20) + counts + padded(zeros(76) + counts, 128) + cubes + faces +
         padded(object, 80);
}

/// The start at (3, 3), where a blue geo panel and a step of 5 lie too; one marker off the grid.
std::string markersPart() {
  // The 4 in the head counts the records behind it, which are 8 bytes each.
  return padded(le16(0) + le16(4), 16) + padded({2, 3, 3}, 8) + padded({1, 3, 3, 0, 1, 2}, 8) +
         padded({5, 3, 3, 0, 5}, 8) + padded({1, 99, 3, 0, 1}, 8);
}

std::string mapMember(const std::string& stem, const std::string& geometry) {
  // A directory entry holds the end of its part, not the start, so the size is taken after the
  // part has been added. The byte after the markers makes the geometry begin at 49, an uneven
  // offset.
  std::string directory = padded(le32(3), 16);
  std::string data;
  for (const auto& [extension, part] :
       {std::pair{".pos", markersPart() + '?'}, {".mda", geometry}, {".datpsp", resourcesPart()}}) {
    data += part;
    directory += le32(data.size()) + padded(stem + extension, 28);
  }
  return compressed(directory + data);
}

class Maps : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // The second member loses half of its compressed bytes. The third unpacks well, but its
    // geometry stops at 300: the head takes 160 bytes and the two cubes reach 272, so the cut lies
    // within the first face.
    const std::string good = mapMember("mp00101", geometryPart());
    files_.emplace();
    files_->write("MAPPACK.DAT",
                  packOf({{"mp00101.lzs", good},
                          {"mp00102.lzs", good.substr(0, good.size() / 2)},
                          {"mp00103.lzs", mapMember("mp00103", geometryPart().substr(0, 300))}}));
    ASSERT_EQ(gOpenMapPack(), 1);
    Vel3D_Mem_Init_All();
    Vel3dInitialize(8);
    g_pGraZObjMgr->worldProj = &gaPerspectiveMtx44;
    g_aMapAr[kExtraFieldArea].id = kExtraFieldArea;
  }
  void TearDown() override {
    VelMap_Finalize();
    Vel3dFinalize();
    for (int pool = 0; pool < kMemoryPoolCount; ++pool) Vel3d_Mem_Destroy(pool);
    gCloseMapPack();
    files_.reset();
    GlFixture::TearDown();
  }

  // The order matters: the archive is unpacked first, then the resources and the geometry are
  // taken from it, and the markers are set last on ground that exists.
  void load(int sub) {
    LoadLZSMapData(100 + sub);
    g_aMapRs[0].Load(1, sub, 0);
    area_.Load(1, sub);
    area_.Init(0, kMainLayer);
    area_.Make(0, 0);
    area_.MakeDecide();
    g_aMapPos[0].Load(1, sub);
    g_aMapPos[0].Set();
  }

  Screenshot look(float x, float z, float yaw) {
    BWadm.set();
    BWadm.move(x, -10, z, 0);
    BWadm.rot(-0.52359f, yaw, 0, 0);
    BWadm.zoom(750, 0);
    return drawFrame([] {
      BWadm.job();
      for (int pass = kMapPassPulse; pass <= kMapPassCursor; ++pass)
        MapRender(&BWadm, pass, nullptr);
      // Counted within the frame, after the last pass has added its objects.
      objectsDrawn_ = g_pGraZObjMgr->objectCount();
    });
  }

  M_AR& area_ = g_aMapAr[kMainArea];
  std::optional<PackFiles> files_;
  // Static because the lambda in look() captures nothing and can reach only static members.
  static inline int objectsDrawn_;
};

TEST_F(Maps, StoryMapGivesHeightsMarkersAndAPicture) {
  load(1);
  EXPECT_EQ(area_.startX, 3);
  // The cube is split from corner 1 to corner 2. A quarter of the way in on both axes the height
  // is -10 - 12 / 4 + 0 = -13. At three quarters it is -16 + 6 / 4 - 6 / 4 = -16.
  EXPECT_FLOAT_EQ(get_hy(27, 39, kAnyLayer), -13);
  EXPECT_FLOAT_EQ(get_hy(33, 45, kAnyLayer), -16);
  EXPECT_FLOAT_EQ(get_hy(40, 40, kAnyLayer), -16) << "the step";
  EXPECT_EQ(get_hy(-500, 1e30f, kAnyLayer), 0);
  // Now the split runs from corner 0 to corner 3. At x = 0.75 and z = 0.25 the height is -10 -
  // 0.75 * 12 + 0.25 * 6 = -17.5. With the other split this point would lie at -19.
  GetCube(kMainLayer, 2, 3)->diagonal = 1;
  EXPECT_FLOAT_EQ(get_hy(33, 39, kAnyLayer), -17.5f);

  geoEffectsShown.EEF_on = 1;
  MakeEffectPanel();
  MakeTargetPanel(2, 3, kPanelRed);
  // A target panel off the map is still made, at a height of its own of -0.5.
  MakeTargetPanel(-1, 60, kPanelRed);
  ASSERT_EQ(area_.pages[kPageGeoPanels].count, 1);
  // The panel lies 0.24 above the stepped ground at -16, so that it does not fight with the top
  // for the same depth.
  EXPECT_FLOAT_EQ(area_.pages[kPageGeoPanels].packets->vertices[0].y, -16.24f);
  EXPECT_EQ(area_.pages[kPageTargetPanels].packets[1].vertices[3].y, -0.5f);

  const Screenshot picture = look(36, 42, 0.785385f);
  picture.save("story_map");
  EXPECT_GT(picture.litPixels(), 5000);
  EXPECT_EQ(objectsDrawn_, 4) << "the model, the tops and the two pages of panels";
}

TEST_F(Maps, MissingAndDamagedMapsLeaveNothingBehind) {
  for (const int sub : {2, 3, 4}) {
    // The good map goes in first, so that anything a failed load leaves in place would show up as
    // a cube or as lit pixels.
    load(1);
    load(sub);
    EXPECT_FALSE(area_.made) << sub;
    EXPECT_EQ(GetCube(kMainLayer, 2, 3), nullptr) << sub;
    EXPECT_EQ(look(36, 42, 0).litPixels(), 0) << sub;
  }
  s32RandomMapFlag = 1;
  EXPECT_EQ(g_aMapRs[1].Load(504, 1, 0), 1);
  s32RandomMapFlag = 0;
  // Twenty loads are more than the 8 given to Vel3dInitialize. If reloading kept its works, the
  // object could not end up with number 0 again.
  for (int i = 0; i < 20; ++i) load(1);
  EXPECT_TRUE(area_.made && g_aMapRs[0].made) << "after a failed direct read";
  EXPECT_EQ(area_.objects[0].work, 0) << "no work has been lost";
}

TEST_F(Maps, GeneratedFloorGetsFacesOnlyWhereItIsOpen) {
  LoadLZSMapData(101);
  g_aMapRs[0].Load(1, 1, 0);
  area_.Init(100, 0, kMainLayer, 100);
  // The pillar is laid first and keeps its cell, so the 7 x 7 field around it adds only 48 cubes.
  EXPECT_EQ(area_.AddCubes(24, 24, 1, 1, -30, 0), 1);
  EXPECT_EQ(area_.AddCubes(21, 21, 7, 7, -10, 0), 48);
  EXPECT_EQ(area_.AddCube(48, 0, kMainLayer, 0), nullptr);
  area_.SetRmSideTx(0, 0, 1);
  // No file has made this area, so the test sets the marks that the loader would otherwise set.
  area_.generated = area_.made = 1;
  area_.MakePacketCube(area_.faces, s_vecCol);
  area_.show();

  // 32 open sides with their skirts, 49 tops, and overlays on the pillar and the 24 edge cubes.
  EXPECT_EQ(area_.faceCount, 2 * 32 + 49 + 25);
  const MF_CUBE& pillar = area_.cubes[0];
  EXPECT_EQ(area_.faces[pillar.faces[kPageSide]].texels[0].v, 48);
  EXPECT_EQ(area_.faces[pillar.faces[kPageOverlay]].texels[2].u, 3 * 16) << "tile 11";
  // The pillar ends at 25 * 12 = 300 and its top is at -30. The skirt stands 0.1 outside the sides
  // and 0.12 above the top, which keeps it from sharing their plane.
  const MF_TX::Corner joint = area_.faces[pillar.faces[kPageSkirt]].corners[1];
  EXPECT_FLOAT_EQ(joint.x, 300.1f);
  EXPECT_FLOAT_EQ(joint.y, -30.12f);
  EXPECT_FLOAT_EQ(joint.z, 300.1f);

  for (int turn = 0; turn < 4; ++turn) {
    const Screenshot picture = look(294, 294, (0.25f + 0.5f * turn) * std::numbers::pi_v<float>);
    picture.save("generated_floor_" + std::to_string(turn));
    const std::uint32_t colour = picture.at(240, 131);
    // Red above green means the brown side of the pillar is in front. The tops have more green
    // than red.
    EXPECT_GT(colour >> 16, colour >> 8 & 0xFF) << "the pillar hides the ground behind it";
  }
  EXPECT_EQ(objectsDrawn_, 10) << "one for each page";
}

TEST_F(Maps, ExtraFieldIsCutMovedAndStoodOn) {
  load(1);
  MakeField(kExtraFieldArea, 0, 30);
  TransField(kExtraFieldArea, -4, -3, -50);
  const M_AR& field = g_aMapAr[kExtraFieldArea];
  for (const auto& [mask, tops] : {std::pair{11, 33}, {12, 144}, {200, 0}, {1, 4}, {0, 1}}) {
    MakeMaskField(kExtraFieldArea, mask, 0, 30);
    EXPECT_EQ(field.pages[kPageTop].count, tops) << mask;
  }
  // The moved field covers cell 2 and is stood on at -50, while cell 3 keeps the map's own ground
  // with its step. At x = -12 there is only the field, so it also counts beyond the edge of the
  // map.
  EXPECT_EQ(get_hy(30, 42, kAnyLayer), -50);
  EXPECT_FLOAT_EQ(get_hy(42, 42, kAnyLayer), -16);
  EXPECT_EQ(get_hy(-12, 42, kAnyLayer), -50);
  // The call names a grid point rather than a cube: point (3, 4) is corner 3 of the cube at (2,
  // 3).
  MoveFieldCube(kExtraFieldArea, 3, 4, 0, -6);
  EXPECT_EQ(field.cubeAt(2, 3)->heights[3], -6);
}

TEST(Packets, TextureTurnsThenFlips) {
  for (const auto& [transform, expected] :
       {std::pair{1, "1302"}, {2, "3210"}, {3, "2031"}, {4, "1032"}, {8, "2301"}, {5, "3120"}}) {
    stcCubePacket packet{};
    // Each vertex carries its own number as a digit, so the string read back shows which corner's
    // texture went where.
    for (int i = 0; i < 4; ++i) packet.vertices[i].u = static_cast<float>('0' + i);
    // The low two bits count quarter turns, 4 swaps the corners along x and 8 along z. For 5, the
    // turn gives 1302 and the swap within the pairs then gives 3120. Flipping before turning would
    // give 0213.
    RotateTex(&packet, transform);
    std::string order;
    for (const auto& vertex : packet.vertices) order += static_cast<char>(vertex.u);
    EXPECT_EQ(order, expected) << transform;
  }
}

}  // namespace
