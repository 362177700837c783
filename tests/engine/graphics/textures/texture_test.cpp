/*
 * Draws small images through the draw list into a GL window and compares the colours that come out
 * with values worked out by hand. Most tests lend their own pixel and palette arrays to a view,
 * show it inside drawFrame and sample the picture that returns. A view joins an image resource to
 * a palette and an offset into that palette; the offset counts when an object is added and is back
 * at 0 after the frame. Pixels reach the driver at the first draw, so lent arrays must last until
 * then. Further tests cover depth order, pool limits and TGA files.
 */
#include "engine/graphics/textures/texture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/graphics/device.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "engine/graphics/shaders.h"
#include "support/devices/gl_fixture.h"

namespace {

class Textures : public test::GlFixture {
 protected:
  intrusive_ptr<CGraTex> borrow(void* pixels, unsigned width, unsigned height, ETex_Fmt format,
                                unsigned* entries = nullptr, unsigned count = 0) {
    auto view = g_pGraTexMgr->createTex(pixels, width, height, format, entries, count, 0, false,
                                        "a name that is too long", 0);
    // The pixels belong to the test, on its stack or in the fixture, so the resource must not
    // treat them as memory of its own.
    view->resource->pixelsNotOwned = true;
    return view;
  }

  /// Two pixels, indices 1 and 2: red and green in palette 0, blue and white in palette 1.
  intrusive_ptr<CGraTex> twoPalettes() {
    // Entries are 0xAARRGGBB, and a four-bit image uses sixteen at a time. A colour therefore sits
    // at 16 * palette + index: index 1 of palette 1 is entry 17.
    entries_[1] = 0xFFFF0000, entries_[2] = 0xFF00FF00;
    entries_[17] = 0xFF0000FF, entries_[18] = 0xFFFFFFFF;
    // The byte 0x21 gives the left pixel its low nibble, 1, and the right pixel its high nibble,
    // 2.
    return borrow(&nibbles_, 2, 1, TEX_FMT_INDEX4, entries_, 32);
  }

  static void show(const intrusive_ptr<CGraTex>& view, float x = 0) {
    // The image fills 40 x 40 units whatever its size, so two texels side by side are 20 units
    // wide each, with their middles at x + 10 and x + 30.
    CGraDraw::drawTex(view, x, 0, 0, 40, 40, 0xFFFFFFFF, CGraDraw::ABM_ALPHA);
  }

