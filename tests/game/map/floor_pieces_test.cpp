// The packer and the pieces of generated floors, on cases that are small enough to work out by
// hand.
#include <gmock/gmock.h>

#include <vector>

#include "game/map/floor/cube_choice.h"
#include "game/map/floor/pieces.h"
#include "game/map/floor/town_floor.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "library/model/pools.h"
#include "library/random.h"

// GoogleTest finds this by the namespace of its argument, so it has to stand in the global one
// beside RECT_. Within the unnamed namespace it would not be found, and failures would not show
// the ranges.
void PrintTo(const RECT_& r, std::ostream* out) {
  *out << "x " << r.x0 << ".." << r.x1 << ", z " << r.z0 << ".." << r.z1;
}

namespace {

using testing::ElementsAre;

// Choice 0 asks for the nearest place and larger numbers for places farther from the middle. A
// refusal comes back as null and is turned into a rectangle of -1, which no real place can equal.
RECT_ pack(int width, int depth, int choice = 0) {
  const RECT_ size = RECT_::ofSize(0, 0, width, depth);
  const RECT_* place = Rect2_SetEntry(&size, 0, choice);
  return place ? *place : RECT_{-1, -1, -1, -1};
}

// Taken by value because Rect2_Init wants a pointer, and a braced list has no address of its own.
void freeOnly(RECT_ area) { Rect2_Init(&area); }

TEST(RectPacker, StartsInTheMiddleAndLeavesFourStrips) {
  RM_Reset();
  // Bounds are inclusive, so 22 to 26 is five cells with cell 24 in the middle. The free strips
  // may overlap: the left and right ones keep the full depth, the near and far ones the full
  // width.
  EXPECT_EQ(pack(5, 5), (RECT_{22, 22, 26, 26}));
  EXPECT_THAT(g_Blank.rects(), ElementsAre(RECT_{0, 0, 21, 44}, RECT_{27, 0, 44, 44},
                                           RECT_{0, 0, 44, 21}, RECT_{0, 27, 44, 44}));
  // All four sides are 4 away. The right and the far strip have the nearest middles, and of those
  // the right one is listed first.
  EXPECT_EQ(pack(3, 3), (RECT_{27, 23, 29, 25}));
  // Only the strip that the new piece touches is replaced. Its remains to the right, near and far
  // side go to the end of the list, and the three untouched strips keep their order.
  EXPECT_THAT(g_Blank.rects(),
              ElementsAre(RECT_{0, 0, 21, 44}, RECT_{0, 0, 44, 21}, RECT_{0, 27, 44, 44},
                          RECT_{30, 0, 44, 44}, RECT_{27, 0, 44, 22}, RECT_{27, 26, 44, 44}));
}

TEST(RectPacker, FillsASmallAreaAndThenRefuses) {
  // The area is 4 x 2, so a 2 x 2 piece fits at x = 0, 1 or 2. Choice 99 is past the end and gives
  // the last of these, x = 0. That leaves 2 x 2 cells, too narrow for 3 x 1 but an exact fit for
  // the next piece. The refused piece leaves no entry.
  freeOnly({0, 0, 3, 1});
  EXPECT_EQ(pack(2, 2, 99), (RECT_{0, 0, 1, 1})) << "the farthest of three places";
  EXPECT_EQ(pack(3, 1).x0, -1);
  EXPECT_EQ(pack(2, 2), (RECT_{2, 0, 3, 1}));
  EXPECT_TRUE(g_Blank.rects().empty());
  EXPECT_EQ(g_Entry.rects().size(), 2u);
}

TEST(RectPacker, ContestsOnlyTheLastOf512Candidates) {
  RM_Reset();
  // The first 511 cells are columns 0 to 10 and a part of 11, which ends at row 15.
  EXPECT_EQ(pack(1, 1, 1), (RECT_{10, 24, 10, 24}));
}

TEST(CubeRanking, RoundsInSinglePrecision) {
  // With 101 entries the last index is 100, so a percentage and its index should be the same
  // number. 100 * 0.01f rounds to exactly 1 and reaches the end, but 80 falls one short once the
  // fraction is cut off.
  const std::vector<RankedCube> ranking(101);
  EXPECT_EQ(percentile(ranking, 100), 100);
  EXPECT_EQ(percentile(ranking, 80), 79) << "80 * 0.01f is just below 0.8";
}

// Copies the bytes of the record as they lie in memory, so it suits only plain structures whose
// layout is that of the file.
template <class Record>
void append(std::vector<std::uint8_t>& file, const Record& record) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  file.insert(file.end(), bytes, bytes + sizeof record);
}

