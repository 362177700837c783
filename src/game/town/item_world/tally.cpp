/*
 * Raises an item by the levels won in a visit and draws the results. open adds the spheres'
 * levels, sets the pace and copies the totals into tallyShown. The caller then repeats
 * showLevelStep until visitTally.ITstFloor is 0, and the step that gets there also applies the
 * boss bonus. draw sets the falling count against the copied totals, so open must come first.
 * bringItemHome belongs after the last step, when the item is final.
 */
#include "game/town/item_world/tally.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "records/ids/animations.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/sounds.h"
#include "records/tables/items.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/script_operands.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "texts/item_world.h"
#include "ui/widgets/menu_parts.h"

namespace tally {
namespace {

using menu::kRow;

constexpr int kLevelsPerSphere = 5;
constexpr int kLastRisingLevel = 199;
constexpr int kMaxItemStat = 99999;
constexpr int kSlowestStep = 90;
constexpr int kShortestPopupStep = 30;

// For boss counts of 4, 2 and 1, a battle opens 2 + 1 = 3 slots, while a town opens one for each
// of the two higher ranks met, which is 2.
int openedSlots(Place place) {
  if (place == Place::kBattle) return visitTally.ITstBoss[1] + visitTally.ITstBoss[2];
  return (visitTally.ITstBoss[1] > 0) + (visitTally.ITstBoss[2] > 0);
}

void applyBossBonus(ITEM& world, Place place) {
  world.habitSlots = std::min(world.habitSlots + openedSlots(place), kMaxHabits);
  const stcItemDat* row = MITEMgetAD(world.id);
  // An item without a row still keeps the slots added above.
  if (!row) return;
  const std::int64_t weight =
      visitTally.ITstBoss[0] + 2 * visitTally.ITstBoss[1] + 3 * visitTally.ITstBoss[2];
  for (int stat = 0; stat < kStatCount; ++stat) {
    // Relies on the habits from habit::kHp on being in the order of the stats.
    const auto residents = std::ranges::count(usableHabits(world), habit::kHp + stat, &HABIT::type);
    const int growth = std::abs(row->stats[stat]) * (world.statBonus[stat] / 5 + 10);
    // Works in hundredths of a point. With weight 11, two matching residents, a table stat of 20,
    // a bonus of 15 and 45 carried over, growth is 20 * 13 = 260 and the sum 11 * 860 + 45 = 9505.
    // That adds 95 points, and the 5 left over are kept for the next time.
    const std::int64_t hundredths = weight * (300 * residents + growth) + world.statFractions[stat];
    world.statFractions[stat] = hundredths % 100;
    world.baseStats[stat] = std::clamp<std::int64_t>(world.baseStats[stat] + hundredths / 100,
                                                     -kMaxItemStat, kMaxItemStat);
  }
}

void sparkle(int x, int y) {
  constexpr int kRiseMark = 17;
  const float position[] = {static_cast<float>(x), static_cast<float>(y), kPopupTextDepth, 0};
  ef_call2D(anm::kMarkers, kRiseMark, tallyShown.ITclrT, 100, 100, position, &BWadm,
            kEffect2dOnScreen);
}

/// Before a number of the item's panel that ends at x, y of the panel.
void sparkleBeside(int number, int x, int y) { sparkle(x + 25 - 12 * get_place(number), y + 184); }

void showChanges(const ITEM& before, const ITEM& after, Place place) {
  constexpr struct {
    int x, y;
  } kStatPlaces[kStatCount] = {{95, 30}, {95, 39},  {95, 49}, {196, 49},
                               {95, 58}, {196, 67}, {95, 67}, {196, 58}};
  sparkleBeside(after.level, 196, 20);
  for (int stat = 0; stat < kStatCount; ++stat) {
    // In a town every stat with a base value is marked, in battle only those that this step
    // changed.
    const bool marked = place == Place::kTown ? after.baseStats[stat] != 0
                                              : after.stats[stat] != before.stats[stat];
    if (marked) sparkleBeside(after.stats[stat], kStatPlaces[stat].x, kStatPlaces[stat].y);
  }
  if (after.habitSlots > before.habitSlots) sparkle(189, 213);
}

void drawFrame(int x, int width, int height, int title) {
  draw_window(x, 12, kInsetDepth, width, height, kMenuLevel);
  draw_window_line(x, 29, kTextDepth, width, kMenuLevel);
  menu::write(x + 38, 15, title);
}

void drawCounts(Place place) {
  const bool japanese = isJapanese();
  int x = japanese ? 42 : 27;
  int width = japanese ? 180 : widthOf(text::kVisitEnemiesMet) + GetStrWidth("9999");
  drawFrame(19, japanese ? 226 : width + menu::kPadding, visitTally.ITstSphere > 0 ? 149 : 132,
            text::kVisitResults);
  int y = 36;
  const auto row = [&](int label, int value, const int* colour, const char* format = "%d") {
    char shown[64];
    DrawStr1Str2Justification(x, y, kTextDepth, width, colour, GetInProgramText(label),
                              formatText(shown, format, value));
    y += kRow;
  };
  row(text::kVisitFloors, tallyShown.ITstFloorS_, MjCol);
  // What remains after floors and spheres: a total of 23 with 10 floors and 2 spheres leaves 3.
  // The total already holds the spheres' levels, added by open.
  row(text::kVisitEventLevels,
      tallyShown.ITstFloor_ - tallyShown.ITstFloorS_ - kLevelsPerSphere * visitTally.ITstSphere,
      MjColr);
  if (visitTally.ITstSphere > 0) row(text::kVisitSpheres, visitTally.ITstSphere, MjColb);
  // Levels shown so far, which grows from 0 as raiseItem counts ITstFloor down.
  row(text::kVisitLevels, tallyShown.ITstFloor_ - visitTally.ITstFloor, MjColb,
      GetInProgramText(text::kVisitLevelsGained));
  row(text::kVisitEnemiesMet, visitTally.ITstMons, MjCol);
  row(text::kVisitEnemiesDefeated, visitTally.ITstMon, MjCol);
  // Also keeps the rate below from dividing by 0.
  if (visitTally.ITstMons <= 0) return;
  if (japanese) {
    x = 72;
    width = 150;
  }
  row(text::kVisitDefeatRate, std::min(visitTally.ITstMon * 100 / visitTally.ITstMons, 100), MjCol,
      GetInProgramText(place == Place::kTown ? text::kVisitPercent : text::kPercentValue));
}

void drawBosses() {
  const int ranks = std::ranges::count_if(visitTally.ITstBoss, [](int count) { return count > 0; });
  if (ranks == 0) return;
  const int width = isJapanese() ? 166 : widthOf(text::kVisitGenerals) + menu::kPadding;
  const int x = menu::kRightEdge - width;
  drawFrame(x, width, 25 + kRow * ranks, text::kVisitBosses);

  // Swings between 16 and 61 and back over 30 counts of GFT.
  const int glow = std::abs(GFT % 30 - 15) * 3 + 16;
  const int kings[] = {8, glow, glow, 255};
  const int sovereigns[] = {glow, glow, 8, 255};
  const int* colours[] = {MjColb, kings, sovereigns};
  int y = 36;
  for (int rank = 0; rank < std::ssize(visitTally.ITstBoss); ++rank) {
    if (visitTally.ITstBoss[rank] <= 0) continue;
    char line[128];
    // The texts for the ranks must follow one another from kVisitGenerals on, in the order of
    // ITstBoss.
    formatText(line, GetInProgramText(text::kVisitGenerals + rank), visitTally.ITstBoss[rank]);
    menu::write(x + 8, y, line, colours[rank]);
    y += kRow;
  }
}

}  // namespace

// Leaves tallyShown alone; open writes it anew.
void clear() { visitTally = {}; }

void open() {
  // Adds to the count in place, so a second call in the same visit would add the spheres again.
  visitTally.ITstFloor += visitTally.ITstSphere * kLevelsPerSphere;
  // More levels make for shorter steps: 3 levels give 100, held to 90, then 5 give 60, and 20 give
  // 15, raised to 30. The test for less than 1 avoids a division by 0.
  tallyShown.ITclrT = visitTally.ITstFloor < 1 ? kSlowestStep
                                               : std::clamp(300 / visitTally.ITstFloor,
                                                            kShortestPopupStep, kSlowestStep);
  tallyShown.ITstFloor_ = visitTally.ITstFloor;
  tallyShown.ITstFloorS_ = visitTally.ITstFloorS;
}

// Takes one level off the count and returns whether it was the last. Needs a count of at least 1,
// since from 0 it would go to -1 and miss the end.
bool raiseItem(Place place) {
  ITEM& world = comd.exploredItem;
  // At the top the rest is dropped. An item at level 197 with 5 to come goes to 198 and 199, and
  // the third step reaches 200, sets the count to 0 and gives the bonus.
  visitTally.ITstFloor = world.level >= kLastRisingLevel ? 0 : visitTally.ITstFloor - 1;
  const bool last = visitTally.ITstFloor == 0;
  if (last) applyBossBonus(world, place);
  if (world.level <= kLastRisingLevel) ++world.level;
  // Comes after the bonus and the new level, so that the status is made from both.
  MakeItemStatus(&world);
  return last;
}

void showLevelStep(Place place) {
  const ITEM before = comd.exploredItem;
  raiseItem(place);
  showChanges(before, comd.exploredItem, place);
  // open never sets a step below this limit, so the popup is left out only once the pace has been
  // hurried. It ends 4 before the step does, ahead of the next one.
  if (tallyShown.ITclrT >= kShortestPopupStep) {
    const int width = widthOf(text::kItemLevelUp) + 26;
    mes_call(132 - width / 2, 156, width, 1, tallyShown.ITclrT - 4, MjColb,
             GetInProgramText(text::kItemLevelUp), "", 0);
  }
  SEplay(se::kLevelUp);
}

void draw(Place place) {
  drawCounts(place);
  drawBosses();
  RenderItemStatus(&comd.exploredItem, 15, 183, kPointerDepth);
}

void warnIfStorageFull() {
  if (get_emptyITEMs(kListBagAndWarehouse) != 0) return;
  const int width = widthOf(isJapanese() ? text::kItemKeptAsideAdvice : text::kItemKeptAside);
  const int x = (464 - width) / 2;
  draw_window(x, 24, kStorageFullDepth, width + menu::kPadding, 57, kMenuLevel);
  int y = 29;
  for (const int line : {text::kStorageFull, text::kItemKeptAside, text::kItemKeptAsideAdvice}) {
    menu::write(x + 8, y, line, MjColr, kStorageFullDepth + 1000);
    y += kRow;
  }
  f_on(flag::kSpareItemKept);
  // Copied on each call while storage is full, so this should be called only once the item has its
  // last level.
  comd.keptItem = comd.exploredItem;
}

void bringItemHome() {
  ITEM& world = comd.exploredItem;
  MakeItemStatus(&world);
  // The warehouse is tried only when the bag has no room, so the item is stored once. If both are
  // full it goes to SHPitem2.
  if (AddItem(kListBag, &world) < 0 && AddItem(kListWarehouse, &world) < 0) SHPitem2 = world;
}

}  // namespace tally
