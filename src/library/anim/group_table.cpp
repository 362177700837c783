/*
 * Finds and changes entries of an array whose first element is the object called, so a call on a
 * later entry could run past the end.
 */
#include "library/anim/group_table.h"

#include <algorithm>

namespace Anm {

void clsIdTable::Init() { std::fill_n(this, kGroupCount, clsIdTable{}); }

void clsIdTable::SetData(int index, int id, int anime) {
  if (clsIdTable* entry = GetGroupDataByIndex(index)) {
    entry->groupId = id;
    entry->animeNo = static_cast<std::int16_t>(anime);
  }
}

clsIdTable* clsIdTable::GetGroupData(int id) {
  for (clsIdTable* entry = this; entry != this + kGroupCount; ++entry) {
    // Cleared entries have id 0, so looking up 0 finds the first of them.
    if (entry->groupId == static_cast<std::uint16_t>(id)) return entry;
  }
  return nullptr;
}

clsIdTable* clsIdTable::GetGroupDataByIndex(int index) {
  return index >= 0 && index < kGroupCount ? this + index : nullptr;
}

bool clsIdTable::SetView(int id, bool show) {
  clsIdTable* entry = GetGroupData(id);
  if (entry) entry->visible = show;
  return entry != nullptr;
}

}  // namespace Anm
