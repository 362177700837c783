/*
 * Queues sprites and checks the pixels they give, or reads the draw list itself where order, depth
 * or palette matters. Sprite calls only queue packets on levels; Vel2dDrawLevel turns these into
 * objects of the global draw list, which is read from a count taken beforehand. The builder test
 * goes round the queues and calls the builders on records of its own. Pool and queues are global,
 * so the fixture sets them up and empties them around each test.
 */
#include "library/draw/sprites.h"

#include <gmock/gmock.h>

#include "engine/graphics/draw_list.h"
#include "library/draw/packet_builders.h"
#include "library/draw/txp.h"
#include "records/byte_reader.h"
#include "support/devices/gl_fixture.h"
#include "support/system/log_capture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ElementsAre;

// A colour channel is at full strength at 128, so white leaves a texture's own colours as they
// are.
constexpr int kWhite[] = {128, 128, 128, 255};
constexpr int kRed[] = {128, 0, 0, 255};
constexpr int kBlue[] = {0, 0, 128, 255};
constexpr std::uint8_t kGreenBytes[] = {0, 128, 0, 255};

/// 16 x 16 at four bits, index 1 on the left and 2 on the right. Palette 0 makes these red and
/// green, palette 1 blue and clear.
Bytes twoColourImage() {
  Bytes image{16, 0, 16, 0, 16, 0, 0, 0, 16, 0, 2, 0, 0, 0, 0, 0};
  std::uint32_t palette[32] = {0, 0x80FF0000, 0x8000FF00};
  // A palette has 16 entries, so 17 is index 1 of palette 1. Entry 18 stays 0, which makes index 2
  // clear there.
  palette[17] = 0x800000FF;
  for (const std::uint8_t byte : bytesAt(palette, sizeof palette)) image.push_back(byte);
  // A byte holds two pixels and a row takes 8 bytes: four of 0x11 for the left half, then four of
  // 0x22 for the right.
  for (int i = 0; i < 128; ++i) image.push_back(i % 8 < 4 ? 0x11 : 0x22);
  return image;
}

class Sprites : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    Vel2dInit(Vel2d::kDrawLevels);
    ASSERT_TRUE(texture.makeChecked(image.data(), image.size(), "two colours"));
  }

  void TearDown() override {
    // The queues are emptied first, then the texture goes, while the graphics of the base fixture
    // still stand.
    Vel2dReset(Vel2d::kAllLevels);
    texture.destroyAdapterTexture();
    GlFixture::TearDown();
  }

  static Vel2d::DrawPacket* box(const int* colour, int x, int z, int level) {
    return sp_renderP(nullptr, colour, x, 10, z, 40, 40, 0, 0, 0, 0, 0, level);
  }

  Bytes image = twoColourImage();
  clsTxp texture;
};

TEST_F(Sprites, ShowInDepthOrderWithTheirPalettes) {
  const test::Screenshot picture = drawFrame([this] {
    // The first two boxes overlap from x 30 to 50, where the red one must win by its z of 200
    // against 100.
    box(kRed, 10, 200, 1);
    box(kBlue, 30, 100, 8);
    box(kRed, 100, 100, 1);
    Vel2d::Render(nullptr, kGreenBytes, 120, 10, 100, 40, 40, 0, 0, 0, 0, 2, Vel2d::kBlendAdd);
    sp_renderP(&texture, kWhite, 10, 100, 5, 64, 64, 0, 0, 16, 16, 0, 3);
    sp_renderP(&texture, kWhite, 100, 100, 5, -64, 64, 0, 0, 16, 16, 0, 3);
    sp_renderP(&texture, kWhite, 200, 100, 5, 64, 64, 0, 0, 16, 16, 1, 3);
    // Unturned, the pixel read at x 350 would lie in the green right half. A clockwise quarter
    // turn brings the red left half to the top, where y 110 falls.
    sp_renderR(&texture, kWhite, 90, 32, 32, 300, 100, 5, 64, 64, 0, 0, 16, 16, 0, 3);
    // The texture goes after queuing and before drawing, so the pixels below also show that queued
    // sprites can outlive it.
    texture.destroyAdapterTexture();
    Vel2dDrawLevel(Vel2d::kAllLevels);
  });
  picture.save("sprites");
  EXPECT_EQ(picture.at(40, 30), 0xFF0000u) << "nearer, though on an earlier level";
  EXPECT_EQ(picture.at(60, 30), 0x0000FFu);
  EXPECT_EQ(picture.at(130, 30), 0xFFFF00u) << "added";
  EXPECT_EQ(picture.at(20, 130), 0xFF0000u);
  EXPECT_EQ(picture.at(110, 130), 0x00FF00u) << "mirrored";
  EXPECT_EQ(picture.at(210, 130), 0x0000FFu) << "second palette";
  EXPECT_EQ(picture.at(250, 130), picture.at(470, 260)) << "clear";
  EXPECT_EQ(picture.at(350, 110), 0xFF0000u) << "turned clockwise";
}

