// The extended operations that hand out items, and that take or give money.
#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/script/extended/gifts.h"
#include "game/script/extended/kinds.h"
#include "game/units/effects/popups.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "records/ids/story_items.h"
#include "shell/draw/colors.h"
#include "shell/draw/windows.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/results.h"
#include "texts/script.h"
#include "texts/script_events.h"

namespace {

ITEM newItem(int id, int rare) {
  ITEM made;
  MakeItem(&made, id, rare, 0);
  return made;
}

void giveExitItem() {
  const ITEM gift = newItem(item::kExitLantern, 0);
  if (storeItem(gift) != Stored::kNowhere) {
    showItem(kBriefNotice, MjColb, text::kPutInBag, gift);
    SEplay(se::kGain);
    return;
  }
  // With bag and warehouse full, the lantern is kept in this single place instead, replacing what
  // was there.
  SHPitem2 = gift;
  showTexts(kBriefNotice, MjColr, text::kNoRoomForExitItem, text::kExitItemWaitsInShop);
  SEplay(se::kRefuse);
}

void itemWorldLesson(ExtendedCall call) {
  enum { kWarning, kCriticalStrip, kGiveExitItem, kCloseBase };
  switch (call.sub) {
    case kWarning: return showTexts({48, 180}, MjColr, text::kLessonWarning, text::kLessonAdvice);
    case kCriticalStrip:
      return mes_call3(12, 0, GetInProgramText(text::kCriticalHit), kStripFreeLine);
    case kGiveExitItem: return giveExitItem();
    // Takes the base out of the campaign, the roster and the scene together, and sets the count of
    // units in it to 0, so that none of them still speaks of a base.
    case kCloseBase:
      comd.basePresent = 0;
      baseRoster.base_on = 0;
      sceneObjects.Base.destroy_();
      comd.unitsInBase = 0;
      return;
    default: return;
  }
}

void giveCertificate(ExtendedCall) {
  ITEM certificate = newItem(item::kCertificate, 0);
  // The first resident's value is the subdued bonus plus 2: it counts as a subdued resident of
  // value 2.
  certificate.habits[0].value = kSubduedBonus + 2;
  certificate.judgmentRow = static_cast<std::uint8_t>(JUDGMENTgetNo(item::kLessonAward));
  formatText(certificate.ownerName, "%s", GetInProgramText(text::kCertificateInscription));
  // The bag is tried first and the warehouse second, as in storeItem, but by comparing the counts
  // and without any notice.
  if (comd.bagCount < kBagSize) {
    AddItem(kListBag, &certificate);
  } else if (comd.warehouseCount < kWarehouseSize) {
    AddItem(kListWarehouse, &certificate);
  }
}

// Gives the prize in row `sub`. A prize with a givenFlag can be had once; one whose givenFlag is 0
// can be had again and again.
void givePrize(ExtendedCall call) {
  const item::ScriptPrize* prize = call.rowOf(item::kPrizes);
  if (!prize || (prize->givenFlag && f_get(prize->givenFlag))) return;
  // A legendary prize gets an exact rarity, drawn from the eight values that start at
  // kExactRarity.
  const ITEM gift = newItem(prize->itemId, prize->legendary ? kExactRarity + Frandom(8) : 0);
  const Stored place = storeItem(gift);
  showWhereStored(kBriefNotice, place, gift, text::kNoRoomForPrize);
  // The flag waits until the item has found a place, so a player without room can come back for
  // it.
  if (place != Stored::kNowhere && prize->givenFlag) f_on(prize->givenFlag);
}

// Stores the gift before the popup is made, since the popup's text depends on where it went. A
// gift that had to go to the shop gets the no-room text.
void present(const ITEM& gift) {
  showWhereStored(kPresentation, storeItemOrShelve(gift), gift, text::kNoRoomForItem);
}

// Like a legendary prize, but drawn from 32 rarities instead of 8, and with no flag to limit it to
// one.
void giveRareItem(ExtendedCall call) {
  if (const int* id = call.rowOf(item::kRareGifts))
    present(newItem(*id, kExactRarity + Frandom(32)));
}

void giveRewardWeapon(ExtendedCall call) {
  if (const int* id = call.rowOf(item::kRewardWeapons)) present(newItem(*id, 0));
}

// Touches only the player's side of the roster, and only hp and sp.
void halveVitality() {
  const auto halved = [](int value) { return value / 2 < 0 ? 1 : value / 2; };
  for (STATUS& unit : comd.roster) {
    if (unit.side != kSidePlayer) continue;
    unit.hp = halved(unit.hp);
    unit.sp = halved(unit.sp);
  }
}

// The script first asks with kCheckFee, which does nothing but raise kCannotPayFee when money is
// short, and then calls again to pay with money or with vitality. Both ways of paying lead to the
// same boost.
void buyBonusBoost(ExtendedCall call) {
  enum { kCheckFee, kPayFee, kPayInKind };
  constexpr int kFee = 10'000;
  if (call.sub == kCheckFee && comd.money < kFee) f_on(flag::kCannotPayFee);
  if (call.sub != kPayFee && call.sub != kPayInKind) return;
  if (call.sub == kPayFee) {
    // The money is not compared with the fee here, so a script must ask with kCheckFee before it
    // pays.
    comd.money -= kFee;
  } else {
    halveVitality();
  }
  f_on(flag::kBonusGaugeBoost);
  showTexts(kLongNotice, COL_Bw, text::kFortuneSmiles, text::kBonusGaugeBoosted);
  SEplay(se::kFanfare);
}

// The script decides in `sub` whether the wager is won; the roll only sets how much is at stake.
void gamble(ExtendedCall call) {
  enum { kLose, kWin };
  const int roll = Frandom(101);
  // Rolls 0 to 9 stake 50,000, 10 to 29 stake 5,000 and the rest 500, so the highest stake comes
  // up about one time in ten.
  const int stake = roll <= 9 ? 50'000 : roll <= 29 ? 5'000 : 500;
  if (call.sub == kLose) {
    // A loss stops at zero: with 300 in hand and a stake of 500, the player is left with 0, though
    // the notice names the full 500.
    comd.money = std::max<std::int64_t>(comd.money - stake, 0);
    showAmount(kBriefNotice, MjColr, stake, text::kMoneyUnit, text::kWagerLost);
    SEplay(se::kRefuse);
  } else if (call.sub == kWin) {
    gainMoney(stake);
    showAmount(kBriefNotice, MjColr, stake, text::kMoneyUnit, text::kWagerWon);
    SEplay(se::kFanfare);
  }
}

constexpr ExtendedHandler kKinds[] = {
    {"item_world_lesson", itemWorldLesson},
    {"give_certificate", giveCertificate},
    {"give_prize", givePrize},
    {"give_rare_item", giveRareItem},
    {"give_reward_weapon", giveRewardWeapon},
    {"buy_bonus_boost", buyBonusBoost},
    {"gamble", gamble},
};

}  // namespace

ExtendedHandlers rewardKinds() { return kKinds; }
