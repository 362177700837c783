// Choosing the selected unit's skill and the size of its area. The choice is left in the MG
// variables of command_state.h. Main thread only.
#pragma once

#include "game/battle/menu/menu_state.h"

/// One frame of amode::kSkillList.
void B_magic();
/// One frame of amode::kSkillSize.
void B_magic1();

/// Where a list of skills lies across the screen, in the current language.
struct SkillColumns {
  int x;
  int width;
  int expX;  ///< The first column after the names.
};
SkillColumns skillColumns();
