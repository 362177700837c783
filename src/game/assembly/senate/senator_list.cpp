/*
 * Shows the senators whom the player has met, a page of rows at a time, with the details of the
 * one under the cursor and the orders to sort by. GNsel holds indexes into comd.senate and GNs
 * their number, so sorting moves the indexes and leaves the records in place. listKnownSenators
 * has to fill them before openSenatorList sorts; from then on CM_job50 takes the input and draws,
 * once a frame.
 */
#include "game/assembly/senate/senator_list.h"

#include <algorithm>

#include "game/assembly/assembly.h"
#include "game/assembly/panels.h"
#include "game/assembly/senate/favour.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/units/menus/status/status_pages.h"
#include "records/ids/sounds.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/text_width.h"
#include "texts/assembly.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

using namespace assembly;

namespace {

constexpr int kList = mouse_list::kSenators;
constexpr int kVisibleSenators = 8;
constexpr int kOrderCount = 3;

std::uint16_t keyOf(const OBSTATUS& senator, int order) {
  if (order == kSenatorsByLevel) return senator.level;
  return order == kSenatorsBySessions ? senator.sessions : senator.timesDefeated;
}

int shownValue(const OBSTATUS& senator, int order) {
  return order == kSenatorsByLevel ? getTKlv(keyOf(senator, order)) : keyOf(senator, order);
}

void sortBy(int order) {
  keptCursors.qy = keptCursors.qy_ = 0;
  assemblyState.GNsm = order;
  GNsort(order);
}

// Gives the current order when nothing was chosen, which the caller takes as no change. The button
// steps on and wraps round, from 2 to 0, and goes before a click on a particular order.
int wantedOrder() {
  if (pressed(pad::kSquare) || clicked(mouse_area::kSenatorNextOrder)) {
    return (assemblyState.GNsm + 1) % kOrderCount;
  }
  for (int order = 0; order < kOrderCount; ++order) {
    if (clicked(mouse_area::kSenatorOrders + order)) return order;
  }
  return assemblyState.GNsm;
}

void followInput() {
  if (!TOUCH_EVENT::isCreateList(kList)) {
    TOUCH_EVENT::createList(kList, 19, 26, 192, menu::kUnitRow, kVisibleSenators,
                            assemblyState.GNs);
  }
  // Cancelling doesn't end the frame: the order and the cursor are still followed below, and the
  // list is drawn once more.
  if (cancelPressed()) {
    answerInput(se::kCancel);
    assemblyState.visit.CMmode = assembly_mode::kBillList;
    TOUCH_EVENT::resetList(kList);
  }
  if (const int order = wantedOrder(); order != assemblyState.GNsm) {
    answerInput(se::kAccept);
    sortBy(order);
  }
  menu::followList(keptCursors.qy, keptCursors.qy_, assemblyState.GNs, kVisibleSenators, kList);
}

void drawList() {
  const int rows = std::min<int>(assemblyState.GNs, kVisibleSenators);
  const int height = menu::kUnitRow * rows + 16;
  drawHeadedWindow(19, 12, 192, height);
  // qy is the row on the page and qy_ the entry at its top, both from 0: row 2 with 5 entries
  // above the page shows as 8.
  printS1(35, 16, kTextDepth, MjCol, keptCursors.qy + keptCursors.qy_ + 1, kMenuLevel);
  drawSkinSprite(sprite::kSmallSlash, classic_sprite::kSmallSlash, &NumTex, 44, 17, kTextDepth, 6,
                 6, MjCol, kMenuLevel);
  printS1(59, 16, kTextDepth, MjCol, assemblyState.GNs, kMenuLevel);
  if (assemblyState.GNsm == kSenatorsByLevel) menu::drawLevelLabel(189, 17);

  for (int row = 0; row < rows; ++row) {
    const OBSTATUS& senator = comd.senate[assemblyState.GNsel[keptCursors.qy_ + row]];
    const int y = 26 + menu::kUnitRow * row;
    menu::drawClassFace(senator.classId, 30, y, kTextDepth, 16);
    menu::write(49, y + 1, senator.name);
    printS1(195, y + 5, kTextDepth, MjCol, shownValue(senator, assemblyState.GNsm), kMenuLevel);
  }
  yubi(24, 27 + menu::kUnitRow * keptCursors.qy, kTextDepth + 1);
  pr_UpDown(19, 12, 192, height, keptCursors.qy_, rows, assemblyState.GNs);
}

/// A window of four lines at the right edge.
Ledger drawSideWindow(int y) {
  // Wide enough for the label of the sessions and four digits. The left edge then follows from the
  // width, which keeps the right edge in place.
  const int width = isJapanese() ? 120 : widthOf(text::kSenatorSessions) + GetStrWidth("9999") + 8;
  const int x = 453 - width;
  draw_window(x - 8, y, kWindowDepth, width + menu::kPadding, 75, kMenuLevel);
  return {x, y + 5, width};
}

void drawSenator(const OBSTATUS& senator) {
  Ledger ledger = drawSideWindow(12);
  // pr_GNst insets its text by 4, which is taken off here so that the name lines up with the lines
  // below.
  pr_GNst(ledger.x - 4, ledger.y - 4, senator.favour, 1, 1);
  ledger.y += menu::kRow;
  for (int order = 0; order < kOrderCount; ++order) {
    ledger.number(text::kSenatorLevel + order, shownValue(senator, order));
  }
}

void drawOrders() {
  Ledger ledger = drawSideWindow(91);
  ledger.line(text::kSenatorOrderHeading, MjColb);
  yubi(ledger.x, ledger.y + menu::kRow * assemblyState.GNsm, kTextDepth);
  ledger.x += 6;
  for (int order = 0; order < kOrderCount; ++order) {
    ledger.line(text::kSenatorOrderName + order, order == assemblyState.GNsm ? MjCol : MjColh);
  }
}

}  // namespace

