/*
 * The outcome of a session is written into the campaign here. clear_MO handles bills and
 * petitions: a bill acts when it is won, while a petition can also have an effect when it is lost.
 * Simple results are a flag looked up in one of the decree tables, and the others have functions
 * of their own. Judgments end in clear_MO_Repar or clear_MO_Punish, which share closeJudgment.
 * What was voted on comes from sessionMatter and sponsorship, so both must still hold the choice
 * made before the session.
 */
#include "game/assembly/senate/bill_effects.h"

#include <algorithm>
#include <limits>
#include <span>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/class_unlocks.h"
#include "game/assembly/panels.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/assembly/session/setup.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "game/units/apply_result.h"
#include "game/units/map_unit.h"
#include "records/ids/class_lists.h"
#include "records/ids/flags.h"
#include "records/ids/story_items.h"

namespace {

constexpr int kMaxSessions = 9999;
// Multiplied by CMtlv, the summed weight of those who attend: 5000 brings 50,000, however they
// voted.
constexpr int kGrantPerVote = 10;
constexpr int kItemReparation = 1;
constexpr int kMoneyReparation = 2;

/// A bill that sets a flag, and may bring the class that it concerns out of the reserve.
struct Decree {
  int kind;
  int flag;
  bool recruitsSubject = false;
};

constexpr Decree kBillDecrees[] = {
    {bill::kSellBelts, flag::kShopSellsBelts},
    {bill::kSellShoes, flag::kShopSellsShoes},
    {bill::kSellGlasses, flag::kShopSellsGlasses},
    {bill::kSellCharms, flag::kShopSellsCharms},
    {bill::kMorePaint, flag::kBill11Passed},
    {bill::kTripleExperience, flag::kTripleExperience},
    {bill::kBonusGaugeBoost, flag::kBonusGaugeBoost},
    {bill::kMoreLetters, flag::kExtraNameCharacters},
    {bill::kTrainingCave, flag::kTrainingCaveOpen},
    {bill::kSorrelStory, flag::kSorrelStoryOpen},
    {bill::kTansyStory, flag::kTansyStoryOpen},
    {bill::kFennStory, flag::kFennStoryOpen},
    {bill::kOdileStory, flag::kOdileStoryOpen},
    {bill::kVeteranStory, flag::kVeteranStoryOpen},
    {bill::kEarlyEnding, flag::kEarlyEndingOpen},
    {bill::kMarrowStory, flag::kMarrowStoryOpen},
    {bill::kQuillStory, flag::kQuillStoryOpen},
    {bill::kTyrantStory, flag::kTyrantStoryOpen},
    {bill::kChallengeOne, flag::kChallengeOpenFirst},
    {bill::kChallengeTwo, flag::kChallengeOpenFirst + 1},
    {bill::kChallengeThree, flag::kChallengeOpenFirst + 2},
    {bill::kChallengeFour, flag::kChallengeOpenLast},
    {bill::kBecomeSenator, flag::kSenatorSeat},
};

// The guests have no recruit mark: their petitions set a flag and bring no unit. Kinds that
// applyWonPetition() settles itself are not listed.
constexpr Decree kPetitionDecrees[] = {
    {petition::kCorvin, flag::kCorvinPetitionWon},
    {petition::kElowen, flag::kElowenPetitionWon},
    {petition::kGarrick, flag::kGarrickPetitionWon},
    {petition::kUnlisted, flag::kUnlistedPetitionWon},
    {petition::kRecruitSorrel, flag::kSorrelRecruited, true},
    {petition::kRecruitQuill, flag::kQuillRecruited, true},
    {petition::kRecruitMarrow, flag::kMarrowRecruited, true},
    {petition::kRecruitOdile, flag::kOdileRecruited, true},
    {petition::kRecruitFenn, flag::kFennRecruited, true},
    {petition::kRecruitBriony, flag::kBrionyRecruited, true},
    {petition::kRecruitTansy, flag::kTansyRecruited, true},
    {petition::kMorelStory, flag::kMorelStoryOpen},
    {petition::kBrionyStory, flag::kBrionyStoryOpen},
    {petition::kElowenStory, flag::kElowenStoryOpen},
    {petition::kIntruders, flag::kIntrudersAllowed},
    {petition::kAldous, flag::kAldousPetitionWon},
    {petition::kNettle, flag::kNettlePetitionWon},
    {petition::kRook, flag::kRookPetitionWon},
    {petition::kRecruitClover, flag::kFirstCompanionRecruited, true},
    {petition::kRecruitSable, flag::kSecondCompanionRecruited, true},
    {petition::kRecruitLark, flag::kThirdCompanionRecruited, true},
    {petition::kInviteGuestA, flag::kFirstRestrictedGuestInvited},
    {petition::kInviteGuestB, flag::kSecondRestrictedGuestInvited},
};

/// `subject` is the class that the bill concerns, if any.
void enact(std::span<const Decree> decrees, int kind, int subject = 0) {
  const auto decree = std::ranges::find(decrees, kind, &Decree::kind);
  // A kind without an entry changes nothing.
  if (decree == decrees.end()) return;
  f_on(decree->flag);
  // Without a subject the flag is still set, but nobody joins.
  if (decree->recruitsSubject && subject) come_charNo(subject);
}

template <typename Byte>
void raise(Byte& value, int amount, int limit = std::numeric_limits<Byte>::max()) {
  // The sum is an int, so it cannot wrap before it is cut: an unsigned byte at 250 raised by 10
  // becomes 255. A value already above the limit is brought down to it.
  value = std::min(value + amount, limit);
}

// The tests lean on the order of the kinds, plain stats first and doubled ones next. There is no
// lower bound, so let in only kinds that improvesItem() accepts.
void improveItem(ITEM& item, int kind) {
  using namespace bill;
  if (kind <= kItemStatLast) {
    // Kinds follow the order in which stats are shown: kItemStatFirst + 2 is the third one shown,
    // kStatAtk.
    return raise(item.statBonus[assembly::kShownStats[kind - kItemStatFirst]], 5);
  }
  if (kind <= kItemStatDoubleLast) {
    return raise(item.statBonus[assembly::kShownStats[kind - kItemStatDoubleFirst]], 10);
  }
  switch (kind) {
    case kItemJump: return raise(item.jumpBonus, 10);
    case kItemMove: return raise(item.moveBonus, 1);
    case kItemReach: return raise(item.reach, 1);
    case kItemCritical: return raise(item.criticalRate, 10);
    case kItemSlot: return raise(item.habitSlots, 1, kMaxHabits);
    // Every item kind not named above ends here, so a new one needs a case.
    default: return raise(item.counterBonus, 1);
  }
}

// `value` must be a field of the sponsor, because that is the unit whose status is made again. The
// raise comes first so that makestatus() works from the new value.
void improveSponsor(std::uint8_t& value) {
  raise(value, 1);
  makestatus(sponsorship.MOst, 0, 0);
}

// Tries the rule out: if the recount under it finds nobody who could go out, the rule is dropped
// again.
void allowServantsOnly() {
  f_on(flag::kServantsOnly);
  set_nop();
  if (comd.unitsInBase == 0) f_off(flag::kServantsOnly);
}

void openFamily(int place) {
  f_on(flag::kFamilyOpenedFirst + place);
  addKdat(cls::kFamilyOfBill[place]);
}

// The two ranges go first, then the kinds with an effect of their own; what is left falls to
// kBillDecrees.
void applyBill(int kind) {
  using namespace bill;
  if (opensFamily(kind)) return openFamily(kind - kOpenFamilyFirst);
  if (improvesItem(kind)) return improveItem(comd.exploredItem, kind);
  switch (kind) {
    // Adds the comparison itself, 1 below the limit and 0 at it, so the level stops at the rank.
    // The single steps below work alike.
    case kDearerStock: comd.shopStockLevel += comd.shopStockLevel < comd.shopRank; break;
    case kCheaperStock: comd.shopStockLevel -= comd.shopStockLevel > 0; break;
    case kStrongerFoes: comd.enemyStep += comd.enemyStep < kMaxEnemyStep; break;
    case kWeakerFoes: comd.enemyStep -= comd.enemyStep > 0; break;
    case kMuchStrongerFoes: raise(comd.enemyStep, 5, kMaxEnemyStep); break;
    case kMuchWeakerFoes: comd.enemyStep = std::max(comd.enemyStep - 5, 0); break;
    case kStrongestFoes: comd.enemyStep = kMaxEnemyStep; break;
    case kWeakestFoes: comd.enemyStep = 0; break;
    case kMoreCounters: improveSponsor(sponsorship.MOst->baseCounters); break;
    case kMoreMove: improveSponsor(sponsorship.MOst->baseMove); break;
    case kLongerAsWeapon: improveSponsor(sponsorship.MOst->weaponTurnBonus); break;
    case kServantsOnly: allowServantsOnly(); break;
    case kWarChest: gainMoney(kGrantPerVote * attendance.CMtlv); break;
    case kLiftLevelCap: comd.overLimit = 1; break;
    // Has no limit of its own; refusalOfKind() refuses the bill at kHighestStanding.
    case kRaiseStanding: ++comd.senateStanding; break;
    default: enact(kBillDecrees, kind); break;
  }
}

// The old unit leaves before the new one joins, which frees its place first. If no unit has the
// old class, the new one joins all the same.
void exchangeUnits(int leavingClass, int joiningClass) {
  const STATUS* leaving = std::ranges::find(comd.roster, leavingClass, &STATUS::classId);
  if (leaving != std::end(comd.roster)) leave_char(leaving - comd.roster);
  come_charNo(joiningClass);
}

void handOverGift(int place) {
  f_on(flag::kGiftPetitionFirst + place);
  // Takes one piece, from the bag if it is there and otherwise from the warehouse.
  for (const ItemList list : {kListBag, kListWarehouse}) {
    const int slot = GetItem(list, item::kGiftOfPetition[place]);
    if (slot < 0) continue;
    SubItem(list, slot);
    return;
  }
}

void donate(int place) {
  f_on(flag::kDonationPetitionFirst + place);
  comd.money -= petition::kDonationOfPetition[place];
}

// For won votes only. Each range turns the kind into a place in its series, and that place picks
// the flag, gift or sum.
void applyWonPetition(const stcWish2Dat& heard) {
  using namespace petition;
  const int kind = heard.kind;
  if (kChain.contains(kind)) return f_on(flag::kPetitionChainFirst + kind - kChain.first);
  if (kForFaction.contains(kind)) return f_on(flag::kFactionDoubledFirst + kind - kFactionFirst);
  if (kForGift.contains(kind)) return handOverGift(kind - kGiftFirst);
  if (kForDonation.contains(kind)) return donate(kind - kDonationFirst);
  if (kind == kMaskSorrel) return exchangeUnits(cls::kSorrelUnmasked, cls::kSorrel);
  if (kind == kUnmaskSorrel) return exchangeUnits(cls::kSorrel, cls::kSorrelUnmasked);
  // Goes on to enact(), which sets the flag for the recruit and brings the unit in.
  if (kind == kRecruitFenn) f_off(flag::kFennStoryOpen);
  enact(kPetitionDecrees, kind, heard.subjectId);
}

// Marks the petition as heard before it looks at the result, so that these kinds are not offered
// again after a defeat. The chain, gifts and donations leave a mark only when won.
void applyPetition(const stcWish2Dat& heard, bool won) {
  using namespace petition;
  const int kind = heard.kind;
  if (kind == kSeizeMoney) {
    f_on(flag::kMoneyPetitionHeard);
    // Losing costs all the money; winning leaves it untouched.
    if (!won) comd.money = 0;
  } else if (kind == kServantsOnly) {
    f_on(flag::kServantPetitionHeard);
    // Skips the trial made by allowServantsOnly(). The petition is listed only with at least 3
    // servants in the base.
    if (!won) f_on(flag::kServantsOnly);
  } else if (kForFaction.contains(kind)) {
    f_on(flag::kFactionPetitionFirst + kind - kFactionFirst);
  }
  if (won) applyWonPetition(heard);
}

/// Closes the case, whatever its outcome, and returns the unit that was judged.
STATUS& closeJudgment() {
  f_off(flag::kShotKindOne);
  f_off(flag::kShotKindTwo);
  // The remainder keeps the index inside the roster: a judgedSlot of kRosterSize + 3 means entry
  // 3.
  STATUS& judged = comd.roster[comd.judgedSlot % kRosterSize];
  // Ids start at 1 and these status flags at 0, so id 1 sets flag 0.
  status_f_on(&judged, sessionMatter.CMjd->id - 1);
  return judged;
}

}  // namespace

