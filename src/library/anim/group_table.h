// An object's groups: the layers that the game dresses at run time with another file's textures or
// animations, such as a unit's body and its weapon.
#pragma once

#include <cstdint>

namespace Anm {

constexpr int kGroupCount = 32;

/// One entry of a group table. The operations work on the whole table, and are called on the first
/// of its kGroupCount entries.
class clsIdTable {
 public:
  void Init();
  /// Keeps the entry's visibility. An index outside the table is ignored.
  void SetData(int index, int id, int anime);
  /// The first entry with that id, or null.
  clsIdTable* GetGroupData(int id);
  clsIdTable* GetGroupDataByIndex(int index);
  /// False when no entry has the id.
  bool SetView(int id, bool show);

  std::uint16_t groupId : 15 = 0;
  std::uint16_t visible : 1 = 0;
  std::int16_t animeNo = 0;
  std::int32_t depthOffset = 0;  ///< Added to the sort key of the group's sprites in the world.
  std::int16_t palette = -1;     ///< -1: the object's.
  std::int16_t palette2 = -1;
};

}  // namespace Anm
