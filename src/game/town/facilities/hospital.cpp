#include "game/town/facilities/hospital.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/healing.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/list_cursor.h"
#include "game/units/menus/status/status_screen.h"
#include "game/units/menus/widgets.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/hospital.h"
#include "texts/shop.h"
#include "ui/input/mouse_areas.h"
#include "ui/input/pad.h"
#include "ui/menu_steps.h"
#include "ui/skin/skin_draw.h"

using namespace facility;
using namespace mouse_area;

namespace {

enum class Page { kMenu, kHealing, kPrizes };
enum Row { kRowHeal, kRowPrizes, kRowCount };

Page SHPmode;
ListCursor cursor;
/// The patient under the cursor when the last cure was paid for, until the cursor leaves it.
int lastHealed = -1;

void open(Page page) {
  SHPmode = page;
  cursor = {};
  lastHealed = -1;
  answerInput(se::kAccept);
}

void backToMenu(Row row) {
  SHPmode = Page::kMenu;
  cursor = {row};
  TOUCH_EVENT::resetScroll(mouse_scroll::kHospitalPrizes);
  Keihinn();
}

int prizeRowsHeight() { return heightOf(std::min<int>(Sitems, kHospitalPrizes.rows)); }

void registerPrizes() {
  fitBox(kHospitalPrizes, 19, 36, 169, Sitems);
  TOUCH_EVENT::createScroll(mouse_scroll::kHospitalPrizes, 169, 31, kScrollBarWidth,
                            prizeRowsHeight(), kHospitalPrizes.rows, Sitems);
}

// The menu.

void HTL_mode0() {
  stepCursor(cursor.row, kRowCount);
  followPointer(cursor.row, kHospitalMenu);
  if (cancelled()) return returnToTown();
  if (!confirmed({kHospitalMenu.box})) return;
  if (cursor.row == kRowHeal) return open(Page::kHealing);
  if (Sitems == 0) return answerInput(se::kRefuse);
  open(Page::kPrizes);
  registerPrizes();
}

void drawMenu() {
  drawTitle(24, f_get(flag::kItemWorldTown) ? text::kHospitalInItem : text::kHospitalOfTown);
  drawListFrame(164, 54, 151, kRowCount, kRowCount, cursor);
  menu::write(172, 59, text::kHospitalHeal);
  menu::write(172, 76, text::kHospitalPrizes, Sitems > 0 ? MjCol : COL_W2);
  pr_hpsp(148, 146);
  drawMoney();
  pr_help(GetInProgramText(text::kHospitalHealHelp + cursor.row));
}

// Healing.

void HTL_mode1() {
  cursor.follow(comd.activeCount, kHospitalPatients, mouse_scroll::kHospitalPatients);
  if (cursor.index() != lastHealed) lastHealed = -1;
  const bool everyone = pressed(pad::kSquare) || clicked(kHospitalHealAll);
  if (everyone || confirmed({kHospitalPatients.box})) {
    const std::span<STATUS> party = activeUnits();
    const bool healed =
        healForMoney(everyone || party.empty() ? party : party.subspan(cursor.index(), 1));
    answerInput(healed ? se::kHeal : se::kRefuse);
    if (healed) lastHealed = cursor.index();
    return;
  }
  if (cancelled()) {
    answerInput(se::kCancel);
    backToMenu(kRowHeal);
  }
}

std::int64_t costOf(const STATUS& unit) { return healingCost({&unit, 1}); }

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

void drawPatient(const STATUS& unit, int y) {
  const int* ink = inkOf(unit);
  writeFitted(27, y, 110, unit.name, ink);
  drawOutOf(203, y + 5, unit.hp, unit.stats[kStatHp], ink);
  drawOutOf(315, y + 5, unit.sp, unit.stats[kStatSp], ink);
  printS1(430, y + 5, kTextDepth, ink, costOf(unit), kMenuLevel);
}

void drawPatients() {
  const int rows = cursor.shown(comd.activeCount, kHospitalPatients.rows);
  const int height = rows * kRow + 16;
  drawWindow(19, 97, 426, height);
  draw_box(23, 100, kInsetDepth, 418, 12, COL_BL);
  drawSign(sprite::kSmallHp, classic_sprite::kSmallHp, 203, 102, 14, 8);
  drawSign(sprite::kSmallSp, classic_sprite::kSmallSp, 316, 102, 14, 8);
  drawSign(sprite::kSmallMoney, classic_sprite::kSmallMoney, 421, 102, 14, 8);
  WinScrollBar(445, 97, kWindowDepth, kScrollBarWidth, height, cursor.top, kHospitalPatients.rows,
               comd.activeCount);
  for (int row = 0; row < rows; ++row) drawPatient(comd.roster[cursor.top + row], 112 + row * kRow);
  drawCursor(27, 112, cursor.row);
}

void drawHealAll() {
  const std::int64_t cost = healingCost(activeUnits());
  const int* ink = cost < 1 || cost > comd.money ? COL_W2 : COL_TS;
  drawWindow(19, 215, 199, 23);
  menu::write(27, 220, text::kHealAllHint, ink);
  printS1(203, 224, kTextDepth, ink, cost, kMenuLevel);
}

void drawHealing() {
  STATUS& unit = comd.roster[cursor.index()];
  const bool justHealed = cursor.index() == lastHealed;
  RenderStatus(15, 12, kWindowDepth, &unit, &unit, status_page::kViewOnly, 0, nullptr);
  drawPatients();
  drawHealAll();
  drawMoney(215);
  const int help = unit.hp <= 0                      ? text::kReviveHelp
                   : costOf(unit) < 1 && !justHealed ? text::kHealthyHelp
                                                     : text::kHealHelp;
  pr_help(formatted(help, unit.name).c_str());
}

// Prizes.

void claimPrize() {
  if (!stow(Sitem[cursor.index()])) return refuseWith(text::kNoRoom, kNotice);
  strikeOffPrize(cursor.index());
  answerInput(se::kGain);
  if (Sitems == 0) return backToMenu(kRowHeal);
  cursor.keepWithin(Sitems, kHospitalPrizes.rows);
  registerPrizes();
}

void HTL_mode2() {
  if (Sitems == 0) return backToMenu(kRowHeal);
  if (noticeIsUp()) return;
  cursor.follow(Sitems, kHospitalPrizes, mouse_scroll::kHospitalPrizes);
  if (confirmed({kHospitalPrizes.box, kHospitalClaimPrize})) {
    claimPrize();
  } else if (cancelled(kHospitalPrizesBack)) {
    answerInput(se::kCancel);
    backToMenu(kRowPrizes);
  }
}

void drawPrizes() {
  drawWindow(322, 112, widthOf(text::kClaimPrizeHint) + kPadding, heightOf(2));
  menu::write(330, 117, text::kClaimPrizeHint);
  menu::write(330, 134, text::kBack);

  drawWindow(19, 12, 150, prizeRowsHeight() + 19);
  DrawString(94, 16, kTextDepth, MjColr, 'c', GetInProgramText(text::kPrizesTitle));
  draw_window_line(23, 31, kTextDepth, 142, kMenuLevel);
  WinScrollBar(169, 31, kWindowDepth, kScrollBarWidth, prizeRowsHeight(), cursor.top,
               kHospitalPrizes.rows, Sitems);
  for (int row = 0; row < cursor.shown(Sitems, kHospitalPrizes.rows); ++row) {
    item_name(&Sitem[cursor.top + row], 27, 36 + row * kRow, kTextDepth, kItemNamePlain,
              kSidePlayer);
  }
  drawCursor(27, 36, cursor.row);
  drawItemDetails(Sitem[cursor.index()]);
}

}  // namespace

void pr_hpsp(int x, int y) {
  constexpr std::int64_t kMostShown = 9'999'999'999;
  const std::int64_t totals[] = {comd.hospitalHp, comd.hospitalSp, comd.hospitalRevivals};
  drawWindow(x, y, 184, heightOf(3));
  for (int line = 0; line < std::ssize(totals); ++line) {
    const int top = y + 5 + line * kRow;
    menu::write(x + 8, top, text::kHpHealed + line);
    printS1(x + 169, top + 5, kTextDepth, MjCol, std::min(totals[line], kMostShown), kMenuLevel);
  }
}

void HTL_Init() {
  Keihinn();
  SHPmode = Page::kMenu;
  cursor = {};
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventHospital();
  fitBox(kHospitalPatients, 23, 112, 441, comd.activeCount);
}

void HTL_Main() {
  drawShopBackground();
  switch (SHPmode) {
    case Page::kMenu: HTL_mode0(); break;
    case Page::kHealing: HTL_mode1(); break;
    case Page::kPrizes: HTL_mode2(); break;
  }
  switch (SHPmode) {
    case Page::kMenu: drawMenu(); break;
    case Page::kHealing: drawHealing(); break;
    case Page::kPrizes: drawPrizes(); break;
  }
}
