/*
 * Runs the hospital's three pages: a menu, the healing of patients and the claiming of prizes. On
 * each frame HTL_Main first lets the current page take input and then draws whichever page is
 * current afterwards, so a change of page shows at once. The page, the cursor and the last cure
 * live in one shared state that HTL_Init resets. Costs, cures and the prize list come from the
 * healing rules, and the list is rebuilt on entry and on each return to the menu, because cures
 * may have earned more.
 */
#include "game/town/facilities/hospital.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/healing.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/status/status_screen.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/hospital.h"
#include "texts/shop.h"
#include "ui/input/facility_layout.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

using namespace facility;
using namespace mouse_area;
using TOUCH_EVENT::ScreenRect;

namespace {

/// Texts start this far into their row, and a list's window this far above its first row.
constexpr int kTextInset = 8;
constexpr int kFrameAbove = 5;

// kMenu has to stay first: HTL_Init clears the state with empty braces, which leaves the page at
// zero.
enum class Page { kMenu, kHealing, kPrizes };
enum Row { kRowHeal, kRowPrizes, kRowCount };

/// The hospital's visit, begun anew on entry.
struct Hospital {
  Page SHPmode;
  ListCursor cursor;
  /// The patient under the cursor when the last cure was paid for, until the cursor leaves it.
  int lastHealed = -1;
};
Hospital hospital;

void open(Page page) {
  hospital.SHPmode = page;
  hospital.cursor = {};
  hospital.lastHealed = -1;
  answerInput(se::kAccept);
}

// Starts the menu on the given row. Keihinn runs again here, so that the menu's ink and its check
// of Sitems count what the last cures have earned.
void backToMenu(Row row) {
  hospital.SHPmode = Page::kMenu;
  hospital.cursor = {row};
  TOUCH_EVENT::resetScroll(mouse_scroll::kHospitalPrizes);
  Keihinn();
}

int prizeRowsHeight() { return heightOf(std::min<int>(Sitems, kHospitalPrizes.rows)); }

// Fits the click area and the scroll bar to the current Sitems. It has to run again whenever the
// list changes length while the page is open, as claimPrize does.
void registerPrizes() {
  const ScreenRect rows = hospital_layout::prizeRows();
  fitBox(kHospitalPrizes, rows.x, rows.y, rows.right(), Sitems);
  TOUCH_EVENT::createScroll(mouse_scroll::kHospitalPrizes, rows.right(),
                            hospital_layout::prizeBarY(), kScrollBarWidth, prizeRowsHeight(),
                            kHospitalPrizes.rows, Sitems);
}

// The menu.

void HTL_mode0() {
  stepCursor(hospital.cursor.row, kRowCount);
  followPointer(hospital.cursor.row, kHospitalMenu);
  if (cancelled()) return returnToTown();
  if (!confirmed({kHospitalMenu.box})) return;
  if (hospital.cursor.row == kRowHeal) return open(Page::kHealing);
  // With nothing due the page stays closed, because drawPrizes reads the entry under the cursor
  // without checking for an empty list.
  if (Sitems == 0) return answerInput(se::kRefuse);
  open(Page::kPrizes);
  registerPrizes();
}

void drawMenu() {
  drawTitle(24, f_get(flag::kItemWorldTown) ? text::kHospitalInItem : text::kHospitalOfTown);
  const ScreenRect rows = hospital_layout::menuRows();
  drawListFrame(rows.x, rows.y - kFrameAbove, rows.w, kRowCount, kRowCount, hospital.cursor);
  menu::write(rows.x + kTextInset, rows.y, text::kHospitalHeal);
  menu::write(rows.x + kTextInset, rows.y + kRow, text::kHospitalPrizes,
              Sitems > 0 ? MjCol : COL_W2);
  pr_hpsp(148, 146);
  drawMoney();
  // The help texts have to follow each other in the order of the menu's rows, since the row is
  // added to the first id.
  pr_help(GetInProgramText(text::kHospitalHealHelp + hospital.cursor.row));
}

// Healing.

void HTL_mode1() {
  hospital.cursor.follow(comd.activeCount, kHospitalPatients, mouse_scroll::kHospitalPatients);
  // Has to follow the cursor's movement and precede the cure: a cure paid for in this frame is
  // then remembered until the cursor moves to another patient.
  if (hospital.cursor.index() != hospital.lastHealed) hospital.lastHealed = -1;
  const bool everyone = pressed(pad::kSquare) || clicked(kHospitalHealAll);
  if (everyone || confirmed({kHospitalPatients.box})) {
    const std::span<STATUS> party = activeUnits();
    const bool healed =
        healForMoney(everyone || party.empty() ? party : party.subspan(hospital.cursor.index(), 1));
    answerInput(healed ? se::kHeal : se::kRefuse);
    if (healed) hospital.lastHealed = hospital.cursor.index();
    return;
  }
  if (cancelled()) {
    answerInput(se::kCancel);
    backToMenu(kRowHeal);
  }
}

// Goes through get_heal_HL, so even drawing a price overwrites INT1 and INT2. heal fills them
// afresh before it reads them.
std::int64_t costOf(const STATUS& unit) { return healingCost({&unit, 1}); }

// The first match wins: nothing to pay for, then HP at 0 or below, then at least one ailment, then
// the ordinary ink. Conditions outside the ailment range raise the cost but do not change the ink.
const int* inkOf(const STATUS& unit) {
  if (costOf(unit) == 0) return COL_W2;
  if (unit.hp <= 0) return COL_Rw;
  const auto ailments = std::span(unit.conditions).subspan(kAilmentPoison, kAilmentCount);
  return std::ranges::count(ailments, 0) < kAilmentCount ? COL_Gw : COL_TS;
}

void drawSign(int id, int classicId, int x, int y, int w, int h, const int* colour = COL_W) {
  drawSkinSprite(id, classicId, &NumTex, x, y, kTextDepth, w, h, colour, kMenuLevel);
}

/// The value ends, and the maximum begins, at a slash at x.
void drawOutOf(int x, int y, int value, int maximum, const int* ink) {
  printS1(x - 8, y, kTextDepth, ink, value, kMenuLevel);
  drawSign(sprite::kSmallSlash, classic_sprite::kSmallSlash, x + 1, y + 1, 6, 6, ink);
  printS1L(x + 8, y, kTextDepth, ink, maximum);
}

// The patients' columns, from the left of their rows: the name, where HP and SP put their slash,
// and where the cost ends.
constexpr int kPatientName = 4;
constexpr int kNameWidth = 110;
constexpr int kHpColumn = 180;
constexpr int kSpColumn = 292;
constexpr int kCostColumn = 407;
/// Where the cost of healing everyone ends, from the left of its window.
constexpr int kHealAllCostColumn = 184;

// The maximum shown is the plain stat, while healing stops at the value that worn items change.
// With an effect of -30, a unit with 100 HP is fully healed at 70 and shows 70 out of 100.
void drawPatient(const STATUS& unit, int x, int y) {
  const int* ink = inkOf(unit);
  writeFitted(x + kPatientName, y, kNameWidth, unit.name, ink);
  drawOutOf(x + kHpColumn, y + 5, unit.hp, unit.stats[kStatHp], ink);
  drawOutOf(x + kSpColumn, y + 5, unit.sp, unit.stats[kStatSp], ink);
  printS1(x + kCostColumn, y + 5, kTextDepth, ink, costOf(unit), kMenuLevel);
}

/// The signs over the columns, on a dark line just above the rows.
void drawColumnSigns(const ScreenRect& rows) {
  const int y = rows.y - 10;
  draw_box(rows.x, rows.y - 12, kInsetDepth, rows.w, 12, COL_BL);
  drawSign(sprite::kSmallHp, classic_sprite::kSmallHp, rows.x + kHpColumn, y, 14, 8);
  drawSign(sprite::kSmallSp, classic_sprite::kSmallSp, rows.x + kSpColumn + 1, y, 14, 8);
  drawSign(sprite::kSmallMoney, classic_sprite::kSmallMoney, rows.x + kCostColumn - 9, y, 14, 8);
}

void drawPatients() {
  const int shown = hospital.cursor.shown(comd.activeCount, kHospitalPatients.rows);
  const ScreenRect rows = hospital_layout::patientRows();
  const ScreenRect window = hospital_layout::patientWindow(shown);
  drawWindow(window.x, window.y, window.w, window.h);
  drawColumnSigns(rows);
  WinScrollBar(window.right(), window.y, kWindowDepth, kScrollBarWidth, window.h,
               hospital.cursor.top, kHospitalPatients.rows, comd.activeCount);
  // Goes over the filled rows only. Row 0 on the screen is the roster entry at the cursor's top,
  // so with a top of 3 the third row shows entry 5.
  for (int row = 0; row < shown; ++row) {
    drawPatient(comd.roster[hospital.cursor.top + row], rows.x, rows.y + row * kRow);
  }
  drawCursor(rows.x + kPatientName, rows.y, hospital.cursor.row);
}

void drawHealAll() {
  const std::int64_t cost = healingCost(activeUnits());
  // The same test by which healForMoney refuses, so the ink tells beforehand whether the whole
  // party can be healed.
  const int* ink = cost < 1 || cost > comd.money ? COL_W2 : COL_TS;
  const ScreenRect hint = hospital_layout::healAll();
  drawWindow(hint.x, hint.y, hint.w, hint.h);
  menu::write(hint.x + kTextInset, hint.y + kFrameAbove, text::kHealAllHint, ink);
  printS1(hint.x + kHealAllCostColumn, hint.y + 9, kTextDepth, ink, cost, kMenuLevel);
}

void drawHealing() {
  STATUS& unit = comd.roster[hospital.cursor.index()];
  // A cure brings the cost down to 0, which would switch the help line to the one for healthy
  // units at once. This keeps the healing line until the cursor leaves the patient.
  const bool justHealed = hospital.cursor.index() == hospital.lastHealed;
  RenderStatus(15, 12, kWindowDepth, &unit, &unit, status_page::kViewOnly, 0, nullptr);
  drawPatients();
  drawHealAll();
  drawMoney(215);
  const int help = unit.hp <= 0                      ? text::kReviveHelp
                   : costOf(unit) < 1 && !justHealed ? text::kHealthyHelp
                                                     : text::kHealHelp;
  // The formatted string is a temporary that lives until the end of this statement, so its pointer
  // must not be kept beyond the call.
  pr_help(formatted(help, unit.name).c_str());
}

// Prizes.

void claimPrize() {
  // The item has to find room before the prize is struck off. On a refusal the entry stays listed
  // and can be claimed again.
  if (!stow(Sitem[hospital.cursor.index()])) return refuseWith(text::kNoRoom, kNotice);
  strikeOffPrize(hospital.cursor.index());
  answerInput(se::kGain);
  // The page must not stay open with an empty list, so the last prize leads back to the menu.
  if (Sitems == 0) return backToMenu(kRowHeal);
  // Sitems has just dropped by one, so a cursor on the last entry would now point past the end.
  // Both the drawing and the next claim index Sitem with it.
  hospital.cursor.keepWithin(Sitems, kHospitalPrizes.rows);
  registerPrizes();
}

void HTL_mode2() {
  if (Sitems == 0) return backToMenu(kRowHeal);
  // Holds back input only. HTL_Main goes on drawing the page under the notice.
  if (noticeIsUp()) return;
  hospital.cursor.follow(Sitems, kHospitalPrizes, mouse_scroll::kHospitalPrizes);
  if (confirmed({kHospitalPrizes.box, kHospitalClaimPrize})) {
    claimPrize();
  } else if (cancelled(kHospitalPrizesBack)) {
    answerInput(se::kCancel);
    backToMenu(kRowPrizes);
  }
}

void drawPrizes() {
  using hospital_layout::kPrizeHintRowsY;
  using hospital_layout::kPrizeHintsX;
  drawWindow(kPrizeHintsX, hospital_layout::kPrizeHintsY, widthOf(text::kClaimPrizeHint) + kPadding,
             heightOf(2));
  menu::write(kPrizeHintsX + kTextInset, kPrizeHintRowsY, text::kClaimPrizeHint);
  menu::write(kPrizeHintsX + kTextInset, kPrizeHintRowsY + kRow, text::kBack);

  const ScreenRect rows = hospital_layout::prizeRows();
  const ScreenRect window = hospital_layout::prizeWindow(prizeRowsHeight());
  const int barY = hospital_layout::prizeBarY();
  drawWindow(window.x, window.y, window.w, window.h);
  DrawString(window.x + window.w / 2, window.y + 4, kTextDepth, MjColr, 'c',
             GetInProgramText(text::kPrizesTitle));
  draw_window_line(rows.x + 4, barY, kTextDepth, rows.w - 8, kMenuLevel);
  WinScrollBar(rows.right(), barY, kWindowDepth, kScrollBarWidth, prizeRowsHeight(),
               hospital.cursor.top, kHospitalPrizes.rows, Sitems);
  // Entries are read from the cursor's top on, and shown keeps the loop to rows that the list
  // fills.
  for (int row = 0; row < hospital.cursor.shown(Sitems, kHospitalPrizes.rows); ++row) {
    item_name(&Sitem[hospital.cursor.top + row], rows.x + kTextInset, rows.y + row * kRow,
              kTextDepth, kItemNamePlain, kSidePlayer);
  }
  drawCursor(rows.x + kTextInset, rows.y, hospital.cursor.row);
  drawItemDetails(Sitem[hospital.cursor.index()]);
}

}  // namespace

