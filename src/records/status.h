// What lasts of a unit between battles. Part of the save file, so the layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/item.h"
#include "records/kinds.h"

inline constexpr int kEquipmentSlots = 4;
inline constexpr int kWeaponSlot = 0;
inline constexpr int kMaxSkills = 112;
inline constexpr int kPassiveSlots = 3;
inline constexpr int kConditionCount = 32;
inline constexpr int kUnitFlagCount = 64;
inline constexpr int kMaxLevel = 9999;
inline constexpr int kMaxMana = 9'999'999;
inline constexpr int kMaxCrimes = 99;
inline constexpr int kMaxCombatStat = 40'000'000;
inline constexpr std::int64_t kMaxExperience = std::int64_t{1} << 56;
/// In a byte that names a roster slot.
inline constexpr int kNoRosterSlot = 255;

/// Indices into STATUS::habitTotals, which holds habit type t at t - kFirstTotalledHabit.
enum HabitTotal {
  kTotalAilmentRate = 0,  ///< Five entries.
  kTotalCritical = 5,
  kTotalAilmentResistance = 20,  ///< Five entries.
  kTotalElementResistance = 25,  ///< Three entries.
  kTotalMoneyPercent = 40,
  kTotalExpPercent = 41,
  kTotalManaPercent = 42,
  kTotalMasteryExp = 43,
  kTotalSkillExp = 44,
};
inline constexpr int kFirstTotalledHabit = 21;
inline constexpr int kHabitTotalCount = 64;

/// Values of STATUS::bossMark. Only an ordinary unit can be captured or thrown through a gate.
enum BossMark { kMarkOrdinary = -1, kMarkResident = 0, kMarkBoss = 1 };

struct STATUS {
  std::int64_t exp;
  ITEM equipment[kEquipmentSlots];
  char name[64];  ///< An enemy record is free while this is empty.
  char title[96];
  std::int16_t habitTotals[kHabitTotalCount];
  std::int8_t conditions[kConditionCount];  ///< By Condition.
  std::int8_t ruleEffect;                   ///< What the stage rule does to it this turn.
  std::int8_t ruleValue;
  std::int8_t reservedConditions[2];

  std::int32_t skillExp[kMaxSkills];
  std::int16_t skillIds[kMaxSkills];
  std::int8_t skillLevels[kMaxSkills];     ///< -1: listed, but not usable.
  std::int16_t skillOrder[kMaxSkills];     ///< List indices, in the order shown.
  std::int16_t skillSnapshot[kMaxSkills];  ///< skillIds when the order was last brought up to date.
  std::uint8_t skillSnapshotCount;
  std::uint8_t padding[3];

  std::int32_t hp;
  std::int32_t sp;
  std::int32_t stats[kStatCount];  ///< With equipment and boosts; HP and SP are the maxima.
  std::int32_t baseStats[kStatCount];
  std::int32_t masteryExp[kMasterySlots];
  std::int32_t mana;
  std::uint16_t pupilBonus[kStatCount];
  std::uint8_t statFractions[kStatCount];  ///< Hundredths left over from growth.
  std::uint8_t masteryLevels[kMasterySlots];
  std::uint8_t masteryGrowth[kMasterySlots];
  std::uint8_t baseMasteryGrowth[kMasterySlots];
  std::uint8_t statGrowth[kStatCount];
  /// 0: the slot may be changed. From 10000: held until game flag (value - 10000) is set.
  std::int16_t equipmentHolds[kEquipmentSlots];

  std::int16_t level;
  std::uint16_t reincarnations;
  std::int16_t classId;
  std::int16_t anime;  ///< Shared by the classes of one family; also the face id.
  std::int16_t classRow;
  std::int16_t immunities;   ///< Bits 0-4 are the ailments.
  std::uint16_t nameOffset;  ///< In the name table; 0 when it bears its class's name.
  std::int16_t convictions;  ///< Up to 300; each adds a percent of experience.
  std::uint8_t crimes;       ///< Up to kMaxCrimes.
  std::uint8_t reincarnationMark;
  std::int8_t baseResistances[kElementCount];
  std::int8_t resistances[kElementCount];
  std::uint8_t baseJump;
  std::int8_t jump;
  std::uint8_t baseMove;
  std::uint8_t move;
  std::uint8_t baseCounters;
  std::uint8_t counters;  ///< Counter-attacks allowed in one turn.
  std::uint8_t gender;
  std::int8_t skillCount;
  std::int8_t palette;
  std::uint8_t spellGrowth;
  std::int8_t bossMark;
  std::int8_t habitSlot;  ///< Of a resident: its slot in the item being explored.
  std::uint8_t sameClassReincarnations;
  std::uint8_t moveKind;
  std::uint8_t reach;
  std::uint8_t weaponType;
  std::uint8_t weaponLook;
  std::uint8_t face;
  std::uint8_t facePalette;
  std::uint8_t specialMark;  ///< Its defeat gives a quarter of the experience; it cannot fuse.
  std::uint8_t rank;         ///< Multiplies what its defeat gives.
  std::uint8_t grade;        ///< The grade that it was created with.
  std::uint8_t mentor;
  std::uint8_t rosterSlot;
  std::uint8_t side;  ///< 0 for the player's own units.

