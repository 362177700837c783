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

// The floor that was built last.
inline std::int32_t s_floor;
inline ITEM* s_pItem;
/// 0 on an ordinary floor, 1-5 a boss arena, or kLastFloorArena.
inline std::int32_t s_Boss;
inline std::int32_t s_BossType;
inline std::int32_t s_Rnk;
inline std::int32_t s_levelEnemy;
inline std::int32_t s_perEnemyMagic;  ///< The chance, in percent, that an enemy has spells.
inline std::int32_t s_typeItem;       ///< Which symbol stands for the item.
inline std::int32_t s_no_tex;
inline std::int32_t s_nSym;

/// Its special cells; -1 where it has none.
inline std::int32_t s_base_x, s_base_z;
inline std::int32_t s_gate_x, s_gate_z;
inline std::int32_t s_gate2_x, s_gate2_z;
inline std::int32_t s_boss_x, s_boss_z;

/// The pirate ship that the next floor is asked to have: its slot (0 for none) and its hull.
inline std::int32_t g_iShipWork;
inline std::int32_t g_iShipKind;
/// The pirate ship found no place on this floor.
inline bool g_bShipError;

/// Developer switches. While g_rdb_on is set, each that is not -1 overrides a choice.
inline int g_rdb_on;
inline int g_rdb_iTown = -1, g_rdb_modeCube = -1, g_rdb_iBoss = -1;
inline int g_rdb_iEnemyLevel = -1, g_rdb_iEnemyMagicPer = -1, g_rdb_iDungionLevel = -1;
inline int g_rdb_iSymType = -1, g_rdb_iTex = -1, g_rdb_iObj = -1, g_rdb_iObj2 = -1, g_rdb_iBg = -1;
inline int g_rdb_CubeH = -1, g_rdb_iIsland = -1, g_rdb_nCube = -1, g_rdb_GateDistanceRate = -1;
inline int g_rdb_flgGeo = -1, g_rdb_nChar = -1, g_rdb_nSym = -1;

inline int overridden(int choice, int developerSwitch) {
  return g_rdb_on && developerSwitch != -1 ? developerSwitch : choice;
}
