// Laying the ready-made pieces of a floor into the main area. Main thread only.
// Whatever lays cubes returns how many it added; a piece that does not exist or fit adds none.
#pragma once

#include <vector>

#include "game/map/floor/rect_packer.h"
#include "records/byte_reader.h"
#include "records/formats/floor_pieces.h"
#include "records/formats/map.h"

enum PieceTable { kIslandPieces, kFixedPieces, kPieceTables };

struct MPIECE {
  RM_OFFSET entry;
  RECT_ rect;
  std::vector<piecefile::Cube> cubes;
  std::vector<piecefile::Top> tops;  ///< As many as cubes.
  std::vector<MF_OBJ> objects;
};

/// What the placements of one floor share.
struct RM_ENV_ARG {
  int remaining;  ///< Cubes left to spend.
  int boss;
};

/// Reads both tables from the boot data.
void RM_Init();
/// A damaged file is logged and gives an empty table.
void bindPieceTable(PieceTable table, ByteSpan file);
/// Makes the whole floor free for pieces again.
void RM_Reset();

/// The index of the piece with that id, or -1.
int RM_SearchFixedAr(int table, int id);
/// Where `budget` falls among the size keys; -1 below the first.
int RM_SearchAr(int table, int budget);

/// Turns a cell by quarter turns inside a rectangle. The turned rectangle keeps its first corner.
void Rot(int* x, int* z, const RECT_* rect, int rot);

/// Lays the cubes shifted by (dx, dz) at height y. `plain` ones get no faces, an `offGroup` hides
/// them, and `flatten` takes a third off their relief.
int RM_SetCubes(const MPIECE* piece, int dx, int dz, int rot, int plain, int offGroup, float y,
                bool flatten);
/// Adds the piece's objects, unturned, as far as the area has room. Returns how many.
int RM_SetObjs(const MPIECE* piece, int dx, int dz, bool flatten, float y);

/// Lays a piece, with its objects, where the packer finds room. `save` notes it in the town floor.
int RM_SetPart(RM_ENV_ARG* env, int table, int index, int rot, int choice, bool save);
/// Lays only a piece's cubes, at a given shift.
int RM_SetPart(int table, int x, int z, int index, int rot, float y, int plain, int offGroup,
               bool flatten);
/// Lays one random piece that the budget allows, trying ever smaller ones.
int RM_SetParts(RM_ENV_ARG* env, int table, int tries, int choice, int textureSet, bool save);
/// Lays the cubes of the parts that the town floor has noted.
int RM_SetResumeParts(RM_ENV_ARG* env, int table);
/// Keeps later pieces off these cells.
bool RM_SetFixedRect(int x, int z, int width, int depth, RM_ENV_ARG* env = nullptr);
