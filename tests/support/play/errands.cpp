/*
 * Walks the party through the town's facilities with pad presses and reads the game's own state to
 * decide what to press and when to stop. Each errand opens a facility with visit, acts in its
 * menus and goes back with leave, which ends in reachTown. Shopping repeats bestPurchase and buy
 * until nothing affordable is an improvement. The menus are steered by counted presses, so each
 * step relies on the cursors standing at the top when it begins.
 */
#include "support/play/errands.h"

#include <optional>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/wearing.h"
#include "game/script/script.h"
#include "game/town/camp/camp_state.h"
#include "game/town/facilities/healing.h"
#include "game/town/facilities/shop/trade.h"
#include "game/town/town.h"
#include "game/units/effects/popups.h"
#include "shell/game_mode.h"
#include "support/play/play_steps.h"

namespace test {
namespace {

constexpr int kWeaponSeller = 2900;
constexpr int kArmourer = 2901;
constexpr int kNurse = 2903;
constexpr int kCampSaveRow = 8;
constexpr int kCategoryArmour = 10;

void visit(Play& play, int resident, int mode) {
  talkTo(play, resident);
  play.pressUntil(pad::kConfirm, "the facility opens", [=] { return Mmode == mode; });
  // The mode changes before the facility listens, so presses sent during its greeting would be
  // lost or would answer the wrong thing.
  play.waitUntil("the facility takes input",
                 [] { return !script.talkOpen && !script.runningEvents && !KEYstop && !MES_HIDE; });
}

void leave(Play& play, int mode) {
  // Stopped keys also end the pressing, so that no further cancel is sent once the facility is on
  // its way out.
  play.pressUntil(pad::kCancel, "the facility closes", [=] { return Mmode != mode || KEYstop; });
  reachTown(play);
}

struct Purchase {
  int entry;  ///< Of the stock.
  int member;
  int slot;
};

int meritOf(const ITEM& item) {
  return item.stats[kStatAtk] + item.stats[kStatHit] + item.stats[kStatDef];
}

// Tries each ware on each active member and slot, and keeps the one with the most merit gained for
// its price. A ware of merit 30 at price 200 is worth 10 / 200 = 0.05 over a worn piece of merit
// 20, but 0.15 in an empty slot. Empty when nothing affordable is better than what is worn.
std::optional<Purchase> bestPurchase(std::int64_t budget) {
  std::optional<Purchase> best;
  double bestValue = 0;
  for (int entry = 0; entry < comd.shopStockCount; ++entry) {
    const ITEM& ware = SHPitem[entry];
    const std::int64_t price = buyingPrice(ware);
    const bool isArmour = ware.category == kCategoryArmour;
    for (int member = 0; member < comd.activeCount && price <= budget; ++member) {
      for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        const ITEM& worn = comd.roster[member].equipment[slot];
        // An empty slot takes armour only; a filled one takes the category that it already holds.
        const bool suits = worn.id ? worn.category == ware.category : isArmour;
        if (!suits || !fitsSlot(ware, comd.roster[member], slot)) continue;
        const double value = 1.0 * (meritOf(ware) - (worn.id ? meritOf(worn) : 0)) / price;
        // Starting from 0 rules out wares that gain nothing, which is also what ends the loop in
        // shopAt. Of equals, the first found stays.
        if (value <= bestValue) continue;
        bestValue = value;
        best = {entry, member, slot};
      }
    }
  }
  return best;
}

/// From the shop's top menu and back, so that every cursor starts at the top.
void buy(Play& play, Purchase purchase) {
  // Noted before the purchase, so that the check below does not depend on what becomes of the
  // stock.
  const int ware = SHPitem[purchase.entry].id;
  play.press(pad::kConfirm);
  // Entry, member and slot serve as numbers of presses; 0 presses nothing and leaves the cursor at
  // the top.
  play.press(pad::kDown, purchase.entry);
  play.press(pad::kTriangle);
  play.press(pad::kRight, purchase.member);
  play.press(pad::kDown, purchase.slot);
  play.press(pad::kConfirm);
  if (comd.roster[purchase.member].equipment[purchase.slot].id != ware) {
    play.giveUp("what was bought is not worn");
  }
  play.waitUntil("the notice is gone", [] { return !MES_HIDE; });
  play.press(pad::kCancel);
  play.waitUntil("the new rank has been announced", [] { return !MES_HIDE; });
}

void shopAt(Play& play, int seller, std::int64_t moneyToKeep) {
  // The money is read again for each purchase, so the budget shrinks until bestPurchase finds
  // nothing.
  visit(play, seller, game_mode::kShop);
  while (const auto purchase = bestPurchase(comd.money - moneyToKeep)) buy(play, *purchase);
  leave(play, game_mode::kShop);
}

}  // namespace

void healParty(Play& play) {
  if (healingCost(activeUnits()) == 0) return;
  visit(play, kNurse, game_mode::kHospital);
  play.press(pad::kConfirm);
  play.press(pad::kSquare);
  // A cost that remains after the nurse's turn means that she healed nobody or not everybody.
  if (healingCost(activeUnits()) > 0) play.giveUp("the party cannot pay the nurse");
  leave(play, game_mode::kHospital);
}

void outfitParty(Play& play) {
  // New armour raises the HP that the nurse has to fill.
  const std::int64_t forNurse = comd.money / 10;
  // With 1000 in hand, the nurse's share is 100, the weapons may take 500, and the armour whatever
  // then lies above 100. The share is reckoned before anything is spent.
  shopAt(play, kWeaponSeller, comd.money / 2);
  shopAt(play, kArmourer, forNurse);
}

void readyParty(Play& play) {
  reachTown(play);
  healParty(play);
  outfitParty(play);
  healParty(play);
}

void saveInCamp(Play& play) {
  reachTown(play);
  play.press(pad::kMenu);
  // Pressing stops as soon as the kept cursor reads the row, so it does not matter where the camp
  // menu opened.
  play.pressUntil(pad::kDown, "the camp's last row",
                  [] { return formation::kept.fy == kCampSaveRow; });
  play.press(pad::kConfirm);
  waitForSaveMenu(play, NSavedata::CSavedataMenu::kChooseMode);
  play.press(pad::kConfirm);
  confirmSaveRow(play, 0);
  reachTown(play);
}

}  // namespace test
