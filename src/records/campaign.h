// The whole state of one campaign. A save slot holds it byte for byte, so the layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/item.h"
#include "records/senator.h"
#include "records/status.h"

inline constexpr int kGameFlagCount = 6144;
inline constexpr int kClassRecordCount = 288;
inline constexpr int kRosterSize = 128;
inline constexpr int kSenateSize = 64;
/// Campaign::senateStanding runs from 0 to this.
inline constexpr int kHighestStanding = 3;
inline constexpr int kStageCount = 255;
inline constexpr int kBagSize = 24;
inline constexpr int kWarehouseSize = 512;
inline constexpr int kShopStockSize = 64;
inline constexpr int kStageRuleCount = 4;
inline constexpr int kMusicFlagCount = 96;
inline constexpr int kCollectionCategories = 25;
inline constexpr int kCollectionItems = 80;
/// Party award n is marked in partyAwards[n - kPartyAwardBase].
inline constexpr int kPartyAwardBase = 100;
inline constexpr std::int64_t kMaxMoney = 9'999'999'999'999;

/// A class that the player has met or unlocked.
struct ClassRecord {
  std::int16_t kills;     ///< -1: not counted.
  std::uint16_t classId;  ///< 0 marks an empty record.
  std::int32_t levelSum;
};

/// The player's progress on one stage.
struct DUNGEON {
  std::uint16_t clears;
  std::uint16_t enemiesDefeated;
  std::uint16_t id;    ///< Map * 100 + sub-map.
  std::int16_t level;  ///< Also the rank of its bonus prizes.
  std::uint8_t present;
  std::uint8_t rules[kStageRuleCount];
  std::uint8_t reserved;
  std::int16_t symbolValue;  ///< The stage symbol's strength, or the class that it calls for.
};
static_assert(sizeof(DUNGEON) == 16 && offsetof(DUNGEON, rules) == 9);

/// Where the camera and the leader stand in a town.
struct TownCamera {
  std::int16_t yaw;  ///< Degrees, a multiple of 45.
  std::int16_t zoom;
  std::int16_t leaderX;
  std::int16_t leaderZ;
  std::int16_t leaderFacing;
};

/// A place on the map, in world units.
struct GroundPoint {
  float x;
  float z;
};

/// The loudest step of a sound balance in the options.
inline constexpr int kMaxSoundBalance = 9;

struct Campaign {
  // What the save-slot menu shows.
  std::uint8_t reservedHeader[8];
  std::uint16_t playHours;
  std::uint8_t playMinutes;
  std::uint8_t playSeconds;
  std::uint8_t playFrames;
  char leaderName[64];
  std::uint8_t padding[3];
  std::int32_t leaderLevel;
  std::uint8_t chapter;
  std::uint8_t gameClears;
  std::uint8_t endingStage;
  std::uint8_t playedSecondScenario;
  std::uint8_t reservedSummary[23];
  std::uint8_t scenario;  ///< 0 the main one, 1 the second.

  std::uint8_t flags[kGameFlagCount / 8];  ///< Through f_get, f_on and f_off.
  std::uint8_t hospitalPrizes[64];         ///< Received marks, by row of the hospital table.
  std::uint8_t partyAwards[32];
  std::int64_t money;
  std::int64_t shopSpending;
  std::int64_t battleMoney;  ///< Won on the current stage.
  std::int64_t hospitalHp;
  std::int64_t hospitalSp;

  ClassRecord Kdat[kClassRecordCount];  ///< Sorted by class id.
  STATUS roster[kRosterSize];           ///< Active units from the front, the reserve from the back.
  OBSTATUS senate[kSenateSize];
  DUNGEON currentStage;
  DUNGEON stages[kStageCount];
  ITEM exploredItem;  ///< The item whose world the party is in.
  ITEM exploredItemExtras[3];
  ITEM bag[kBagSize];
  ITEM warehouse[kWarehouseSize];

  GroundPoint basePos;
  GroundPoint gatePos;
  GroundPoint gate2Pos;
  std::int32_t allyKills;  ///< In this cycle; it decides the ending.
  std::int32_t hospitalRevivals;
  TownCamera townCameras[2];  ///< The home town, then the towns of the item world.
  std::int16_t battlesByForce;
  std::int16_t monstersCaptured;
  std::int16_t senateStanding;
  std::int16_t shopStockCount;
  std::int16_t activeCount;
  std::int16_t reserveCount;
  std::int16_t senateCount;
  std::int16_t bagCount;
  std::int16_t warehouseCount;
  std::int16_t currentStageRow;
  std::int16_t reservedStage;
  std::int16_t explosions;
  std::uint16_t turn;
  std::int16_t cameraDistance;
  std::uint16_t musicNo;
  std::uint16_t musicVolume;
  std::uint16_t bonusPoints;
  std::uint16_t bonusLevel;
  std::uint16_t devilPoints;
  std::uint16_t devilLevel;
  std::uint16_t devilPower;  ///< A percentage.
  std::uint8_t unitsInBase;
  std::uint8_t mapKind;
  std::uint8_t keepsParty;  ///< The next map starts with the party where it stands.
  std::int8_t shopRank;
  std::int8_t shopStockLevel;
  std::int8_t enemyStep;  ///< From 100 on, enemy levels are not capped.
  std::uint8_t reservedBeforeRules;
  std::uint8_t victoryRule;  ///< 0: defeat side 1. 1: defeat side 3.
  std::uint8_t defeatRule;
  std::uint8_t gatePresent;
  std::uint8_t gate2Present;
  std::uint8_t basePresent;
  std::int8_t chosenArea;

