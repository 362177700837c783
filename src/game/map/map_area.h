// Map areas: cubes on the grid, the faces that cover them and the 3D objects that stand on them.
// Area 0 is the map, 1-3 carry the objects of a generated floor, and 4 is the extra field. An area
// is loaded (Init), then made (Make, or by hand for generated ones), then shown. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "game/map/packets.h"
#include "records/formats/map.h"

struct M_RS;
struct RM_OBJ_INFO;
struct WORLD_ADM;

inline constexpr int kMapAreaCount = 5;
inline constexpr int kMainArea = 0;
inline constexpr int kExtraFieldArea = 4;

enum CubeLayer { kMainLayer, kExtraFieldLayer, kCubeLayerCount };

/// The colour, as red, green, blue and alpha, that changes nothing.
inline constexpr float s_vecCol[4] = {128, 128, 128, 128};

constexpr bool isOnGrid(int x, int z) { return x >= 0 && x < kMapCells && z >= 0 && z < kMapCells; }

/// The cube on each cell, hidden or not, by [layer][x][z]. GetCube is the checked way in.
inline MF_CUBE* g_aaInfoCube[kCubeLayerCount][kMapCells][kMapCells];

/// Empties one grid, or both for a negative layer.
void CubeInfo_Clear(int layer);
/// Empties both grids.
void CubeInfo_Set();
inline void CubeInfo_Clear_Col() {}

/// A placed 3D object.
struct M_OBJ {
  std::int32_t work;
  float x;
  float z;
  float spareValue;
  float scrollSpeed[2];
  float scroll[2];
  std::uint16_t file;
  std::uint8_t spareByte;
  std::uint8_t active;
};

/// The cells that an area's cubes span.
struct AreaBounds {
  std::int16_t minX;
  std::int16_t minZ;
  std::int16_t maxX;
  std::int16_t maxZ;
  std::uint8_t width;
  std::uint8_t depth;
  std::uint8_t centreX;
  std::uint8_t centreZ;
  std::int16_t cellCount;
};

struct M_AR {
  // Loading and making.
  /// Takes the map's .mda. 0 when a direct read failed; a missing or damaged part leaves no data.
  int Load(int map, int sub);
  /// Binds a descriptor of the .mda. Like the next, it first empties the layer's grid.
  void Init(int index, int layer);
  /// Prepares an empty area with room for (5 * cubeRoom + 1) * faceFactor / 50 faces.
  void Init(int cubeRoom, int objectRoom, int layer, int faceFactor);
  /// Enters the cubes, prepares the packets and places the objects of a bound area, once.
  void Make(int resourceSlot, int turnCamera);
  /// Enters the cubes at the grid offset and shows the area.
  void MakeDecide(int = 0, int = 0);
  void ReMake();
  /// Sets visible, objectsShown and panelsShown.
  void show();
  /// Empties the area and its layer's grid, and releases its objects' works. UnLoad drops the .mda
  /// too.
  void Destroy();
  void UnLoad();

  // Cubes and objects.
  /// Null off the grid, on an occupied cell and in a full area.
  MF_CUBE* AddCube(int x, int z, int layer, float height);
  /// Fills the free cells of a rectangle and returns their number. With `record` they go into the
  /// saved town floor too.
  int AddCubes(int x, int z, int width, int depth, float height, int record);
  /// Places `object`, one of `objects`, at the record's position plus the shift. The caller counts
  /// it in objectCount.
  void SetObj(M_OBJ* object, const MF_OBJ* record, float dx, float dz, float dy);
  /// The next of `objects`, or null when there is no room.
  M_OBJ* nextObject() const {
    return objectCount < objectCapacity ? objects + objectCount : nullptr;
  }
  /// The shown cube on a map cell, allowing for the grid offset; or null.
  MF_CUBE* cubeAt(int x, int z) const;
  /// The ground's height at a world position; 0 where there is none.
  float GetY(float x, float z) const;
  void ResetOffCubes(int group);
  /// Shows the cubes of a group.
  void ClearOffCubes(int group);
  /// Moves a corner of a cube and of its built faces, but not their packets. 0 without a cube.
  int MoveH(MF_CUBE* cube, int corner, float height);
  int MoveH(int x, int z, int corner, float height);
  void ClearAllGeo();
  void ClearAllFlg();

  // The objects of generated floors.
  bool RM_CheckObj(const RM_OBJ_INFO* info, int x, int z);
  bool RM_SetObj(const RM_OBJ_INFO* info, int x, int z);
  bool RM_SetObj(const RM_OBJ_INFO* info);

