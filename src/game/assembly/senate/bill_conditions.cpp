/*
 * Two questions are kept apart here: whether a bill appears in the list at all, and whether a
 * listed one can be brought. isBillListed filters by place, world, mana and campaign progress;
 * billRefusal then gives the text of the first obstacle. The second list has one filter,
 * isPetitionListed, which handles numbered series by range and the rest one by one. The answers
 * come from campaign flags and comd, and bill_effects.cpp sets many of those flags when a vote
 * ends, which is what takes a finished bill off the list. Kinds without a rule of their own count
 * as due.
 */
#include "game/assembly/senate/bill_conditions.h"

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/class_unlocks.h"
#include "game/assembly/senate/senator_list.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/combat/result.h"
#include "game/rules/id_range.h"
#include "game/rules/item/bag.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "records/ids/class_lists.h"
#include "records/ids/flags.h"
#include "records/ids/stages.h"
#include "records/ids/story_items.h"
#include "shell/data/content_packs.h"
#include "texts/assembly.h"

using namespace flag;

namespace {

constexpr int kFinestStock = 12;
constexpr int kLevelToChangeMask = 2000;
constexpr IdRange kCommonClasses{cls::kGenericFirst, 3000};
constexpr IdRange kCreatableClasses{cls::kGenericFirst, cls::kMonsterFamilyLast};
// Starts one later than the other ranges, so kGenericFirst itself cannot be renamed.
constexpr IdRange kRenamableClasses{cls::kGenericFirst + 1, 3000};

bool all(auto... flags) { return (f_get(flags) && ...); }
// True when not one of the flags is set. This is not the opposite of all(): with one flag of two
// set, both are false.
bool none(auto... flags) { return !(f_get(flags) || ...); }

bool isMainScenario() { return comd.scenario == 0; }
bool hasClass(int classId) { return NewJobLv(classId) > 0; }
// Rules out kFallen and nothing else; hasLiving() also asks for a class level above 0.
bool isAlive(int classId) { return tst_alive3(classId) != kFallen; }
bool hasLiving(int classId) { return hasClass(classId) && isAlive(classId); }

bool changesFoes(int kind) {
  using namespace bill;
  return kind == kStrongerFoes || kind == kWeakerFoes || kind == kMuchStrongerFoes ||
         kind == kMuchWeakerFoes || kind == kStrongestFoes || kind == kWeakestFoes;
}

// The flags must stand in the order of the bill kinds: kSellBelts + 2 reads kShopSellsBelts + 2.
// kBillDecrees sets the same flags by name, so both have to agree.
int shopFlag(int kind) { return kShopSellsBelts + kind - bill::kSellBelts; }
int familyFlag(int kind) { return kFamilyOpenedFirst + kind - bill::kOpenFamilyFirst; }

// The kinds are split at kNoMotion: outside an item's town those up to it belong, inside those
// from it on. kNoMotion itself fits both, and the senator list is let in as the one exception from
// below.
bool belongsHere(int kind) {
  if (none(kItemWorldTown)) return kind <= bill::kNoMotion;
  const int category = comd.exploredItem.category;
  // Reach and critical rate are offered for certain item categories only. These tests return by
  // themselves, ahead of the general rule for the town.
  if (kind == bill::kItemReach) {
    return IdRange{kWeaponFist, kWeaponStaff}.contains(category) || category == kCategoryUsable ||
           category == kCategoryThiefTool;
  }
  if (kind == bill::kItemCritical) return IdRange{kWeaponFist, kWeaponMonster}.contains(category);
  return kind == bill::kSenatorList || kind >= bill::kNoMotion;
}

/// For the bills that open a side story of the main scenario.
bool isStoryDue(int kind) {
  const int hours = comd.playHours;
  // From the end of chapter 11 until the end of chapter 13.
  const bool nearTheEnd = all(chapterFinished(11)) && none(chapterFinished(13));
  switch (kind) {
    case bill::kSorrelStory:
      return none(kSorrelStoryOpen, kSorrelStoryDone) && all(kLaterCycle) && tset_crime() >= 33;
    case bill::kTansyStory: return none(kTansyStoryOpen, kTansyStoryDone) && nearTheEnd;
    case bill::kFennStory:
      return none(kFennStoryOpen, kFennEnding, chapterFinished(9), kFennRecruited) && hours >= 20;
    case bill::kOdileStory:
      return none(kOdileStoryOpen, kOdileStoryDone, chapterFinished(9)) && all(kLaterCycle) &&
             tset_crime() >= 66;
    case bill::kVeteranStory:
      return none(kVeteranStoryOpen, kVeteranStoryDone) && nearTheEnd && hours >= 40;
    case bill::kEarlyEnding: return none(kEarlyEndingOpen, kEarlyEnding, chapterFinished(1));
    case bill::kMarrowStory: return none(kMarrowStoryOpen, kMarrowStoryDone) && tset_crime() >= 99;
    case bill::kQuillStory:
      return none(kQuillStoryOpen, kQuillStoryDone) && hasClass(cls::kBramble) &&
             tset_clearstages() >= 10;
    case bill::kTyrantStory:
      return none(kTyrantStoryOpen, kTyrantDefeated) && tset_clearstages() >= 25;
    case bill::kChallengeOne:
      return none(kChallengeOpenFirst, kChallengeOneDone) && all(kMainStoryCleared) && hours >= 50;
    case bill::kChallengeTwo:
      return none(kChallengeOpenFirst + 1, kChallengeTwoDone) && all(kChallengeOneDone) &&
             DungeonClearCheckPer();
    // Stands for kChallengeThree, the one story kind that isDue() passes on without a case here. A
    // new story kind needs its own case, or it would take over these conditions.
    default:
      return none(kChallengeOpenFirst + 2, kChallengeThreeDone) &&
             all(kChallengeTwoDone, kWholeMap);
  }
}

// Whether the campaign and the sponsor call for the bill. Bills that would have no sense now are
// left out here, while those that are merely blocked stay listed and are explained by
// refusalOfKind().
bool isDue(int kind, const STATUS& sponsor) {
  // Tested before the switch because families are a range of kinds. Once openFamily() has set the
  // flag, the bill is gone from the list.
  if (bill::opensFamily(kind)) {
    return JudgeNewJobWLv(cls::kFamilyOfBill[kind - bill::kOpenFamilyFirst]) &&
           none(familyFlag(kind));
  }
  const bool isCommon = kCommonClasses.contains(sponsor.classId);
  const bool isHero = sponsor.classId == cls::kWren;
  switch (kind) {
    case bill::kSellBelts:
    case bill::kSellShoes:
    case bill::kSellGlasses:
    case bill::kSellCharms: return none(shopFlag(kind));
    case bill::kMorePaint: return none(kBill11Passed) && comd.paintShopSeen == 1;
    case bill::kLongerAsWeapon:
      return all(kMonsterWeaponsEnabled) && GetMonsterWeaponNo2(&sponsor) != -1;
    case bill::kReincarnate: return sponsor.reincarnationMark == 0;
    case bill::kServantsOnly: return none(kSecondScenario) || all(kSecondStoryServantBill);
    case bill::kMoreLetters: return none(kExtraNameCharacters);
    // Sponsors outside kCreatableClasses get this bill and those in kCommonClasses the next one;
    // both need a crime to atone for.
    case bill::kAtone: return !kCreatableClasses.contains(sponsor.classId) && sponsor.crimes > 0;
    case bill::kAtoneAsServant: return isCommon && sponsor.crimes > 0;
    case bill::kEndAtonement: return isCommon && sponsor.reincarnationMark != 0;
    case bill::kTrainingCave: return none(kTrainingCaveOpen);
    case bill::kLiftLevelCap:
      return comd.overLimit != 1 && all(kWholeMap) && Judge_DungeonClear(stage::kHardWorldGate);
    case bill::kSorrelStory:
    case bill::kTansyStory:
    case bill::kFennStory:
    case bill::kOdileStory:
    case bill::kVeteranStory:
    case bill::kEarlyEnding:
    case bill::kMarrowStory:
    case bill::kQuillStory:
    case bill::kTyrantStory:
    case bill::kChallengeOne:
    case bill::kChallengeTwo:
    // The test of the scenario is made once here, so isStoryDue() does not repeat it.
    // kChallengeFour below goes without it.
    case bill::kChallengeThree: return isMainScenario() && isStoryDue(kind);
    case bill::kChallengeFour:
      return none(kChallengeOpenLast, kChallengeFourDone) && all(kWholeMap) &&
             JudgeDefeatPirateTosk();
    case bill::kBecomeSenator: return isHero && none(kSenatorSeat);
    case bill::kSecondList: return isHero && all(kSenatorSeat) && isAlive(cls::kWren);
    case bill::kRaiseStanding: return isHero && all(kSenatorSeat);
    default: return true;
  }
}

// Whether the bill's effect already holds, for the sponsor or for the whole campaign.
bool isInForce(int kind, const STATUS& sponsor) {
  if (bill::opensFamily(kind)) return all(familyFlag(kind));
  switch (kind) {
    case bill::kSellBelts:
    case bill::kSellShoes:
    case bill::kSellGlasses:
    case bill::kSellCharms: return all(shopFlag(kind));
    // A unit can gain this once: with 1 counter in its class row and 2 of its own, it is above the
    // row and the bill is refused. Move works the same way.
    case bill::kMoreCounters: return sponsor.baseCounters > classRowAt(sponsor.classRow).counters;
    case bill::kMoreMove: return sponsor.baseMove > classRowAt(sponsor.classRow).move;
    case bill::kLongerAsWeapon: return sponsor.weaponTurnBonus != 0;
    case bill::kTripleExperience: return all(kTripleExperience);
    case bill::kBonusGaugeBoost: return all(kBonusGaugeBoost);
    case bill::kServantsOnly: return all(kServantsOnly);
    case bill::kTrainingCave: return all(kBill101Passed);
    case bill::kLiftLevelCap: return all(kBill102Passed);
    case bill::kSpareA: return all(kBill103Passed);
    case bill::kSpareB: return all(kMapPieceFirst);
    case bill::kSpareC: return all(kBill105Passed);
    default: return false;
  }
}

int refusedIf(bool refused, int reason) { return refused ? reason : kBillAccepted; }

// What is in force is reported before the limits of the kind. The texts used as reasons must not
// be 0, since that is kBillAccepted.
int refusalOfKind(int kind, const STATUS& sponsor) {
  if (isInForce(kind, sponsor)) return text::kAlreadyInForce;
  switch (kind) {
    case bill::kDearerStock:
      if (comd.shopStockLevel >= kFinestStock) return text::kStockAtItsBest;
      // The stock may rise up to the customer rank: at rank 5, level 4 passes and level 5 is
      // refused.
      return refusedIf(comd.shopStockLevel >= comd.shopRank, text::kCustomerRankTooLow);
    case bill::kCheaperStock: return refusedIf(comd.shopStockLevel == 0, text::kAtLowest);
    // All three are refused at the cap, but below it even the large steps pass, as applyBill()
    // cuts them to kMaxEnemyStep.
    case bill::kStrongerFoes:
    case bill::kMuchStrongerFoes:
    case bill::kStrongestFoes: return refusedIf(comd.enemyStep >= kMaxEnemyStep, text::kAtHighest);
    case bill::kWeakerFoes:
    case bill::kMuchWeakerFoes:
    case bill::kWeakestFoes: return refusedIf(comd.enemyStep == 0, text::kAtLowest);
    case bill::kSenatorList: return refusedIf(assemblyState.GNs == 0, text::kNoSenatorsMet);
    case bill::kCreate:
      // Active and reserve units share one roster, so both count.
      return refusedIf(comd.activeCount + comd.reserveCount >= kRosterSize, text::kRosterFull);
    case bill::kRename:
      return refusedIf(!kRenamableClasses.contains(sponsor.classId), text::kNameIsFixed);
    case bill::kServantsOnly: return refusedIf(countServantsInBase() == 0, text::kNoServantFit);
    case bill::kAtoneAsServant:
      return refusedIf(sponsor.classId < cls::kGenericFirst || sponsor.crimes == 0,
                       text::kNothingToAtoneFor);
    case bill::kRaiseStanding:
      return refusedIf(comd.senateStanding >= kHighestStanding, text::kStandingAtItsBest);
    // Equality is enough because improveItem() does not raise the slots past kMaxHabits.
    case bill::kItemSlot:
      return refusedIf(comd.exploredItem.habitSlots == kMaxHabits, text::kItemIsFull);
    default: return kBillAccepted;
  }
}

/// The first of a series, or the one after the last that was won.
bool isNextOfSeries(int firstFlag, int place) {
  // Place 2 needs its own flag clear and that of place 1 set. Place 0 has no forerunner, and must
  // not look at the flag before the series. For gifts, donations and the chain a won vote sets the
  // flag, so a lost petition can come up again.
  return none(firstFlag + place) && (place == 0 || all(firstFlag + place - 1));
}

// The gift may lie in the bag or the warehouse, the two places where handOverGift() looks for it.
bool isGiftDue(int place) {
  const int gift = item::kGiftOfPetition[place];
  return isNextOfSeries(kGiftPetitionFirst, place) &&
         (GetItem(kListBag, gift) >= 0 || GetItem(kListWarehouse, gift) >= 0);
}

/// Each is asked for during one chapter, from the second on.
bool isDonationDue(int place) {
  // Place 0 is due after chapter 1 and before the end of chapter 2, place 2 between chapters 3 and
  // 4. A donation missed in its chapter also holds back the later ones. The money must cover it,
  // because donate() subtracts without a test.
  return isNextOfSeries(kDonationPetitionFirst, place) && all(chapterFinished(place + 1)) &&
         none(chapterFinished(place + 2)) && comd.money >= petition::kDonationOfPetition[place];
}

bool isWeaponDue(int place) {
  // Place 0 asks about item 160, place 2 about item 360.
  const int weapon = 160 + 100 * place;
  return !JudgeGetItem(weapon) && gCheckDlWeaponNo(weapon) && isMainScenario();
}

// `classId` is the class that would leave, which must have reached the level; exchangeUnits() then
// brings in the other.
bool mayChangeMask(int classId) {
  return all(kSorrelRecruited) && isAlive(classId) && NewJobLv(classId) >= kLevelToChangeMask;
}

bool isCompanionDue(int recruited) {
  return none(recruited) && all(kMainStoryCleared) && isAlive(cls::kVesper) && isMainScenario();
}

bool isGuestDue(int invited, int classId) {
  return none(invited) && gCheckDlCharNo(classId) && isMainScenario();
}

// The caller counts the servants, so this function itself changes nothing. A kind without a case
// is listed every time.
bool isSinglePetitionDue(int kind, int servants) {
  using namespace petition;
  switch (kind) {
    case kSeizeMoney:
      return none(kMoneyPetitionHeard) && comd.money >= 1'000'000 && isAlive(cls::kIsolde);
    // Spelled out because the flag of the same name is visible too, and the bare name would be
    // ambiguous.
    case petition::kServantsOnly: return none(kServantPetitionHeard) && servants >= 3;
    case kCorvin: return none(kCorvinPetitionWon) && hasLiving(cls::kCorvin);
    case kElowen: return none(kElowenPetitionWon) && hasLiving(cls::kElowen);
    case kGarrick: return none(kGarrickPetitionWon) && hasLiving(cls::kGarrick);
    // Needs its case, as the default would list it.
    case kUnlisted: return false;
    case kRecruitSorrel:
      return none(kSorrelRecruited, kSorrelStoryOpen) && Judge_DungeonClear(stage::kSorrelBattle);
    case kRecruitQuill:
      return none(kQuillRecruited, kQuillStoryOpen) && Judge_DungeonClear(stage::kQuillBattle);
    case kRecruitMarrow:
      return none(kMarrowRecruited, kMarrowStoryOpen) && Judge_DungeonClear(stage::kMarrowBattle);
    case kRecruitOdile:
      return none(kOdileRecruited, kOdileStoryOpen) && Judge_DungeonClear(stage::kOdileBattle);
    // Unlike the other recruits, this one needs its story to be open still. applyWonPetition()
    // closes the story when the vote is won.
    case kRecruitFenn: return none(kFennRecruited) && all(kFennStoryOpen, kFennEndingSeen);
    case kRecruitBriony:
      return none(kBrionyRecruited, kBrionyStoryOpen) && Judge_DungeonClear(stage::kBrionyBattle);
    case kRecruitTansy:
      return none(kTansyRecruited, kTansyStoryOpen) && all(kPetitionChainLast) &&
             Judge_DungeonClear(stage::kVeteranBattle);
    case kMaskSorrel: return mayChangeMask(cls::kSorrelUnmasked);
    case kUnmaskSorrel: return mayChangeMask(cls::kSorrel);
    case kMorelStory: return none(kMorelStoryOpen, kMorelStoryDone) && comd.secondListCountB >= 3;
    case kBrionyStory:
      return none(kBrionyStoryOpen, kBrionyStoryDone) && all(kMorelStoryDone) &&
             comd.secondListCountB >= 6;
    case kElowenStory: return none(kElowenStoryOpen, kElowenStoryDone) && hasClass(cls::kElowen);
    case kAldous: return none(kAldousPetitionWon) && hasLiving(cls::kAldous);
    case kNettle: return none(kNettlePetitionWon) && hasLiving(cls::kNettle);
    case kRook: return none(kRookPetitionWon) && hasLiving(cls::kRook);
    case kRecruitClover: return isCompanionDue(kFirstCompanionRecruited);
    case kRecruitSable: return isCompanionDue(kSecondCompanionRecruited);
    case kRecruitLark: return isCompanionDue(kThirdCompanionRecruited);
    case kInviteGuestA: return isGuestDue(kFirstRestrictedGuestInvited, cls::kRestrictedGuestA);
    case kInviteGuestB: return isGuestDue(kSecondRestrictedGuestInvited, cls::kRestrictedGuestB);
    // Here the flag permits the petition, where most flags above withhold one.
    case kLast: return all(kLastPetitionOffered);
    default: return true;
  }
}

}  // namespace

