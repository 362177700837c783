// Rows of the skill table.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kSkillEffectSlots = 5;

/// magic.dat.
struct stcMagicDat {
  std::uint16_t id;
  std::uint16_t statBasis;    ///< Which of the user's stats give it its strength, 0-5.
  std::int16_t masteryLevel;  ///< In teachingWeapon, at which it is learned.
  std::int16_t power;         ///< Percent.
  std::int16_t spCost;
  char name[52];
  char description[148];
  std::int8_t effectValues[kSkillEffectSlots];
  std::uint8_t padding;
  std::uint8_t teachingWeapon;
  std::uint8_t element;
  std::uint8_t category;    ///< A SkillCategory.
  std::uint8_t weaponType;  ///< Needed in hand, 0 for any. Such skills can be inherited.
  std::uint8_t range;       ///< 0: centred on the user.
  std::uint8_t rangeKind;   ///< 1 and 2: along the user's row and column only.
  std::uint8_t shape;       ///< The area's shape plus one; 0 lets the player choose its size.
  std::uint8_t fixedCost;   ///< The cost does not grow with the area.
  std::uint8_t heightUp;
  std::uint8_t heightDown;
  std::uint8_t effectCodes[kSkillEffectSlots];
  std::uint8_t reserved[25];
};
static_assert(sizeof(stcMagicDat) == 256 && offsetof(stcMagicDat, effectValues) == 210);
static_assert(offsetof(stcMagicDat, fixedCost) == 223 && offsetof(stcMagicDat, effectCodes) == 226);
