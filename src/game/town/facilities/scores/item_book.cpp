// The score keeper's book of collected items: groups, their categories, and a category's items.
#include <vector>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/collection.h"
#include "game/rules/tables.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/scores/books.h"
#include "game/units/menus/item_panels.h"
#include "records/ids/sounds.h"
#include "records/ids/sprites.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"
#include "texts/panels.h"
#include "texts/score_keeper.h"
#include "ui/menu_steps.h"

using namespace facility;
using mouse_area::kCollectionCategoryMenu;
using mouse_area::kCollectionList;

namespace {

enum class Level { kGroups, kCategories, kItems };

// A run of neighbouring categories, with their names as neighbouring texts from `firstName`. The
// runs cover categories 1 to 8, 10 to 15 and 18 to 21; numbers between them belong to no group and
// cannot be reached from the menus.
constexpr struct Group {
  int firstCategory;
  int categories;
  int firstName;
} kGroups[kCollectionGroups] = {
    {1, 8, text::kFistKind}, {10, 6, text::kArmourCategory}, {18, 4, text::kTreasuresCategory}};

/// The book's opening, begun anew each time it opens. A cursor further in is begun anew as well
/// when its list opens.
struct ItemBook {
  Level level = Level::kGroups;
  ListCursor groupCursor;
  ListCursor categoryCursor;
  ListCursor itemCursor;
  /// For each row of the item list, its place in the category.
  std::vector<std::int16_t> g_ps16CollectItemPos;
};
ItemBook book;

const Group& group() { return kGroups[book.groupCursor.index()]; }
// Turns the two cursors into an index for both sSKeeperMgr.categories and comd.itemCollection: the
// second group's third entry is 10 + 2 = 12.
int categoryNo() { return group().firstCategory + book.categoryCursor.index(); }
const CollectionCategory& category() { return sSKeeperMgr.categories[categoryNo()]; }
int itemCount() { return static_cast<int>(book.g_ps16CollectItemPos.size()); }

int menuWidth() { return isJapanese() ? 91 : 118; }

// Cursors are left as they are, so going back finds the outer menu on the entry it was left at.
void goTo(Level next, int sound) {
  book.level = next;
  answerInput(sound);
}

void openGroup() {
  book.categoryCursor = {};
  // The groups have 8, 6 and 4 categories, so the mouse area is fitted to the menu each time one
  // opens. It has to match the position and width that drawMenu uses.
  PAD::setRect(kCollectionCategoryMenu.box,
               rectAt(kRightEdge - menuWidth(), 12, menuWidth(), heightOf(group().categories)));
  goTo(Level::kCategories, se::kAccept);
}

void openCategory() {
  book.itemCursor = {};
  book.g_ps16CollectItemPos.clear();
  for (std::int16_t place = 0; place < kCollectionItems; ++place) {
    // Places with id 0 are empty and get no row. With ids 5, 0, 7 the rows hold places 0 and 2, so
    // row 1 stands for place 2. Ids, forms and collected marks are all looked up by place, never
    // by row.
    if (category().ids[place] != 0) book.g_ps16CollectItemPos.push_back(place);
  }
  goTo(Level::kItems, se::kAccept);
}

// A bit mask with one bit for each form, 0 when none is collected. `entry` is a row of the item
// list and is not checked, so it must be below itemCount().
int collectedForms(int entry) {
  return comd.itemCollection[categoryNo()][book.g_ps16CollectItemPos[entry]];
}

/// Null until some form of it has been collected.
const stcItemDat* knownItem(int entry) {
  return collectedForms(entry) ? MITEMgetAD(category().ids[book.g_ps16CollectItemPos[entry]])
                               : nullptr;
}

void drawMenu(int firstName, int count, const ListCursor& cursor) {
  drawNameList(kRightEdge - menuWidth(), 12, menuWidth(), count, count, cursor,
               [=](int entry) { return GetInProgramText(firstName + entry); });
}

void drawItem(int entry, int y) {
  char number[8];
  menu::write(122, y, formatText(number, "%02d", entry + 1));
  if (const stcItemDat* row = knownItem(entry)) {
    mitem_name(row, 146, y, kTextDepth, 0);
  } else {
    menu::write(146, y, text::kNotCollected, MjColh);
  }
  // The forms the item can have, as a mask laid out like the collected one.
  const int existing = category().forms[book.g_ps16CollectItemPos[entry]];
  for (int form = 0; form < kRarityClassCount; ++form) {
    const int x = 313 + 14 * form;
    // Three outcomes for each form: collected draws its mark, not existing draws the "does not
    // apply" sign, and existing but not yet collected leaves a gap. With existing forms 0 and 1
    // and only form 0 collected, the row shows a mark, a gap and the sign for form 2.
    if (collectedForms(entry) >> form & 1) {
      sDrawSKSScoreIcon(x, y, form);
    } else if (!(existing >> form & 1)) {
      sDrawSKSScoreIcon(x, y, kNoSuchForm);
    }
  }
}

void drawItems() {
  drawListFrame(114, 12, 251, kCollectionList.rows, itemCount(), book.itemCursor);
  for (int row = 0; row < book.itemCursor.shown(itemCount(), kCollectionList.rows); ++row) {
    drawItem(book.itemCursor.top + row, 17 + row * kRow);
  }
  // An empty category has no row to look up, so it is caught before knownItem indexes the list; it
  // then shows the same help text as an uncollected item.
  const stcItemDat* row = itemCount() > 0 ? knownItem(book.itemCursor.index()) : nullptr;
  mitem_help(row ? row->description : GetInProgramText(text::kNotCollected), -1, kWindowDepth);
}

// `rate` is a fraction of 1, and digits past the second decimal are cut off, not rounded. A rate
// of 0.34375 gives whole 34, then 3437.5 - 3400 = 37.5, which becomes 37.
void drawRate(int y, float rate) {
  const int whole = static_cast<int>(rate * 100);
  const int hundredths = static_cast<int>(rate * 100 * 100 - static_cast<float>(whole * 100));
  const int format = isJapanese() ? text::kRateJapanese : text::kRate;
  writeEndingAt(kRightEdge - 8, y, formatted(format, whole, hundredths).c_str());
}

void drawRates(int title, const CollectionTally& tally) {
  const int x = isJapanese() ? 236 : 254;
  const int width = kRightEdge - x;
  drawWindow(x, 187, width, 78);
  // The title is squeezed into what the widest possible rate leaves free, so it keeps its size as
  // the number beside it changes.
  writeFitted(x + 8, 192, width - widthOf(text::kWidestRate) - 20, GetInProgramText(title), MjColr);
  drawRate(192, tally.rate);
  draw_window_line(x + 4, 207, kTextDepth, width - 8, kMenuLevel);
  for (int form = 0; form < kRarityClassCount; ++form) {
    const int y = 212 + form * kRow;
    sDrawSKSScoreIcon(x + 8, y, form);
    menu::write(x + 26, y, text::kCommonForm + form);
    drawRate(y, tally.formRates[form]);
  }
}

// The rates belong to the list as a whole, not to the entry under the cursor: everything for the
// groups, the open group for its categories, the open category for its items.
void draw() {
  switch (book.level) {
    case Level::kGroups:
      drawMenu(text::kWeaponsGroup, kCollectionGroups, book.groupCursor);
      drawRates(text::kAllItems, sSKeeperMgr.total);
      break;
    case Level::kCategories:
      drawMenu(group().firstName, group().categories, book.categoryCursor);
      drawRates(text::kWeaponsGroup + book.groupCursor.index(),
                sSKeeperMgr.groups[book.groupCursor.index()]);
      break;
    case Level::kItems:
      drawItems();
      drawRates(group().firstName + book.categoryCursor.index(), category().tally);
      break;
  }
}

/// True when the book is closed.
bool readGroups() {
  // Cancel is tested before confirm here and in readCategories, so it wins when both come in one
  // frame.
  book.groupCursor.follow(kCollectionGroups, mouse_area::kCollectionGroups);
  if (cancelled()) {
    answerInput(se::kCancel);
    return true;
  }
  if (confirmed({mouse_area::kCollectionGroups.box})) openGroup();
  return false;
}

void readCategories() {
  book.categoryCursor.follow(group().categories, kCollectionCategoryMenu);
  if (cancelled()) {
    goTo(Level::kGroups, se::kCancel);
  } else if (confirmed({kCollectionCategoryMenu.box})) {
    openCategory();
  }
}

void readItems() {
  book.itemCursor.follow(itemCount(), kCollectionList);
  if (cancelled()) goTo(Level::kCategories, se::kCancel);
}

}  // namespace

