/*
 * Checks how quads are cut into strips at multiples of 64 in x, and how the vertices made at a cut
 * get their values.
 */
#include "engine/compat/page_split.h"

#include <gmock/gmock.h>

#include <array>

#include "engine/compat/file_io.h"

namespace {

using testing::ElementsAre;

std::vector<float> stripColumns(const std::array<SplitVertex, 4>& quad) {
  SplitVertex* strip = nullptr;
  int count = 0;
  glPolyPageSplit(quad.data(), &strip, &count);
  std::vector<float> columns;
  for (int i = 0; i < count; ++i) columns.push_back(strip[i].x);
  // The splitter allocates the strip and the caller frees it.
  _glFree(strip);
  return columns;
}

TEST(PageSplit, CutsAtEveryBoundaryFromTheRight) {
  EXPECT_THAT(stripColumns({{{100, 10}, {200, 10}, {100, 20}, {200, 20}}}),
              ElementsAre(200, 200, 192, 192, 128, 128, 100, 100));
  // Past 512 nothing is cut: 576 lies inside this quad and does not appear.
  EXPECT_THAT(stripColumns({{{450, 10}, {600, 10}, {450, 20}, {600, 20}}}),
              ElementsAre(600, 600, 512, 512, 450, 450));
  EXPECT_THAT(stripColumns({{{70, 10}, {100, 10}, {10, 20}, {100, 20}}}),
              ElementsAre(100, 100, 70, 64, 64, 10));
  EXPECT_THAT(stripColumns({{{0, -9}, {9, -9}, {0, -1}, {9, -1}}}), ElementsAre());
}

TEST(PageSplit, InterpolatesTexelsAndColours) {
  const SplitVertexUVC16 quad[] = {{0, 0, 0x0000, 48, 0, 0},
                                   {32, 0, 0xF008, 80, 0, 10},
                                   {0, 8, 0x0000, 48, 8, 0},
                                   {32, 8, 0xF008, 80, 8, 10}};
  SplitVertexUVC16* strip = nullptr;
  int count = 0;
  ASSERT_EQ(glUVCPolyPageSplit16(quad, &strip, &count), 1);
  ASSERT_EQ(count, 6);
  const SplitVertexUVC16 cut = strip[2];
  // The cut at 64 is halfway from 48 to 80, so u is 16 and z is 5. The colour is halved by 4-bit
  // channel, F to 7 and 8 to 4; halving the whole number would give 0x7804.
  EXPECT_THAT((std::array<int, 6>{cut.u, cut.v, cut.colour, cut.x, cut.y, cut.z}),
              ElementsAre(16, 8, 0x7004, 64, 8, 5));
  _glFree(strip);
}

}  // namespace
