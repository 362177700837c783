/*
 * Reads two tables of ready-made map pieces at start and lays such pieces into the main area.
 * RM_Init fills g_pRmapDat, which the laying functions just read. RM_SetParts draws a piece within
 * the budget and a turn, RM_SetPart finds a rectangle for it in the packed area that RM_Reset sets
 * up, and RM_SetCubes and RM_SetObjs copy its records. Parts saved in g_aTownB on the way can be
 * laid again by RM_SetResumeParts. Indexes are positions in a table, not the ids of pieces.
 */
#include "game/map/floor/pieces.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/map/floor/town_floor.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/units/grid/geometry.h"
#include "library/random.h"
#include "platform/log.h"
#include "shell/data/boot_data.h"

namespace {

constexpr const char* kFiles[kPieceTables] = {"mdr_ar.dat", "mdr_ar2.dat"};
constexpr RECT_ kPackedArea{0, 0, 44, 44};
constexpr float kArenaHeight = 7;
constexpr int kTileTexels = 16;

/// By quarter turns: which corner of the record each corner of the cube takes.
constexpr int kTurnedCorners[4][4] = {{0, 1, 2, 3}, {1, 3, 0, 2}, {3, 2, 1, 0}, {2, 0, 3, 1}};

std::vector<MPIECE> g_pRmapDat[kPieceTables];

// Ends early when the reader fails, and the last record is then worthless, so callers must check
// ok() before they use the result.
template <typename Record>
std::vector<Record> readRecords(ByteReader& reader, int count) {
  std::vector<Record> records;
  while (std::ssize(records) < count && reader.ok()) records.push_back(reader.read<Record>());
  return records;
}

// A height that is not a number fails this comparison too.
bool isSaneHeight(float height) { return std::abs(height) < 10000; }

std::optional<MPIECE> readPiece(ByteSpan file, const RM_OFFSET& entry) {
  ByteReader reader(file);
  // Offsets count from the end of the file header. The piece has a reader of its own, so the
  // caller's place in the directory is not disturbed.
  const auto header = reader.readAt<piecefile::PieceHeader>(
      sizeof(piecefile::FileHeader) + static_cast<std::uint32_t>(entry.offset));
  MPIECE piece{entry, {header.firstX, header.firstZ, header.lastX, header.lastZ}};
  piece.cubes = readRecords<piecefile::Cube>(reader, header.cubeCount);
  piece.tops = readRecords<piecefile::Top>(reader, header.topCount);
  piece.objects = readRecords<MF_OBJ>(reader, header.objectCount);
  // RM_SetCubes looks up a top by the index of its cube, so the lists must be equally long;
  // missing tops get texture 1.
  piece.tops.resize(piece.cubes.size(), {.texture = 1});

  const bool sane = std::ranges::all_of(piece.cubes, [](const piecefile::Cube& cube) {
    return std::ranges::all_of(cube.heights, isSaneHeight);
  });
  if (!reader.ok() || !sane || piece.rect.w() <= 0 || piece.rect.h() <= 0) return {};
  return piece;
}

/// A hull is laid by its corner, so that becomes cell (0, 0).
void moveHullToOrigin(MPIECE& hull) {
  constexpr int kShift = piecefile::kHullOrigin;
  // The rect and the cubes must shift together, because Rot measures cells from the rect's edges.
  hull.rect =
      RECT_::ofSize(hull.rect.x0 - kShift, hull.rect.z0 - kShift, hull.rect.w(), hull.rect.h());
  for (piecefile::Cube& cube : hull.cubes) {
    cube.x -= kShift;
    cube.z -= kShift;
  }
}

const MPIECE* pieceAt(int table, int index) {
  const std::vector<MPIECE>& pieces = g_pRmapDat[table];
  return index >= 0 && index < std::ssize(pieces) ? &pieces[index] : nullptr;
}

// Leaves two thirds of the height: 30 becomes 20.
float flattened(float height, bool flatten) { return flatten ? height * 2 / 3 : height; }

void addTop(MF_CUBE& cube, int recordIndex, int texture) {
  // Texture 1 repeats after 8 cells, the others after 4, and z runs backward through the image.
  // Cell (13, 13) with texture 2 starts at 1 * 16 = 16 and (4 - 1) * 16 = 48. Records count
  // textures from 1, AddRTx is given them from 0.
  const int tiles = texture == 1 ? 8 : 4;
  cube.faces[kPageTop] = g_aMapAr[kMainArea].AddRTx(
      cube.x, cube.heights, cube.z, kPageTop, recordIndex, cube.x % tiles * kTileTexels,
      (tiles - cube.z % tiles) * kTileTexels, kTileTexels, kTileTexels, texture - 1, 0);
}

/// The piece at `index` or, when that one does not suit the textures, the next smaller that does.
int suitablePiece(int index, int textureSet) {
  // Sets 3 to 8 take the index as it is. For the others a null piece counts as common, so the walk
  // down ends at -1 at the latest, which RM_SetParts treats as no piece.
  if (textureSet >= 3 && textureSet <= 8) return index;
  const auto isCommon = [](const MPIECE* piece) {
    return !piece || piece->entry.id <= piecefile::kLastCommonId;
  };
  while (!isCommon(pieceAt(kIslandPieces, index))) --index;
  return index;
}

}  // namespace