  // Building faces. Each builder appends one face of a FacePage kind and returns its index, or 0
  // when there is no room. `lower` is a side's lower edge; for a skirt of AddRTx or AddRDTx it is
  // the depth.
  int AddTx(int x, const float* heights, int z, int kind, int cube, int u, int v, int du, int dv,
            int texture, float lower);
  int AddTx(int x, int height, int z, int kind, int cube, int u, int v, int du, int dv, int texture,
            float lower);
  /// A side takes its v from its heights.
  int AddRTx(int x, const float* heights, int z, int kind, int cube, int u, int v, int du, int dv,
             int texture, float lower);
  int AddRDTx(int x, const float* heights, int z, int kind, int cube, int u, int v, int du, int dv,
              int texture, float lower);
  /// Sides and tops, from textures 2 * texture + 1 and 2 * texture. Without `compare` a neighbour
  /// of any height covers a side.
  void SetSideTx(int texture, float lower, int compare);
  /// The sides, skirts, tops and overlays of a generated floor.
  void SetRmSideTx(int, float lower, int);
  void ClearTx();

  // Packets. A colour is red, green, blue and alpha; only panels take it.
  /// One packet for each of the area's faces. Returns how many were made.
  int MakePacketCube(const MF_TX* faceArray, const float* colour);
  /// One plain quad on each of the area's cubes.
  int MakePacketCube(const MF_CUBE* cubeArray, const float* colour, int page);
  int MakePacketCube_Sub(const MF_TX* face, const float* colour, int panel);
  void CntPacket(const MF_TX* faceArray);
  void ResetCntPacket();
  void ClearPacketCube() { ResetCntPacket(); }
  void ClearPanel(int page) { pages[page].count = 0; }
  void MakeEffectPanel();

  // Drawing.
  /// The faces, or with `panels` the two panel pages.
  void Render(WORLD_ADM* camera, const float* colour, int panels);
  /// Queues the objects' strips of one priority; priority 1 also updates them.
  void RenderObj(WORLD_ADM* camera, const float* colour, int priority);
  /// As priority 1, without wrapping the texture scroll.
  void RenderObj(WORLD_ADM* camera, const float* colour);
  void UpdateAlpha();
  void SetCursorLimit() {}
  void SetMapY() {}
  void RenderInfo() {}

  M_RS& resources() const;
  std::span<MF_CUBE> allCubes() const { return {cubes, static_cast<std::size_t>(cubeCount)}; }
  std::span<M_OBJ> allObjects() const { return {objects, static_cast<std::size_t>(objectCount)}; }

  M_CUBE_PACKETS pages[kPageCount];
  std::int16_t resourceSlot;  ///< In g_aMapRs; n below 0 is g_aMapRsSys[-n - 1].
  std::int16_t cubeLayer;
  AreaBounds bounds;
  AreaBounds savedBounds;
  std::uint16_t mapNo;
  std::uint16_t subNo;

  MF_CUBE* cubes;  ///< Inside the .mda, or a block of the map pool; the faces likewise.
  MF_TX* faces;
  M_OBJ* objects;                             ///< Owned.
  const mapfile::AreaDescriptor* descriptor;  ///< Null for a generated area.
  const MF_OBJ* objectRecords;
  std::int32_t cubeCount;
  std::int32_t faceCount;
  std::int32_t objectCount;
  std::int32_t cubeCapacity;
  std::int32_t faceCapacity;
  std::int32_t objectCapacity;

  std::uint8_t loaded;
  std::uint8_t made;
  std::uint8_t visible;
  std::uint8_t objectsShown;
  std::uint8_t panelsShown;
  std::int8_t renderGroup;  ///< 0 or 1: which pair of passes draws it.
  std::uint8_t generated;

  std::uint16_t startX;
  std::uint16_t startZ;
  std::int16_t markerX;
  std::int16_t markerZ;
  std::int16_t gridOffsetX;  ///< The map cell on which the area's cell (0, 0) stands.
  std::int16_t gridOffsetZ;
  float baseHeight;
  std::int32_t objectFileStep;   ///< Added to the model slot of the objects placed.
  float position[3];             ///< The grid offset and base height, as they are drawn.
  std::span<std::uint8_t> file;  ///< The checked .mda.
  std::int16_t id;
  float scrollU;
  float scrollV;
};

inline M_AR g_aMapAr[kMapAreaCount];
