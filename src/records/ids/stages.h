// The stages and maps that the rules single out. A stage id is 100 * map + sub-map.
#pragma once

#include "records/id_range.h"

namespace stage {

// Stages whose closing scene cannot be skipped.
inline constexpr int kChapterThreeFinale = 304;
inline constexpr int kRegentFirstBattle = 1107;
inline constexpr int kMainStoryFinale = 1307;
inline constexpr int kDuelOfWardens = 1704;
inline constexpr int kFennBattle = 2101;
inline constexpr int kSideStoryFinale = 2502;
inline constexpr int kLastSideStory = 3101;

// Other story stages.
/// Chapter 11, where a thrown Puffcap can land on a unit.
inline constexpr int kPuffcapCatchFirst = 1100;
inline constexpr int kPuffcapCatchLast = 1199;
/// From here to the main story's end, stages do not count towards the clear rate.
inline constexpr int kUncountedFirst = 1401;
/// Here monsters first offer themselves as weapons.
inline constexpr int kFirstWeaponMonsters = 1403;
inline constexpr int kOwlWeaponMonster = 1412;
inline constexpr int kSableInDisguise = 1502;
inline constexpr int kSorrelUnmasked = 1504;
inline constexpr int kBearWeaponMonster = 1712;
inline constexpr int kMainStoryLast = 1799;
inline constexpr int kHardWorldGate = 1801;
inline constexpr int kTyrantsKeep = 1901;
inline constexpr int kVeteranBattle = 2001;
inline constexpr int kMarrowBattle = 2201;
inline constexpr int kRegentRematch = 2302;
inline constexpr int kQuillBattle = 2601;
inline constexpr int kOdileBattle = 2701;
inline constexpr int kSorrelBattle = 2801;
/// Up to here, the hard world raises the prizes.
inline constexpr int kHardWorldScaledLast = 2999;
inline constexpr int kBrionyBattle = 3001;
inline constexpr int kRookBattle = 3201;
inline constexpr int kNettleBattle = 3202;
inline constexpr int kAldousBattle = 3203;
inline constexpr int kPirateKingBattle = 3204;
inline constexpr int kAdditionalFirst = 3300;
inline constexpr int kGuestFirst = 3301;
inline constexpr int kWickBattle = 3302;
inline constexpr int kGuestLast = 3310;
inline constexpr int kAdditionalLast = 3399;

// The second scenario's camps, in which a game may be saved.
inline constexpr int kCampFirst = 5101;
inline constexpr int kCampSecond = 5102;
inline constexpr int kCampThird = 5103;
inline constexpr int kCampFourth = 5104;  ///< Fallen residents lie where they fell.
inline constexpr int kCampLast = 5105;
inline constexpr int kExitAllowedFirst = 10001;  ///< Rooms that item::kExitLantern may leave.
inline constexpr int kExitAllowedLast = 10002;
inline constexpr int kChamber = 21001;
inline constexpr int kSecondChamber = 21030;
inline constexpr int kTownFirst = 30000;
inline constexpr int kTown = 30001;
inline constexpr int kTownWithLedge = 30003;  ///< One of its cells borrows another's height.
inline constexpr int kTownBrawl = 30011;      ///< Neutral units take sides as in the chamber.
inline constexpr int kTownBelow = 30012;      ///< Emberwick in the valley's mirror.
inline constexpr int kTownLast = 30099;

inline constexpr IdRange kUncountedStages = {kUncountedFirst, kMainStoryLast};

/// The scenes after these stages are shown without asking.
inline constexpr int kUnskippableStages[] = {
    kChapterThreeFinale, kRegentFirstBattle, kMainStoryFinale, kDuelOfWardens,
    kFennBattle,         kSideStoryFinale,   kLastSideStory};

/// The hidden stage that a map's stage `number` (from 1) opens: its sub-map lies ten on.
constexpr int hiddenStage(int map, int number) { return 100 * map + 10 + number; }

/// The hidden stages into which no intruder comes.
inline constexpr int kUndisturbedStages[] = {
    hiddenStage(2, 2), hiddenStage(2, 3),  hiddenStage(3, 2),  hiddenStage(4, 3), hiddenStage(4, 4),
    hiddenStage(5, 4), hiddenStage(6, 1),  hiddenStage(8, 2),  hiddenStage(8, 5), hiddenStage(8, 6),
    hiddenStage(9, 4), hiddenStage(10, 1), hiddenStage(11, 1), hiddenStage(13, 2)};

constexpr int mapOf(int id) { return id / 100; }
constexpr int subMapOf(int id) { return id % 100; }

}  // namespace stage

namespace maps {

inline constexpr int kNoDepthForTranslucent = 12;
inline constexpr int kCamp = 51;
inline constexpr int kRoom = 100;
inline constexpr int kEmptyField = 120;  ///< Like kRoom, places no units of its own.
inline constexpr int kChamber = 210;
inline constexpr int kTown = 300;

// The resource sets that generated floors are built from.
inline constexpr int kFloorTextures = 501;
inline constexpr int kFloorSymbols = 503;
inline constexpr int kFloorObjects = 504;

}  // namespace maps