  std::uint8_t savedMoveState;  ///< As it went back into the base panel.
  std::uint8_t savedActState;
  std::uint8_t sentAway;
  std::int32_t totalLevels;  ///< Stored up over its reincarnations.
  std::uint16_t pupilsCreated;
  std::uint8_t battleMark;
  std::uint8_t spellsTaken;  ///< In this battle, up to 20.
  std::int16_t kills;
  std::uint8_t weaponTurnBonus;  ///< Extra turns that it lasts as a weapon.
  std::uint8_t passiveStacks;    ///< Multiplies the passive skill that builds up over a battle.
  std::uint32_t geoChainTotal;
  std::int16_t allyKills;
  std::uint16_t timesDefeated;
  std::uint8_t doomTurns;
  std::uint8_t protectedMark;  ///< It cannot be captured or thrown through a gate.
  std::uint8_t canReceive;     ///< It catches a thrown unit and passes it on.
  std::uint8_t reservedMarks;
  std::int64_t bestDamage;
  std::int16_t towerAttacks;
  std::int16_t teamAttacks;
  std::int16_t combos;
  std::int16_t servantsThrown;

  std::int16_t monsterForm;  ///< The class that it has changed into; 0 for none.
  std::uint8_t timesWielding;
  std::uint8_t timesWielded;
  std::uint8_t reservedCareer[2];
  std::uint8_t passives[kPassiveSlots];  ///< Its own, then those lent by its two partners.
  std::uint8_t criticalRate;
  std::uint8_t elementCharge;  ///< Tens: the element of its follow-up spell. Units: casts left.
  std::uint8_t reservedBattle;
  std::uint8_t swayed;
  std::uint8_t flags[kUnitFlagCount / 8];

  std::uint8_t monsterChange;  ///< It may become a weapon a second time.
  std::uint8_t weaponTurns;    ///< Non-zero while it wields a monster.
  std::uint8_t wielded;        ///< It serves as another unit's weapon.
  std::int16_t partnerSlot;    ///< In the roster, or among the enemy records for an enemy.
  std::int16_t partnerClass;
  std::uint8_t reservedPartner[4];
  ITEM savedWeapon;  ///< Its own weapon, while it wields a monster.
  std::uint8_t criticalHits;
  std::uint8_t reservedCounter;
  std::uint8_t hasSecondPartner;
  std::uint8_t reservedSecondPartner;
  std::int16_t secondPartnerSlot;
  std::int16_t secondPartnerClass;

  std::uint8_t throws;
  std::uint8_t boostLevel;  ///< How many times over its stats count, from fusion or the level cap.
  std::uint8_t nameLanguage;
  std::uint8_t generic;  ///< Made from one of the classes that anybody can recruit.
  std::uint8_t titleType;
  std::uint8_t reserved[43];
};
static_assert(sizeof(STATUS) == 3840 && offsetof(STATUS, name) == 1544);
static_assert(offsetof(STATUS, ruleEffect) == 1864 && offsetof(STATUS, skillExp) == 1868);
static_assert(offsetof(STATUS, hp) == 3104 && offsetof(STATUS, mana) == 3208);
static_assert(offsetof(STATUS, level) == 3276 && offsetof(STATUS, crimes) == 3292);
static_assert(offsetof(STATUS, bossMark) == 3310 && offsetof(STATUS, rank) == 3320);
static_assert(offsetof(STATUS, totalLevels) == 3328 && offsetof(STATUS, kills) == 3336);
static_assert(offsetof(STATUS, bestDamage) == 3352 && offsetof(STATUS, monsterForm) == 3368);
static_assert(offsetof(STATUS, passives) == 3374 && offsetof(STATUS, flags) == 3381);
static_assert(offsetof(STATUS, partnerSlot) == 3392 && offsetof(STATUS, savedWeapon) == 3400);
static_assert(offsetof(STATUS, secondPartnerSlot) == 3788 && offsetof(STATUS, titleType) == 3796);