/// Every entry is the same L in a frame of 3 x 2: cells (10, 20), (11, 20), (12, 20) and (10, 21).
/// The first cell's corners rise by 0, 3, 6 and 9.
/// The ids count from 1 unless they are given.
std::vector<std::uint8_t> pieceFile(std::initializer_list<int> sizeKeys,
                                    std::vector<int> ids = {}) {
  std::vector<std::uint8_t> file;
  const int count = static_cast<int>(sizeKeys.size());
  // Filled up with zeros, and a zero means that the entry is numbered by its position.
  ids.resize(sizeKeys.size());
  append(file, piecefile::FileHeader{.pieceCount = count});
  int entry = 0;
  for (const int key : sizeKeys) {
    const int id = ids[entry] ? ids[entry] : entry + 1;
    // The offset is the same in all entries, so they share the one piece that follows the list and
    // differ only in size key and id.
    append(file, RM_OFFSET{16 * count, key, static_cast<std::uint16_t>(id)});
    ++entry;
  }
  append(file, piecefile::PieceHeader{
                   .cubeCount = 4, .firstX = 10, .lastX = 12, .firstZ = 20, .lastZ = 21});
  append(file, piecefile::Cube{{0, -3, -6, -9}, 10, 20, kCubeTreasureSpot});
  for (const auto& [x, z] : {std::pair<std::uint8_t, std::uint8_t>{11, 20}, {12, 20}, {10, 21}}) {
    append(file, piecefile::Cube{{}, x, z});
  }
  return file;
}

class FloorPieces : public testing::Test {
 protected:
  void SetUp() override {
    Vel3D_Mem_Init_All();
    bindPieceTable(kIslandPieces, pieceFile({10, 20, 30, 40}));
    clearGround();
  }
  void TearDown() override {
    VelMap_Finalize();
    for (int pool = 0; pool < kMemoryPoolCount; ++pool) Vel3d_Mem_Destroy(pool);
  }

  static void clearGround() {
    VelMap_Reset();
    RM_Reset();
    g_aMapAr[kMainArea].Init(20, 0, kMainLayer, 100);
  }

  static std::vector<std::pair<int, int>> cells() {
    std::vector<std::pair<int, int>> all;
    for (const MF_CUBE& cube : g_aMapAr[kMainArea].allCubes()) all.emplace_back(cube.x, cube.z);
    return all;
  }
};

TEST_F(FloorPieces, AreFoundByBudget) {
  // Between the ends a key has to be below the budget: 20 still gives index 0 and 21 gives index
  // 1. At the ends an equal key is enough, so 10 finds the first piece and 40 the last. Below the
  // first key there is none.
  for (const auto& [budget, index] :
       {std::pair{9, -1}, {10, 0}, {20, 0}, {21, 1}, {39, 2}, {40, 3}}) {
    EXPECT_EQ(RM_SearchAr(kIslandPieces, budget), index) << budget;
  }
}