bool isBillListed(const stcWishDat& bill, const STATUS& sponsor) {
  if (!belongsHere(bill.kind)) return false;
  if (all(kHardWorld) && changesFoes(bill.kind)) return false;
  // Bills marked this way vanish when too dear. Others stay in the list and are refused for lack
  // of mana.
  if (bill.hiddenUntilAffordable == 1 && getWISHcost(&bill) > sponsor.mana) return false;
  return isDue(bill.kind, sponsor);
}

// Mana is tested last, so a bill that could not be brought at any price shows the reason that
// matters. Mana equal to the cost is enough.
int billRefusal(const stcWishDat& bill, const STATUS& sponsor) {
  const int reason = refusalOfKind(bill.kind, sponsor);
  if (reason != kBillAccepted) return reason;
  return refusedIf(getWISHcost(&bill) > sponsor.mana, text::kNotEnoughMana);
}

bool isPetitionListed(int kind) {
  using namespace petition;
  // Counted for every kind, so each call leaves comd.unitsInBase holding the number of servants,
  // even when the flag is off.
  const int servants = countServantsInBase();
  if (kChain.contains(kind)) {
    // The first of the chain has conditions of its own; the later ones hang on their forerunner
    // alone.
    const bool hasBegun = kind > kChain.first || (all(kLaterCycle) && comd.secondListCountA >= 3);
    return hasBegun && isNextOfSeries(kPetitionChainFirst, kind - kChain.first);
  }
  // applyPetition() sets this flag whether the vote is won or lost, so each faction is heard once.
  if (kForFaction.contains(kind)) return none(kFactionPetitionFirst + kind - kForFaction.first);
  if (kForGift.contains(kind)) return isGiftDue(kind - kForGift.first);
  if (kForDonation.contains(kind)) return isDonationDue(kind - kForDonation.first);
  if (kForWeapon.contains(kind)) return isWeaponDue(kind - kForWeapon.first);
  return isSinglePetitionDue(kind, servants);
}

// set_nop() counts by the rules in force, so the flag is turned on for the count and put back only
// if it was off before. The count is not restored: whoever needs the ordinary one must call
// set_nop() again.
int countServantsInBase() {
  const bool wasInForce = all(kServantsOnly);
  f_on(kServantsOnly);
  set_nop();
  if (!wasInForce) f_off(kServantsOnly);
  return comd.unitsInBase;
}

// Some costs grow with the present setting: stock level 3 gives 40, and enemyStep 4 gives 300,
// 1250 or 2500 for the three stronger bills. The rest use the table, so `row->cost` alone can
// differ from what is charged.
int getWISHcost(const stcWishDat* row) {
  switch (row->kind) {
    case bill::kDearerStock: return 10 * comd.shopStockLevel + 10;
    case bill::kCheaperStock:
    case bill::kWeakerFoes: return 10;
    case bill::kStrongerFoes: return 50 * comd.enemyStep + 100;
    case bill::kMuchStrongerFoes: return 250 * (comd.enemyStep + 1);
    case bill::kStrongestFoes: return 500 * (comd.enemyStep + 1);
    default: return row->cost;
  }
}
