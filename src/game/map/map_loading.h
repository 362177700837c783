// Reading maps from mapPack.dat, and entering a story map. One map is in memory at a time, in the
// map pool; loading blocks until it is there. What is missing or damaged is logged and left out.
// Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "records/formats/map.h"

class clsTxp;
struct DUNGEON;

using MapPart = std::span<std::uint8_t>;

inline constexpr int kMapHolderCount = 5;
inline constexpr int kSystemResourceCount = 2;
inline constexpr int kSubMapsPerMap = 100;

/// The textures and models of a .datpsp.
struct M_RS {
  /// Reads and makes the set. Returns 1 when a direct read failed, else 0.
  int Load(int map, int sub, int base);
  int Load(const char* name, int base);
  /// Makes the textures of `file` and binds its models from map model slot `base` on.
  void Make(int base, const char* name = "the resident map textures");
  /// Undoes Make. UnLoad drops the file too.
  void Destroy();
  void Init() { Destroy(); }
  void UnLoad();
  void SetVram() {}
  void SetVram(int, int) {}

  /// Null for a number that the set lacks.
  clsTxp* texture(int number) const;

  clsTxp* textures;  ///< Owned.
  std::int8_t textureCount;
  std::int8_t modelCount;
  std::uint8_t made;
  std::int16_t mapNo;
  std::int16_t subNo;
  MapPart file;
  std::int16_t slot;
};

/// A part that is a list of records.
struct MapListHolder {
  void UnLoad();

  std::uint8_t mapNo;
  std::uint8_t subNo;
  MapPart file;
  std::int16_t slot;
};

/// The units of a .chr.
struct M_CHAR : MapListHolder {
  /// Returns 1.
  int Load(int map, int sub);
  /// Returns the number of units placed.
  int SetChar(int story);
};

/// The markers of a .pos.
struct M_POS : MapListHolder {
  /// Returns 1.
  int Load(int map, int sub);
  /// Applies them to the area of its slot. Returns their number.
  int Set();
};

inline M_RS g_aMapRs[kMapHolderCount];
inline M_RS g_aMapRsSys[kSystemResourceCount];
inline M_CHAR g_aMapChar[kMapHolderCount];
inline M_POS g_aMapPos[kMapHolderCount];

/// While non-zero, parts are members of the pack itself and not of the current map.
inline std::int32_t s32RandomMapFlag;
/// 1 when the last such direct read failed.
inline std::int32_t ss32FReturnCode;

/// The name of the last part that could not be read, or that SaveChar made.
inline char s_str[128];

/// 1 when the pack opened.
int gOpenMapPack();
void gCloseMapPack();

/// Makes a map, by map * 100 + sub-map, the current one, after LoadLZSRelease.
void LoadLZSMapData(int id);
/// Wipes the map pool, and unloads whatever lived in it.
void LoadLZSRelease();

/// The current map's first part whose name begins with `name` or the other way round; or none.
MapPart SGgetADMap(const char* name);
/// A part, from where s32RandomMapFlag says.
MapPart sFreadMap(const char* name);

/// Builds the stage's map with its units, and puts the camera and the cursor at its start.
void FixedMap(const DUNGEON* stage);
/// Unloads areas 0-3 and removes the units, except a party that is to be kept.
void VelMap_Reset();
void VelMap_Boot_Init(int imageVram, int colourVram);
/// Releases every area and texture, before the graphics managers go.
void VelMap_Finalize();
void InitVram_Map(int imageVram, int colourVram);
inline void MapTest_Init() {}

/// Places a copy of the record. Returns the unit, or -1.
int SetChar(const MCF_DATA* record, int story);
/// Writes a record for each active unit and returns their number.
int WriteCharData(MCF_DATA* cursor);
/// Fills `buffer` with a .chr of the active units; it needs room for 64. 0 when there are none.
int SaveChar(int map, int sub, void* buffer);

inline constexpr int kMapRestBytes = 0xDB000;
void MapAllocDisplayListMemory();
void MapFreeDisplayListMemory();
/// A block of kMapRestBytes that the map module does not use; null before it is allocated.
void* MapEdramMemoryRestGet();
void DimensionMapCreate();

int gGetBossFloor();
/// 0 when the pirate ship found no place on this floor.
int gGetShipCondition();