// Goes by the units on the map, so it must run while Bchr still holds those of the session. Units
// without a senator record are passed over.
void end_MO() {
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.senator && unit.senator->sessions < kMaxSessions) {
      ++unit.senator->sessions;
    }
  }
}

void clear_MO() {
  end_MO();
  // A WSwin of 0 means that the vote was won.
  if (sessionMatter.WStype == kSessionBill && sponsorship.CMws && sessionOutcome.WSwin == 0)
    applyBill(sponsorship.CMws->kind);
  // Passed on for either outcome, since a lost petition may have a price.
  if (sessionMatter.WStype == kSessionPetition && sessionMatter.CMws2)
    applyPetition(*sessionMatter.CMws2, sessionOutcome.WSwin == 0);
}

void clear_MO_Repar() {
  closeJudgment();
  // The sum is only held to the maximum here; nothing is added.
  if (sessionMatter.CMjd->reparation == kMoneyReparation)
    comd.money = std::min(comd.money, kMaxMoney);
  if (sessionMatter.CMjd->reparation != kItemReparation) return;
  // The first list that takes the item ends the search, so it is added once at most.
  for (const ItemList list : {kListBag, kListWarehouse, kListShop}) {
    if (AddItem(list, &sessionMatter.ReparItem) >= 0) return;
  }
}

void clear_MO_Punish() {
  STATUS& judged = closeJudgment();
  // The higher figure counts and the two are not added: 40 crimes and a case of 60 leave 60. A
  // unit already above the case keeps its own, up to kMaxCrimes.
  judged.crimes = std::min<int>(std::max(judged.crimes, sessionMatter.CMjd->crimes), kMaxCrimes);
}
