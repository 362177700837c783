/*
 * Repaints one unit of the roster in a colour that the campaign has recorded, for money or free of
 * charge. COLOR_Main drives the visit: it first calls COLOR_Init, whose search of the roster may
 * spread over several frames, and then reads and draws the step in force. The steps run from unit
 * to colour to question, and a cancel goes back by one or, at the units, leaves. Unit and colour
 * are looked up through two cursors each time, so the cursors must fit their lists. COLORinitstep
 * tells COLOR_Init whether to go on with a search or begin one.
 */
#include "game/town/facilities/paint_shop.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/device.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/script/script.h"
#include "game/town/facilities/counter.h"
#include "game/units/menus/name_panels.h"
#include "library/sound/front_end.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/background.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/paint_shop.h"
#include "texts/panels.h"
#include "texts/shop.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

using namespace facility;
using namespace mouse_area;

namespace {

constexpr std::int64_t kPrice = 100'000'000;
constexpr std::size_t kMaxColours = 8;
constexpr int kUnitsPerFrame = 65;
constexpr int kLastPaintedClass = 2300;

// kPrepare stays first, so that the reset in beginSearch() returns to it and COLOR_Main goes on
// with the search.
enum class Step { kPrepare, kServiceMenu, kChooseUnit, kChooseColour, kConfirm };

/// The paint shop's visit, begun anew with each search of the roster.
struct PaintShop {
  Step COLORmode;
  int COLORinitstart;  ///< The roster slot at which the search goes on.
  // Points into comd.roster, so painting changes the unit itself; the roster must not be reordered
  // while the list is in use.
  std::vector<STATUS*> COLORchr;
  int COLORcnt;      ///< Free changes used.
  int COLORmax = 1;  ///< Free changes allowed.
  ListCursor unitCursor;
  ListCursor colourCursor;
};
PaintShop paintShop;

/// The classes of the unit's family that the campaign has recorded.
std::vector<const stcCharacterDat*> coloursFor(const STATUS& unit) {
  std::vector<const stcCharacterDat*> colours;
  for (const ClassRecord& record : comd.Kdat) {
    // The order is that of comd.Kdat, so an index in the colour cursor means the same class in
    // each call as long as the records do not change. Matches past the eighth are passed over.
    if (cls::family(record.classId) != cls::family(unit.classId)) continue;
    const stcCharacterDat* row = JOBgetAD(record.classId);
    if (row && colours.size() < kMaxColours) colours.push_back(row);
  }
  return colours;
}

int unitCount() { return static_cast<int>(paintShop.COLORchr.size()); }
STATUS& chosenUnit() { return *paintShop.COLORchr[paintShop.unitCursor.index()]; }
int colourCount() { return static_cast<int>(coloursFor(chosenUnit()).size()); }
const stcCharacterDat& chosenColour() {
  // The list is a temporary, but the reference leads through the pointer it held to the class row,
  // so it outlasts the list.
  return *coloursFor(chosenUnit())[paintShop.colourCursor.index()];
}

bool isFree() { return f_get(flag::kFreeRepaint); }
bool changeIsLeft() { return paintShop.COLORcnt < paintShop.COLORmax; }
// A paid repaint does not raise COLORcnt, so in a paid visit only an empty list refuses service.
bool canServe() { return !paintShop.COLORchr.empty() && changeIsLeft(); }

// With a widest name of 100, a priced list is 243 wide: the name runs from 31 to 131 and the price
// from 143 to 227. Without prices 136 is enough.
int colourListWidth() { return widthOf(text::kWidestColour) + (isFree() ? 36 : 143); }

void goTo(Step step, int sound) {
  paintShop.COLORmode = step;
  answerInput(sound);
}

void leave(int sound) {
  answerInput(sound);
  Mmode = game_mode::kTown;
  // Makes the next COLOR_Init search again, which also resets the step and the list of pointers.
  COLORinitstep = 0;
}

int farewell() {
  if (isFree()) return talk::kFreePainter;
  const bool hardWorld = f_get(flag::kHardWorldTown) || f_get(flag::kHardWorldFromSecondScenario);
  return hardWorld && !f_get(flag::kItemWorldTown) ? talk::kPainterHardWorld : talk::kPainter;
}

/// The rows that the mouse reads for the colours. The list is as wide as its longest row, and its
/// window starts at their left and 5 above them.
ScreenRect colourRows() { return TOUCH_EVENT::tableRect(screen_pos::kPaintColours); }

ScreenRect unitRows() { return TOUCH_EVENT::tableRect(screen_pos::kPaintUnits); }

void fitColourList() {
  // Units can differ in their number of colours, so the cursor and the mouse box are both fitted
  // again whenever the chosen unit changes.
  paintShop.colourCursor.keepWithin(colourCount(), kPaintColours.rows);
  const ScreenRect rows = colourRows();
  fitBox(kPaintColours, rows.x, rows.y, rows.x + colourListWidth(), colourCount());
}

void COLOR_SelectMode() {
  if (cancelled()) {
    SndSe_StopAll();
    leave(se::kCancel);
  } else if (pressed(pad::kConfirm)) {
    canServe() ? goTo(Step::kChooseUnit, se::kAccept) : answerInput(se::kRefuse);
  }
}

void COLOR_SelectChr() {
  paintShop.unitCursor.follow(unitCount(), kPaintUnits);
  if (cancelled()) {
    leave(se::kCancel);
    script.talkjobset(farewell(), 0, 0, nullptr);
  } else if (confirmed({kPaintUnits.box})) {
    // An empty list has to be refused before fitColourList(), which reads the chosen unit.
    if (!canServe()) return answerInput(se::kRefuse);
    paintShop.colourCursor = {};
    fitColourList();
    goTo(Step::kChooseColour, se::kAccept);
  }
}

void turnToUnit(int step) {
  const int entry = wrapIndex(paintShop.unitCursor.index() + step, unitCount());
  // The visible rows move only as far as needed. With 7 rows and top 0, entry 9 clamps top to 3
  // and gives row 6; wrapping back to entry 0 clamps top to 0.
  paintShop.unitCursor.top =
      std::clamp(paintShop.unitCursor.top, entry - kPaintUnits.rows + 1, entry);
  paintShop.unitCursor.row = entry - paintShop.unitCursor.top;
  fitColourList();
  answerInput(se::kPage);
}

void COLOR_SelectCol() {
  // Before the list has its turn, since that would take L and R for paging.
  if (pushed(pad::kRight | pad::kR)) return turnToUnit(1);
  if (pushed(pad::kLeft | pad::kL)) return turnToUnit(-1);
  paintShop.colourCursor.follow(colourCount(), kPaintColours);

  if (cancelled()) return goTo(Step::kChooseUnit, se::kCancel);
  if (!confirmed({kPaintColours.box})) return;
  if (isFree() && !changeIsLeft()) return answerInput(se::kRefuse);
  // The money is tested before the question, since COLOR_ChangeCol() takes the price without a
  // test.
  if (!isFree() && comd.money < kPrice) return refuseWith(text::kNotEnoughMoney, kBriefNotice);
  goTo(Step::kConfirm, se::kAccept);
}

void paint(STATUS& unit, const stcCharacterDat& colour) {
  unit.palette = static_cast<std::int8_t>(colour.palette);
  unit.facePalette = colour.palette;
  // Where get_face() returns something other than 0, the unit keeps the face it had.
  if (get_face(colour.id) == 0) unit.face = static_cast<std::uint8_t>(INT5);
}

void COLOR_ChangeCol() {
  if (cancelled(kPaintNo)) return goTo(Step::kChooseColour, se::kCancel);
  if (!confirmed({kPaintYes})) return;
  // Only a free repaint counts as a change; a paid one costs money and leaves COLORcnt alone.
  if (isFree()) {
    ++paintShop.COLORcnt;
  } else {
    comd.money -= kPrice;
  }
  paint(chosenUnit(), chosenColour());
  announce(formatted(text::kPaintedUnit, chosenUnit().name), text::kPaintedNews);
  leave(se::kAccept);
}

/// The money or, where it costs nothing, the changes that are left.
void drawMeans(int y) {
  if (!isFree()) return drawMoney(y);
  drawWindow(340, y - 1, 121, heightOf(1));
  menu::write(348, y + 4,
              formatted(text::kFreeChangesLeft, paintShop.COLORmax - paintShop.COLORcnt).c_str());
}

/// The menu's one row. Its window is as wide, from 5 above it, and its text 8 into it.
void drawServiceMenu() {
  gDrawFacilitiesName(kFacilityPaintShop);
  const ScreenRect row = TOUCH_EVENT::tableRect(screen_pos::kPaintService);
  drawListFrame(row.x, row.y - 5, row.w, 1, 1, {});
  menu::write(row.x + 8, row.y, text::kPaintService, changeIsLeft() ? MjCol : MjColh);
  drawMeans(210);
  pr_help(GetInProgramText(text::kPaintServiceHelp));
}

void drawUnits() {
  drawTitle(12, paintShop.COLORchr.empty() ? text::kNobodyToPaint : text::kPaintWhom);
  const ScreenRect window = listWindow(unitRows());
  drawNameList(window.x, window.y, window.w, kPaintUnits.rows, unitCount(), paintShop.unitCursor,
               [](int entry) { return paintShop.COLORchr[entry]->name; });
  if (!paintShop.COLORchr.empty()) RenderName2ST(15, 149, &chosenUnit());
  drawMeans(124);
  pr_help(GetInProgramText(text::kPaintWhomHelp));
}

void drawColours() {
  COLOR_DrawColorList(&chosenUnit(), 0, kPaintColours.rows);
  drawMeans(124);
  pr_help(GetInProgramText(text::kPaintColourHelp));
}

/// A colour's row, which starts at x: the face 12 in, the name 31 in, and the price at its right.
void drawColour(const stcCharacterDat& colour, int x, int y, int right) {
  draw_box(x + 12, y - 1, kInsetDepth, 16, 17, COL_BL2);
  menu::drawClassFace(colour.id, x + 12, y - 1, kTextDepth, 16);
  std::string label = colour.name;
  if (!isJapanese()) label += GetInProgramText(text::kWordGap);
  label += GetInProgramText(text::kColoursSuffix);
  writeFitted(x + 31, y, widthOf(text::kWidestColour), label.c_str());
  if (isFree()) return;
  drawPrice(right - 100, right - 16, y + 5, kPrice, comd.money >= kPrice ? COL_TS : COL_TSh);
}

/// The question's third row holds the answers, on the mouse's yes and no. The window is as wide as
/// its text and centred on the gap between the two, where "yes" and "no" meet.
void drawQuestion() {
  const ScreenRect yes = TOUCH_EVENT::tableRect(screen_pos::kPaintYes);
  const ScreenRect no = TOUCH_EVENT::tableRect(screen_pos::kPaintNo);
  // With "yes" ending at 200 and "no" starting at 210, the middle is 205.
  const int middle = (yes.right() + no.x) / 2;
  // Two rows and the 5 above the text lie over the answers, which puts them on the window's third
  // row.
  const int top = yes.y - 2 * kRow - 5;
  const int width = isJapanese() ? 191 : widthOf(text::kPaintQuestion) + 56;
  const int x = (2 * middle - width) / 2;
  draw_window(x, top, kPopupDepth, width, heightOf(3), kMenuLevel);
  menu::drawClassFace(chosenColour().id, x + 10, top + 9, kPopupTextDepth, 22);
  writeFitted(x + 40, top + 5, width - 48, chosenColour().name, MjCol, kPopupTextDepth);
  menu::write(x + 40, top + 5 + kRow, text::kPaintQuestion, MjCol, kPopupTextDepth);
  // With "yes" 20 wide and 10 between the words, the text starts 25 left of the middle, so the gap
  // is centred on it.
  const int toGap = widthOf(text::kYesWord) + widthOf(text::kBetweenWords) / 2;
  menu::write(middle - toGap, yes.y, text::kYesOrNo, MjCol, kPopupTextDepth);
}

void read() {
  switch (paintShop.COLORmode) {
    case Step::kPrepare: break;
    case Step::kServiceMenu: COLOR_SelectMode(); break;
    case Step::kChooseUnit: COLOR_SelectChr(); break;
    case Step::kChooseColour: COLOR_SelectCol(); break;
    case Step::kConfirm: COLOR_ChangeCol(); break;
  }
}

void draw() {
  switch (paintShop.COLORmode) {
    case Step::kPrepare: break;
    case Step::kServiceMenu: drawServiceMenu(); break;
    case Step::kChooseUnit: drawUnits(); break;
    case Step::kConfirm: drawQuestion(); [[fallthrough]];
    case Step::kChooseColour: drawColours(); break;
  }
}

void beginSearch() {
  paintShop = {};
  COLORinitstep = 1;
}

/// False when the frame's share is used up.
bool searchRoster() {
  int COLORinits = 0;
  while (paintShop.COLORinitstart < comd.activeCount) {
    // The slot moves on before any test, so a search that breaks off resumes with the next unit
    // and takes none twice.
    STATUS& unit = comd.roster[paintShop.COLORinitstart++];
    const bool paintable = unit.classId >= cls::kGenericFirst && unit.classId <= kLastPaintedClass;
    if (!paintable || tst_alive(&unit) == kFallen) continue;
    if (!coloursFor(unit).empty()) paintShop.COLORchr.push_back(&unit);
    // Units that pass the tests above count whether or not they have a colour. With 150 of them
    // the first two calls stop after 65 each and the third ends the search. If the 65th is also
    // the last in the roster, one more call is needed to return true.
    if (++COLORinits == kUnitsPerFrame) return false;
  }
  return true;
}

}  // namespace