void RM_Init() {
  for (const PieceTable table : {kIslandPieces, kFixedPieces}) {
    bindPieceTable(table, startVmMember(kFiles[table]));
  }
  for (M_RS& resources : g_aMapRsSys) resources.file = {};
}

void bindPieceTable(PieceTable table, ByteSpan file) {
  std::vector<MPIECE>& pieces = g_pRmapDat[table];
  pieces.clear();
  ByteReader reader(file);
  const int count = reader.read<piecefile::FileHeader>().pieceCount;
  const std::vector<RM_OFFSET> directory = readRecords<RM_OFFSET>(reader, count);
  for (const RM_OFFSET& entry : directory) {
    if (auto piece = readPiece(file, entry)) pieces.push_back(std::move(*piece));
  }
  // One bad piece empties the whole table, and RM_SearchAr then returns -1 for it.
  if (!reader.ok() || pieces.size() != directory.size()) {
    err_printf("%s is missing or damaged; floors are built without its pieces.\n", kFiles[table]);
    pieces.clear();
  }
  if (table != kFixedPieces) return;
  // A hull that is absent is passed over. Binding reads the records anew, so the shift is applied
  // once to each.
  for (const int id : {piecefile::kFirstHullId, piecefile::kFirstHullId + 1}) {
    if (const int hull = RM_SearchFixedAr(table, id); hull >= 0) moveHullToOrigin(pieces[hull]);
  }
}

void RM_Reset() { Rect2_Init(&kPackedArea); }

int RM_SearchFixedAr(int table, int id) {
  const std::vector<MPIECE>& pieces = g_pRmapDat[table];
  const auto found = std::ranges::find(pieces, id, [](const MPIECE& p) { return p.entry.id; });
  return found != pieces.end() ? found - pieces.begin() : -1;
}

// Needs the pieces in ascending order of sizeKey. With keys 10, 20, 30 and 40, a budget of 25
// gives index 1, one of 40 gives 3 and one below 10 gives -1. A budget equal to an inner key ends
// one lower, so 20 gives 0.
int RM_SearchAr(int table, int budget) {
  const std::vector<MPIECE>& pieces = g_pRmapDat[table];
  if (pieces.empty() || budget < pieces.front().entry.sizeKey) return -1;
  int low = 0;
  int high = static_cast<int>(pieces.size()) - 1;
  if (budget >= pieces.back().entry.sizeKey) return high;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (budget > pieces[middle].entry.sizeKey ? low : high) = middle;
  }
  return low;
}

// Turns a cell within the rect and keeps the result anchored at x0, z0, with the sides swapped on
// odd turns. In a rect from (0, 0) to (4, 2), cell (1, 2) goes to (2, 3) by one turn and to (3, 0)
// by two. The four distances are taken before *x and *z are overwritten.
void Rot(int* x, int* z, const RECT_* rect, int rot) {
  const int fromLeft = *x - rect->x0;
  const int fromRight = rect->x1 - *x;
  const int fromNear = *z - rect->z0;
  const int fromFar = rect->z1 - *z;
  const int turned[4][2] = {
      {fromLeft, fromNear}, {fromNear, fromRight}, {fromRight, fromFar}, {fromFar, fromLeft}};
  *x = rect->x0 + turned[rot & 3][0];
  *z = rect->z0 + turned[rot & 3][1];
}

// `dx` and `dz` are added to the piece's own turned cells; they are a shift, not the corner to
// build at. The result counts the cubes really added, as cells where AddCube returns null are left
// out.
int RM_SetCubes(const MPIECE* piece, int dx, int dz, int rot, int plain, int offGroup, float y,
                bool flatten) {
  int added = 0;
  for (int index = 0; index < std::ssize(piece->cubes); ++index) {
    const piecefile::Cube& record = piece->cubes[index];
    int x = record.x;
    int z = record.z;
    Rot(&x, &z, &piece->rect, rot);
    MF_CUBE* cube = g_aMapAr[kMainArea].AddCube(x + dx, z + dz, kMainLayer, y);
    if (!cube) continue;

    cube->offGroup = offGroup;
    cube->flags = record.flags;
    cube->step = record.step;
    for (int corner = 0; corner < 4; ++corner) {
      // Corners turn along with the cells, or slopes would face the wrong way: after one turn,
      // corner 0 takes the record's corner 1. The record's height is added to what AddCube has
      // set.
      cube->heights[corner] += flattened(record.heights[kTurnedCorners[rot & 3][corner]], flatten);
    }
    if (plain) {
      cube->added = 0;
    } else {
      addTop(*cube, index, piece->tops[index].texture);
    }
    ++added;
  }
  return added;
}

