/*
 * Draws a unit's panel and then sends the frame to one page, named either by the caller or by
 * RenderSTmode. The page is turned before it is drawn, so a key press shows its result in the same
 * frame. Specialmode, which the skills page sets, holds the page in place while a swap is open.
 */
#include "game/units/menus/status/status_screen.h"

#include "game/units/map_unit.h"
#include "game/units/menus/status/status_pages.h"
#include "game/units/menus/unit_panel.h"
#include "records/ids/sounds.h"
#include "records/status.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/panels.h"
#include "ui/menu_steps.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr std::size_t kTitleLimit = 127;

void drawPanel(int x, int y, const STATUS& unit, const STATUS* shown, const CHARACTER* placed) {
  const RankStyle style = isJapanese() ? RankStyle::kJoined : RankStyle::kSpaced;
  const std::string title = placed ? titleLine(*placed, style, kTitleLimit)
                                   : titleLine(unit, unit.side, RankStyle::kJoined, kTitleLimit);
  UnitPanel panel = panelFor(unit, placed, title.c_str());
  // Without a second set of values the unit is compared with itself. No change is coloured then,
  // but the panel still counts as a comparison and caps move and jump at 99.
  panel.candidate = shown ? shown : &unit;
  drawUnitPanel(x, y, panel);
}

void turnPage(int lastPage) {
  // Turning away in the middle of a swap would leave Specialmode raised on a page that never
  // clears it.
  if (Specialmode || !(pressed(pad::kSquare) || clicked(mouse_area::kStatusNextPage))) return;
  answerInput(se::kPage);
  if (++RenderSTmode > lastPage) RenderSTmode = status_page::kClass;
}

void drawFifthPage(int x, int y) {
  draw_window(x + 502, y + 173, kPopupDepth, 100, 22, kMenuLevel);
  menu::write(x + 510, y + 177, text::kNextPageHint, MjCol, kPopupTextDepth);
  drawPageHelp(GetInProgramText(text::kFifthPageHelp));
}

}  // namespace

void drawHeadedWindow(int x, int y, int w, int h) {
  draw_window(x, y, kWindowDepth, w, h, kMenuLevel);
  draw_box(x + 3, y + 2, kInsetDepth, w - 6, 12, COL_TSh);
}

void drawPageHint(int y, int text) {
  const int width = widthOf(text) + menu::kPadding;
  draw_window(menu::kRightEdge - width, y, kPopupDepth, width, 23, kMenuLevel);
  menu::write(menu::kRightEdge - width + 8, y + 5, text, MjCol, kPopupTextDepth);
}

void drawPageHelp(const char* help) {
  if (isJapanese()) {
    pr_help3(help, 19, 237);
  } else {
    pr_help4(help, 5, 237);
  }
}

int RenderStatus(int x, int y, int, STATUS* base, const STATUS* shown, int page, int allowFifth,
                 const CHARACTER* unit) {
  using namespace status_page;
  if (unit) base = unit->status;
  if (!base) return 0;
  drawPanel(x, y, *base, shown, unit);

  const bool viewOnly = page >= kViewOnly;
  // So 103 is the skills page without input, 110 is the player's page without input, and 100
  // leaves 0, which matches no page and gives the panel alone.
  if (viewOnly) page -= kViewOnly;
  // The fifth page may be left over from a call that allowed it. This must come before
  // RenderSTmode is read below.
  if (!allowFifth && RenderSTmode > kPupils) RenderSTmode = kClass;
  if (page >= kChosen) {
    if (!viewOnly) turnPage(allowFifth ? kFifth : kPupils);
    page = RenderSTmode;
  }

  switch (page) {
    case kClass: drawClassPage(x, y, *base, unit); break;
    case kMastery: drawMasteryPage(x, y, *base); break;
    case kSkills: runSkillPage(x, y, *base, viewOnly); break;
    case kPupils: runPupilPage(x, y, *base, viewOnly); break;
    // Returns early because this page draws the hint for the next page itself, at another place.
    case kFifth: drawFifthPage(x, y); return RenderSTmode;
    default: return RenderSTmode;
  }
  drawPageHint(209, text::kNextPageHint);
  return RenderSTmode;
}