// The marks are scaled to 14 x 14, while kNoSuchForm is a text drawn at 0.8 size and nudged to sit
// in the same cell. Any other type draws nothing.
void sDrawSKSScoreIcon(int x, int y, int type) {
  constexpr int kGemIcon = 20;
  switch (type) {
    case kRarityCommon: menu::drawCodeIcon(kGemIcon, x, y, kTextDepth, 14); break;
    case kRarityRare:
      menu::drawIcon(sprite::kRareMark, {168, 96, 32, 32}, x, y, kTextDepth, 14, 14);
      break;
    case kRarityLegendary:
      menu::drawIcon(sprite::kLegendaryMark, {200, 96, 32, 32}, x, y, kTextDepth, 14, 14);
      break;
    case kNoSuchForm:
      draw_mjEX(x + 2, y + 1, kTextDepth, MjCol, GetInProgramText(text::kDoesNotApply), 0.8f, 0.8f,
                kMenuLevel);
      break;
  }
}

void openItemBook() {
  book = {};
  // The rates are worked out once on opening, not in every frame.
  gCalcItemCollectionRate();
}

// Only the group level can close the book; a cancel further in steps back one level and still
// returns 0.
int sScoreKeeperSScoreMain() {
  switch (book.level) {
    case Level::kGroups: return readGroups();
    case Level::kCategories: readCategories(); break;
    case Level::kItems: readItems(); break;
  }
  return 0;
}

bool runItemBook() {
  const bool left = sScoreKeeperSScoreMain();
  // Drawing follows the input, so a level opened in this frame is already shown, and the book is
  // drawn once more in the frame that leaves it.
  draw();
  return left;
}
