/*
 * Runs one frame of the current battle mode by looking up Amode in a table of handlers. Each row
 * also says which shared jobs follow the handler: the two idle steps and the reading ahead of
 * animations. Handlers change the mode themselves, or return a finished flag that popWhen and
 * enterWhen turn into a mode change. Execution and the geo chain both lead into the bonus gauge,
 * which hands over to the field cursor when it is done.
 */
#include "game/battle/scene/mode_table.h"

#include <algorithm>
#include <iterator>

#include "game/battle/action/execution.h"
#include "game/battle/action/gauges.h"
#include "game/battle/action/geo_chain.h"
#include "game/battle/action/prefetch.h"
#include "game/battle/ai/enemy_phase.h"
#include "game/battle/aim/attack_target.h"
#include "game/battle/aim/cannon.h"
#include "game/battle/aim/item_use.h"
#include "game/battle/aim/skill_area.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/lift_modes.h"
#include "game/battle/menu/base_panel.h"
#include "game/battle/menu/field_menu.h"
#include "game/battle/menu/item_menu.h"
#include "game/battle/menu/skill_menu.h"
#include "game/battle/menu/unit_list.h"
#include "game/battle/menu/unit_menu.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/field_cursor.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/scene/move_target.h"
#include "game/battle/scene/waiting_modes.h"
#include "game/battle/stage/results.h"
#include "game/battle/stage/visit_results.h"
#include "game/battle/symbol/rule_windows.h"
#include "game/battle/symbol/send_modes.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/town/camp/options.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/menus/info_windows.h"
#include "game/units/scene_objects.h"
#include "records/kinds.h"
#include "shell/draw/windows.h"
#include "shell/text/program_text.h"
#include "texts/battle_scene.h"
#include "ui/widgets/widgets.h"

