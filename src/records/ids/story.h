// Who the story singles out on its stages, and what they carry or set when they fall.
#pragma once

#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/stages.h"
#include "records/status.h"

namespace story {

/// A class on one stage.
struct StageClass {
  int stage;
  int classId;

  bool operator==(const StageClass&) const = default;
};

/// Each is the story's boss on its stage, with the immunities of its class row.
inline constexpr StageClass kStoryBosses[] = {
    {stage::kFennBattle, cls::kFenn},     {stage::kMarrowBattle, cls::kMarrow},
    {stage::kQuillBattle, cls::kQuill},   {stage::kOdileBattle, cls::kOdile},
    {stage::kSorrelBattle, cls::kSorrel}, {stage::kRookBattle, cls::kRook},
    {stage::kNettleBattle, cls::kNettle}, {stage::kAldousBattle, cls::kAldous},
};

/// Monsters that offer themselves as weapons.
inline constexpr StageClass kWeaponMonsters[] = {
    {stage::kFirstWeaponMonsters, cls::kDuskowl},
    {stage::kFirstWeaponMonsters, cls::kGloamcat},
    {stage::kFirstWeaponMonsters, cls::kStoneback},
    {stage::kOwlWeaponMonster, cls::kDuskowl + 5},
    {stage::kSorrelUnmasked, cls::kEmberdrake + 1},
    {stage::kSorrelUnmasked, cls::kWisp + 2},
    {stage::kSorrelUnmasked, cls::kWisp + 3},
    {stage::kBearWeaponMonster, cls::kHoneybear + 3},
    {stage::kAldousBattle, cls::kNightmouse + 5},
};

inline constexpr int kAnyStage = -1;
inline constexpr int kAlwaysWorn = -1;

/// What a story unit wears in place of its map's equipment.
struct StoryItem {
  StageClass wearer;
  int slot;
  int item;
  int takenFlag;  ///< Set once the player has it; kAlwaysWorn for none.
};

inline constexpr StageClass kMarrowOnHisStage{stage::kMarrowBattle, cls::kMarrow};
inline constexpr StageClass kSorrelUnmaskedOnHerStage{stage::kSorrelUnmasked, cls::kSorrelUnmasked};

inline constexpr StoryItem kStoryItems[] = {
    {kMarrowOnHisStage, 1, item::kMarrowRelicFirst, flag::kEventItemFirst + 3},
    {kMarrowOnHisStage, 2, item::kMarrowRelicFirst + 1, flag::kEventItemFirst + 4},
    {kMarrowOnHisStage, 3, item::kMarrowRelicFirst + 2, flag::kEventItemFirst + 5},
    {kSorrelUnmaskedOnHerStage, kWeaponSlot, item::kUnmaskedSorrelGun, kAlwaysWorn},
    {{stage::kDuelOfWardens, cls::kGarrick}, kWeaponSlot, item::kGarrickDuelSword, kAlwaysWorn},
    {{stage::kDuelOfWardens, cls::kElowen}, kWeaponSlot, item::kElowenDuelBow, kAlwaysWorn},
    {{kAnyStage, cls::kPirateKing}, 1, item::kPirateKingRelic, flag::kEventItemFirst + 6},
};

/// The flag that a town resident's defeat raises. Loading a game, or a script, lowers them all.
struct DefeatMark {
  int classId;
  int flag;
};

// Numbers stand for classes that the starter campaign has no row for.
inline constexpr DefeatMark kDefeatMarks[] = {
    {cls::kWeaponSeller, 1740},
    {cls::kArmourer, 1680},
    {cls::kGrocer, 1700},
    {cls::kNurse, 1720},
    {cls::kGatekeeper, 1760},
    {cls::kSenateClerk, 1780},
    {cls::kItemGuide, 1660},
    {cls::kTownDormouse, 1500},
    {cls::kTownHound, 1539},
    {cls::kTownMoth, 1549},
    {cls::kTownCat, 1559},
    {cls::kTownFrog, 1569},
    {cls::kNightWatchman, 1579},
    {cls::kNightWatchwoman, 1529},
    {cls::kIdler, 1590},
    {cls::kErrandChild, 1800},
    {cls::kMusicSeller, 1820},
    {cls::kBaker, 1950},
    {cls::kCarter, 1951},
    {cls::kSweep, 1952},
    {cls::kStudent, 1953},
    {cls::kStargazer, 1954},
    {2932, 1990},
    {2933, 1991},
    {2980, 5425},
    {2981, 5430},
    {2982, 5435},
    {2983, 5440},
    {2984, 5445},
    {2987, 5450},
    {cls::kTownPuffcap, 5400},
    {2989, 5405},
    {2990, 5410},
    {2991, 5415},
    {2992, 5420},
    {3050, 5462},
    {3051, 5464},
    {3052, 5466},
    {3053, 5468},
    {3054, 5470},
    {cls::kMaskedTownsman, 5472},
    {3056, 5463},
    {3057, 5474},
    {3061, 5460},
    {3062, 5461},
    {3063, 5475},
    {3535, 1992},
};

}  // namespace story
