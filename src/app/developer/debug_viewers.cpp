/*
 * Runs the developer screens: two grids of switches, a list of floor overrides, the set-up of a
 * character viewer and the placing of a test unit. The grid screens share SwitchGrid, steerGrid
 * and drawGrid, and differ in the functions they read and write switches with. Each frame function
 * handles the pad first and draws afterwards, so a change shows in the same frame. The cursors and
 * override values are file-level variables and survive leaving a screen.
 */
#include "app/developer/debug_viewers.h"

#include <iterator>

#include "game/map/ground.h"
#include "game/rules/campaign/flags.h"
#include "game/units/apply_result.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "library/legacy_pad.h"
#include "records/campaign.h"
#include "shell/debug_switches.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/user_buttons.h"
#include "texts/floor_overrides.h"
#include "ui/widgets/list_cursor.h"

namespace {

void leaveViewer() {
  developerSelections.row = 0;
  keyreset();
}

struct CharacterViewer {
  int number = 0;
  int height = 10;
  int width = 10;
  int shown = 1;
  int counters[2] = {};
  int x = 320;
  int y = 112;
  int additive = 1;
} characterViewer;

AO tc_cp;

/// Pages of ten by ten switches.
struct SwitchGrid {
  static constexpr int kSide = 10;
  static constexpr int kPageSize = kSide * kSide;

  // Inclusive, so 60 allows 61 pages and 0 allows a single one.
  int lastPage;
  bool (*isOn)(int number);
  void (*turn)(int number, bool on);
  int page = 0, row = 0, column = 0;

  // Page 2, row 3, column 4 is number 234.
  int selected() const { return page * kPageSize + row * kSide + column; }
};

SwitchGrid gameFlags = {60, [](int number) { return f_get(number) != 0; },
                        [](int number, bool on) { on ? f_on(number) : f_off(number); }};
SwitchGrid debugSwitches = {0, DEBUG_FLAG::isFlag, DEBUG_FLAG::setFlag};

// Meant for steps of one: with last at 9, -1 becomes 9 and 10 becomes 0. A larger overshoot lands
// on the same ends, without a remainder.
int wrapped(int value, int last) {
  if (value < 0) return last;
  return value > last ? 0 : value;
}

void steerGrid(SwitchGrid& grid) {
  // Opposite buttons pushed in the same frame cancel out.
  grid.page += pushed(pad::kR) - pushed(pad::kL);
  grid.row += pushed(pad::kDpadDown) - pushed(pad::kDpadUp);
  grid.column += pushed(pad::kDpadRight) - pushed(pad::kDpadLeft);
  if (pressed(pad::kCross)) {
    grid.turn(grid.selected(), !grid.isOn(grid.selected()));
    keyreset();
  }
  if (pressed(pad::kCircle)) leaveViewer();

  grid.row = wrapped(grid.row, SwitchGrid::kSide - 1);
  grid.column = wrapped(grid.column, SwitchGrid::kSide - 1);
  grid.page = wrapped(grid.page, grid.lastPage);
}

void drawGrid(const SwitchGrid& grid) {
  draw_fbox(80, 40, kDeveloperPanelDepth, 116, 96, COL_B);
  // Cells are 10 wide and 8 high, and the cursor starts one unit left of and above its digit.
  // Column 3, row 2 puts the cursor at 117, 59 and the digit at 118, 60.
  draw_fbox(87 + 10 * grid.column, 43 + 8 * grid.row, kDeveloperCursorDepth, 12, 9, COL_Y);
  for (int i = 0; i < SwitchGrid::kPageSize; ++i) {
    const int number = grid.page * SwitchGrid::kPageSize + i;
    // Ends the page early where the numbers run past the last game flag, so isOn is not asked
    // about them.
    if (number >= kGameFlagCount) break;
    print2(88 + 10 * (i % SwitchGrid::kSide), 44 + 8 * (i / SwitchGrid::kSide), kDeveloperTextDepth,
           COL_W, grid.isOn(number), kMenuLevel);
  }
  print2(108, 124, kDeveloperTextDepth, COL_W, grid.selected(), kMenuLevel);
}

/// Gives a record to the first six ranks of each common class.
void registerTestClasses() {
  constexpr int kFirstHumanoid = 1010, kLastHumanoid = 1180;
  constexpr int kFirstMonster = 2010, kLastMonster = 2240;
  // Class numbers go up in tens per family, with the rank in the last digit: 1010 registers 1010
  // to 1015. The numbers between the two ranges, 1190 to 2000, are skipped. That makes 18 and 24
  // families, or 252 calls.
  for (int family = kFirstHumanoid; family <= kLastMonster; family += 10) {
    if (family > kLastHumanoid && family < kFirstMonster) continue;
    for (int rank = 0; rank < 6; ++rank) addKdat(family + rank);
  }
}

/// The handheld's key numbers.
enum LegacyKey { kKeyUp = 12, kKeyRight, kKeyDown, kKeyLeft };

constexpr int kNotOverridden = -1;

// The range of most rows starts at -1, which equals kNotOverridden, so stepping down to the lowest
// value removes an override.
struct FloorOverride {
  int label;
  int least;
  int most;  ///< Equal to `least` for a row that is only shown.
  int value = kNotOverridden;
};

// The on/off row has to stay first, because drawFloorOverrides picks its label by row number. It
// starts at 0, while the others start as not overridden.
FloorOverride floorOverrides[] = {
    {text::kOverridesOn, 0, 1, 0},         {text::kOverrideBoss, -1, 6},
    {text::kOverrideTown, -1, 1},          {text::kOverrideIsland, -1, -1},
    {text::kOverrideTexture, -1, 10},      {text::kOverrideFirstObject, -1, 99},
    {text::kOverrideSecondObject, -1, 99}, {text::kOverrideCubeMode, -1, 2},
    {text::kOverrideCubeCount, -1, -1},    {text::kOverrideCubeHeight, -1, 255},
    {text::kOverrideUnitCount, -1, 64},    {text::kOverrideLevel, -1, 9999},
    {text::kOverrideGeo, -1, 1},
};
constexpr int kOverrideRows = std::size(floorOverrides);
int overrideRow;

void drawFloorOverrides() {
  draw_window(24, 0, kDeveloperPanelDepth, 280, 176, kMenuLevel);
  draw_mj(190, 2, kDeveloperTextDepth, MjCol, GetInProgramText(text::kFloorOverridesTitle),
          kMenuLevel);
  // Rows are 13 apart. Thirteen of them end at 171, inside the window's height of 176; a
  // fourteenth would need a taller window.
  for (int row = 0; row < kOverrideRows; ++row) {
    const FloorOverride& entry = floorOverrides[row];
    const int label = row == 0 && entry.value == 0 ? text::kOverridesOff : entry.label;
    draw_mj(32, 2 + 13 * row, kDeveloperTextDepth, MjCol, GetInProgramText(label), kMenuLevel);
    print2(172, 5 + 13 * row, kDeveloperTextDepth, COL_W, entry.value, kMenuLevel);
  }
  yubi(32, 2 + 13 * overrideRow, kDeveloperTextDepth);
}

}  // namespace

