/*
 * Moves the map cursor between units in three ways: a scrolling list, a step to the next place
 * that awaits an order, and a jump to the nearest unit. B_chars rebuilds the list from Bchr each
 * frame and keeps only its place in battleMenus, moving the cursor when that place changes.
 * next_char walks one ring of numbers in which the base panel and gates are negative and units
 * count from 0, while near_char simply compares distances.
 */
#include "game/battle/menu/unit_list.h"

#include <algorithm>
#include <optional>

#include "game/battle/action/landmarks.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/menu_steps.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/rules/tables.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/menus/status/status_screen.h"
#include "game/units/sound.h"
#include "records/ids/classes.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"
#include "texts/panels.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

using namespace battle_menu;

// Only the first count pointers are set. They point into Bchr and are meant for the current frame.
struct UnitList {
  const CHARACTER* units[kMaxUnits];
  int count = 0;
};

UnitList listUnits() {
  UnitList list;
  // One pass for each side groups the list by side, and within a side the units keep their order
  // in Bchr.
  for (const int side : {kSidePlayer, kSideEnemy, kSideNeutral}) {
    for (const CHARACTER& unit : Bchr) {
      if (unit.active && unit.side == side && !cls::isStageSymbol(unit.status->classId)) {
        list.units[list.count++] = &unit;
      }
    }
  }
  return list;
}

void drawCarriedEffect(const CHARACTER& unit) {
  char effect[kGeoNameSize];
  getGeoName(effect, geo::column(unit.geoEffect), 1);
  char line[128];
  // A colour outside the range selects the text without a colour. The name table is offset by one,
  // so colour 0 reads entry 1.
  if (unit.paintColour < 0 || unit.paintColour >= kGeoColours) {
    formatText(line, GetInProgramText(text::kCarriesEffect), effect);
  } else {
    const char* colour = GetInProgramText(GEOcolname[unit.paintColour + 1]);
    formatText(line, GetInProgramText(text::kCarriesColouredEffect), colour, effect);
  }
  draw_box(19, 154, kWindowDepth, std::max(GetStrWidth(line) + 16, 181), 21, COL_BL);
  drawLine(23, 157, line, COL_W);
}

void drawList(const UnitList& list) {
  draw_window(325, 12, kInsetDepth, 136, 20, kMenuLevel);
  drawText(355, 15, text::kUnitListCommand);

  // Indexed directly by unit.side, so the order must match the side values. listUnits admits just
  // three sides.
  const int* const inkBySide[] = {MjCol, MjColr, MjColb};
  const int shown = std::min(list.count, kUnitListRows);
  const int height = kRowHeight * shown + 6;
  drawWindow(325, 30, 136, height);
  for (int i = 0; i < shown; ++i) {
    const CHARACTER& unit = *list.units[battleMenus.chmy_ + i];
    drawLine(333, 35 + kRowHeight * i, unit.status->name, inkBySide[unit.side]);
  }
  pr_UpDown(325, 30, 136, height, battleMenus.chmy_, shown, list.count);
  // An empty list has no unit under the finger, so the lines below must not be reached.
  if (list.count == 0) return;

  const CHARACTER& unit = *list.units[battleMenus.chmy_ + battleMenus.chmy];
  yubi(333, 35 + kRowHeight * battleMenus.chmy, kTextDepth);
  RenderStatus(15, 177, kWindowDepth, unit.status, unit.status, status_page::kViewOnly, 0, &unit);
  if (unit.geoEffect >= 1 && !cls::isGeoSymbol(unit.status->classId)) drawCarriedEffect(unit);
}

void jumpTo(GroundPoint point) {
  sendCursorTo(point, 10);
  sharedClocks.MAPmove = 30;
}

GroundPoint pointOf(const AO& unit) { return {unit.pos.x, unit.pos.z}; }

Landmark landmarkAt(int stop) {
  switch (stop) {
    case kStopBase: return baseLandmark();
    case kStopGate: return gateLandmark();
    case kStopGate3: return gate3Landmark();
    case kStopGate2: return gate2Landmark();
    default: return gate4Landmark();
  }
}

// A unit that carries another can still act until it is kActed, whereas others must be at
// kNotActed. An unused move is enough by itself.
bool hasTurnLeft(const CHARACTER& unit) {
  if (!unit.active || unit.side != kSidePlayer) return false;
  const bool canAct = unit.carryIdx >= 0 ? unit.actState != kActed : unit.actState == kNotActed;
  return canAct || unit.moveState == kNotMoved;
}

/// A level sphere, a resident or a boss.
bool isNeutralOfNote(const CHARACTER& unit) {
  return unit.active && unit.side == kSideNeutral &&
         (unit.status->classId == cls::kLevelSphere || unit.status->bossMark != kMarkOrdinary);
}

// Unlike hasTurnLeft, this leaves out a unit that is being carried, so next_char never stops at
// one.
bool awaitsCommand(const CHARACTER& unit) {
  if (!unit.active || unit.side != kSidePlayer || unit.holderIdx >= 0) return false;
  return unit.actState == (unit.carryIdx >= 0 ? kPartlyActed : kNotActed) ||
         unit.moveState == kNotMoved;
}