int RM_SetObjs(const MPIECE* piece, int dx, int dz, bool flatten, float y) {
  M_AR& area = g_aMapAr[kMainArea];
  const int before = area.objectCount;
  // Works on a copy, because the height is changed for this placement while the table must stay as
  // read.
  for (MF_OBJ record : piece->objects) {
    M_OBJ* object = area.nextObject();
    if (!object) break;
    record.position[1] = flattened(record.position[1], flatten);
    area.SetObj(object, &record, dx * kCellSize, dz * kCellSize, y);
    ++area.objectCount;
  }
  return area.objectCount - before;
}

int RM_SetPart(RM_ENV_ARG*, int table, int index, int rot, int choice, bool save) {
  const MPIECE* piece = pieceAt(table, index);
  if (!piece) return 0;
  const RECT_& own = piece->rect;
  // An odd number of quarter turns needs a place with width and depth swapped, to match what Rot
  // does.
  const RECT_ size = rot & 1 ? RECT_::ofSize(own.x0, own.z0, own.h(), own.w()) : own;
  const RECT_* place = Rect2_SetEntry(&size, 0, choice);
  if (!place) return 0;

  const int dx = place->x0 - own.x0;
  const int dz = place->z0 - own.z0;
  // The draw is made for fixed pieces too, although they stand at kArenaHeight. Islands get 0 to
  // -15 in steps of 3, where lower numbers are higher up.
  const int rise = Frandom2(6);
  const bool isIsland = table == kIslandPieces;
  const float y = isIsland ? -3 * rise : kArenaHeight;
  const int added = RM_SetCubes(piece, dx, dz, rot, !isIsland, 0, y, isIsland);
  RM_SetObjs(piece, dx, dz, isIsland, y);

  // Past kMaxParts a part still stands but is not noted, so RM_SetResumeParts does not bring it
  // back. The height is whole in both cases, and the cast to int loses nothing.
  if (save && g_aTownB.partCount < RM_FLOOR_B::kMaxParts) {
    g_aTownB.parts[g_aTownB.partCount++] = {index, static_cast<std::int16_t>(dx),
                                            static_cast<std::int16_t>(dz), static_cast<int>(y),
                                            static_cast<std::uint8_t>(rot)};
  }
  return added;
}

int RM_SetPart(int table, int x, int z, int index, int rot, float y, int plain, int offGroup,
               bool flatten) {
  // Does no packing, so the caller has to see to it that the place is free.
  const MPIECE* piece = pieceAt(table, index);
  return piece ? RM_SetCubes(piece, x, z, rot, plain, offGroup, y, flatten) : 0;
}

int RM_SetParts(RM_ENV_ARG* env, int table, int tries, int choice, int textureSet, bool save) {
  // Each failed try halves the budget, from 300 to 150 to 75, which leads to smaller pieces.
  // env->remaining is not lowered here; the caller gets the number of cubes added and has to
  // subtract it.
  int budget = env->remaining;
  for (int attempt = 0; attempt < tries; ++attempt) {
    const int affordable = RM_SearchAr(table, budget);
    // The draw lies below the index found: 5 allows pieces 0 to 4, while 0 and -1 allow none.
    const int index = affordable > 0 ? suitablePiece(Frandom(affordable), textureSet) : -1;
    if (index >= 0) {
      const int rot = Frandom(4);
      if (const int added = RM_SetPart(env, table, index, rot, choice, save)) return added;
    }
    budget /= 2;
    if (budget <= 1) break;
  }
  return 0;
}

int RM_SetResumeParts(RM_ENV_ARG*, int table) {
  int added = 0;
  for (const RM_FLOOR_B::Part& part : std::span(g_aTownB.parts, g_aTownB.partCount)) {
    // Shift, turn and height are taken as noted, without draws or packing, and the heights are
    // flattened as RM_SetPart does for islands.
    added += RM_SetPart(table, part.shiftX, part.shiftZ, part.piece, part.quarterTurns, part.height,
                        0, 0, true);
  }
  return added;
}

bool RM_SetFixedRect(int x, int z, int width, int depth, RM_ENV_ARG*) {
  // Enters the rectangle in the packed area but adds no cubes to the map.
  const RECT_ rect = RECT_::ofSize(x, z, width, depth);
  return Rect2_SetEntry(&rect, 1, 0) != nullptr;
}
