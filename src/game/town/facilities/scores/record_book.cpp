// The score keeper's book of records: two pages of numbers, and two of special enemies.
#include <algorithm>
#include <span>

#include "engine/graphics/device.h"
#include "game/assembly/creation/class_unlocks.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/item/collection.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/scores/books.h"
#include "game/town/title.h"
#include "records/ids/sounds.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/panels.h"
#include "texts/placement.h"
#include "texts/score_keeper.h"
#include "ui/menu_steps.h"

using namespace facility;

namespace {

// The order is the order of paging. kPageCount must stay last, as it is both the number shown and
// the modulus for turning the page.
enum Page { kBattleRecords, kCampaignRecords, kFirstEnemies, kLastEnemies, kPageCount };

// `bit` is the position in comd.extraEnemyKills that gGetExtraEnemyKillFlag sets for this enemy.
// It is independent of the place in the table: bit 22 is shown seventh.
struct ExtraEnemy {
  int bit;
  int name;
};
/// In the order shown.
constexpr ExtraEnemy tosExtraEnemyKillDrawTbl[] = {
    {0, text::kFoeItemGeneral},   {1, text::kFoeItemKing},       {2, text::kFoeItemSovereign},
    {3, text::kFoeHighSovereign}, {4, text::kFoeTollkeeper},     {5, text::kFoeMaskedKnight},
    {22, text::kFoeVeteran},      {6, text::kFoeSorrel},         {7, text::kFoeColossus},
    {8, text::kFoeOldColossus},   {9, text::kFoeFenn},           {10, text::kFoeOdile},
    {11, text::kFoeMarrow},       {12, text::kFoeFrostWarden},   {23, text::kFoeRegent},
    {24, text::kFoeRegentAgain},  {25, text::kFoeNightHerald},   {13, text::kFoeMireQueen},
    {14, text::kFoeQuill},        {15, text::kFoeDunstan},       {16, text::kFoePirateKing},
    {17, text::kFoeAldous},       {18, text::kFoeNettle},        {19, text::kFoeRook},
    {20, text::kFoeTyrant},       {21, text::kFoeTyrantUnbound},
};
// 26 at present, taken from the table, so an added enemy joins the tally and the last page by
// itself.
constexpr int kEnemyCount = std::ssize(tosExtraEnemyKillDrawTbl);
// Cuts the table into 12 and the remaining 14. An entry inserted among the first 12 pushes the
// twelfth onto the last page.
constexpr int kEnemiesOnFirstPage = 12;

// The most that each column shows, whatever the record holds.
constexpr int kMostCounted = 9'999;
// The largest value that fits the 7 columns given to it on the campaign page.
constexpr int kMostKills = 1'000'000;
constexpr int kMostFloors = 100;

int page;

// Limits only the number shown; the stored record is left as it is.
int capped(int value, int most) { return std::min(value, most); }

struct Record {
  int label;
  std::string value;
};

/// Japanese pads a number to its column.
std::string number(std::int64_t value, int columns) {
  std::string digits = std::to_string(value);
  // 42 in 4 columns gets two spaces in front. 12345 in 4 columns gives -1, which the max below
  // turns into 0, so a long number is shown whole; passed on as a count, -1 would become a huge
  // unsigned value.
  const int padding = isJapanese() ? columns - static_cast<int>(digits.size()) : 0;
  return digits.insert(0, std::max(padding, 0), ' ');
}

std::string percent(int value) {
  return formatted(isJapanese() ? text::kRecordPercentJapanese : text::kRecordPercent, value);
}

std::string floors(int value, int columns) {
  return number(value, columns) + GetInProgramText(text::kFloorsSuffix);
}

// The window's height comes from the number of records, so a line added to either page needs no
// other change here.
void drawRecords(std::initializer_list<Record> records) {
  constexpr int kWidth = 320;
  constexpr int kX = (kScreenWidth - kWidth) / 2;
  drawWindow(kX, 44, kWidth, heightOf(static_cast<int>(records.size())));
  int y = 49;
  for (const auto& [label, value] : records) {
    menu::write(kX + 8, y, label);
    writeEndingAt(kX + kWidth - 8, y, value.c_str(), MjColb);
    y += kRow;
  }
}

// The two damage records are shown uncapped in 10 columns, while the chain and the ally kills stop
// at 9999 to fit their 4.
void drawBattleRecords() {
  const int timeFormat = isJapanese() ? text::kRecordTimeJapanese : text::kRecordTime;
  drawRecords({
      {text::kRecordPlayTime,
       formatted(timeFormat, comd.playHours, comd.playMinutes, comd.playSeconds)},
      {text::kRecordClears, number(comd.gameClears, 3)},
      {text::kRecordBestHit, number(comd.bestHitDamage, 10)},
      {text::kRecordBestCombo, number(comd.bestComboDamage, 10)},
      {text::kRecordGeoChain, number(capped(comd.bestGeoChain, kMostCounted), 4)},
      {text::kRecordAllyKills, number(capped(comd.cycleAllyKills, kMostCounted), 4)},
  });
}

void drawCampaignRecords() {
  drawRecords({
      {text::kRecordKills, number(capped(comd.totalKills, kMostKills), 7)},
      {text::kRecordLevel, number(capped(comd.bestLevel, kMostCounted), 4)},
      {text::kRecordReincarnations, number(comd.bestReincarnations, 4)},
      {text::kRecordClasses, percent(comd.classCollectionPercent)},
      {text::kRecordItems, percent(comd.itemCollectionPercent)},
      {text::kRecordItemWorlds, number(capped(comd.itemWorldEntries, kMostCounted), 4)},
      {text::kRecordVisitFloors, floors(capped(comd.bestVisitFloors, kMostFloors), 3)},
      {text::kRecordTotalFloors, floors(comd.bestTotalFloors, 5)},
  });
}

// The shift binds tighter than the `&`, so this moves the enemy's bit to the lowest place and
// tests it there.
bool isDefeated(const ExtraEnemy& enemy) { return comd.extraEnemyKills >> enemy.bit & 1; }

void drawEnemies(std::span<const ExtraEnemy> enemies) {
  const int count = static_cast<int>(enemies.size());
  // Two enemies share a line, and the + 1 gives an odd last one a line of its own: 12 need 6
  // lines, 13 and 14 need 7. The window's height below follows from this.
  const int tallyY = 68 + (count + 1) / 2 * kRow + 4;
  drawWindow(37, 40, 406, tallyY - 40 + 19);
  DrawString(kScreenWidth / 2, 45, kTextDepth, MjColr, 'c', GetInProgramText(text::kSpecialFoes));
  draw_window_line(41, 61, kTextDepth, 398, kMenuLevel);
  for (int i = 0; i < count; ++i) {
    // Even entries go left and odd ones right, filling line by line: entry 5 is at the right of
    // the third line.
    const int x = (i % 2 == 0 ? 45 : 240) + (isJapanese() ? 16 : 0);
    const bool known = isDefeated(enemies[i]);
    menu::write(x, 68 + i / 2 * kRow, known ? enemies[i].name : text::kHiddenName,
                known ? MjCol : MjColh);
  }
  // Counts over the whole table and not just this page's enemies, so both enemy pages show the
  // same tally.
  const std::string tally =
      formatted(text::kFoeTally, GetInProgramText(text::kFoesDefeated),
                std::ranges::count_if(tosExtraEnemyKillDrawTbl, isDefeated), kEnemyCount);
  writeEndingAt(435, tallyY, tally.c_str(), MjColb);
}

void draw() {
  const std::span enemies(tosExtraEnemyKillDrawTbl);
  drawTitle(12, text::kRecordsTitle);
  switch (page) {
    case kBattleRecords: drawBattleRecords(); break;
    case kCampaignRecords: drawCampaignRecords(); break;
    case kFirstEnemies: drawEnemies(enemies.first(kEnemiesOnFirstPage)); break;
    case kLastEnemies: drawEnemies(enemies.subspan(kEnemiesOnFirstPage)); break;
  }
  gDrawPageCngdBtnWnd(334, 225, kWindowDepth, page, kPageCount, 3);
}

}  // namespace