// Returns -1 while the search is unfinished and the number of units once it is done, so the mouse
// box is fitted only to a full list.
int COLOR_Init() {
  comd.paintShopSeen = 1;
  paintShop.COLORcnt = 0;
  paintShop.COLORmax = 1;
  if (COLORinitstep == 0) beginSearch();
  if (!searchRoster()) return -1;
  const ScreenRect rows = unitRows();
  fitBox(kPaintUnits, rows.x, rows.y, rows.right(), unitCount());
  return unitCount();
}

void COLOR_Main(int running) {
  // A call with `running` 0 discards the earlier search and starts a new one; later calls with it
  // set go on from there until the list is complete.
  if (!running) COLORinitstep = 0;
  if (!running || paintShop.COLORmode == Step::kPrepare) {
    // A count of 0 also ends the preparation, and the list then opens empty.
    if (COLOR_Init() >= 0) paintShop.COLORmode = Step::kChooseUnit;
  } else {
    if (!noticeIsUp()) read();
    draw();
  }
  BGrender();
}

// The colours come from `unit`, but the scrolling and the cursor are the visit's own, so the
// cursor must have been fitted to this unit's list.
void COLOR_DrawColorList(const STATUS* unit, int, int rows) {
  const auto colours = coloursFor(*unit);
  const int count = static_cast<int>(colours.size());
  const int width = colourListWidth();
  const int height = heightOf(std::min(count, rows));
  drawTitle(12, text::kPaintWhichColour);
  const ScreenRect list = colourRows();
  const int top = list.y - 5;
  drawWindow(list.x, top, width, height);
  WinScrollBar(list.x + width, top, kWindowDepth, kScrollBarWidth, height,
               paintShop.colourCursor.top, rows, count);
  for (int row = 0; row < paintShop.colourCursor.shown(count, rows); ++row) {
    drawColour(*colours[paintShop.colourCursor.top + row], list.x, list.y + row * kRow,
               list.x + width);
  }
  drawCursor(list.x + 8, list.y, paintShop.colourCursor.row);
  RenderName2ST(15, 149, unit);
}

void gDrawFacilitiesName(eFACILITIES facility) {
  drawTitle(24, facility == kFacilityPaintShop ? GetInProgramText(text::kPaintShopName) : "");
}