  // Options.
  std::uint8_t cursorScheme;
  std::uint8_t outputMode;  ///< 0 is mono.
  std::uint8_t shortPlayerActions;
  std::uint8_t shortEnemyActions;
  std::uint8_t fastEffects;
  std::uint8_t moveSpeed;

  // The item world.
  std::uint8_t courtGate;  ///< The second gate of this floor leads to the court.
  std::uint8_t judgedSlot;
  std::uint8_t judgmentRow;
  std::uint8_t floor;
  std::uint8_t floorsSinceGate2;
  std::uint8_t spheres;
  std::uint8_t floorsSinceSphere;
  std::int32_t totalSpheres;
  std::uint8_t raidAllowed;
  std::uint8_t raidDrawn;
  std::uint8_t pirateCrew;
  std::uint8_t roomKind;
  std::uint8_t raidEventClass;  ///< Non-zero: the crew comes by ship.
  std::uint8_t guestVisits[32];

  std::uint8_t secondListCountA;
  std::uint8_t secondListCountB;
  std::uint8_t secondListCountC;
  std::int8_t musicBalance;  ///< This and the next three: 0 to kMaxSoundBalance.
  std::int8_t messageBalance;
  std::int8_t voiceBalance;
  std::int8_t effectBalance;
  GroundPoint gate3Pos;
  GroundPoint gate4Pos;
  std::uint8_t gate3Present;
  std::uint8_t gate4Present;
  std::uint8_t secondListSessions[128];  ///< Sessions held, by the bill's kind.
  std::uint8_t voiceMode;
  std::uint8_t reservedVoice;
  std::int32_t userButtons[16];
  std::uint8_t musicFlags[kMusicFlagCount];  ///< By row of the music table.
  std::int32_t itemWorldMusic[2];
  std::uint8_t reservedMusic[24];
  std::uint8_t itemCollection[kCollectionCategories][kCollectionItems];
  std::uint8_t reservedCollection[52];

  // What the score keeper shows.
  std::int32_t bestCapturedLevel;
  std::int32_t bestGeoChain;
  std::int32_t totalAllyKills;
  std::int32_t cycleAllyKills;
  std::int32_t totalKills;
  std::int32_t cycleKills;
  std::int32_t bestLevel;
  std::int32_t bestReincarnations;
  std::int32_t itemCollectionPercent;
  std::int32_t itemWorldEntries;
  std::int32_t bestVisitFloors;
  std::int32_t classCollectionPercent;
  std::uint32_t extraEnemyKills;  ///< One bit for each special enemy.
  std::uint8_t reservedScores[968];

  std::int16_t heroClass;
  std::int16_t heroAnime;
  std::uint8_t textSpeed;
  std::uint8_t reservedOptions[7];
  ITEM keptItem;  ///< Held back because the bag and the warehouse were full.
  std::int16_t monsterWeaponUses;
  std::int16_t reservedWeapon;
  std::int32_t overLimitLevel;  ///< How far the enemies' level lies above kMaxLevel.
  std::uint8_t overLimit;       ///< Enemy levels may go above kMaxLevel.
  std::uint8_t paintShopSeen;
  std::uint8_t sessionSubjectSlot;
  std::uint8_t storyBoss;  ///< Set only while a boss is made; it doubles the base stats.
  std::uint16_t totalFloors;
  std::uint16_t reservedFloors;
  std::int64_t bestHitDamage;
  std::int64_t bestComboDamage;
  std::int32_t bestTotalFloors;
  std::uint8_t saveMenuMark;
  std::uint8_t reserved[43291];
};
static_assert(sizeof(Campaign) == 759744);
static_assert(offsetof(Campaign, leaderLevel) == 80 && offsetof(Campaign, flags) == 112);
static_assert(offsetof(Campaign, partyAwards) == 844 + kPartyAwardBase);
static_assert(offsetof(Campaign, money) == 976 && offsetof(Campaign, roster) == 3320);
static_assert(offsetof(Campaign, senate) == 494840 && offsetof(Campaign, stages) == 501000);
static_assert(offsetof(Campaign, bag) == 506616 && offsetof(Campaign, basePos) == 712440);
static_assert(offsetof(Campaign, activeCount) == 712500 && offsetof(Campaign, turn) == 712516);
static_assert(offsetof(Campaign, mapKind) == 712535 && offsetof(Campaign, outputMode) == 712548);
static_assert(offsetof(Campaign, floor) == 712556 && offsetof(Campaign, guestVisits) == 712569);
static_assert(offsetof(Campaign, musicBalance) == 712604);
static_assert(offsetof(Campaign, voiceMode) == 712754 && offsetof(Campaign, musicFlags) == 712820);
static_assert(offsetof(Campaign, itemCollection) == 712948);
static_assert(offsetof(Campaign, bestGeoChain) == 715004);
static_assert(offsetof(Campaign, extraEnemyKills) == 715048);
static_assert(offsetof(Campaign, heroClass) == 716020 && offsetof(Campaign, keptItem) == 716032);
static_assert(offsetof(Campaign, storyBoss) == 716427);
static_assert(offsetof(Campaign, saveMenuMark) == 716452);