void gDrawPageCngdBtnWnd(int x, int y, int z, int page, int pages, int) {
  // Keeps the text as far from the window as kTextDepth is from kWindowDepth, whatever depth the
  // caller picks. At kWindowDepth itself it comes to kTextDepth.
  const int textDepth = z + kTextDepth - kWindowDepth;
  const std::string place = std::to_string(page + 1) + '/' + std::to_string(pages);
  // The page number is measured first and set against the right side; the hint then gets the width
  // that is left, less its 8 of margin and a gap of 4.
  const int placeX = x + 119 - GetStrWidth(place.c_str());
  draw_window(x, y, z, 127, 23, kMenuLevel);
  writeFitted(x + 8, y + 5, placeX - x - 12, GetInProgramText(text::kNextPageHint), MjCol,
              textDepth);
  menu::write(placeX, y + 5, place.c_str(), MjCol, textDepth);
}

void openRecordBook() {
  NewJob();
  // Counts the entries in use, class id 0 marking an unused one.
  const auto met =
      std::ranges::count_if(comd.Kdat, [](const ClassRecord& record) { return record.classId; });
  // The divisor is six smaller without the first game's save. It is a double so that the division
  // below keeps its fraction.
  const double classes = isMor1SaveExist ? 234.0 : 228.0;
  // Rounded down: 57 of 228 gives 25, and 233 of 234 gives 99, so 100 appears only once the full
  // number is reached.
  comd.classCollectionPercent = static_cast<int>(static_cast<double>(met) / classes * 100);
  gCalcItemCollectionRate();
  page = kBattleRecords;
}

// Cancel takes precedence, so the page does not turn in the frame that leaves. That frame is still
// drawn.
bool runRecordBook() {
  const bool left = cancelled();
  if (left) {
    answerInput(se::kCancel);
  } else if (pressed(pad::kSquare) || clicked(mouse_area::kRecordsNextPage)) {
    answerInput(se::kPage);
    // Pages turn forwards only, and the last, 3, leads back to 0.
    page = (page + 1) % kPageCount;
  }
  draw();
  return left;
}
