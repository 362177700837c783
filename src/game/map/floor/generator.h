// Building a floor of an item's world. Main thread only.
// A floor follows from the state of the random numbers alone, so the order of the draws matters,
// even of those whose value is not used.
#pragma once

#include <cstdint>

struct ITEM;

/// Builds the floor, counted from 0, in the main area: ground, base, gates, objects, units, geo
/// panels and the ship. Then it sets the camera and the cursor.
void FixedRandomMap(ITEM* item, int floor);

enum BossType { kNoBoss, kTenthFloorBoss, kThirtiethFloorBoss, kLastFloorBoss };
inline constexpr int kLastFloorArena = 6;

/// The floor that was built last.
struct BuiltFloor {
  std::int32_t floor;
  ITEM* item;
  std::int32_t arena;  ///< 0 on an ordinary floor, 1-5 a boss arena, or kLastFloorArena.
  std::int32_t bossType;
  std::int32_t rank;
  std::int32_t enemyLevel;
  std::int32_t spellChance;  ///< In percent, that an enemy has spells.
  std::int32_t itemSymbol;   ///< Which symbol stands for the item.
  std::int32_t textureSet;
  std::int32_t symbols;
  /// Its special cells; -1 where it has none.
  std::int32_t baseX, baseZ;
  std::int32_t gateX, gateZ;
  std::int32_t gate2X, gate2Z;
  std::int32_t bossX, bossZ;
};
inline constinit BuiltFloor builtFloor{};

inline std::int32_t& s_floor = builtFloor.floor;
inline ITEM*& s_pItem = builtFloor.item;
inline std::int32_t& s_Boss = builtFloor.arena;
inline std::int32_t& s_BossType = builtFloor.bossType;
inline std::int32_t& s_Rnk = builtFloor.rank;
inline std::int32_t& s_levelEnemy = builtFloor.enemyLevel;
inline std::int32_t& s_perEnemyMagic = builtFloor.spellChance;
inline std::int32_t& s_typeItem = builtFloor.itemSymbol;
inline std::int32_t& s_no_tex = builtFloor.textureSet;
inline std::int32_t& s_nSym = builtFloor.symbols;
inline std::int32_t& s_base_x = builtFloor.baseX;
inline std::int32_t& s_base_z = builtFloor.baseZ;
inline std::int32_t& s_gate_x = builtFloor.gateX;
inline std::int32_t& s_gate_z = builtFloor.gateZ;
inline std::int32_t& s_gate2_x = builtFloor.gate2X;
inline std::int32_t& s_gate2_z = builtFloor.gate2Z;
inline std::int32_t& s_boss_x = builtFloor.bossX;
inline std::int32_t& s_boss_z = builtFloor.bossZ;

/// The pirate ship that the next floor is asked to have. An arena, or a floor without room for it,
/// cancels it whole.
struct ShipWanted {
  std::int32_t slot;  ///< 0 for none.
  std::int32_t hull;
};
inline constinit ShipWanted shipWanted{};

inline std::int32_t& g_iShipWork = shipWanted.slot;
inline std::int32_t& g_iShipKind = shipWanted.hull;
/// The pirate ship found no place on this floor.
inline bool g_bShipError;

/// Developer switches. While `on` is set, each that is not -1 overrides a choice.
struct FloorSwitches {
  int on;
  int town = -1, cubeMode = -1, arena = -1;
  int enemyLevel = -1, spellChance = -1, floorLevel = -1;
  int itemSymbol = -1, textureSet = -1, objects = -1, objects2 = -1, backdrop = -1;
  int cubeHeight = -1, islands = -1, cubes = -1, gateDistance = -1;
  int geoPanels = -1, enemies = -1, symbols = -1;
};
inline constinit FloorSwitches floorSwitches{};

inline int& g_rdb_on = floorSwitches.on;
inline int& g_rdb_iTown = floorSwitches.town;
inline int& g_rdb_modeCube = floorSwitches.cubeMode;
inline int& g_rdb_iBoss = floorSwitches.arena;
inline int& g_rdb_iEnemyLevel = floorSwitches.enemyLevel;
inline int& g_rdb_iEnemyMagicPer = floorSwitches.spellChance;
inline int& g_rdb_iDungionLevel = floorSwitches.floorLevel;
inline int& g_rdb_iSymType = floorSwitches.itemSymbol;
inline int& g_rdb_iTex = floorSwitches.textureSet;
inline int& g_rdb_iObj = floorSwitches.objects;
inline int& g_rdb_iObj2 = floorSwitches.objects2;
inline int& g_rdb_iBg = floorSwitches.backdrop;
inline int& g_rdb_CubeH = floorSwitches.cubeHeight;
inline int& g_rdb_iIsland = floorSwitches.islands;
inline int& g_rdb_nCube = floorSwitches.cubes;
inline int& g_rdb_GateDistanceRate = floorSwitches.gateDistance;
inline int& g_rdb_flgGeo = floorSwitches.geoPanels;
inline int& g_rdb_nChar = floorSwitches.enemies;
inline int& g_rdb_nSym = floorSwitches.symbols;

inline int overridden(int choice, int developerSwitch) {
  return g_rdb_on && developerSwitch != -1 ? developerSwitch : choice;
}
