// The equipment screen, for the camp and for battle. Main thread only.
#pragma once

struct CHARACTER;
struct STATUS;

/// In battle only the bag is at hand.
enum EquipCaller { kEquipInCamp, kEquipInBattle };

/// Shows the bag (0) or the warehouse (1), from its top. The slot cursor stays where it was.
void EquipMode(int kind);

/// One frame. `placed` is the unit on the map, or null. Returns 1 when the screen is closed.
int EquipItem(int caller, STATUS* unit, CHARACTER* placed);
