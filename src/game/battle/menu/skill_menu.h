// Choosing the selected unit's skill and the size of its area. The choice is left in the MG
// variables of command_state.h. Main thread only.
#pragma once

/// How many sizes of area there are to choose from.
inline int MGssmax;
/// The geo panels have been laid anew by a skill in this battle.
inline int MG901;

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