// A landmark under the cursor takes precedence over the unit passed in, so that the walk goes on
// from where the cursor really is. The value -1 is both "no unit" and kStopGate4; from either, the
// next stop is unit 0.
int stopUnderCursor(int unit, bool baseOccupied) {
  for (int stop = baseOccupied ? kStopGate : kStopBase; stop < 0; ++stop) {
    if (landmarkAt(stop).liesUnder(sceneObjects.Bcp)) return stop;
  }
  return std::clamp(unit, kNoUnit, kMaxUnits - 1);
}

/// Where the cursor goes for a stop; nothing when it is passed over.
std::optional<GroundPoint> pointOfStop(int stop) {
  if (stop >= 0)
    return awaitsCommand(Bchr[stop]) ? std::optional(pointOf(Bchr[stop])) : std::nullopt;
  const Landmark landmark = landmarkAt(stop);
  return landmark.present ? std::optional(landmark.centre()) : std::nullopt;
}

int squaredDistanceToCursor(GroundPoint point) {
  const int dx = static_cast<int>(point.x - sceneObjects.Bcp.pos.x);
  const int dz = static_cast<int>(point.z - sceneObjects.Bcp.pos.z);
  return dx * dx + dz * dz;
}

}  // namespace

int countListedUnits() { return listUnits().count; }

// With both parts at -1 the old sum is -2. browse then gives a place of at least 0, so B_chars
// sees a change on its first frame and sends the cursor.
void B_chars_init() { battleMenus.old_chmy = battleMenus.chmy = battleMenus.chmy_ = -1; }

int B_chars() {
  const UnitList list = listUnits();
  battleMenus.old_chmy = battleMenus.chmy + battleMenus.chmy_;
  browse(battleMenus.chmy, battleMenus.chmy_, list.count, kUnitListRows, mouse_list::kBattleUnits,
         false);

  // Row and top are compared as a sum, because scrolling can change both and still leave the same
  // unit selected.
  bool cursorSent = list.count > 0 && battleMenus.chmy + battleMenus.chmy_ != battleMenus.old_chmy;
  if (cursorSent) {
    const CHARACTER& unit = *list.units[battleMenus.chmy_ + battleMenus.chmy];
    sceneObjects.Bcp.moveto(unit.pos.x, unit.groundY, unit.pos.z, 15);
  }
  if (closeOnCancel()) {
    // Cancelling sends the cursor back to the position held in Ocpx and Ocpz, which also counts as
    // sending it.
    sendCursorTo({static_cast<float>(aimedSkill.Ocpx), static_cast<float>(aimedSkill.Ocpz)}, 15);
    TOUCH_EVENT::resetList(mouse_list::kBattleUnits);
    cursorSent = true;
  } else if (takeListConfirm(mouse_list::kBattleUnits)) {
    SEplay(se::kCancel);
    set_Amode(amode::kField);
    TOUCH_EVENT::resetList(mouse_list::kBattleUnits);
  }
  drawList(list);
  return cursorSent;
}

int next_char(int k) {
  if (!comd.basePresent && !comd.gatePresent && std::ranges::none_of(Bchr, hasTurnLeft) &&
      std::ranges::none_of(Bchr, isNeutralOfNote)) {
    return kStopBase;
  }
  // The base is left out while a unit with something left to do stands on it.
  const bool baseOccupied = std::ranges::any_of(Bchr, [](const CHARACTER& unit) {
    return hasTurnLeft(unit) && baseLandmark().liesUnder(unit);
  });

  // Covers the whole ring, from kStopBase at -5 to the last unit: kMaxUnits + 5 stops.
  constexpr int kStops = kMaxUnits - kStopBase;
  int stop = stopUnderCursor(k, baseOccupied);
  for (int tried = 0; tried < kStops; ++tried) {
    // The step comes before the test, so the starting stop is tried last; a lone waiting unit is
    // found again from itself.
    if (++stop == kMaxUnits) stop = baseOccupied ? 0 : kStopBase;
    if (const auto point = pointOfStop(stop)) {
      jumpTo(*point);
      return stop;
    }
  }
  return kStopBase;
}

void near_char() {
  std::optional<GroundPoint> nearest;
  // Distances are squared, so this limit leaves out whatever is 1000 or more away. If nothing is
  // closer, the cursor stays put.
  int least = 1'000'000;
  const auto consider = [&](GroundPoint point) {
    const int distance = squaredDistanceToCursor(point);
    // On a tie the earlier candidate stays, so a unit wins over a base panel at the same distance.
    if (distance >= least) return;
    least = distance;
    nearest = point;
  };
  for (const CHARACTER& unit : Bchr) {
    if (unit.active) consider(pointOf(unit));
  }
  if (comd.basePresent) consider(baseLandmark().centre());
  if (nearest) jumpTo(*nearest);
}
