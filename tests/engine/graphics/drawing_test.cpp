/*
 * Draws small scenes and reads the pixels back, to check how the engine places, orders, blends,
 * masks and batches what it is given, and what it does at its limits. A test passes drawFrame() a
 * function that adds objects, and gets the drawn frame as a picture. at() takes screen coordinates
 * and pixel() the picture's own; in the default view a screen pixel is two picture pixels wide and
 * high.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/device.h"
#include "engine/graphics/display_list.h"
#include "engine/graphics/draw_batch.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "engine/graphics/outline.h"
#include "support/devices/gl_fixture.h"

namespace {

using Drawing = test::GlFixture;
using List = CGraZObjMgr;

constexpr unsigned kRed = 0xFFFF0000;
constexpr unsigned kGreen = 0xFF00FF00;

void box(float x, float z, unsigned color, CGraDraw::EAlphaBlendMode mode = CGraDraw::ABM_DEFAULT) {
  CGraDraw::drawBoxFill(x, 0, z, 20, 20, color, mode);
}

void stencilBox(float x, unsigned color, int use) {
  // These vertices hold red in the low byte, so kRed becomes 0xFF0000FF.
  const std::uint32_t c = swapRedBlue(color);
  const DRAW_ARRAY_VC32 corners[] = {
      {c, x, 0, 0}, {c, x + 20, 0, 0}, {c, x + 20, 20, 0}, {c, x, 20, 0}};
  g_pGraZObjMgr->add_VC(0, corners, 4, CGraDraw::PRIM_QUADS, CGraDraw::ABM_ALPHA, nullptr, false,
                        false, 0, static_cast<List::EStencilUseType>(use), 7);
}

TEST(Letterbox, FitsTheWholeScreenIntoAnyWindow) {
  struct Case {
    int width, height;
    Viewport view;
  };
  // The view is x, y, width and height. At 1024 x 768 the height is 1024 * 272 / 480 = 580, which
  // leaves (768 - 580) / 2 = 94 above and below. A negative offset cuts rows off: a width of 1366
  // wants 774 rows, 3 too many at either end.
  for (const auto& [width, height, view] : {
           Case{960, 544, {0, 0, 960, 544}},
           Case{1000, 568, {0, 0, 1000, 568}},  // Near enough to the shape to be filled.
           Case{1024, 768, {0, 94, 1024, 580}},
           // 16:9 keeps the full width and loses a row at the top and bottom.
           Case{1920, 1080, {0, -4, 1920, 1088}},
           Case{960, 540, {0, -2, 960, 544}},
           Case{1366, 768, {0, -3, 1366, 774}},
           // Anything wider would lose more, and gets bars at the sides.
           Case{1280, 719, {6, 0, 1268, 719}},
           Case{2560, 720, {645, 0, 1270, 720}},
           Case{0, 0, {0, 0, 1, 1}},
       }) {
    EXPECT_EQ(letterbox(width, height), view) << width << " x " << height;
  }
}

TEST_F(Drawing, LeavesBarsInATallWindowAndAWideOne) {
  const auto tall = drawFrame([] {
    CGraMgr::fitViewport(480, 544);
    CGraDraw::drawBoxFill(0, 0, 0, 480, 272, kRed, CGraDraw::ABM_ALPHA);
  });
  tall.save("letterbox_tall");
  // The screen takes 272 of 544 rows, so the upper bar is (544 - 272) / 2 = 136 rows high, 0 to
  // 135.
  EXPECT_EQ(tall.litPixels(), 480 * 272);
  EXPECT_EQ(tall.pixel(0, 135), 0u);
  EXPECT_EQ(tall.pixel(0, 136), 0xFF0000u);

  // The whole bottom row of the screen shows, and nothing beside it.
  const auto wide = drawFrame([] {
    CGraMgr::fitViewport(960, 272);
    CGraDraw::drawBoxFill(0, 252, 0, 480, 20, kRed, CGraDraw::ABM_ALPHA);
  });
  wide.save("letterbox_wide");
  EXPECT_EQ(wide.litPixels(), 480 * 20);
  const int bottom = wide.height - 1;
  EXPECT_EQ(wide.pixel(239, bottom), 0u);
  EXPECT_EQ(wide.pixel(240, bottom), 0xFF0000u);
  EXPECT_EQ(wide.pixel(719, bottom), 0xFF0000u);
  EXPECT_EQ(wide.pixel(720, bottom), 0u);
}

TEST_F(Drawing, NearerOrLaterWins) {
  const auto picture = drawFrame([] {
    // A higher z is nearer, so the red box keeps its place though green comes later. At equal z
    // the later box wins, and without the depth test it wins even from behind.
    box(0, 65535, kRed);
    box(0, 0, kGreen);
    box(20, 5, kRed);
    box(20, 5, kGreen);
    box(40, 100, kRed);
    List::s_enableDepthTest_ = false;
    box(40, 0, kGreen);
  });
  EXPECT_EQ(picture.at(10, 10), 0xFF0000u);
  EXPECT_EQ(picture.at(30, 10), 0x00FF00u);
  EXPECT_EQ(picture.at(50, 10), 0x00FF00u);
}

TEST_F(Drawing, BlendsByMode) {
  using Case = std::pair<CGraDraw::EAlphaBlendMode, unsigned>;
  // The ground is 80 in each channel, the colour 80, 40, 0 at half opacity. Green shows the
  // arithmetic, in hex: default 40 + 20 = 60, add 80 + 20 = A0, subtract 80 - 20 = 60, multiply 80
  // * 40 / FF = 20, where opacity plays no part.
  for (const Case& row :
       {Case{CGraDraw::ABM_DEFAULT, 0x806040}, Case{CGraDraw::ABM_ADD, 0xC0A080},
        Case{CGraDraw::ABM_SUBTRACT, 0x406080}, Case{CGraDraw::ABM_MULTIPLY, 0x402000}}) {
    const unsigned seen = drawFrame([&] {
                            box(0, 0, 0xFF808080);
                            box(0, 0, 0x80804000, row.first);
                          }).at(10, 10);
    EXPECT_TRUE(test::isNear(seen, row.second)) << row.first << ": " << std::hex << seen;
  }
}

TEST_F(Drawing, StencilMasksAndAnUnknownUseKeepsTheState) {
  const auto picture = drawFrame([] {
    stencilBox(0, kRed, List::STENCIL_WRITE);
    stencilBox(10, kGreen, List::STENCIL_TEST);
    // 5 is no known use, so the test set by the box before stays in force and the red at x = 5
    // survives. At equal depth the later green would otherwise cover it.
    stencilBox(-10, kGreen, 5);
    stencilBox(100, kRed, List::STENCIL_TEST_WRITE);
    stencilBox(110, kGreen, List::STENCIL_TEST_WRITE);
  });
  picture.save("stencil");
  for (const float x : {5, 15, 115}) EXPECT_EQ(picture.at(x, 10), 0xFF0000u) << x;
  for (const float x : {25, 125}) EXPECT_EQ(picture.at(x, 10), 0x00FF00u) << x;
}

TEST_F(Drawing, ABatchLooksLikeItsObjectsDrawnOneByOne) {
  // A stencil reference changes no pixel while the stencil is off, but it splits batches.
  const auto scene = [&](int referenceStep) {
    return drawFrame([=] {
      for (int i = 0; i < 200; ++i) {
        // Scattered but repeatable positions that stay on the screen, with three depths and four
        // primitive types. The objects are see-through, so drawing them in another order would
        // change the blend.
        const float x = i * 37 % 440, y = i * 53 % 240, z = i % 3;
        const DRAW_ARRAY_VC32 vertices[] = {
            {0x800000FF, x, y, z},           {0x8000FF00, x + 20, y, z},
            {0x80FF0000, x + 30, y + 20, z}, {0xC0FFFFFF, x, y + 30, z},
            {0x8000FFFF, x + 40, y + 30, z}, {0x80FF00FF, x + 9, y + 9, z}};
        g_pGraZObjMgr->add_VC(0, vertices, 6, static_cast<CGraDraw::EPrimitiveType>(3 + i % 4),
                              CGraDraw::ABM_ALPHA, nullptr, false, false, 0, List::STENCIL_NONE,
                              i * referenceStep);
      }
    });
  };
  // Reads the objects that the last scene left behind, so it has to be called before the next
  // scene.
  const auto batchLength = [] { return leadingBatch({&g_pGraZObjMgr->object(0), 200}).size(); };
  const auto single = scene(1);
  EXPECT_EQ(batchLength(), 1u);
  const auto batched = scene(0);
  EXPECT_EQ(batchLength(), 200u);
  batched.save("draw_batch");
  EXPECT_GT(batched.litPixels(), 10000);
  EXPECT_TRUE(std::ranges::equal(single.pixels, batched.pixels,
                                 [](auto a, auto b) { return test::isNear(a, b); }));
}

TEST_F(Drawing, WorldObjectsUseTheWorldMatrices) {
  const CMtx44 projection = MtxOrtho(0, 48, 27.2f, 0, -1, 1);
  CMtx44 model = CMtx44::s_IndentityMtx;
  model.m[0] = 2;
  g_pGraZObjMgr->worldProj = &projection;
  g_pGraZObjMgr->worldView.m[12] = 10;
  const auto picture = drawFrame([&] {
    // The model doubles x from 1..2 to 2..4 and the view moves it to 12..14. At ten screen pixels
    // a unit that is 120 to 140, or 40 picture pixels.
    const DRAW_ARRAY_VC32 corners[] = {
        {~0u, 1, 0, 0}, {~0u, 2, 0, 0}, {~0u, 1, 1, 0}, {~0u, 2, 1, 0}};
    g_pGraZObjMgr->add_VC(0, corners, 4, CGraDraw::PRIM_TRIANGLE_STRIP, CGraDraw::ABM_ALPHA, &model,
                          true);
  });
  EXPECT_EQ(picture.at(130, 5), 0xFFFFFFu);
  EXPECT_EQ(picture.litPixels(), 40 * 20);
}

TEST_F(Drawing, DropsWhatItCannotTakeAndSaysSoOnce) {
  box(0, 0, kRed);
  EXPECT_EQ(g_pGraZObjMgr->objectCount(), 0) << "before the first frame";

  beginFrame();
  g_pGraZObjMgr->ignoreAdds = true;
  box(0, 0, kRed);
  g_pGraZObjMgr->ignoreAdds = false;
  CGraDraw::drawCircle(9, 9, 0, 2.5f, kRed, 3, CGraDraw::ABM_ALPHA);
  EXPECT_EQ(g_pGraZObjMgr->objectCount(), 2);

  testing::internal::CaptureStdout();
  for (int i = 0; i < 5000; ++i) box(0, 0, kRed);
  EXPECT_EQ(g_pGraZObjMgr->objectCount(), 4096);
  beginFrame();
  // Leaves 8 bytes of the frame's memory, too few for a box. The two lines counted below are one
  // for the full object table and one for the full arena, however many boxes were dropped.
  EXPECT_NE(g_pGraZObjMgr->alloc(List::kArenaBytes - 8), nullptr);
  box(0, 0, kRed);
  box(0, 0, kRed);
  EXPECT_EQ(g_pGraZObjMgr->objectCount(), 0);
  EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStdout(), '\n'), 2);
}

TEST_F(Drawing, DisplayListsAlternateHalvesAndCastShadows) {
  CDisplayList list;
  ASSERT_TRUE(list.begin(true, 200));
  auto* first = static_cast<char*>(grGetVertexMemory(40));
  // The 40 bytes are rounded up to 64. The next 100 end at 164, and a further 100 would pass the
  // 200 asked for.
  EXPECT_EQ(grGetVertexMemory(100), first + 64);
  EXPECT_EQ(grGetVertexMemory(100), nullptr);
  list.end();
  const unsigned firstName = list.name();

  ASSERT_TRUE(list.begin(true, 0));
  const VEC3 corners[] = {{10, 10, 5}, {20, 10, 5}, {10, 20, 5}, {20, 20, 5}};
  grDrawArray(GRA_TRIANGLE_STRIP, kVertexPosition, 4, corners);
  list.end();
  EXPECT_NE(list.name(), firstName);

  const auto picture = drawFrame([&] {
    CGraDraw::drawBoxFill(0, 0, 0, 40, 40, 0xFFFFFFFF, CGraDraw::ABM_ALPHA);
    NGraMisc::shadowDraw(0, list.name(), kGreen);
  });
  EXPECT_EQ(picture.at(15, 15), 0x00FF00u);
  EXPECT_TRUE(test::isNear(picture.at(20.5f, 20.5f), 0x808080));
}

TEST_F(Drawing, ScalesImagesBilinearly) {
  const std::uint32_t source[] = {0x00000000, 0x00C86400};
  std::vector<std::uint32_t> scaled(4);
  NGraMisc::bltBilinear(scaled.data(), 4, 0, 0, 0, 4, 1, source, 2, 1, 0, 0, 2, 1, false);
  // Samples fall at 0, 0.5, 1 and 1.5 of the source. The second is halfway, so C8 and 64 become 64
  // and 32; the last has no right neighbour and repeats the edge. Opacity comes out as FF although
  // the source has 0.
  EXPECT_EQ(scaled, (std::vector<std::uint32_t>{0xFF000000, 0xFF643200, 0xFFC86400, 0xFFC86400}));
}

}  // namespace