void pr_hpsp(int x, int y) {
  // The HP and SP totals can grow to fourteen digits, but the column shows at most ten. The stored
  // totals are not changed.
  constexpr std::int64_t kMostShown = 9'999'999'999;
  const std::int64_t totals[] = {comd.hospitalHp, comd.hospitalSp, comd.hospitalRevivals};
  drawWindow(x, y, 184, heightOf(3));
  for (int line = 0; line < std::ssize(totals); ++line) {
    const int top = y + 5 + line * kRow;
    // The three labels are consecutive text ids from kHpHealed on, in the same order as the totals
    // above.
    menu::write(x + 8, top, text::kHpHealed + line);
    printS1(x + 169, top + 5, kTextDepth, MjCol, std::min(totals[line], kMostShown), kMenuLevel);
  }
}

void HTL_Init() {
  // Fills Sitems before the first frame, in which the menu already reads it.
  Keihinn();
  hospital = {};
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventHospital();
  const ScreenRect patients = hospital_layout::patientRows();
  // Comes after the hospital's mouse areas are added, and cuts the patients' area to the size of
  // the party on entry.
  fitBox(kHospitalPatients, patients.x, patients.y, patients.right(), comd.activeCount);
}

void HTL_Main() {
  drawShopBackground();
  switch (hospital.SHPmode) {
    case Page::kMenu: HTL_mode0(); break;
    case Page::kHealing: HTL_mode1(); break;
    case Page::kPrizes: HTL_mode2(); break;
  }
  switch (hospital.SHPmode) {
    case Page::kMenu: drawMenu(); break;
    case Page::kHealing: drawHealing(); break;
    case Page::kPrizes: drawPrizes(); break;
  }
}
