// One unit in a story map's unit file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/kinds.h"

/// Values of CHAR_BUF::appearCondition. From 2 on it names the first visit that meets the unit.
enum AppearCondition { kAppearsAlways, kAppearsUntilCleared };

struct CHAR_BUF {
  struct Equipment {
    std::int16_t id;  ///< 0 for none.
    std::uint8_t reserved[6];
  };

  std::int16_t classRow;  ///< Its position in the class table, not its id.
  std::uint16_t level;
  std::int16_t quarterTurns;
  std::int16_t x;  ///< World units. The unit stands in the middle of that cell.
  std::int16_t y;
  std::int16_t z;
  std::uint8_t side;
  std::uint8_t aiMode;
  std::uint8_t aiModeNext;
  std::uint8_t rank;
  std::uint8_t appearCondition;
  std::uint8_t countdownSpread;  ///< Up to this many turns are added to aiModeTimer at random.
  std::uint8_t paintOn;
  std::uint8_t reservedMark;
  std::int16_t aiModeTimer;
  std::int16_t geoEffect;  ///< From 1; 0 for none.
  std::int16_t geoColour;  ///< From 1; 0 clears panels.
  std::int16_t spellLevel;
  std::int16_t aiGoalX;
  std::int16_t aiGoalZ;
  std::int16_t aiNextGoalX;
  std::int16_t aiNextGoalZ;
  std::uint8_t masteryLevels[kMasterySlots];
  std::uint8_t reservedSkills[72];
  Equipment equipment[4];
  std::uint8_t reserved[44];
};
static_assert(sizeof(CHAR_BUF) == 192 && offsetof(CHAR_BUF, aiModeTimer) == 20);
static_assert(offsetof(CHAR_BUF, masteryLevels) == 36 && offsetof(CHAR_BUF, equipment) == 116);