void listKnownSenators() {
  assemblyState.GNs = 0;
  for (int index = 0; index < comd.senateCount; ++index) {
    if (comd.senate[index].sessions != 0) assemblyState.GNsel[assemblyState.GNs++] = index;
  }
}

// An unknown order leaves the list as it is. The sort is stable, so equal entries keep the
// sequence they had: after sorting by level, those with the same number of sessions stay in order
// of level.
void GNsort(int order) {
  if (order < 0 || order >= kOrderCount) return;
  std::stable_sort(assemblyState.GNsel, assemblyState.GNsel + assemblyState.GNs,
                   [order](int a, int b) {
                     return keyOf(comd.senate[a], order) > keyOf(comd.senate[b], order);
                   });
}

void openSenatorList() {
  sortBy(kSenatorsByLevel);
  assemblyState.visit.CMmode = assembly_mode::kSenatorList;
}

void CM_job50() {
  followInput();
  drawList();
  if (assemblyState.GNs > 0)
    drawSenator(comd.senate[assemblyState.GNsel[keptCursors.qy + keptCursors.qy_]]);
  drawOrders();
}

int pr_GNst(int x, int y, int favour, int, int inWindow) {
  const int step = favourStep(favour);
  // The names run from the lowest step to the highest, with step 0 in the middle: a favour of -12
  // is step -2, and so the text at kFavourName + 3.
  const int name = text::kFavourName + kMaxFavourStep + step;
  const int width = widthOf(name) + 8;
  if (inWindow) {
    menu::write(x + 4, y + 4, name, step < 0 ? COL_Rw : step > 0 ? COL_Bw : MjCol);
  } else {
    draw_box(x, y, kWindowDepth, width, 21, COL_BL);
    menu::write(x + 4, y + 4, name, step < 0 ? COL_R : step > 0 ? COL_B : COL_W);
  }
  return x + width;
}