TEST_F(Sprites, SortStablyAndBeforeTheUnsortedList) {
  beginFrame();
  // The x of each sprite is its expected place in the drawing order. This one is queued first and
  // must still come last; 2 and 3 share a depth and must keep the order in which they were queued.
  sp_renderPNotSort(nullptr, kRed, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2);
  box(kRed, 2, 5, 2);
  box(kRed, 1, 1, 2);
  box(kRed, 3, 5, 2);
  box(kRed, 9, 0, 5);
  // Drops the sprite with x 9, the only one on level 5, so it must not appear in the order.
  Vel2dReset(5);
  const int before = g_pGraZObjMgr->objectCount();
  Vel2dDrawLevel(Vel2d::kAllLevels);
  std::vector<float> order;
  for (int i = before; i < g_pGraZObjMgr->objectCount(); ++i) {
    order.push_back(static_cast<const DRAW_ARRAY_VC32*>(g_pGraZObjMgr->object(i).vertices)->x);
  }
  EXPECT_THAT(order, ElementsAre(1, 2, 3, 4));
  endFrame();
}

TEST_F(Sprites, AFullPoolSkipsTheSpriteUntilTheNextFrame) {
  for (int i = 0; i < 900; ++i) ASSERT_NE(box(kRed, 0, 0, 0), nullptr);
  EXPECT_EQ(box(kRed, 0, 0, 0), nullptr);
  // With all 900 packets taken, this call has nothing to queue with and must simply return.
  Vel2d::RenderRgbSplit(&texture, kGreenBytes, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, Vel2d::kBlendAdd);
  Vel2dReset(0);
  EXPECT_NE(box(kRed, 0, 0, 0), nullptr);
  // Level 0 has just been emptied and a box accepted, so the null here comes from the level number
  // and not from a full pool.
  EXPECT_EQ(box(kRed, 0, 0, 13), nullptr);
}

TEST_F(Sprites, PaletteCallsRescaleFromPowerOfTwoSpace) {
  clsTxp wide;
  wide.width = 480;
  wide.height = 272;
  wide.powerOfTwoWidth = wide.powerOfTwoHeight = 512;
  Vel2d::clsSprite2dStandard record;
  const std::uint8_t colour[] = {128, 64, 0, 128};
  // Texels are given in the 512 x 512 space and scaled to the real size: 512 * 480 / 512 = 480 and
  // 256 * 272 / 512 = 136. The height of -20 still spans y 2 to 22, but swaps the v of top and
  // bottom.
  Vel2d::SetDataRenderPalette(&record, nullptr, &wide, colour, 1, 2, 3, 10, -20, 0, 0, 512, 256);
  EXPECT_THAT(record.vertices[0], testing::FieldsAre(0, 136, 1, 2, 3));
  EXPECT_THAT(record.vertices[3], testing::FieldsAre(480, 0, 11, 22, 3));
  EXPECT_EQ(record.colour, 0x80FF8000);
}

TEST_F(Sprites, EightBitPalettesAreConvertedUnlessFinal) {
  for (const std::uint8_t flags : {0, 1}) {
    Bytes file{136, 0, 136, 0, 0, 1, 0, 0, 16, 0, 16, 0, 0, 0, flags, 0};
    // Entry n has n in its three colour bytes and 0x40 as alpha, so a converted palette shows
    // where each entry came from.
    for (int entry = 0; entry < 1024; ++entry) file.push_back(entry % 4 == 3 ? 0x40 : entry / 4);
    file.resize(file.size() + 136 * 136);
    clsTxp made;
    EXPECT_THAT(test::loggedBy([&] {
                  EXPECT_FALSE(made.makeChecked(file.data(), file.size() - 1, "cut.txp"));
                }),
                testing::HasSubstr("cut.txp"));
    ASSERT_TRUE(made.makeChecked(file.data(), file.size(), "ramp"));
    EXPECT_EQ(made.powerOfTwoWidth, 128);
    EXPECT_EQ(made.powerOfTwoHeight, 256);
    const auto* const palette = static_cast<const std::uint32_t*>(made.palette);
    // Conversion doubles the alpha and, in each run of 32 entries, swaps 8 to 15 with 16 to 23.
    // Entry 7 stays, 40 takes the colour of 48 (0x30) and 55 that of 47 (0x2F).
    EXPECT_EQ(palette[7], flags ? 0x40070707 : 0x80070707);
    EXPECT_EQ(palette[40], flags ? 0x40282828 : 0x80303030);
    EXPECT_EQ(palette[55], flags ? 0x40373737 : 0x802F2F2F);
  }
}

