/*
 * Runs the two list menus of a session, one for giving a senator something from the bag and one
 * for asking a petitioner's prize. Each is called once a frame: it reads the input, passes a
 * confirmed entry to offerings.cpp, and then draws, so the picture already shows the result. Both
 * share the cursor in assembly::openingCursors and a single mouse list.
 */
#include "game/assembly/assembly.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/offerings.h"
#include "game/assembly/session/session_view.h"
#include "game/assembly/session/vote.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/item_panels.h"
#include "game/units/stage_bonus.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"
#include "shell/draw/numbers.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/camp.h"
#include "texts/layout.h"
#include "texts/session.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kList = mouse_list::kOfferings;
constexpr int kListX = 311;
constexpr int kListWidth = 150;
constexpr int kEntryX = kListX + 8;
constexpr int kVisibleRows = 6;

// The cursor's row within the window plus the number of entries scrolled past: row 2 with sy_ at 3
// is entry 5, counted from 0.
int chosenEntry() { return assembly::openingCursors.sy + assembly::openingCursors.sy_; }
int rowY(int row) { return 67 + row * kListRowHeight; }

/// True when an entry is confirmed. Cancelling goes back to the walk.
bool readList(int count) {
  // While MES_HIDE is set no input is taken, but the callers go on drawing.
  if (MES_HIDE) return false;
  // Created once and kept between frames, with the count of the menu that opened it.
  if (!TOUCH_EVENT::isCreateList(kList)) {
    TOUCH_EVENT::createList(kList, kListX, rowY(0), kListWidth, kListRowHeight, kVisibleRows,
                            count);
  }
  menu::followList(assembly::openingCursors.sy, assembly::openingCursors.sy_, count, kVisibleRows,
                   kList);
  if (PAD::isCancel()) {
    answerInput(se::kCancel);
    sessionStep.WSmode = session_mode::kWalk;
    // The other menu has its own count, so the list has to go when this one is left; otherwise
    // isCreateList would keep the old one.
    TOUCH_EVENT::resetList(kList);
    return false;
  }
  if (!pressed(pad::kConfirm) && !TOUCH_EVENT::isListClick(kList)) return false;
  // Clears the keys so that one press does not confirm twice. The mode is unchanged, so the menu
  // stays open after an entry is chosen.
  keyreset();
  return true;
}

void drawListFrame(int header, int count) {
  draw_window(kListX, 43, kWindowDepth, kListWidth, 127, kMenuLevel);
  draw_window_line(kListX, 60, kTextDepth, kListWidth, kMenuLevel);
  DrawStrWinCenter(kListX, 46, kTextDepth, kListWidth, MjColr, GetInProgramText(header));
  pr_UpDown(kListX, 43, kListWidth, 127, assembly::openingCursors.sy_, kVisibleRows, count);
  print2(446, 52, kTextDepth, COL_W, chosenEntry() + 1, kMenuLevel);
  yubi(kEntryX, rowY(assembly::openingCursors.sy), kTextDepth);
}

void drawLineWindow(int y, int width, const char* line) {
  draw_window(19, y, kWindowDepth, width, 23, kMenuLevel);
  draw_mj(27, y + 5, kTextDepth, MjCol, line, kMenuLevel);
}

// The demand is tested first because favourForGift returns 0 for that legend, which would read as
// an unwanted gift.
int hintFor(const CHARACTER& senator, const ITEM& gift) {
  if (senatorNumber(senator) == kLegendWhoDemands) {
    return gift.category == legendaryActs.LegendSenatorItem ? text::kDemandMet
                                                            : text::kDemandMissed;
  }
  // The item ids and their hints run in the same order, so both series have to be kept in step.
  if (gift.id >= item::kFirecracker && gift.id <= item::kSleepingDraught) {
    return text::kFirecrackerHint + gift.id - item::kFirecracker;
  }
  const int change = favourForGift(senator, gift);
  // A change of -3 is detested, -2 to 0 unwanted, 1 to 3 noticed, 4 to 7 wanted, and 8 coveted.
  if (change < -2) return text::kGiftDetested;
  if (change <= 0) return text::kGiftUnwanted;
  if (change <= 3) return text::kGiftNoticed;
  return change <= 7 ? text::kGiftWanted : text::kGiftCoveted;
}

void drawBag(const CHARACTER& senator) {
  drawSessionTitle(GetInProgramText(isPetition() ? text::kOfferPetitionTitle : text::kOfferTitle));
  pr_MOstatus(unitSelection.Schr);
  drawListFrame(text::kBag, kBagSize);
  for (int row = 0; row < kVisibleRows; ++row) {
    item_name(&comd.bag[assembly::openingCursors.sy_ + row], kEntryX, rowY(row), kTextDepth,
              kItemNamePlain, kSidePlayer);
  }
  const ITEM& gift = comd.bag[chosenEntry()];
  // Empty slots can be selected but have no hint.
  if (gift.id == item::kNone) return;
  // Measured on one fixed text, so the window keeps its width as the hint changes. The 16 are the
  // 8 pixels on either side of the line.
  const int width = isJapanese() ? 196 : GetStrWidth(GetInProgramText(text::kGiftUnwanted)) + 16;
  // For a sleeping or drunken senator the window moves up by 23 pixels, its own height.
  drawLineWindow(isAsleep(senator) || isDrunk(senator) ? 106 : 129, width,
                 GetInProgramText(hintFor(senator, gift)));
}

void drawPrizes() {
  draw_window(67, 12, kWindowDepth, 346, 23, kMenuLevel);
  DrawStrWinCenter(67, 17, kTextDepth, 346, MjCol, GetInProgramText(text::kPrizeTitle));
  pr_MOstatus(unitSelection.Schr);
  drawListFrame(text::kPrizeHeader, kBonusPrizes);
  for (int row = 0; row < kVisibleRows; ++row) {
    const int prize = assembly::openingCursors.sy_ + row;
    if (petitionPrizes.WSitemf[prize] == kPrizeTaken) {
      draw_mj(358, rowY(row), kTextDepth, MjColh, GetInProgramText(text::kNoItem), kMenuLevel);
    } else {
      pr_bonus(&bonus[prize], kEntryX, rowY(row), kTextDepth,
               petitionPrizes.WSitemf[prize] == kPrizeDimmed);
    }
  }
  const char* format = GetInProgramText(text::kOpinionLeft);
  char line[128];
  // Measured with three digits, so the window does not shrink as the opinion is spent.
  const int width = isJapanese() ? 211 : GetStrWidth(formatText(line, format, 999)) + 16;
  drawLineWindow(147, width, formatText(line, format, seats.UserOpinion));
}

}  // namespace

void WSmenu2() {
  CHARACTER& senator = selectedUnit();
  if (readList(kBagSize)) offerGift(senator, chosenEntry());
  drawBag(senator);
}

void WSmenu3() {
  if (readList(kBonusPrizes)) askForPrize(chosenEntry());
  drawPrizes();
}
