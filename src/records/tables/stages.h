// Rows of the tables that describe stages, their rules and the item world's events.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/kinds.h"

inline constexpr int kMaxStageConditions = 4;
inline constexpr int kMaxRuleTurns = 32;
inline constexpr int kRuleKindCount = 8;
inline constexpr int kMaxCrew = 16;
/// In a RuleScheduleRow: drawn at random.
inline constexpr int kRandomRule = 255;

/// dungeon.dat.
struct stcDungeonDat {
  char name[52];
  std::uint16_t id;
  std::uint16_t padding;
  std::int32_t thresholds[kMaxStageConditions];  ///< Of the conditions for its hidden stage.
  std::int16_t unlockFlag;
  std::int16_t level;
  std::uint8_t rules[kMaxStageConditions];
  std::uint8_t ruleCount;
  std::uint8_t conditionCount;  ///< How many of the rules are conditions for its hidden stage.
  std::uint8_t symbolKind;
  std::uint8_t reservedSymbol;
  std::int16_t symbolLevel;
  std::uint8_t reservedRules[22];
  std::int16_t symbolValue;
  std::uint8_t reserved[18];
};
static_assert(sizeof(stcDungeonDat) == 128 && offsetof(stcDungeonDat, unlockFlag) == 72);
static_assert(offsetof(stcDungeonDat, ruleCount) == 80);
static_assert(offsetof(stcDungeonDat, symbolValue) == 108);

/// omen1.dat: whom a stage rule picks.
struct stcOmen1Dat {
  char name[45];
  std::uint8_t conditionClass;
  std::uint8_t allowed[kRuleKindCount];  ///< By rule kind.
  std::int16_t id;
  std::int16_t padding;
  std::uint16_t parameter;
  std::uint8_t reserved[36];
};
static_assert(sizeof(stcOmen1Dat) == 96 && offsetof(stcOmen1Dat, parameter) == 58);

/// omen2.dat: what a stage rule does.
struct stcOmen2Dat {
  char name[53];
  std::uint8_t allowed[kRuleKindCount];  ///< By rule kind.
  std::uint8_t padding;
  std::int16_t id;
  std::int16_t reservedValue;
  std::int16_t value;
  std::uint8_t reserved[28];
};
static_assert(sizeof(stcOmen2Dat) == 96 && offsetof(stcOmen2Dat, value) == 66);

/// dktable.dat: a stage's rules, turn by turn.
struct RuleScheduleRow {
  std::int16_t id;  ///< The stage.
  std::uint8_t count;
  std::uint8_t scriptValue;  ///< Only scripts read it.
  std::uint8_t kinds[kMaxRuleTurns];
  std::int16_t conditions[kMaxRuleTurns];
  std::uint8_t effects[kMaxRuleTurns];
  std::uint8_t reserved[32];
};
static_assert(sizeof(RuleScheduleRow) == 164 && offsetof(RuleScheduleRow, effects) == 100);

/// pirate.dat: a crew that raids the item world.
struct stcPirateDat {
  char name[44];
  std::uint8_t id;
  std::uint8_t padding;
  std::uint8_t lowestFloor;
  std::uint8_t residents;  ///< How many of the item's residents join the raid.
  std::uint8_t chests;
  std::uint8_t aiMode;
  std::uint8_t crewCount;  ///< Besides the leader.
  std::uint8_t eventClass;
  std::uint8_t weights[kWeightedCategories];
  std::uint8_t reservedWeights[4];
  std::int16_t leaderClass;
  std::int16_t leaderLevelPercent;
  std::int16_t crewClasses[kMaxCrew];
  std::int16_t crewLevelPercents[kMaxCrew];
  std::uint8_t reserved[16];
};
static_assert(sizeof(stcPirateDat) == 160 && offsetof(stcPirateDat, leaderClass) == 76);

/// The tier of floor enemies that rules a weapon monster's world.
inline constexpr int kSovereignTier = 103;

/// When a floor enemy may be drawn.
enum FloorEnemyNeeds : std::uint8_t {
  kFloorEnemyAlways,
  kFloorEnemyAfterStory,    ///< Once the main story is cleared.
  kFloorEnemyOnceWayfarer,  ///< Once a Wayfarer is among the recorded classes.
};

/// floor_enemy.dat: a class that item-world floors draw their enemies from. A tier's rows follow
/// each other, and a draw picks one by its place among them.
struct FloorEnemyRow {
  std::int16_t tier;
  std::int16_t classId;
  std::uint8_t needs;
  std::uint8_t reserved[3];
};
static_assert(sizeof(FloorEnemyRow) == 8);

/// Campaign::guestVisits counts the visits of this many guests.
inline constexpr int kMaxTownGuests = 32;

/// guest.dat: a guest who may visit an item's town. Its place among the rows is its place in
/// Campaign::guestVisits and in the ids of its talks.
struct TownGuestRow {
  std::int16_t classId;
  std::uint8_t talks;  ///< How many talks it has before they begin again; at least 1.
  std::uint8_t reserved;
};
static_assert(sizeof(TownGuestRow) == 4);

/// What the story makes of a class on a stage.
enum StoryRole : std::uint8_t {
  kStoryBoss,    ///< The story's boss there, with the immunities of its class row.
  kStoryWeapon,  ///< Offers itself as a weapon.
  kStoryWears,   ///< Wears an item in place of what its map gives it.
};
inline constexpr int kEveryStoryStage = -1;
inline constexpr int kStoryItemAlwaysWorn = -1;

/// story_unit.dat: a role of a class on a stage. Items are put on in the order of the rows.
struct StoryUnitRow {
  std::int16_t stage;  ///< kEveryStoryStage for all of them.
  std::int16_t classId;
  std::uint8_t role;  ///< A StoryRole.
  std::uint8_t slot;
  std::int16_t item;
  std::int16_t takenFlag;  ///< Set once the player has the item; kStoryItemAlwaysWorn for none.
  std::uint8_t reserved[2];
};
static_assert(sizeof(StoryUnitRow) == 12);

/// room.dat: a mystery room of the item world.
struct RoomRow {
  char name[32];
  std::int32_t result;
  std::int16_t id;
  std::int16_t padding;
  std::uint8_t weights[kWeightedCategories];
  std::uint8_t reserved[4];
};
static_assert(sizeof(RoomRow) == 64 && offsetof(RoomRow, weights) == 40);