  std::uint8_t nibbles_ = 0x21;
  unsigned entries_[32] = {};
};

TEST_F(Textures, EachObjectKeepsThePaletteItWasAddedWith) {
  const auto view = twoPalettes();
  // The name is cut to its first 15 characters.
  EXPECT_STREQ(view->resource->name, "a name that is ");
  const auto picture = drawFrame([&] {
    show(view);
    view->changeClutIndex(1);
    // Palette 2 would begin at entry 32, past the last one, so this call leaves palette 1 chosen.
    view->changeClutIndex(2);
    show(view, 40);
    // The filter changes after both images were handed over; the colours expected below are still
    // the unmixed ones.
    grTexFilter(GRA_LINEAR, GRA_LINEAR);
  });
  EXPECT_EQ(
      (std::vector{picture.at(10, 9), picture.at(30, 9), picture.at(50, 9), picture.at(70, 9)}),
      (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
  EXPECT_EQ(view->clutOfs, 0u);
  // A view asked for with a palette that does not exist must not light a single pixel.
  EXPECT_EQ(drawFrame([&] { show(g_pGraTexMgr->loadTex(view, 2)); }).litPixels(), 0);
}

TEST_F(Textures, EveryPaletteDrawsFromOneTextureThatKeepsTheIndices) {
  const auto view = twoPalettes();
  const auto seenWith = [&](unsigned paletteNumber) {
    view->changeClutIndex(paletteNumber);
    return drawFrame([&] { show(view); }).at(10, 10);
  };
  EXPECT_EQ(seenWith(1), 0x0000FFu);
  // texId() takes an offset in entries, so 16 stands for palette 1. Equal ids mean that both
  // palettes share one texture instead of having a coloured copy each.
  EXPECT_EQ(view->resource->texId(16), view->resource->texId(0));
  GLint internalFormat = 0;
  // The driver itself is asked what it stores: one luminance byte a texel, which is the index, and
  // no colour.
  glBindTexture(GL_TEXTURE_2D, view->resource->texId(0));
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
  EXPECT_EQ(internalFormat, GL_LUMINANCE8);

  // Maps and models, drawn in the world, look their colours up too.
  const auto inWorld = [&](unsigned paletteNumber) {
    view->changeClutIndex(paletteNumber);
    // A corner is u, v, colour, x, y, z. The strip covers the same 40 x 40 units as show(), so
    // (10, 10) lies in the left texel here too.
    const DRAW_ARRAY_VTC32 corners[] = {
        {0, 0, ~0u, 0, 0, 0}, {1, 0, ~0u, 40, 0, 0}, {0, 1, ~0u, 0, 40, 0}, {1, 1, ~0u, 40, 40, 0}};
    return drawFrame([&] {
             g_pGraZObjMgr->add_VTC(0, view, corners, 4, CGraDraw::PRIM_TRIANGLE_STRIP,
                                    CGraDraw::ABM_ALPHA, nullptr, true);
           })
        .at(10, 10);
  };
  EXPECT_EQ(inWorld(1), 0x0000FFu);
  EXPECT_EQ(inWorld(0), 0xFF0000u);
  EXPECT_TRUE(view->resource->keepsIndices());

  // A changed palette shows at the next draw.
  entries_[17] = 0xFF123456;
  // The test has written only to its own array, so the palette reads the entries in place. Without
  // this call the driver would not be given the new colour.
  view->palette->recreateGlClut();
  EXPECT_EQ(seenWith(1), 0x123456u);
  EXPECT_EQ(seenWith(0), 0xFF0000u);
}

TEST_F(Textures, ThePixelsMayGoOnceTheDriverHoldsAllThatDrawingNeeds) {
  unsigned grey = 0xFF404040;
  for (const auto& view : {twoPalettes(), borrow(&grey, 1, 1, TEX_FMT_BGRA)}) {
    int calls = 0;
    // Setting the callback must not run it. The first draw does, exactly once, and by the end of
    // that frame the resource has let go of its pixel pointer.
    view->resource->whenSent = [&] { ++calls; };
    EXPECT_EQ(calls, 0);
    drawFrame([&] { show(view); });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view->resource->pixelData, nullptr);
  }
  // Without its pixels, the image still shows in every palette, long after it was first drawn.
  const auto view = twoPalettes();
  view->resource->whenSent = [] {};
  drawFrame([&] { show(view); });
  ASSERT_EQ(view->resource->pixelData, nullptr);
  for (int frame = 0; frame < 40; ++frame) drawFrame([] {});
  // Palette 1 was not chosen while the pixels were there. It can still be shown because the
  // texture holds indices and not the colours of palette 0.
  view->changeClutIndex(1);
  EXPECT_EQ(drawFrame([&] { show(view); }).at(10, 10), 0x0000FFu);
}

TEST_F(Textures, FramesWithoutOutputStillUploadAndResetPalettes) {
  const auto view = twoPalettes();
  drawFrame([] {});
  // With the output off nothing reaches the screen, but the rest of the frame's work must go on:
  // the object is counted, the offset goes back to 0 and palette 1 gets its texture.
  g_pGraMgr->outputOff_ = true;
  view->changeClutIndex(1);
  EXPECT_EQ(drawFrame([&] { show(view); }).litPixels(), 0);
  EXPECT_EQ(g_pGraZObjMgr->objectCount(), 1);
  EXPECT_EQ(view->clutOfs, 0u);
  EXPECT_NE(view->resource->isTexId(16), 0u);
}

TEST_F(Textures, FiltersLeaveNoFringeAndLookTheSameThroughAPalette) {
  unsigned greys[] = {0xFF404040, 0xFF404040, 0xFFC0C0C0, 0xFFC0C0C0};
  const auto direct = borrow(greys, 4, 1, TEX_FMT_BGRA);
  // Read low nibble first, the texels have the indices 0, 0, 1, 1, which gives the same four greys
  // as the direct image.
  std::uint8_t indices[] = {0x00, 0x11};
  unsigned entries[16] = {0xFF404040, 0xFFC0C0C0};
  const auto indexed = borrow(indices, 4, 1, TEX_FMT_INDEX4, entries, 16);
  // The pixel lies 0.525 texels past the centre of the third; the cubic kernel overshoots there.
  using Case = std::tuple<ETexFilter, unsigned, unsigned>;
  for (const auto& [filter, middle, beyond] :
       {Case{TEX_FILTER_NEAREST, 0xC0, 0xC0}, Case{TEX_FILTER_LINEAR, 0x83, 0xC0},
        Case{TEX_FILTER_BICUBIC, 0x84, 0xCB}}) {
    direct->resource->setTexFilter(filter);
    indexed->resource->setTexFilter(filter);
    const auto picture = drawFrame([&] { show(direct); });
    // pixel() counts window pixels, two to a unit, so the 4 texels span 80 pixels, 20 each. Pixel
    // 40 has its centre at 40.5 / 20 = 2.025 texels, 0.525 past the centre of the second. Linear
    // filtering gives 0x40 + 0.525 * 0x80 = 0x83. The factor 0x010101 spreads a grey level over
    // all three channels.
    EXPECT_TRUE(test::isNear(picture.pixel(40, 9), middle * 0x010101)) << filter;
    EXPECT_TRUE(test::isNear(picture.pixel(60, 9), beyond * 0x010101)) << filter;
    // The corner lies outside the centre of the first texel. A filter that wrapped round would mix
    // in 0xC0 from the far edge here, and one that used a border would darken it.
    EXPECT_TRUE(test::isNear(picture.pixel(0, 0), 0x404040)) << filter;
    const auto throughPalette = drawFrame([&] { show(indexed); });
    for (int x = 0; x < 80; ++x) {
      EXPECT_TRUE(test::isNear(throughPalette.pixel(x, 9), picture.pixel(x, 9), 1))
          << filter << " at " << x << ": " << std::hex << throughPalette.pixel(x, 9) << " "
          << picture.pixel(x, 9);
    }
  }
}

TEST_F(Textures, AFilteredPaletteImageBlendsAsTheDriverBlendsColours) {
  struct Case {
    const char* image;
    unsigned width;
    unsigned height;
    std::vector<unsigned> colours;  ///< Of each texel, row by row; the palette takes them by index.
    std::vector<std::uint8_t> indices;  ///< Two to a byte, the left one in the low nibble.
  };
  const Case cases[] = {
      // Every step between the two colours, in each channel and in both directions.
      {"four colours", 2, 2, {0x00FF40FF, 0xFF00C000, 0x80FF40FF, 0x0000C000}, {0x10, 0x32}},
      // Where all four neighbours share an index, where three do, and where one index has the
      // colour of another.
      {"one index beside three others",
       4,
       2,
       {0xFF3060C0, 0xFF3060C0, 0xFF3060C0, 0xFF3060C0, 0xFF3060C0, 0xFF3060C0, 0xFF10F080,
        0xFF402000},
       {0x00, 0x20, 0x00, 0x43}},
  };
  const auto shown = [this](const intrusive_ptr<CGraTex>& view) {
    // Stretched over 480 x 272 units, the step from one texel to the next covers many pixels, so
    // even small rounding differences in the blend show up.
    return drawFrame(
        [&] { CGraDraw::drawTex(view, 0, 0, 0, 480, 272, 0xFFFFFFFF, CGraDraw::ABM_ALPHA); });
  };
  for (const Case& picture : cases) {
    // borrow() needs a pointer to mutable data, and the cases are const. The copies live to the
    // end of the loop body, past both draws.
    std::vector<unsigned> colours = picture.colours;
    // A four-bit image reads a palette of sixteen; the entries past its colours are never shown.
    unsigned palette[16] = {};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      // The shift is done before the mask. In the second case texels 6 and 7 share the byte 0x43:
      // i = 6 shifts by 0 and gets index 3, i = 7 shifts by 4 and gets index 4.
      const unsigned index = picture.indices[i / 2] >> (i % 2 * 4) & 0xF;
      palette[index] = colours[i];
    }
    std::vector<std::uint8_t> indices = picture.indices;
    const auto direct = borrow(colours.data(), picture.width, picture.height, TEX_FMT_BGRA);
    const auto indexed =
        borrow(indices.data(), picture.width, picture.height, TEX_FMT_INDEX4, palette, 16);
    for (const auto& view : {direct, indexed}) view->resource->setTexFilter(TEX_FILTER_LINEAR);
    const auto expected = shown(direct);
    const auto seen = shown(indexed);
    int differing = 0;
    for (std::size_t i = 0; i < seen.pixels.size(); ++i) {
      // Unlike the test above, this one allows no tolerance: every pixel must match exactly.
      differing += seen.pixels[i] != expected.pixels[i];
    }
    EXPECT_EQ(differing, 0) << picture.image;
  }
}

TEST_F(Textures, EachProgramCombinesTexelAndVertexColourInItsOwnWay) {
  using Shader = CGraOpenGLShader;
  // The texel is 0x40 in each channel and the tint 0x40, 0x80, 0xC0. Plain programs multiply: 0x80
  // * 0x40 / 0xFF = 0x20. For the doubled ones the tint becomes 0x80, 0x100, 0x180; the part up to
  // 0xFF multiplies the texel and the rest is added, so blue is 0x40 + 0x81 = 0xC1. Without a
  // texture the doubled tint is cut off at 0xFF.
  const struct {
    Shader::EVpCg vertex;
    Shader::EFpCg fragment;
    std::uint32_t shown;
  } cases[] = {{Shader::VP_TEXTURED, Shader::FP_TEXTURED, 0x102030},
               {Shader::VP_TEXTURED, Shader::FP_FIXED, 0x102030},
               {Shader::VP_FIXED, Shader::FP_TEXTURED, 0x102030},
               {Shader::VP_TEXTURED, Shader::FP_TEXTURED_DOUBLED, 0x2041C1},
               {Shader::VP_FIXED, Shader::FP_TEXTURED_DOUBLED, 0x2041C1},
               {Shader::VP_COLOR, Shader::FP_COLOR, 0x4080C0},
               {Shader::VP_COLOR, Shader::FP_COLOR_DOUBLED, 0x80FFFF}};
  unsigned grey = 0xFF404040;
  const auto view = borrow(&grey, 1, 1, TEX_FMT_BGRA);
  // Vertex colours keep red in the lowest byte, the reverse of the 0xAARRGGBB used for pixels and
  // palettes.
  constexpr std::uint32_t kTint = swapRedBlue(0xFF4080C0);
  const DRAW_ARRAY_VTC32 triangle[] = {
      {0, 0, kTint, 0, 0, 9}, {1, 0, kTint, 40, 0, 9}, {0, 1, kTint, 0, 40, 9}};
  // The draw list selects only some of them, so the triangle is drawn with the states it leaves.
  for (const auto& [vertex, fragment, shown] : cases) {
    drawFrame([&] { show(view); });
    g_graOpenGlShader.setShader(vertex, fragment);
    grDrawArray(GRA_TRIANGLES, kVertexFormatVTC, 3, triangle);
    // drawFrame took its picture before the triangle was drawn, so a new one is needed. (9, 9) is
    // inside the triangle, as 9 + 9 is less than 40.
    EXPECT_TRUE(test::isNear(test::takeScreenshot().at(9, 9), shown)) << vertex << ' ' << fragment;
  }
}

TEST_F(Textures, SixteenBitImagesStayAtSixteenBitsATexel) {
  struct Case {
    ETex_Fmt format;
    std::uint16_t texel;  ///< The first channel in the lowest bits.
    std::uint32_t shown;
    GLint redBits, alphaBits;
  };
  // 0x001F fills the five lowest bits, which are red. 0x83E0 is the next five, green, with the
  // alpha bit on top. 0xFF00 is four bits of blue below four of alpha.
  for (const auto& [format, texel, shown, redBits, alphaBits] :
       {Case{TEX_FMT_5650, 0x001F, 0xFF0000, 5, 0}, Case{TEX_FMT_5551, 0x83E0, 0x00FF00, 5, 1},
        Case{TEX_FMT_4444, 0xFF00, 0x0000FF, 4, 4}}) {
    std::uint16_t pixel = texel;
    const auto view = borrow(&pixel, 1, 1, format);
    EXPECT_EQ(drawFrame([&] { show(view); }).at(9, 9), shown) << format;
    GLint red = 0, alpha = 0;
    glBindTexture(GL_TEXTURE_2D, view->resource->texId(0));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
    // The right colour alone would not show that the driver had widened the image to eight bits a
    // channel; the channel sizes do.
    EXPECT_EQ(std::pair(red, alpha), std::pair(redBits, alphaBits)) << format;
  }
}

TEST_F(Textures, CompressedBlocksShowWhateverThePaletteNumber) {
  std::uint8_t opaqueRed[16] = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0x00, 0xF8};
  const auto view = g_pGraTexMgr->createTex(opaqueRed, 4, 4, TEX_FMT_DXT5, true, "block");
  view->resource->pixelsNotOwned = true;
  // A compressed image has no palette, so choosing one must change nothing.
  view->changeClutIndex(1);
  EXPECT_EQ(drawFrame([&] { show(view); }).at(9, 9), 0xFF0000u);
}

