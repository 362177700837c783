// Which of a unit's skills its status screen lists. The screen and its mouse rows share this.
#pragma once

#include <cstdint>

#include "records/status.h"

enum class SkillListForm { kInteractive, kViewOnly };

struct SkillList {
  std::int16_t slots[kMaxSkills];  ///< Indices into the unit's skill arrays.
  std::int16_t
      positions[kMaxSkills];  ///< In skillOrder, where the list follows it; else the slots.
  int count = 0;
};

SkillList listSkills(const STATUS& unit, SkillListForm form);
