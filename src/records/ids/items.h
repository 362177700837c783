// The items that the rules single out. Equipment ids are a hundreds base plus a rank from 1.
#pragma once

#include "records/id_range.h"

namespace item {

inline constexpr int kNone = 0;

// Weapons: 100 * weapon type + rank.
inline constexpr int kFistBase = 100;
inline constexpr int kSwordBase = 200;
inline constexpr int kSpearBase = 300;
inline constexpr int kBowBase = 400;
inline constexpr int kGunBase = 500;
inline constexpr int kAxeBase = 600;
inline constexpr int kStaffBase = 700;
inline constexpr int kMonsterAtkWeaponBase = 800;
inline constexpr int kMonsterIntWeaponBase = 850;
/// Below 800, these ranks are monsters turned into weapons.
inline constexpr int kMonsterFormRankFirst = 41;
inline constexpr int kMonsterFormRankLast = 49;
inline constexpr int kSpecialWeaponRank = 60;  ///< One additional weapon of each type.
inline constexpr int kStarterFist = 101;
inline constexpr int kRewardFist = 129;
inline constexpr int kAldousWeapon = 143;  ///< What Aldous turns into.
inline constexpr int kStarterSword = 201;
inline constexpr int kRareSword = 238;
inline constexpr int kRareSpear = 324;
inline constexpr int kPetitionSpear = 334;
inline constexpr int kPrizeWeapon = 339;
inline constexpr int kStarterBow = 401;
inline constexpr int kStarterGun = 501;
inline constexpr int kRewardGun = 529;
inline constexpr int kPuffcapWeapon = 541;  ///< What a Puffcap turns into.
inline constexpr int kUnlistedMonsterWeapon = 646;
inline constexpr int kStarterStaff = 701;
inline constexpr int kRareStaff = 737;
inline constexpr int kPetitionClaw = 805;

// What monsters and allies turn into.
inline constexpr int kHareMitts = 141;
inline constexpr int kDrakeFists = 142;
inline constexpr int kOwlBlade = 241;
inline constexpr int kMothBlade = 242;
inline constexpr int kWolfBlade = 243;
inline constexpr int kDryadBlade = 244;
inline constexpr int kYardstick = 245;
inline constexpr int kPetalBlade = 246;
inline constexpr int kGreatNeedle = 247;
inline constexpr int kFrogSpear = 341;
inline constexpr int kHoundSpear = 342;
inline constexpr int kMenhirSpear = 343;
inline constexpr int kLecternPointer = 344;
inline constexpr int kShroudBow = 441;
inline constexpr int kWaxBow = 442;
inline constexpr int kBelfryBow = 443;
inline constexpr int kQuillBow = 444;
inline constexpr int kWispGun = 542;
inline constexpr int kHoneyGun = 543;
inline constexpr int kPopGun = 544;
inline constexpr int kElderMortar = 545;
inline constexpr int kVixenPistol = 546;
inline constexpr int kCrescentAxe = 641;
inline constexpr int kStrawScythe = 642;
inline constexpr int kAntlerAxe = 643;
inline constexpr int kLittleChopper = 644;
inline constexpr int kSwanAxe = 645;
inline constexpr int kFoxtailAxe = 647;
inline constexpr int kBedpostStaff = 741;
inline constexpr int kReedStaff = 742;
inline constexpr int kBoneCane = 743;

// The weapons of the additional content, one of each type.
inline constexpr int kOvenGloves = 160;
inline constexpr int kCakeKnife = 260;
inline constexpr int kToastingFork = 360;
inline constexpr int kFiddleBow = 460;
inline constexpr int kStartingPistol = 560;
inline constexpr int kYuleSplitter = 660;
inline constexpr int kCurtainRod = 760;

// Armour and accessories.
inline constexpr int kArmourBase = 1000;
inline constexpr int kStarterArmour = 1001;
inline constexpr int kShoesFirst = 1101;
inline constexpr int kGaleSandals = 1107;
inline constexpr int kGlassesFirst = 1201;
inline constexpr int kSingleFormGlasses = 1206;
inline constexpr int kUnlistedGlasses = 1207;
inline constexpr int kBeltFirst = 1401;
inline constexpr int kRareBelt = 1409;
/// A wearer of these is healed to a quarter of its HP only.
inline constexpr int kCharmRangeFirst = 1600;
inline constexpr int kCharmFirst = 1601;
/// A monster's best stat goes into the weapon it becomes.
inline constexpr int kBestStatCharm = 1610;
inline constexpr int kCharmRangeLast = 1619;
inline constexpr int kRareGearFirst = 1701;
inline constexpr int kRareGearLast = 1707;
inline constexpr int kRareGearSecret = 1708;

// Treasures.
inline constexpr int kMapPieceBase = 1800;  ///< Plus the pirate crew.
inline constexpr int kMapPieceFirst = 1801;
inline constexpr int kMapPieceLast = 1816;
/// Holding one sets its flag; see flag::kEventItemOffset.
inline constexpr int kEventFirst = 1851;
inline constexpr int kFirstFlint = 1851;
inline constexpr int kFirstWick = 1852;
inline constexpr int kFirstGlass = 1853;
inline constexpr int kMarrowRelicFirst = 1854;  ///< Marrow wears three.
inline constexpr int kPirateKingRelic = 1857;
inline constexpr int kSenateSeal = 1858;
inline constexpr int kFerryToken = 1859;
inline constexpr int kHollowKey = 1860;
inline constexpr int kEventLast = 1860;
inline constexpr int kTreasureLast = 1899;
inline constexpr IdRange kMapPieces = {kMapPieceFirst, kMapPieceLast};
inline constexpr IdRange kEventItems = {kEventFirst, kEventLast};
inline constexpr int kStarterKeepsake = 1901;
inline constexpr int kHiddenChestPrize = 1908;
inline constexpr int kRareKeepsake = 1909;

// Things to use up.
/// What is left of kRation; also the answer when no random item fits.
inline constexpr int kScraps = 2001;
inline constexpr int kRation = 2002;
inline constexpr int kDrinkDregs = 2011;  ///< What is left of kDrink.
inline constexpr int kDrink = 2012;
inline constexpr int kPanacea = 2040;
inline constexpr int kRemedy = 2051;
inline constexpr int kGiftOne = 2061;
inline constexpr int kGiftTwo = 2062;
inline constexpr int kSmallBribe = 2071;
inline constexpr int kLargeBribe = 2072;
inline constexpr int kFirecracker = 2081;  ///< Wakes senators, and hurts them.
inline constexpr int kSoberingTea = 2082;
inline constexpr int kMead = 2083;  ///< Makes a senator drunk.
inline constexpr int kSleepingDraught = 2084;
inline constexpr int kManaSnackFirst = 2091;
inline constexpr int kThiefToolFirst = 2101;
inline constexpr int kThiefToolLast = 2105;
inline constexpr int kExitLantern = 2201;  ///< Leaves the item world.
/// Plus 10 * type + number: type 0 calls an ally, type 1 a gift.
inline constexpr int kPhoneBase = 2300;
inline constexpr int kBattlePhoneLast = 2319;
inline constexpr int kCampPhoneFirst = 2320;
inline constexpr int kLuckyPhone = 2321;  ///< Starts one of two talks.
inline constexpr int kCampPhoneLast = 2400;
inline constexpr int kCertificate = 2401;

/// What the battle phone's gift numbers bring, from the first.
inline constexpr int kPhoneGifts[] = {kGiftOne, kGiftTwo};

}  // namespace item