TEST_F(Textures, HeldBackObjectsAreAddedByDepthKey) {
  const auto view = twoPalettes();
  const DRAW_ARRAY_VTC32 vertices[3] = {};
  beginFrame();
  int order = 0;
  // The loop counter goes in as the stencil reference and so marks each object. Sorted by rising
  // key the marks are 1, 0, 2: the object at depth 1 comes first, and the two at depth 5 keep the
  // order in which they were added.
  for (const float z : {5, 1, 5}) {
    g_pGraZObjMgr->add_VTC_sort(z, view, vertices, 3, CGraDraw::PRIM_TRIANGLES, CGraDraw::ABM_ADD,
                                nullptr, false, true, 0, CGraZObjMgr::STENCIL_NONE, order++, false);
  }
  g_pGraZObjMgr->sortObj();
  ASSERT_EQ(g_pGraZObjMgr->objectCount(), 3);
  EXPECT_EQ(g_pGraZObjMgr->object(0).stencilRef, 1);
  EXPECT_EQ(g_pGraZObjMgr->object(1).stencilRef, 0);
  EXPECT_FALSE(g_pGraZObjMgr->object(2).depthWrite);
}

TEST_F(Textures, FullPoolsRefuseAndReuseWhatIsReturned) {
  std::vector<intrusive_ptr<CGraClutRes>> palettes(2049);
  // The pool holds 2048 palettes, and the request after that gets null. The same entries are
  // passed each time, so equal contents do not share a slot.
  for (auto& palette : palettes) palette = g_pGraClutMgr->createClut(entries_, 32, CLUT_FMT_NONE);
  EXPECT_TRUE(palettes[2047] && !palettes[2048]);
  // The raw pointer holds no reference, so the reset below really frees the slot. Afterwards only
  // its address is compared.
  const CGraClutRes* returned = palettes[7].get();
  palettes[7].reset();
  EXPECT_EQ(g_pGraClutMgr->createClut(entries_, 32, CLUT_FMT_NONE).get(), returned);

  std::vector<intrusive_ptr<CGraTex>> views(2048);
  const auto make = [] { return g_pGraTexMgr->createTex(nullptr, 1, 1, TEX_FMT_BGRA, false, ""); };
  for (auto& view : views) view = make();
  // Here 2047 requests succeed and the next one gets null.
  EXPECT_TRUE(views[2046] && !views[2047]);
  views[3].reset();
  // Slots are handed out from 0 upwards, so the view at position 3 had slot 3, and that is the one
  // used again.
  EXPECT_EQ(make()->resource->poolIndex, 3);
}

