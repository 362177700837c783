// What the building of a floor leaves for the rest of its steps and for the item world: the floor
// that was built last, the pirate ship that the next one is asked for, and the developer switches.
// Main thread only.
#pragma once

#include <cstdint>

struct ITEM;

enum BossType { kNoBoss, kTenthFloorBoss, kThirtiethFloorBoss, kLastFloorBoss };
inline constexpr int kLastFloorArena = 6;

/// The floor that was built last.
struct BuiltFloor {
  std::int32_t s_floor;
  ITEM* s_pItem;
  std::int32_t s_Boss;  ///< 0 on an ordinary floor, 1-5 a boss arena, or kLastFloorArena.
  std::int32_t s_BossType;
  std::int32_t s_Rnk;
  std::int32_t s_levelEnemy;
  std::int32_t s_perEnemyMagic;  ///< In percent, that an enemy has spells.
  std::int32_t s_typeItem;       ///< Which symbol stands for the item.
  std::int32_t s_no_tex;
  std::int32_t s_nSym;
  /// Its special cells; -1 where it has none.
  std::int32_t s_base_x, s_base_z;
  std::int32_t s_gate_x, s_gate_z;
  std::int32_t s_gate2_x, s_gate2_z;
  std::int32_t s_boss_x, s_boss_z;
};
inline constinit BuiltFloor builtFloor{};

/// The pirate ship that the next floor is asked to have. An arena, or a floor without room for it,
/// cancels it whole.
struct ShipWanted {
  std::int32_t g_iShipWork;  ///< 0 for none.
  std::int32_t g_iShipKind;
};
inline constinit ShipWanted shipWanted{};

/// The pirate ship found no place on this floor.
inline bool g_bShipError;

/// Developer switches. While `on` is set, each that is not -1 overrides a choice.
struct FloorSwitches {
  int g_rdb_on;
  int g_rdb_iTown = -1, g_rdb_modeCube = -1, g_rdb_iBoss = -1;
  int g_rdb_iEnemyLevel = -1, g_rdb_iEnemyMagicPer = -1, g_rdb_iDungionLevel = -1;
  int g_rdb_iSymType = -1, g_rdb_iTex = -1, g_rdb_iObj = -1, g_rdb_iObj2 = -1, g_rdb_iBg = -1;
  int g_rdb_CubeH = -1, g_rdb_iIsland = -1, g_rdb_nCube = -1, g_rdb_GateDistanceRate = -1;
  int g_rdb_flgGeo = -1, g_rdb_nChar = -1, g_rdb_nSym = -1;
};
inline constinit FloorSwitches floorSwitches{};

inline int overridden(int choice, int developerSwitch) {
  return floorSwitches.g_rdb_on && developerSwitch != -1 ? developerSwitch : choice;
}
