/*
 * Decides what a chest broken by a player unit gives, hands it over at once and queues a line
 * about it for later. get_TreasureItem rolls between an item, money and experience, and the giving
 * functions end in queueMessage. The queue is treasureMessages, filled up to stageScene.itmess.
 * mes_TreasureItems shows it and sets that count back to 0. Queued items that were stored are
 * pointers into the bag or warehouse, so those slots must not be rearranged before the messages
 * are shown.
 */
#include "game/battle/stage/chests.h"

#include <algorithm>
#include <cstring>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/chest_money.h"
#include "game/rules/item/creation.h"
#include "game/units/effects/popups.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/battle_menus.h"
#include "texts/battle_scene.h"
#include "texts/results.h"
#include "texts/script_events.h"
#include "texts/town.h"

namespace {

/// A chest's kind is the palette that it is shown in.
enum ChestKind { kOrdinaryChest, kRareChest, kLegendaryChest };

constexpr int kFixedLevel = 10;
constexpr int kTopRank = 37;
constexpr int kMaxShownMessages = 8;

// A clone is told from a real chest only by its name. The breaker must be a valid slot whose unit
// is on the player's side at the moment of the check.
bool yieldsTreasure(const CHARACTER& chest) {
  const STATUS& status = *chest.status;
  const bool isClone = std::strcmp(status.name, GetInProgramText(text::kCloneName)) == 0;
  return cls::isChest(status.classId) && !isClone && chest.defeatedBy >= 0 &&
         chest.defeatedBy < kMaxUnits && Bchr[chest.defeatedBy].side == kSidePlayer;
}

void queueMessage(TreasureKind kind, const char* line, ITEM* item = nullptr) {
  if (stageScene.itmess >= kMaxTreasureMessages) return;
  // The caller's item is a local that is gone by the time the message is shown, so the queue keeps
  // its own copy and points to that. A lost item must therefore never come with a null pointer.
  // For money and experience the pointer stays null.
  if (kind == kTreasureLost) item = &(treasureMessages.missit[stageScene.itmess] = *item);
  treasureMessages.itmesmode[stageScene.itmess] = kind;
  treasureMessages.itmes[stageScene.itmess] = item;
  formatText(treasureMessages.itmesstr[stageScene.itmess], "%s", line);
  ++stageScene.itmess;
}

void giveMoney(int level) {
  const int amount = chestMoney(level);
  gainMoney(amount);
  char line[128];
  queueMessage(kTreasureMoney,
               formatText(line, "%d%s", amount, GetInProgramText(text::kMoneyUnit)));
}

void giveExperience(STATUS& chest, int level) {
  const int amount = chestMoney(level) / 4;
  // The gain goes into the exp of the chest's own record, not to the unit that broke it.
  if (!chest.conditions[kAilmentDaze]) chest.exp += amount;
  char line[128];
  queueMessage(kTreasureExperience,
               formatText(line, "%s%d", GetInProgramText(text::kLootExperience), amount));
}

// Needs a level of at least 0. Level 10 gives (0 to 10 + 20) / 4 + 1, a rank from 6 to 8. Once the
// result passes 37 it is drawn afresh: 38 comes up in 35 of 100 cases and 37 in the other 65, so
// 38 is never reached by level alone.
int drawRank(int level) {
  const int rank = (Frandom(level + 1) + 2 * level) / 4 + 1;
  if (rank <= kTopRank) return rank;
  return Frandom(100) < 70 ? kTopRank + Frandom(2) : kTopRank;
}

ITEM drawItem(int chestKind, int level) {
  const int odds = Frandom(4) + 3;
  const int id = getRitem(drawRank(level), kAnyCategory);
  ITEM item{};
  if (chestKind == kOrdinaryChest) {
    MakeItem(&item, id, f_get(flag::kServantsOnly) ? 6 : odds, 0);
    return item;
  }
  // The exact rarity is 0 to 7 for a legendary chest and 8 to 31 for a rare one, so the two ranges
  // never overlap.
  const int rarity = chestKind == kLegendaryChest ? Frandom(8) : 8 + Frandom(24);
  MakeItem(&item, id, kExactRarity + rarity, 1);
  MakeItemStatus(&item);
  return item;
}

void giveItem(ITEM item) {
  // The bag comes first and the warehouse only when the bag is full. A negative slot stands both
  // for no room in either and for an AddItem that failed, and in both cases the item is reported
  // as lost.
  const bool intoBag = comd.bagCount < kBagSize;
  const bool hasRoom = intoBag || comd.warehouseCount < kWarehouseSize;
  const int slot = hasRoom ? AddItem(intoBag ? kListBag : kListWarehouse, &item) : -1;
  if (slot < 0) {
    queueMessage(kTreasureLost, GetInProgramText(text::kNoRoomForItem), &item);
  } else if (intoBag) {
    queueMessage(kTreasureStored, GetInProgramText(text::kPutInBag), &comd.bag[slot]);
  } else {
    queueMessage(kTreasureStored, GetInProgramText(text::kSentToWarehouse), &comd.warehouse[slot]);
  }
}

}  // namespace

int get_TreasureItem(CHARACTER* chest, int level) {
  if (!yieldsTreasure(*chest)) return 0;
  level = f_get(flag::kFixedChestLevel) ? kFixedLevel : std::max(level, 0);

  const int roll = Frandom(100);
  // An ordinary chest gives an item in 50 of 100 cases, money in 30 and experience in 20. The
  // other kinds ignore the roll and always give an item.
  if (roll < 50 || chest->palette != kOrdinaryChest) {
    giveItem(drawItem(chest->palette, level));
  } else if (roll < 80) {
    giveMoney(level);
  } else {
    giveExperience(*chest->status, level);
  }
  return 1;
}

void mes_TreasureItem(int x, int y, int i) {
  const int kind = treasureMessages.itmesmode[i];
  if (kind == kTreasureMoney || kind == kTreasureExperience) {
    mes_call(x, y, 2, 2, 90, MjColb, treasureMessages.itmesstr[i],
             GetInProgramText(text::kFoundMoney), 10);
  } else {
    const int* colour = kind == kTreasureLost ? MjColr : MjColb;
    mesIT_call2(x, y, kAutomatic, 1, 90, colour, treasureMessages.itmesstr[i],
                treasureMessages.itmes[i], 0);
  }
}

void mes_TreasureItems() {
  const int count = std::min<int>(stageScene.itmess, kMaxShownMessages);
  // Emptied even when more than eight lines were queued, so the rest are never shown. The entries
  // themselves stay in place, and the loop below can still read them.
  stageScene.itmess = 0;
  if (count == 0) return;
  SEplay(se::kChestOpen);
  SEplay(se::kLevelUp);

  // Up to four lines stand centred in one column, more are split in two with the odd one on the
  // left. Five lines make 3 rows from y = 32: three at x = 100 and two at x = 380, the last of
  // them at 32 + 48 * (4 % 3) = 80.
  const bool twoColumns = count > 4;
  const int rows = twoColumns ? (count + 1) / 2 : count;
  const int top = rows <= 2 ? 48 : rows == 3 ? 32 : 16;
  for (int i = 0; i < count; ++i) {
    const int x = !twoColumns ? kAutomatic : i < rows ? 100 : 380;
    mes_TreasureItem(x, top + 48 * (i % rows), i);
  }
}

void delete_TreasureItem() {
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.status->classId == cls::kChest) unit.destroy();
  }
}
