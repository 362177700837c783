// The people of an item's town floors. Scripts call these once the floor is built.
// Main thread only. The order of random draws is part of the behaviour.
#pragma once

/// The floor's wedding or lesson, which its scene names afterwards. Nothing begins it anew: a
/// wedding writes the child's fields and a lesson the student's.
struct TownScene {
  /// The explored item's slots of the child just born, and of the student just taught.
  int ChildId;
  int StudentId;
  int ChildJob;  ///< The child's habit.
};
inline constinit TownScene townScene{};

/// Places the item's subdued residents, chests, a guest and geo panels. There may be a wedding,
/// which adds a resident to the item, or a lesson, which raises one.
void SetItemTownChr();
/// Notes everybody but the party, the staff and the geo symbols in save_tk_status, while it has
/// room.
void SaveItemTownChr();
/// Puts back those of them who are missing, and lays new geo panels.
void LoadItemTownChr();
