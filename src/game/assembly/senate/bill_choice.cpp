/*
 * Two list screens run here one frame at a time: CM_job31 shows the sponsor's bills and CM_job33
 * the second list. The lists hold row numbers of the game tables, filled by listBills and
 * openSecondList before their screens run. A confirmed bill goes through chooseBill into
 * bringBill, which takes the mana and then, by kind, opens another screen, starts a session
 * through go_MO or does nothing more. Moves between screens are made by writing
 * assemblyState.visit.CMmode, so a list closes its mouse areas before it hands over.
 */
#include "game/assembly/senate/bill_choice.h"

#include <algorithm>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/creation/dismissal.h"
#include "game/assembly/naming.h"
#include "game/assembly/panels.h"
#include "game/assembly/senate/attendance.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/assembly/senate/senator_list.h"
#include "game/assembly/session/setup.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/name_panels.h"
#include "game/units/menus/status/status_pages.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/assembly.h"
#include "texts/item_world.h"
#include "texts/script_events.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

using namespace assembly;

namespace {

constexpr int kVisibleBills = 5;
constexpr int kSecondListWidth = 361;
constexpr int kRefusalFrames = 90;

/// Either list of bills.
struct BillMenu {
  // The cursor counts rows within the window and top is the first place shown: top 3 with cursor 2
  // selects place 5. Both are references, because a BillMenu lives for one frame and the position
  // has to outlast it.
  int& cursor;
  int& top;
  int count;
  int width;
  int mouseList;
  int mouseScroll;

  int rows() const { return std::min(count, kVisibleBills); }
  int place() const { return cursor + top; }
  // False for an empty list. Check it before using place() as an index.
  bool hasSelection() const { return place() < count; }
  bool confirmed() const { return pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouseList); }

  // Called every frame, but creates the areas only while the list has none. Without a close() in
  // between, a list with a new count would keep its old areas.
  void open() const {
    if (TOUCH_EVENT::isCreateList(mouseList)) return;
    TOUCH_EVENT::createList(mouseList, 19, 55, width, menu::kRow, kVisibleBills, count);
    TOUCH_EVENT::createScroll(mouseScroll, 19 + width, 52, 16, menu::kRow * rows() + 6,
                              kVisibleBills, count);
  }

  void close() const {
    TOUCH_EVENT::resetList(mouseList);
    TOUCH_EVENT::resetScroll(mouseScroll);
  }

  void follow() const {
    menu::followList(cursor, top, count, kVisibleBills, mouseList, mouseScroll);
  }

  // `drawRow` gets the place in the whole list, not the row in the window, and the y to draw at.
  void draw(auto drawRow) const {
    const int height = menu::kRow * rows() + 18;
    draw_window(19, 40, kWindowDepth, width, height, kMenuLevel);
    draw_box(22, 40, kInsetDepth, width - 6, 13, COL_TSh);
    WinScrollBar(19 + width, 52, kWindowDepth, 16, height - 12, top, rows(), count);
    for (int row = 0; row < rows() && top + row < count; ++row) {
      drawRow(top + row, 55 + menu::kRow * row);
    }
    yubi(27, 55 + menu::kRow * cursor, kTextDepth);
    pr_UpDown(19, 40, width, height, top, rows(), count);
  }
};

bool isInsideItem() { return f_get(flag::kItemWorldTown); }

int firstListWidth() {
  if (isJapanese()) return 277;
  return isInsideItem() ? GetStrWidth("I want to change the item name") + 39
                        : GetStrWidth("Hardcore Teacher: Ossandra") + 52;
}

// Has to keep step with firstListWidth(): in Japanese the list ends at 19 + 277 = 296, and the
// column stands 15 before that.
int costColumn() {
  if (isJapanese()) return 281;
  return isInsideItem() ? widthOf(text::kWidestItemBill) + 43 : widthOf(text::kWidestBill) + 56;
}

// `place` is a position in the list and must be below WSdats; WSdat turns it into a row of the
// table.
const stcWishDat& listedBill(int place) { return gameTables().WISHdat[assemblyState.WSdat[place]]; }

