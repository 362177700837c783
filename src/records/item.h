// An item and the residents that live in it. Part of the save file, so the layouts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/kinds.h"

inline constexpr int kMaxHabits = 8;
inline constexpr int kSubduedBonus = 10000;
/// ITEM::monsterPalette of an item that is no monster in weapon form.
inline constexpr int kNoMonsterPalette = 255;

/// A resident of an item.
struct HABIT {
  std::int32_t value;  ///< Its level, plus kSubduedBonus once subdued.
  std::int16_t type;   ///< Its id in the habit table; 0 marks an empty slot.
  std::uint8_t seed;   ///< Picks its name and look.
  std::uint8_t reserved;
};
static_assert(sizeof(HABIT) == 8 && offsetof(HABIT, seed) == 6);

struct ITEM {
  HABIT habits[kMaxHabits];  ///< The first habitSlots of them are usable.
  std::int64_t worth;
  std::int32_t stats[kStatCount];
  std::int32_t baseStats[kStatCount];
  std::int16_t id;     ///< 0 marks an empty slot.
  std::int16_t anime;  ///< The sprite of a weapon in hand.
  std::uint8_t level;
  std::uint8_t lastFloor;  ///< Of its world, counted from 0.
  std::uint8_t counterBonus;
  std::uint8_t secondPartner;  ///< A monster weapon: the slot of the second monster in it.
  std::uint8_t specialFloors;  ///< How many special floors its world holds.
  std::uint8_t specialFloorsReached;
  std::uint8_t courtFloor;   ///< The floor on which its court was last entered.
  std::uint8_t judgmentRow;  ///< The award that a certificate, or its bailiff, stands for.
  std::uint8_t floorsCleared;
  std::uint8_t monsterPalette;
  std::int16_t wearerClass;
  std::uint8_t uses;
  std::uint8_t hasClassHabit;
  std::uint8_t rarity;    ///< Below 8 legendary, below 32 rare.
  std::uint8_t category;  ///< A WeaponType or an ItemCategory.
  std::uint8_t icon;
  std::uint8_t habitSlots;
  std::int8_t moveBonus;
  std::int8_t jumpBonus;
  std::int8_t rank;
  std::uint8_t reach;
  std::int8_t effectValue;
  std::uint8_t criticalRate;
  std::uint8_t palette;
  std::uint8_t rarityClass;
  std::uint8_t effectKind;
  std::uint8_t masteryKind;  ///< The weapon type that its wearer handles like a master.
  std::uint8_t statFractions[kStatCount];  ///< Hundredths left over from stat growth.
  std::int8_t statBonus[kStatCount];       ///< Percent, raised by bills.
  char name[96];
  std::int8_t rarityShift;  ///< Added to the rarity when items are matched into sets.
  char ownerName[64];       ///< Who a certificate names, or the monster that a weapon is.
  std::uint8_t nameLanguage;
  std::uint8_t ownerNameLanguage;
  std::uint8_t keepsName;      ///< A change of language leaves the name alone.
  std::uint8_t refreshGroups;  ///< Its sprite needs the wielder's groups applied again.
  std::uint8_t reserved[35];
};
static_assert(sizeof(ITEM) == 384 && offsetof(ITEM, id) == 136);
static_assert(offsetof(ITEM, judgmentRow) == 147 && offsetof(ITEM, rarity) == 154);
static_assert(offsetof(ITEM, masteryKind) == 167 && offsetof(ITEM, name) == 184);
static_assert(offsetof(ITEM, ownerName) == 281 && offsetof(ITEM, keepsName) == 347);
