// Where the battle's menus stand between frames: each menu's cursor and step, and the candidates
// that the unit menu hands to the modes it opens. None of it is saved. Each menu's opening begins
// its own fields anew, so nothing resets the whole. Main thread only. A unit is an index into Bchr.
#pragma once

#include <cstdint>

#include "records/item.h"

struct BattleMenus {
  /// The unit list's row, the entry that it starts with, and their sum before this frame's input.
  int chmy;
  int chmy_;
  int old_chmy;
  int MGssmax;    ///< How many sizes of area the chosen skill offers.
  int selITmode;  ///< The item menu's ItemMenuStep.
  int base2y;     ///< The row of the base panel's order menu.
  /// The units that the selected one can lift.
  std::int16_t NGsel[64];
  std::int16_t NGs;
  /// The units whose weapon it can become.
  std::int16_t AMDsel[64];
  std::int16_t AMDs;
  ITEM amd_item;  ///< The weapon that it would become.
};
inline constinit BattleMenus battleMenus{};