TEST_F(Textures, LoadsATgaThatImageMagickWrote) {
  // Red and green over blue, through `convert -flip -type Palette -compress none`.
  const std::uint8_t file[] = {0, 1, 1, 0, 0,   3, 0,   24, 0,   0, 0, 0, 2, 0, 2, 0,
                               8, 0, 0, 0, 255, 0, 255, 0,  255, 0, 0, 2, 2, 0, 1};
  const auto picture =
      drawFrame([&] { show(g_pGraTexMgr->loadTex(file, "other.tga", 0, sizeof file)); });
  EXPECT_EQ(picture.at(9, 9), 0xFF0000u);
  EXPECT_EQ(picture.at(30, 9), 0x00FF00u);
  EXPECT_EQ(picture.at(9, 30), 0x0000FFu);
}

TEST_F(Textures, LoadsTgaBottomUpAndRefusesBadOnes) {
  // 1 x 2, indexed: a red and a blue 24-bit entry; the red row is stored first.
  const std::vector<std::uint8_t> good = {0, 1, 1, 0, 0, 2, 0, 24,  0,   0, 0, 0, 1,
                                          0, 2, 0, 8, 0, 0, 0, 255, 255, 0, 0, 0, 1};
  const auto load = [](const std::vector<std::uint8_t>& file) {
    return g_pGraTexMgr->loadTex(file.data(), "test.tga", 0, file.size());
  };
  const auto picture = drawFrame([&] { show(load(good)); });
  EXPECT_EQ(picture.at(9, 9), 0x0000FFu);
  EXPECT_EQ(picture.at(9, 30), 0xFF0000u);

  // The vector is gone after this statement but the texture is drawn in the next, so loading must
  // have copied the pixel. Its bytes are blue, green, red, alpha: 1, 2, 3 shows as 0x030201.
  const auto direct = load({0, 0, 2, 0, 0, 0, 0, 32, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0, 1, 2, 3, 255});
  EXPECT_EQ(drawFrame([&] { show(direct); }).at(9, 9), 0x030201u);

  // One byte short of the last pixel is enough for a refusal.
  EXPECT_FALSE(load({good.begin(), good.end() - 1}));
  // Offsets into the TGA header: 7 is the size of a palette entry, 12 and 13 are the low and high
  // byte of the width, 16 is the bits per pixel. With 4 at offset 13 the width becomes 4 * 256 + 1
  // = 1025.
  for (const auto& [offset, value] : {std::pair{7, 0}, {12, 48}, {13, 4}, {16, 24}}) {
    auto bad = good;
    bad[offset] = value;
    // The added length makes sure that the header field causes the refusal and not a lack of
    // pixels: 1025 x 2 one-byte pixels would fit.
    bad.resize(4096);
    EXPECT_FALSE(load(bad)) << offset;
  }
}

}  // namespace
