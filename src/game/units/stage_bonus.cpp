/*
 * Fills the first kBonusPrizes entries of the shared bonus array and draws an entry as text.
 * setBonus settles the kind of each place before its content, because the kind decides whether the
 * item or the value is written. pr_bonus later reads the same kind to choose which of the two to
 * show.
 */
#include "game/units/stage_bonus.h"

#include <algorithm>
#include <iterator>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/units/menus/item_panels.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/layout.h"
#include "texts/results.h"

namespace {

constexpr std::int32_t kPrizeValues[] = {
    30,    50,     100,    200,    350,    550,    800,    1100,   1500,   2000,   2500,  3000,
    4000,  5000,   7000,   10000,  15000,  20000,  25000,  30000,  40000,  50000,  60000, 70000,
    80000, 100000, 120000, 150000, 200000, 250000, 300000, 350000, 400000, 450000, 500000};

/// Higher ranks are mostly brought back down to this one or the next.
constexpr int kHighestUsualRank = 37;

int prizeValue(int level, int place) {
  // Level 10 at place 6 gives index 36 / 4 = 9, a value of 2000. From level 46 on, the clamp holds
  // every place at the last entry, 500000.
  return kPrizeValues[std::clamp<int>((3 * level + place) / 4, 0, std::ssize(kPrizeValues) - 1)];
}

BonusKind drawKind() {
  const int roll = Frandom(100);
  // Without the flag, half the rolls give an item, 50 to 79 money and the rest experience.
  if (f_get(flag::kServantsOnly) || roll < 50) return kBonusItem;
  return roll < 80 ? kBonusMoney : kBonusExperience;
}

int drawRank(int level, int place) {
  const int luck = Frandom(std::max(level + 1, 0));
  // Level 20, place 4 and luck 10 give 54 / 4 + 1 = 14. Luck grows with the level, and the max
  // above keeps its bound from going negative.
  const int rank = (2 * level + place + luck) / 4 + 1;
  return rank > kHighestUsualRank && Frandom(100) < 70 ? kHighestUsualRank + Frandom(2) : rank;
}

int drawQuality(int place, int special) {
  if (special == 1) return kExactRarity + Frandom(80);
  if (f_get(flag::kServantsOnly)) return 6 + (place > 4);
  // Places 0 to 2 get 3, places 3 to 5 get 4, 6 and 7 get 5, and the last two get 6.
  return 3 + (place > 2) + (place > 5) + (place > 7);
}

void drawItem(ITEM& prize, int level, int place, int special) {
  const int itemId = getRitem(drawRank(level, place), kAnyCategory);
  const int quality = drawQuality(place, special);
  const bool inItemWorld = comd.mapKind == kMapItemWorld;
  MakeItem(&prize, itemId, quality, inItemWorld);
  if (inItemWorld) MakeItemStatus(&prize);
}

void printMoney(int amount, int x, int y, int depth, const int* colour) {
  char digits[16];
  // draw_mj returns where the digits end, so the money sign follows amounts of any length.
  const int end = draw_mj(x, y, depth, colour, formatText(digits, "%d", amount), kMenuLevel);
  drawSkinSprite(sprite::kSmallMoney, classic_sprite::kSmallMoney, &NumTex, end + 4, y + 6, depth,
                 isNewSkin() ? 13 : 16, isNewSkin() ? 7 : 8, colour, kMenuLevel);
}

}  // namespace

void setBonus(int level, int mode, int special) {
  const bool isBossFloor = comd.mapKind == kMapItemWorld && comd.floor % 10 == 9;
  for (int place = 0; place < kBonusPrizes; ++place) {
    BONUS& prize = bonus[place];
    if (mode == kBonusDrawKinds) prize.kind = drawKind();
    if (mode == kBonusItemsOnly) prize.kind = kBonusItem;

    // Takes precedence over the mode: on item world floors 9, 19, 29 and so on, the first prize is
    // the lantern.
    if (place == 0 && isBossFloor) {
      prize.kind = kBonusItem;
      MakeItem(&prize.item, item::kExitLantern, 2, 0);
    } else if (prize.kind == kBonusItem) {
      drawItem(prize.item, level, place, special);
    } else if (prize.kind == kBonusMoney) {
      prize.value = prizeValue(level, place);
    } else if (prize.kind == kBonusExperience) {
      // A quarter of the money at the same level and place: 2000 becomes 500.
      prize.value = prizeValue(level, place) / 4;
    }
  }
}

void pr_bonus(const BONUS* entry, int x, int y, int depth, int dimmed) {
  const int* const colour = dimmed ? MjColh : MjCol;
  char line[128];
  switch (entry->kind) {
    case kBonusItem: item_name(&entry->item, x, y, depth, dimmed, 0); break;
    case kBonusMoney: printMoney(entry->value, x, y, depth, colour); break;
    case kBonusExperience:
      formatText(line, GetInProgramText(text::kExperiencePrize), entry->value);
      draw_mj(x, y, depth, colour, line, kMenuLevel);
      break;
    case kBonusNothing:
      draw_mj(x + 30, y, depth, colour, GetInProgramText(text::kNoItem), kMenuLevel);
      break;
    default: break;
  }
}