TEST_F(FloorPieces, ArePackedTurnedAndFlattened) {
  // Flattening keeps two thirds of a slope, so 0, -3, -6, -9 become 0, -2, -4, -6. One turn takes
  // cell (x, z) of the frame to (z, 2 - x), so the first cell moves from (23, 23) to (23, 25), and
  // its corners are taken in the order 1, 3, 0, 2.
  const struct {
    std::vector<std::pair<int, int>> cells;
    std::array<float, 4> corners;
  } byTurn[] = {{{{23, 23}, {24, 23}, {25, 23}, {23, 24}}, {0, -2, -4, -6}},
                {{{23, 25}, {23, 24}, {23, 23}, {24, 25}}, {-2, -6, 0, -4}},
                {{{25, 24}, {24, 24}, {23, 24}, {25, 23}}, {-6, -4, -2, 0}},
                {{{24, 23}, {24, 24}, {24, 25}, {23, 23}}, {-4, 0, -6, -2}}};
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn);
    clearGround();
    // The piece draws its base height from the second random stream. The test draws the same
    // number first and then seeds again, so that RM_SetPart finds the stream where the test found
    // it.
    Frandom2seed(turn);
    const float height = -3.0f * Frandom2(6);
    Frandom2seed(turn);
    RM_ENV_ARG env{20, 0};
    EXPECT_EQ(RM_SetPart(&env, kIslandPieces, 0, turn, 0, false), 4);
    EXPECT_EQ(cells(), byTurn[turn].cells);
    const MF_CUBE& first = g_aMapAr[kMainArea].cubes[0];
    EXPECT_EQ(first.flags, kCubeTreasureSpot);
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_EQ(first.heights[corner], height + byTurn[turn].corners[corner]);
    }
  }
}

TEST_F(FloorPieces, SkipCellsThatAreTakenOrOffTheMap) {
  // Here the piece keeps its file position plus the shift. Shifted by 1, it finds (11, 20) and
  // (12, 20) taken and lays two cells. Shifted by 37, it starts in column 47, the last of the map,
  // so the cells in columns 48 and 49 are dropped.
  EXPECT_EQ(RM_SetPart(kIslandPieces, 0, 0, 0, 0, 0, 1, 0, false), 4);
  EXPECT_EQ(RM_SetPart(kIslandPieces, 1, 0, 0, 0, 0, 1, 0, false), 2);
  EXPECT_EQ(RM_SetPart(kIslandPieces, 37, 0, 0, 0, 0, 1, 0, false), 2);
}

TEST_F(FloorPieces, PiecesBeyondTheCommonOnesWantTheirOwnTextures) {
  // Only the first piece is common; the others are drawn in turn as the main stream gives them.
  bindPieceTable(kIslandPieces, pieceFile({10, 20, 30, 40, 50}, {5, 69, 70, 71, 72}));
  for (const auto& [textures, mayTakeLater] :
       {std::pair{1, false}, {3, true}, {5, true}, {8, true}, {9, false}}) {
    SCOPED_TRACE(textures);
    bool tookLater = false;
    // A single seed may draw the common piece by chance. One later piece among the twelve proves
    // that it is allowed, while a forbidden one must not appear for any seed.
    for (unsigned seed = 0; seed < 12; ++seed) {
      clearGround();
      g_aTownB.partCount = 0;
      FrandomSeed(seed);
      RM_ENV_ARG env{1000, 0};
      ASSERT_EQ(RM_SetParts(&env, kIslandPieces, 30, 0, textures, true), 4);
      ASSERT_EQ(g_aTownB.partCount, 1);
      tookLater |= g_aTownB.parts[0].piece > 0;
    }
    EXPECT_EQ(tookLater, mayTakeLater);
  }
}

TEST_F(FloorPieces, ACutOffFileHasNone) {
  std::vector<std::uint8_t> file = pieceFile({10});
  // One missing byte refuses the whole table. SetUp has already bound a good one, so -1 also shows
  // that the earlier table does not stay in use.
  file.pop_back();
  bindPieceTable(kIslandPieces, file);
  EXPECT_EQ(RM_SearchAr(kIslandPieces, 100), -1);
}

}  // namespace
