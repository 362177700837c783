// The items that the story hands out, lends or asks for; a script names a row of a list.
#pragma once

#include "records/ids/flags.h"
#include "records/ids/items.h"

namespace item {

struct ScriptPrize {
  int itemId;
  int givenFlag;  ///< 0 for one that can be won again.
  bool legendary;
};

/// An event item is given once, and its flag says that it has been.
constexpr ScriptPrize eventItem(int id) { return {id, id + flag::kEventItemOffset, false}; }
constexpr ScriptPrize specialWeapon(int base) { return {base + kSpecialWeaponRank, 0, true}; }

inline constexpr ScriptPrize kPrizes[] = {
    eventItem(kFirstFlint),
    eventItem(kFirstWick),
    eventItem(kFirstGlass),
    eventItem(kSenateSeal),
    eventItem(kFerryToken),
    eventItem(kHollowKey),
    {kPrizeWeapon, flag::kPrizeSwordGiven, true},
    specialWeapon(kFistBase),
    specialWeapon(kSwordBase),
    specialWeapon(kSpearBase),
    specialWeapon(kBowBase),
    specialWeapon(kGunBase),
    specialWeapon(kAxeBase),
    specialWeapon(kStaffBase),
};

/// Given with a high rarity. The keepsake stands twice.
inline constexpr int kRareGifts[] = {kRareSpear, kRareStaff,   kRareSword,   kRareKeepsake,
                                     kRareBelt,  kGaleSandals, kRareKeepsake};

inline constexpr int kRewardWeapons[] = {kRewardFist, kRewardGun};

/// The award that the certificate of the guided first visit to the item world carries.
inline constexpr int kLessonAward = 91;

/// Lent to the first two of the roster for a scene, in roster order.
inline constexpr int kLentWeapons[] = {kStarterFist, kStarterGun};

/// The item that each gift petition asks for, from the first.
inline constexpr int kGiftOfPetition[] = {kLargeBribe, kPetitionClaw, kPetitionSpear};

}  // namespace item