void openSecondList() {
  assemblyState.WS2dats = 0;
  set_nop();
  for (int row = 0;
       row < std::ssize(gameTables().WISH2dat) && assemblyState.WS2dats < kMaxListedBills; ++row) {
    if (isPetitionListed(gameTables().WISH2dat[row].kind))
      assemblyState.WS2dat[assemblyState.WS2dats++] = row;
  }
  // If nothing is listed the mode stays as it was, and the bill list opens its areas again on its
  // next frame.
  if (assemblyState.WS2dats > 0) assemblyState.visit.CMmode = assembly_mode::kSecondBillList;
}

void openRenaming(int mode, const char* name) {
  proposeName(name);
  nameBeingEntered.cmn = creationCursors.cmy = 0;
  assemblyState.visit.CMmode = mode;
}

// Relies on WSdatf, which CM_job31 has refilled in the same frame. A refused bill leaves the list
// open, and its reason is worked out again for the message.
void chooseBill(const BillMenu& list) {
  sessionMatter.WStype = kSessionBill;
  sessionMatter.WSend = 0;
  if (!list.hasSelection()) return answerInput(se::kRefuse);
  const stcWishDat& bill = listedBill(list.place());
  if (assemblyState.WSdatf[list.place()]) {
    answerInput(se::kRefuse);
    const char* reason = GetInProgramText(billRefusal(bill, *sponsorship.MOst));
    return mes_call(kAutomatic, 58, 0, 1, kRefusalFrames, MjColr, reason, nullptr, 0);
  }
  answerInput(se::kAccept);
  list.close();
  // bringBill() reads the bill from here, so this comes first.
  sponsorship.CMws = &bill;
  bringBill();
}

void followFirstList(const BillMenu& list) {
  followPanelSwitch();
  list.follow();
  // Cancel is tested first and wins if both come in one frame.
  if (cancelPressed()) {
    answerInput(se::kCancel);
    list.close();
    assemblyState.visit.CMmode = assembly_mode::kSponsorList;
  } else if (list.confirmed()) {
    chooseBill(list);
  }
}

void drawBillRow(int place, int y) {
  const stcWishDat& bill = listedBill(place);
  const int* colour = assemblyState.WSdatf[place] ? COL_W2 : COL_TS;
  menu::write(27, y, bill.name, colour);
  if (const int cost = getWISHcost(&bill); cost > 0) {
    printS1(costColumn(), y + 3, kTextDepth, colour, cost, kMenuLevel);
  }
}

// `bill` is null when nothing is selected; then the mana line stands alone. A bill whose table
// cost is 0, or one that reincarnates, gets no forecast, and the window stays one line high.
void drawProspects(const stcWishDat* bill) {
  const bool isVotedOn = bill && bill->cost != 0 && !bill::reincarnates(bill->kind);
  draw_window(317, 40, kWindowDepth, 144, isVotedOn ? 40 : 23, kMenuLevel);
  Ledger ledger{325, 45, 128};
  ledger.mana(text::kManaUnit, sponsorship.MOst->mana);
  if (isVotedOn)
    ledger.formatted(text::kApproval, text::kVisitPercent, forecastVote(*bill, *sponsorship.MOst));
}

void drawFirstList(const BillMenu& list) {
  constexpr float kSmall = 0.75f;
  drawTitle(text::kChooseBill);
  list.draw(drawBillRow);
  // The heading is moved left by its scaled width, so that it ends 2 before the list's right edge:
  // 40 wide in a list of 277, it starts at 19 + 277 - 30 - 2 = 264.
  draw_mjEX(19 + list.width - kSmall * widthOf(text::kCostHeading) - 2, 42, kTextDepth, MjCol,
            GetInProgramText(text::kCostHeading), kSmall, kSmall, kMenuLevel);

  const stcWishDat* bill = list.hasSelection() ? &listedBill(list.place()) : nullptr;
  pr_help3(bill ? bill->help : "", 19, 147);
  drawProspects(bill);
  drawBottomPanel(sponsorship.MOst, 120);
}

