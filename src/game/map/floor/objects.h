// The rocks, pillars and item symbols that decorate a generated floor. Object set i (two random
// kinds, then the item's symbol) is drawn by area i + 1. Main thread only.
#pragma once

#include <cstdint>

struct M_AR;

enum ObjectSet { kFirstObjects, kSecondObjects, kSymbolObjects, kObjectSets };

/// How a kind of object is placed.
struct RM_OBJ_INFO {
  /// What it makes of a cube under it.
  struct Footing {
    std::uint8_t step;
    std::uint8_t flags;
  };

  std::uint8_t minCount;
  std::uint8_t maxCount;
  std::uint8_t width;
  std::uint8_t depth;
  std::uint8_t heightRange;  ///< It stands a random part of this higher.
  Footing footing[9];
  std::uint8_t marginX = 1;  ///< Level cells that it needs around it.
  std::uint8_t marginZ = 1;
};

inline constexpr RM_OBJ_INFO s_aRmSymInfo = {1, 1, 1, 1, 0, {{35, 0x80}}};

/// The floor's sets: two object kinds (0 for none) and the symbol type.
inline int s_no_aObj[kObjectSets];

/// Draws the floor's sets into `out`. Returns 1.
int RM_GetObjNum(int rank, int boss, int symbolType, int* out);
/// The texture set: a random one, or an arena's.
int RM_GetTxNum(int, int boss);

/// Loads a set of s_no_aObj, and prepares its area.
void sLoadObj(int set);
/// The same for any models.
void loadObjectArea(int set, int map, int sub, int modelBase, int objectRoom);
/// Scatters the objects, or places the symbol. Returns how many stand.
int RM_SetObjs(bool symbols);

/// Adds an object of the area's first model; false when the area is full.
bool addObject(M_AR& area, float x, float y, float z, float yaw);
void showObjects(M_AR& area);

/// At boot: builds the extra field, which stays unused until a script calls for it.
void SetDimensionMap();
int RM_LoadObj(int systemSet, const char* name);
int RM_UnLoadObj(int systemSet);
