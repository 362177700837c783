// The kinds of bill that the rules single out. The bill tables store these numbers.
#pragma once

#include "game/rules/id_range.h"

/// Values of stcWishDat::kind.
namespace bill {

inline constexpr int kDearerStock = 1;
inline constexpr int kCheaperStock = 2;
inline constexpr int kStrongerFoes = 3;
inline constexpr int kWeakerFoes = 4;
inline constexpr int kSellBelts = 5;
inline constexpr int kSellShoes = 6;
inline constexpr int kSellGlasses = 7;
inline constexpr int kSellCharms = 8;
inline constexpr int kMuchStrongerFoes = 9;
inline constexpr int kMuchWeakerFoes = 10;
/// Offered once the paint shop has been visited.
inline constexpr int kMorePaint = 11;
inline constexpr int kStrongestFoes = 12;
inline constexpr int kWeakestFoes = 13;
inline constexpr int kMoreCounters = 20;
inline constexpr int kMoreMove = 21;
inline constexpr int kLongerAsWeapon = 22;

inline constexpr int kSenatorList = 50;
inline constexpr int kCreate = 51;
inline constexpr int kDismiss = 52;
inline constexpr int kRename = 53;
inline constexpr int kWithdrawn = 55;  ///< Has no screen, so it costs nothing and does nothing.
inline constexpr int kReincarnate = 56;
inline constexpr int kTripleExperience = 57;
inline constexpr int kBonusGaugeBoost = 58;
inline constexpr int kServantsOnly = 59;
inline constexpr int kWarChest = 60;
inline constexpr int kMoreLetters = 61;
// Reincarnations that wipe out crimes.
inline constexpr int kAtone = 69;
inline constexpr int kAtoneAsServant = 70;
inline constexpr int kEndAtonement = 71;

/// Each opens a family of classes; see cls::kFamilyOfBill.
inline constexpr int kOpenFamilyFirst = 80;
inline constexpr int kOpenFamilyLast = 90;

inline constexpr int kTrainingCave = 101;
inline constexpr int kLiftLevelCap = 102;
inline constexpr int kSpareA = 103;
inline constexpr int kSpareB = 104;
inline constexpr int kSpareC = 105;
inline constexpr int kSorrelStory = 111;
inline constexpr int kTansyStory = 112;
inline constexpr int kFennStory = 115;
inline constexpr int kOdileStory = 116;
inline constexpr int kVeteranStory = 117;
inline constexpr int kEarlyEnding = 118;
inline constexpr int kMarrowStory = 120;
inline constexpr int kQuillStory = 121;
inline constexpr int kTyrantStory = 122;
inline constexpr int kChallengeOne = 123;
inline constexpr int kChallengeTwo = 124;
inline constexpr int kChallengeThree = 125;
inline constexpr int kChallengeFour = 126;

inline constexpr int kSecondChamber = 200;
inline constexpr int kBecomeSenator = 201;
inline constexpr int kSecondList = 202;
inline constexpr int kRaiseStanding = 203;

// From here on: offered inside an item.
inline constexpr int kNoMotion = 300;  ///< Offered everywhere; it only costs its mana.
inline constexpr int kRenameItem = 301;
/// One for each stat, in the order of kShownStats.
inline constexpr int kItemStatFirst = 311;
inline constexpr int kItemStatLast = 318;
inline constexpr int kItemStatDoubleFirst = 321;
inline constexpr int kItemStatDoubleLast = 328;
inline constexpr int kItemJump = 331;
inline constexpr int kItemMove = 332;
inline constexpr int kItemReach = 333;
inline constexpr int kItemCritical = 334;
inline constexpr int kItemSlot = 335;
inline constexpr int kItemCounter = 336;

constexpr bool atones(int kind) { return kind >= kAtone && kind <= kEndAtonement; }
constexpr bool reincarnates(int kind) { return kind == kReincarnate || atones(kind); }
/// It leads to character creation.
constexpr bool makesUnit(int kind) { return kind == kCreate || reincarnates(kind); }
constexpr bool opensFamily(int kind) { return kind >= kOpenFamilyFirst && kind <= kOpenFamilyLast; }
constexpr bool improvesItem(int kind) {
  return (kind >= kItemStatFirst && kind <= kItemStatLast) ||
         (kind >= kItemStatDoubleFirst && kind <= kItemStatDoubleLast) ||
         (kind >= kItemJump && kind <= kItemCounter);
}

}  // namespace bill

/// Values of stcWish2Dat::kind: the bills that others bring, on which the hero votes as a senator.
namespace petition {

inline constexpr int kSeizeMoney = 1;
inline constexpr int kServantsOnly = 2;
/// Each is offered after the one before.
inline constexpr int kChainFirst = 3;
inline constexpr int kChainLast = 7;
inline constexpr int kCorvin = 8;
inline constexpr int kElowen = 9;
inline constexpr int kGarrick = 10;
inline constexpr int kUnlisted = 11;
inline constexpr int kRecruitSorrel = 12;
inline constexpr int kRecruitQuill = 13;
inline constexpr int kRecruitMarrow = 14;
inline constexpr int kRecruitOdile = 15;
inline constexpr int kRecruitFenn = 16;
inline constexpr int kRecruitBriony = 17;
inline constexpr int kRecruitTansy = 18;
inline constexpr int kMaskSorrel = 19;
inline constexpr int kUnmaskSorrel = 20;
inline constexpr int kMorelStory = 21;
inline constexpr int kBrionyStory = 22;
inline constexpr int kElowenStory = 23;
inline constexpr int kIntruders = 25;
inline constexpr int kFactionFirst = 31;  ///< In the order of cls::kFactions.
inline constexpr int kFactionLast = 36;
inline constexpr int kGiftFirst = 41;  ///< See item::kGiftOfPetition.
inline constexpr int kGiftLast = 43;
inline constexpr int kDonationFirst = 51;  ///< See kDonationOfPetition.
inline constexpr int kDonationLast = 60;
inline constexpr int kAldous = 70;
inline constexpr int kNettle = 71;
inline constexpr int kRook = 72;
inline constexpr int kRecruitClover = 73;
inline constexpr int kRecruitSable = 74;
inline constexpr int kRecruitLark = 75;
inline constexpr int kInviteGuestA = 76;
inline constexpr int kInviteGuestB = 77;
/// One for each weapon type: a weapon of the additional content.
inline constexpr int kWeaponFirst = 78;
inline constexpr int kWeaponLast = 84;
inline constexpr int kLast = 90;

inline constexpr IdRange kChain{kChainFirst, kChainLast};
inline constexpr IdRange kForFaction{kFactionFirst, kFactionLast};
inline constexpr IdRange kForGift{kGiftFirst, kGiftLast};
inline constexpr IdRange kForDonation{kDonationFirst, kDonationLast};
inline constexpr IdRange kForWeapon{kWeaponFirst, kWeaponLast};

/// The player wants it rejected.
constexpr bool isHostile(int kind) {
  return kind == kSeizeMoney || kind == kServantsOnly || (kind >= kCorvin && kind <= kGarrick) ||
         (kind >= kAldous && kind <= kRook);
}

/// The coins that each donation petition asks for.
inline constexpr int kDonationOfPetition[] = {100,     1'000,   5'000,     10'000,    50'000,
                                              100'000, 500'000, 1'000'000, 5'000'000, 10'000'000};

}  // namespace petition