namespace {

// AutoBattle is called every frame, and only a result of 1 ends the mode. The camera, zoom timer
// and gauge speed are therefore set once, on the last frame, before the bonus gauge takes over.
void runExecution() {
  if (AutoBattle(kSidePlayer) != 1) return;
  restoreFieldCamera();
  sceneObjects.MAPzoomT = 10;
  cameraChange.CorrectType = 1;
  victoryGauge.GSpeed = 1;
  set_Amode(amode::kBonusGauge);
}

void runBonusView() {
  B_bonus(19, 12, 0, 0, 0);
  render_DM(12);
  RenderIGauge(350, 49, kWindowDepth);
  pr_helpZ(GetInProgramText(text::kBonusViewHelp));
}

// The info window is drawn after the possible mode change, so it is still there on the frame in
// which the gauge finishes.
void runBonusGauge() {
  if (add_bonus()) set_Amode(amode::kField);
  RenderInfoWindow(0);
}

void runUnitList() {
  rotjob(&BWadm, 1);
  if (B_chars()) sceneObjects.StopTime = -30;
}

void runFieldMenu() {
  // Before the menu, which may start to execute the queue.
  RunAutoLoad(0);
  B_menuZ();
}

// The argument is evaluated before the call, so a handler written inside it has already run its
// frame. This one goes back with ret_Amode, while enterWhen names the mode that comes next.
void popWhen(bool finished) {
  if (finished) ret_Amode();
}

void enterWhen(bool finished, int next) {
  if (finished) set_Amode(next);
}

/// What follows a handler in the same frame.
enum FollowUp : unsigned {
  // Each value is its own bit, so a row can combine them: kMenuIdle | kReadAhead is 6, which skips
  // B_FassOff and runs the other two.
  kNothing = 0,
  kCursorIdle = 1,  ///< B_FassOff.
  kMenuIdle = 2,    ///< B_FassOff2.
  kReadAhead = 4,   ///< The animations of the queued actions.
};

struct ModeRow {
  int mode;
  void (*run)();
  // A row that leaves this out gets no shared job after its handler.
  unsigned followUp = kNothing;
};

// The lambdas capture nothing, so they convert to the plain function pointer in ModeRow; they
// adapt handlers that take arguments or whose result decides the mode change. The search takes the
// first match, so a mode needs exactly one row and the order of rows is otherwise free. kFieldMenu
// has no kReadAhead because its handler already calls RunAutoLoad, and a flag here would call it
// twice per frame.
constexpr ModeRow kModes[] = {
    {amode::kField, runFieldCursor, kReadAhead},
    {amode::kUnitMenu, [] { B_menu(); }, kMenuIdle | kReadAhead},
    {amode::kEquipment, runEquipmentScreen, kReadAhead},
    {amode::kStatus, runStatusView, kReadAhead},
    {amode::kMoveTarget, runMoveTarget, kReadAhead},
    {amode::kWalk, runUnitWalk, kReadAhead},
    {amode::kInspectUnit, runInspectUnit, kCursorIdle | kReadAhead},
    {amode::kAttackTarget, runAttackTarget, kMenuIdle | kReadAhead},
    {amode::kExecute, runExecution},
    {amode::kBaseList, [] { MenuBase(); }, kCursorIdle | kReadAhead},
    {amode::kBaseStatus, [] { MenuBase2(); }, kCursorIdle | kReadAhead},
    {amode::kSkillList, [] { B_magic(); }, kMenuIdle | kReadAhead},
    {amode::kSkillSize, [] { B_magic1(); }, kMenuIdle | kReadAhead},
    {amode::kSkillArea, runSkillArea, kCursorIdle | kReadAhead},
    {amode::kItemList, [] { selectItem(); }, kMenuIdle | kReadAhead},
    {amode::kItemTarget, runItemTarget, kReadAhead},
    {amode::kStealChoice, runStealChoice, kReadAhead},
    {amode::kPhoneQuestion, runPhoneQuestion, kReadAhead},
    {amode::kPhoneResult, runPhoneResult},
    {amode::kExitItemQuestion, runExitItemQuestion, kReadAhead},
    {amode::kCannon, runCannon},
    {amode::kBonusView, runBonusView, kReadAhead},
    {amode::kResetQuestion, [] { popWhen(resetYN()); }, kReadAhead},
    {amode::kFieldMenu, runFieldMenu, kMenuIdle},
    {amode::kOptions, [] { popWhen(B_option(450, 16)); }, kReadAhead},
    {amode::kLiftTarget, runLiftTarget},
    {amode::kThrowAim, runThrowAim},
    {amode::kThrowFlight, runThrowFlight},
    {amode::kBaseFight, [] { enterWhen(BPbattle(), amode::kField); }},
    {amode::kMonsterWeapon, runMonsterWeaponChoice},
    {amode::kGeoChain, [] { enterWhen(GEOjob(), amode::kBonusGauge); }},
    {amode::kBonusGauge, runBonusGauge, kMenuIdle},
    {amode::kUnitList, runUnitList, kMenuIdle | kReadAhead},
    {amode::kSendStart, runSendStart},
    {amode::kSendWait, runSendWait},
    {amode::kDevilGauge, runDevilGauge},
    {amode::kEnemyPhase, [] { TKBattle(); }},
    {amode::kExecuteQuietly, [] { enterWhen(AutoBattle(kSidePlayer) == 1, amode::kField); }},
    {amode::kRuleTable, [] { SendRuleTable(19, 16); }, kReadAhead},
    {amode::kGameOver, runGameOver},
    {amode::kVictory, runVictory},
    {amode::kAfterVictory, runAfterVictory},
    {amode::kSkipSceneQuestion, runSkipSceneQuestion},
    {amode::kLeaveWorldQuestion, runLeaveWorldQuestion},
    {amode::kHiddenStageQuestion, runHiddenStageQuestion},
    {amode::kEnterHiddenStage, runEnterHiddenStage},
    {amode::kRoomEvent, runRoomEvent},
    {amode::kVisitResultsStart, runVisitResultsStart},
    {amode::kVisitResults, runVisitResults},
    {amode::kWaitForScript, [] { popWhen(!isScriptRunning()); }, kReadAhead},
    {amode::kControlsHelp, runControlsHelp, kReadAhead},
    {amode::kWaitForAction, [] { enterWhen(Bres[0].done == 1, amode::kField); }},
    {amode::kStageIntro, runStageIntro},
    {amode::kWaitForPopup, [] { popWhen(!MES_HIDE); }},
    {amode::kFloorBanner, runFloorBanner},
    {amode::kWaitForSideAction, [] { enterWhen(Bres2[0].done == 1, amode::kField); }},
    {amode::kArrivalAtUnit, runArrivalAtUnit},
    {amode::kArrivalAtGate, runArrivalAtGate},
    {amode::kFloorEvent, runFloorEvent},
    {amode::kScriptedIntro, runScriptedIntro},
    {amode::kEffectViewer, runEffectViewer},
};

}  // namespace

void runBattleMode() {
  // The row is chosen before the handler runs and is kept to the end. If the handler changes
  // Amode, the old mode's follow-ups still run in this call, and the new handler gets its first
  // frame on the next one. When runBonusGauge switches to kField, for example, B_FassOff2 still
  // follows but the reading ahead for kField does not.
  const auto row = std::ranges::find(kModes, battleMode.Amode, &ModeRow::mode);
  // Without this test a mode that has no row would dereference the end of the table.
  if (row == std::end(kModes)) return;
  row->run();
  if (row->followUp & kCursorIdle) B_FassOff();
  if (row->followUp & kMenuIdle) B_FassOff2();
  if (row->followUp & kReadAhead) RunAutoLoad(0);
}