// Nothing is refused or charged here: isPetitionListed() has sorted the entries out beforehand,
// and bringBill() dealt with the cost of opening the list.
void followSecondList(const BillMenu& list) {
  list.follow();
  if (cancelPressed()) {
    answerInput(se::kCancel);
    list.close();
    assemblyState.visit.CMmode = assembly_mode::kBillList;
  } else if (list.confirmed() && list.hasSelection()) {
    answerInput(se::kAccept);
    list.close();
    sessionMatter.CMws2 = &gameTables().WISH2dat[assemblyState.WS2dat[list.place()]];
    sessionMatter.WStype = kSessionPetition;
    // Set for a hostile petition and cleared for others; chooseBill() clears it for bills.
    sessionMatter.WSend = petition::isHostile(sessionMatter.CMws2->kind);
    go_MO(assemblyState.visit.CMmap_no, 0);
  }
}

}  // namespace

// Depends on the sponsor, through the mana and class that isBillListed() reads, so MOst must be
// set first and the list rebuilt when the sponsor changes.
void listBills() {
  assemblyState.WSdats = 0;
  for (int row = 0;
       row < std::ssize(gameTables().WISHdat) && assemblyState.WSdats < kMaxListedBills; ++row) {
    if (isBillListed(gameTables().WISHdat[row], *sponsorship.MOst))
      assemblyState.WSdat[assemblyState.WSdats++] = row;
  }
}

// Takes the mana without testing it, so the bill must have passed billRefusal(). The cost is also
// kept in sponsorship.Cost. A withdrawn bill costs nothing.
void bringBill() {
  const int kind = sponsorship.CMws->kind;
  sponsorship.Cost = kind == bill::kWithdrawn ? 0 : getWISHcost(sponsorship.CMws);
  sponsorship.MOst->mana -= sponsorship.Cost;
  // Set as the bill is brought, whatever the vote then decides.
  if (kind == bill::kRenameItem || bill::improvesItem(kind)) f_on(flag::kRoomServiceUsed);
  // Kinds that make a unit leave here, so the switch has no case for them.
  if (bill::makesUnit(kind)) return startCreation();

  switch (kind) {
    case bill::kSenatorList: return openSenatorList();
    case bill::kDismiss: return openDismissal();
    case bill::kRename: return openRenaming(assembly_mode::kRenameUnit, sponsorship.MOst->name);
    case bill::kRenameItem: return openRenaming(assembly_mode::kRenameItem, comd.exploredItem.name);
    case bill::kSecondList: return openSecondList();
    // No session follows either of these, though kNoMotion still pays its cost.
    case bill::kWithdrawn:
    case bill::kNoMotion: return;
    // Changes the map, then starts the session like an ordinary bill.
    case bill::kSecondChamber:
      assemblyState.visit.CMmap_no = stage::kSecondChamber;
      [[fallthrough]];
    default: return go_MO(assemblyState.visit.CMmap_no, 0);
  }
}

void CM_job31() {
  const BillMenu list{openingCursors.my, openingCursors.my_, assemblyState.WSdats,
                      firstListWidth(),  mouse_list::kBills, mouse_scroll::kBills};
  list.open();
  // Refreshed before input and drawing, since chooseBill() and drawBillRow() both read it. Mana
  // spent or a flag set since the last frame thus shows at once.
  for (int place = 0; place < assemblyState.WSdats; ++place) {
    assemblyState.WSdatf[place] =
        billRefusal(listedBill(place), *sponsorship.MOst) != kBillAccepted;
  }
  // While a message is up the screen is still drawn but takes no input, so a key press cannot also
  // choose a bill behind it.
  if (MES_HIDE == 0) followFirstList(list);
  drawFirstList(list);
}

void CM_job33() {
  const BillMenu list{keptCursors.my2,  keptCursors.my2_,         assemblyState.WS2dats,
                      kSecondListWidth, mouse_list::kSecondBills, mouse_scroll::kSecondBills};
  list.open();
  if (MES_HIDE == 0) followSecondList(list);

  drawTitle(text::kChoosePetition);
  list.draw([](int place, int y) {
    menu::write(27, y, gameTables().WISH2dat[assemblyState.WS2dat[place]].name);
  });
  pr_help3(
      list.hasSelection() ? gameTables().WISH2dat[assemblyState.WS2dat[list.place()]].help : "", 19,
      147);
  RenderName2ST(15, 175, sponsorship.MOst);
}
