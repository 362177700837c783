#include "ui/input/facility_layout.h"

#include "records/ids/mouse_areas.h"
#include "shell/draw/windows.h"

namespace hospital_layout {

using TOUCH_EVENT::ScreenRect;
using TOUCH_EVENT::tableRect;
using window_layout::kRow;

namespace {

/// The patients' window reaches 4 beyond their rows on either side; above them lie the column
/// signs, and below them a margin.
constexpr int kPatientSide = 4;
constexpr int kPatientTop = 15;
constexpr int kPatientBottom = 1;

/// The prizes' window starts with its title, then the line that the bar starts at.
constexpr int kPrizeTop = 24;
constexpr int kPrizeLine = 5;
constexpr int kPrizeBottom = kPrizeTop - kPrizeLine;

}  // namespace

ScreenRect menuRows() { return tableRect(screen_pos::kHospitalMenu); }

ScreenRect patientRows() { return tableRect(screen_pos::kHospitalPatients); }

ScreenRect patientWindow(int shownRows) {
  const ScreenRect rows = patientRows();
  return {rows.x - kPatientSide, rows.y - kPatientTop, rows.w + 2 * kPatientSide,
          kPatientTop + shownRows * kRow + kPatientBottom};
}

ScreenRect healAll() { return tableRect(screen_pos::kHospitalHealAll); }

ScreenRect prizeRows() { return tableRect(screen_pos::kHospitalPrizes); }

ScreenRect prizeWindow(int rowsHeight) {
  const ScreenRect rows = prizeRows();
  return {rows.x, rows.y - kPrizeTop, rows.w, rowsHeight + kPrizeBottom};
}

int prizeBarY() { return prizeRows().y - kPrizeLine; }

}  // namespace hospital_layout

namespace shop_layout {

using TOUCH_EVENT::ScreenRect;

namespace {

/// The window starts with its title, then the line that the bar starts at; it reaches one beyond
/// the rows' right.
constexpr int kSellTop = 24;
constexpr int kSellLine = 5;
constexpr int kSellHeight = 144;

}  // namespace

ScreenRect sellRows() { return TOUCH_EVENT::tableRect(screen_pos::kShopSellList); }

ScreenRect sellWindow() {
  const ScreenRect rows = sellRows();
  return {rows.x, rows.y - kSellTop, rows.w + 1, kSellHeight};
}

int sellBarX() { return sellWindow().right(); }

int sellBarY() { return sellRows().y - kSellLine; }

}  // namespace shop_layout
