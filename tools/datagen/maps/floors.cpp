/*
 * Plans the jobs that turn the floor sources into game files: tables of pieces, texture sets,
 * object sets, the field's textures and the arenas. An arena is used twice: its cells become a
 * piece in the fixed table, and its baked look becomes a model in a map file of its own, so the
 * two must agree on ground level. Cell heights grow upward while a piece is built and are negated
 * when it is written.
 */
#include "datagen/maps/floors.h"

#include <algorithm>

#include "datagen/core/source/checks.h"
#include "datagen/core/source/sources.h"
#include "datagen/maps/floor_textures.h"
#include "datagen/maps/map_files.h"
#include "datagen/maps/scenery.h"
#include "datagen/models/scene_source.h"
#include "records/formats/floor_pieces.h"
#include "records/ids/stages.h"

namespace datagen::mapping {
namespace {

using namespace piecefile;

constexpr int kFieldSet = 50001;
constexpr int kLastArena = 6;
/// The texture that floorTextures paints for pieces, plus 1.
constexpr std::uint8_t kPavingPage = 3;

// The game lays an ordinary piece at two thirds of these heights.
constexpr double kPieceGround = 30;
constexpr double kPieceLevel = 6;
/// A hull is laid this far below the shore.
constexpr double kDeckHeight = 36;
/// An arena is laid this far below height 0.
constexpr float kArenaHeight = 7;

struct Piece {
  int id = 0;
  std::map<Spot, Cell> cells;
  std::vector<MF_OBJ> objects;
};

int setId(int map, int number) { return 100 * map + number; }
// Arenas share the map number of the floor textures: 1 to 5 take the numbers 21 to 25, and the
// last takes 29.
int arenaSet(int arena) {
  return setId(maps::kFloorTextures, arena == kLastArena ? 29 : 20 + arena);
}

Piece readPiece(int id, const Toml& grid, double ground, int shift) {
  Piece piece{id, {}, {}};
  const std::vector<std::string> rows = gridRows(grid);
  for (int z = 0; z < std::ssize(rows); ++z) {
    for (int x = 0; x < std::ssize(rows[z]); ++x) {
      const char letter = rows[z][x];
      if (letter == '.') continue;
      const bool treasure = letter >= 'a';
      Cell& cell = piece.cells[{x + shift, z + shift}];
      // Digits and small letters both give levels 0 to 9, and a letter also marks a treasure spot:
      // 'c' on ordinary ground is 30 + 6 * 2 = 42. Other characters, such as 'A' or 'k', fall
      // outside the range and are refused.
      cell.height =
          ground + kPieceLevel * checkRange(letter - (treasure ? 'a' : '0'), 0, 9, grid.where());
      cell.flags = treasure ? kCubeTreasureSpot : 0;
    }
  }
  if (piece.cells.empty()) fail(grid.where(), "the piece has no cells");
  return piece;
}

Piece arenaPiece(const Toml& source) {
  Piece piece{static_cast<int>(source["id"].integer()), readLayout(source).cells, {plainObject(0)}};
  // Raising the cells cancels the depth at which the game lays an arena. The object has to move up
  // with them, and its position is already in the file's terms, where up is negative.
  for (auto& [spot, cell] : piece.cells) cell.height += kArenaHeight;
  piece.objects[0].position[1] = -kArenaHeight;
  return piece;
}

void putPiece(ByteWriter& file, const Piece& piece) {
  PieceHeader header{};
  header.cubeCount = header.topCount = static_cast<std::uint16_t>(piece.cells.size());
  header.objectCount = static_cast<std::uint16_t>(piece.objects.size());
  // The first corner starts at the largest byte and the last at 0, so the first cell sets both. A
  // piece needs at least one cell, or the bounds stay inverted.
  header.firstX = header.firstZ = UINT8_MAX;
  std::vector<Cube> cubes;
  for (const auto& [spot, cell] : piece.cells) {
    Cube& cube = cubes.emplace_back();
    std::ranges::fill(cube.heights, static_cast<float>(-cell.height));
    cube.x = static_cast<std::uint8_t>(spot.x);
    cube.z = static_cast<std::uint8_t>(spot.z);
    cube.flags = cell.flags;
    header.firstX = std::min(header.firstX, cube.x);
    header.lastX = std::max(header.lastX, cube.x);
    header.firstZ = std::min(header.firstZ, cube.z);
    header.lastZ = std::max(header.lastZ, cube.z);
  }
  Top top{};
  top.texture = kPavingPage;
  file.put(header);
  file.putAll(cubes);
  // One top for each cube, as the equal counts in the header promise; all of them show the paving.
  file.putAll(std::vector(cubes.size(), top));
  file.putAll(piece.objects);
}

Bytes writePieces(std::vector<Piece> pieces) {
  // The table runs from the fewest cells to the most, and each entry repeats that count as its
  // key. Pieces of equal size keep the order they came in.
  std::ranges::stable_sort(pieces, {}, [](const Piece& piece) { return piece.cells.size(); });
  FileHeader header{};
  header.pieceCount = static_cast<std::int32_t>(pieces.size());
  ByteWriter file, bodies;
  file.put(header);
  for (const Piece& piece : pieces) {
    RM_OFFSET entry{};
    // Counted from the start of the table, after the file header. `bodies` holds just the pieces
    // before this one, so the offset must be taken before putPiece adds the next.
    entry.offset = static_cast<std::int32_t>(pieces.size() * sizeof entry + bodies.size());
    entry.sizeKey = static_cast<std::int32_t>(piece.cells.size());
    entry.id = static_cast<std::uint16_t>(piece.id);
    file.put(entry);
    putPiece(bodies, piece);
  }
  file.putBytes(bodies.take());
  return file.take();
}

void addPieceTables(Job& job) {
  const Toml source = Toml::load("maps/floors/pieces.toml");
  std::vector<Piece> ordinary, fixed;
  for (const Toml& grid : source["pieces"].items()) {
    // Ids follow the source from 1 and are given before writePieces sorts, so a piece put in the
    // middle of the source renumbers those after it.
    ordinary.push_back(readPiece(static_cast<int>(ordinary.size()) + 1, grid, kPieceGround, 0));
  }
  for (const Toml& hull : source["hull"].items()) {
    fixed.push_back(readPiece(hull["id"].integer(), hull["grid"], kDeckHeight, kHullOrigin));
  }
  for (const std::string& path : listSources("maps/arenas", ".toml"))
    fixed.push_back(arenaPiece(Toml::load(path)));
  job.add(to::kStartVm, "mdr_ar.dat", writePieces(ordinary));
  job.add(to::kStartVm, "mdr_ar2.dat", writePieces(fixed));
}

/// A boss floor draws no faces, so the ground joins the props in one model.
Model arenaModel(const BakedMap& baked) {
  Model arena{{{0, baked.scenery}}, {}};
  const auto pageName = [](std::size_t page) { return format("page %zu", page); };
  for (std::size_t i = 0; i < baked.pages.size(); ++i) arena.pictures[pageName(i)] = baked.pages[i];
  // Both ends of a patch are drawn in by kPatchInset, which keeps sampling off its outermost edge.
  const auto edge = [](int start, int size, bool far) {
    return (far ? start + size - kPatchInset : start + kPatchInset) / kTerrainPageSize;
  };
  for (const Face& face : baked.faces) {
    Surface& surface = arena.scenes[0].parts.front().surfaces.emplace_back();
    surface.texture = pageName(face.page);
    // Two triangles over four corners, with 1 and 2 on the shared diagonal. Odd corners take the
    // far u, and corners 2 and 3 the far v, the same numbering as in faceOf.
    for (const int corner : {0, 1, 2, 2, 1, 3}) {
      ModelVertex& vertex = surface.vertices.emplace_back();
      vertex.position = face.corners()[corner];
      vertex.u = edge(face.patch.x, face.patch.width, corner % 2);
      vertex.v = edge(face.patch.y, face.patch.height, corner / 2);
    }
  }
  return arena;
}

void addArena(Job& job, const Toml& source) {
  // The generator asks for the sizes of five textures even where it draws none of them.
  const std::vector<Image> unseen(5, Image(128, 128));
  const int id = arenaSet(checkRange(source["id"].integer(), 1, kLastArena, source.where()));
  const BakedMap baked = bake(readLayout(source));
  addMap(job, id, {{partName(id, "datpsp"), writeResources(unseen, {arenaModel(baked)})}});
}

void addTextureSet(Job& job, int id, const Toml& set) {
  const std::vector<Image> textures = floorTextures(set["ground"].text(), set["paving"].text());
  addMap(job, id, {{partName(id, "datpsp"), writeResources(textures, {})}});
  job.sheet(partName(id, "textures"), textures);
}

void addObjectSet(Job& job, int id, ModelScene scene) {
  shade(scene);
  job.add(to::kMapPack, partName(id, "datpsp"), writeResources({}, {Model{{{0, scene}}, {}}}));
}

void addObjects(Job& job, const Toml& sets) {
  // The number of a kind is its place in the list, from 1, so reordering the source changes the
  // ids.
  for (int kind = 1; const Toml& prop : sets["objects"].items()) {
    addObjectSet(job, setId(maps::kFloorObjects, kind++), readProp(prop.text()));
  }
  for (int type = 1; const Toml& tint : sets["symbol_tints"].items()) {
    addObjectSet(job, setId(maps::kFloorSymbols, type++),
                 readProp(sets["symbol"].text(), readLightColour(tint)));
  }
}

void addField(Job& job, const Toml& sets) {
  std::vector<std::string> names;
  for (const Toml& name : sets["field"].items()) names.push_back(name.text());
  job.add(to::kStart, partName(kFieldSet, "datpsp"), writeResources(fieldTextures(names), {}));
}

}  // namespace

void planFloors(Plan& plan) {
  const Toml sets = Toml::load("maps/floors/sets.toml");
  plan.job("floors/pieces", "", addPieceTables);
  plan.job("floors/objects", sets.fingerprint(), [sets](Job& job) { addObjects(job, sets); });
  plan.job("floors/field", sets.fingerprint(), [sets](Job& job) { addField(job, sets); });
  for (int number = 1; const Toml& set : sets["textures"].items()) {
    // Numbers from 21 on belong to the arenas, so a list of more than 20 texture sets would clash
    // with arenaSet.
    const int id = setId(maps::kFloorTextures, number++);
    plan.job(format("floors/%d", id), set.fingerprint(),
             [id, set](Job& job) { addTextureSet(job, id, set); });
  }
  for (const std::string& path : listSources("maps/arenas", ".toml")) {
    plan.job("arenas/" + stemOf(path), "", [path](Job& job) { addArena(job, Toml::load(path)); });
  }
}

}  // namespace datagen::mapping