void test_chr_set() {
  setKeyRepeat();
  // Restores the initial values before number is read below, so each entry begins with character
  // 0.
  characterViewer = {};
  tc_cp.set_anmfile(characterViewer.number, 0, 0);
}

void flag_view() {
  steerGrid(gameFlags);
  drawGrid(gameFlags);
}

void debug_flag_view() {
  constexpr int kRegisterClassesSwitch = 1;
  if (DEBUG_FLAG::isFlag(kRegisterClassesSwitch)) {
    // The switch works as a push button: it is cleared before the work, so one press registers the
    // classes once. The grid is steered further down, so a press takes effect on the next call.
    DEBUG_FLAG::setFlag(kRegisterClassesSwitch, false);
    registerTestClasses();
  }
  steerGrid(debugSwitches);
  drawGrid(debugSwitches);
}

void DebugMenuRmap() {
  overrideRow = CsKey(overrideRow, kKeyDown, kKeyUp, 0, kOverrideRows - 1, 0, 0);
  if (keyhit2(0) == PAD::kPressed) leaveViewer();
  // Taken after the row has moved, so a value change in the same frame applies to the newly
  // selected row.
  FloorOverride& entry = floorOverrides[overrideRow];
  entry.value = CsKey(entry.value, kKeyRight, kKeyLeft, entry.least, entry.most, 0, 0);
  drawFloorOverrides();
}

void DbSetchar(int) {
  constexpr int kTestSlot = 4, kTestClass = 2070, kTestSide = 2, kTestLevel = 1000;
  CHARACTER& unit = Bchr[kTestSlot];
  // The unit is created where the slot's old position says, and moved to the cursor afterwards.
  char_addTK_(&unit, kTestClass, kTestSide, kTestLevel, unit.pos.x, unit.pos.y, unit.pos.z,
              unit.facing, 0, 0);
  // Going through the cell number snaps the cursor's position to the middle of its cell. The
  // ground height is then looked up at that middle, not at the cursor itself.
  const float x = middleOfCell(cellAt(sceneObjects.Bcp.pos.x));
  const float z = middleOfCell(cellAt(sceneObjects.Bcp.pos.z));
  unit.moveto(x, get_hy(x, z, kAnyLayer), z, 0);
}
