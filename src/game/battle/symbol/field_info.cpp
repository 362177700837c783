/*
 * Draws the battle's information panels for one frame, from the unit in Achr and the ground under
 * the cursor. RenderInfoWindow finds the panel help and draws the unit panel first, because both
 * results decide how far down the gauges go. The reach map is made again when the unit or its cell
 * changes; `shown` and OldSTchr carry that memory from frame to frame.
 */
#include "game/battle/symbol/rule_windows.h"

#include <optional>
#include <utility>

#include "game/battle/action/partners.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/menus/forecasts.h"
#include "game/units/menus/name_panels.h"
#include "game/units/scene_objects.h"
#include "records/ids/flags.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "texts/tactics.h"
#include "ui/widgets/widgets.h"

namespace {

/// What the unit panel and the reach map were last made for.
struct {
  int panelY;
  int cellX;
  int cellZ;
} shown;

/// The help text of the base panel or gate under the cursor.
std::optional<int> panelUnderCursor() {
  // A position counts only while its present flag is set. The checks below run in order, and the
  // first match gives the text.
  const auto isOn = [](bool present, const GroundPoint& at) {
    return present && standsOn(sceneObjects.Bcp, at);
  };
  if (isOn(comd.basePresent, comd.basePos)) return text::kBasePanelHelp;
  if (isOn(comd.gate3Present, comd.gate3Pos)) return text::kSkipGateHelp;
  if (isOn(comd.gatePresent, comd.gatePos)) return text::kGateHelp;
  if (isOn(comd.gate2Present, comd.gate2Pos)) {
    return comd.courtGate ? text::kCourtGateHelp : text::kRoomGateHelp;
  }
  if (isOn(comd.gate4Present, comd.gate4Pos)) return text::kSecondRoomGateHelp;
  return std::nullopt;
}

void showReach(CHARACTER& unit) {
  const int x = cellAt(unit.pos.x);
  const int z = cellAt(unit.pos.z);
  // AttackMap is skipped while the same unit stays on its cell; a step from x cell 4 to 5 runs it
  // again.
  if (unitSelection.STchr != unitSelection.OldSTchr || x != shown.cellX || z != shown.cellZ) {
    unitSelection.OldSTchr = unitSelection.STchr;
    shown.cellX = x;
    shown.cellZ = z;
    unit.set_panelpos();
    AttackMap(&unit, 0);
  }
  if (PAD::isPadPress(pad::kSquare) && !isScenery(unit) && unit.holderIdx < 0) {
    set_movef(moveRangeOnPanel(unit));
  }
}

/// Returns whether the panel names a geo effect that the unit carries.
bool drawUnitInfo(CHARACTER& unit) {
  const int y = isScriptRunning() ? 72 : 177;
  // The flag goes up when the height changes, as from 177 to 72 when a script starts. Since panelY
  // begins at 0, the first call raises it too.
  if (std::exchange(shown.panelY, y) != y) g_RenderNameItemNameFlg = 1;
  showReach(unit);
  const int geoBoxWidth = RenderName(15, y, &unit, 2, 0);
  pr_ATKper2(19 + geoBoxWidth, y - 22, &unit);

  const char* tag = GetInProgramText(text::kShowReachTag);
  const int width = GetStrWidth(tag);
  draw_window(445 - width, y - 24, kWindowDepth, width + 16, 23, kMenuLevel);
  draw_mj(453 - width, y - 19, kTextDepth, MjCol, tag, kMenuLevel);
  return geoBoxWidth != 0;
}

void drawGauges(int y) {
  const int x = isJapanese() ? 356 : 350;
  RenderIGauge(x, y, kWindowDepth);
  if (f_get(flag::kNoStageRules)) return;
  RenderDevilGauge(x, y + 12, kWindowDepth);
  SendRuleDisp(x, y + 24, kWindowDepth, unitSelection.Achr);
}

}  // namespace

void RenderInfoWindow(int) {
  if (f_get(flag::kHidePanels) || (sceneObjects.CSmode & kHideUnitInfo) || MES_HIDE) return;
  const std::optional<int> panelHelp = panelUnderCursor();
  const bool onUnit = unitSelection.Achr >= 0 && Bchr[unitSelection.Achr].active;
  // The short circuit keeps drawUnitInfo from being called with a negative Achr or an inactive
  // unit.
  const bool namesGeoEffect = onUnit && drawUnitInfo(Bchr[unitSelection.Achr]);

  pr_DF2(panelHelp && *panelHelp != text::kBasePanelHelp ? 44 : 12);
  if (!f_get(flag::kPlainBattle)) {
    render_DM(panelHelp && onUnit ? 40 : 12);
    // A help text or a geo box moves the gauges from 49 to 77, which puts the rule box at 77 + 24
    // = 101.
    drawGauges(panelHelp || namesGeoEffect ? 77 : 49);
  }
  if (panelHelp) (onUnit ? pr_help2 : pr_help)(GetInProgramText(*panelHelp));
}