/// What one builder added to the draw list: its first vertex, depth offset and palette offset.
struct Built {
  int objects = 0;
  float z = 0, u = 0;
  std::uint32_t colour = 0;
  float depthOffset = 0;
  std::uint32_t palette = 0;
};

TEST_F(Sprites, BuildersPlaceTheirQuadsAsTheirKindsSay) {
  const auto build = [](Vel2d::Builder builder, Vel2d::SpriteStructBase& record) {
    Vel2d::DrawPacket packet;
    packet.record = &record;
    const int before = g_pGraZObjMgr->objectCount();
    EXPECT_EQ(builder(&packet), 1);
    Built built{g_pGraZObjMgr->objectCount() - before};
    // A builder may add nothing, and then there is no object at this index to read.
    if (built.objects == 0) return built;
    const CGraZObjMgr::CGraZObj& added = g_pGraZObjMgr->object(before);
    built.depthOffset = added.depthOffset;
    // Textured and plain objects have different vertex structs, so the texture decides which cast
    // is valid.
    if (added.texture) {
      const auto* vertex = static_cast<const DRAW_ARRAY_VTC32*>(added.vertices);
      built = {built.objects, vertex->z,         vertex->u,
               vertex->color, added.depthOffset, added.clutOfsOrColor};
    } else {
      const auto* vertex = static_cast<const DRAW_ARRAY_VC32*>(added.vertices);
      built.z = vertex->z;
      built.colour = vertex->color;
    }
    return built;
  };

  beginFrame();
  Vel2d::clsSprite2dStandard standard;
  standard.setBox(0, 0, 8, 8, 0);
  standard.setTexels(64, 0, 128, 16);
  standard.colour = 0x80102030;
  standard.paletteIndex = 1;
  standard.texture = texture.adapter.get();
  standard.textureWidth = 128;
  standard.textureHeight = 16;

  const Built plain = build(Vel2d::gCreateDisplayList2dStandard, standard);
  EXPECT_EQ(plain.objects, 1);
  EXPECT_EQ(plain.z, 0);
  EXPECT_EQ(plain.colour, 0x80302010u);
  // 300 is the base offset of flat sprites: the record's own 20 makes 320 further down, while the
  // sprite in the world keeps its bare 20.
  EXPECT_EQ(plain.depthOffset, 300);
  EXPECT_EQ(build(Vel2d::gCreateDisplayList2dFont, standard).objects, 0);

  standard.flags = Vel2d::kSpriteTextured;
  const Built textured = build(Vel2d::gCreateDisplayList2dStandard, standard);
  EXPECT_EQ(textured.z, 1);
  // The left texel, 64, over the texture width of 128.
  EXPECT_EQ(textured.u, 0.5f);
  EXPECT_EQ(textured.colour, 0x80302010u);
  // The palette offset goes into the added object; the adapter's own must stay 0, as other sprites
  // share it.
  EXPECT_NE(textured.palette, 0u);
  EXPECT_EQ(texture.adapter->clutOfs, 0u);
  EXPECT_EQ(build(Vel2d::gCreateDisplayList2dStandard_Old, standard).z, 0);
  EXPECT_EQ(build(Vel2d::gCreateDisplayList2dFont, standard).palette, 0u);

  Vel2d::clsSprite2dPoint4 point4;
  point4.depthOffset = 20;
  const Built corners = build(Vel2d::gCreateDisplayList2dPoint4, point4);
  EXPECT_EQ(corners.z, 1);
  EXPECT_EQ(corners.depthOffset, 320);

  Vel2d::clsSprite3dPoint4 inWorld;
  inWorld.depthOffset = 20;
  inWorld.vertices[0].z = -5;
  const Built world = build(Vel2d::gCreateDisplayList3dPoint4, inWorld);
  EXPECT_EQ(world.z, 1);
  EXPECT_EQ(world.depthOffset, 20);
  EXPECT_TRUE(g_pGraZObjMgr->object(g_pGraZObjMgr->objectCount() - 1).world);
  endFrame();
}

}  // namespace
