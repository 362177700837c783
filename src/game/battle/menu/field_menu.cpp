/*
 * Builds, runs and draws the command menu of the player's phase. Each frame B_menuZ lists the rows
 * afresh, moves the cursor, and then either calls the chosen row's function or draws the menu.
 * Most functions open another mode; setStartAttack and setEndOfTurn share prepareForActions, which
 * resets the combo and action counters and leaves the far view. Because that step changes the
 * camera distance, whatever depends on the far view has to be done before it.
 */
#include "game/battle/menu/field_menu.h"

#include <algorithm>

#include "game/battle/action/prefetch.h"
#include "game/battle/ai/enemy_phase.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/menu_steps.h"
#include "game/battle/menu/unit_list.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/item/creation.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/town/camp/options.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/menus/info_windows.h"
#include "game/units/sound.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/mouse/touch_manager.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"
#include "texts/battle_scene.h"
#include "texts/camp.h"
#include "texts/panels.h"
#include "texts/title.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/screens/controls_help.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

using namespace battle_menu;

constexpr int kMenuX = 355;
constexpr int kMenuWidth = 106;
constexpr int kMaxShownTurn = 999;
constexpr int kCannonArmed = 1;

/// Also those that have acted and gone back into the base.
bool unitsRemain() {
  const auto isOnMap = [](const CHARACTER& unit) {
    return unit.active && unit.side == kSidePlayer;
  };
  const auto hasActed = [](const STATUS& unit) { return unit.savedActState == kActed; };
  // Searching the roster as well lets the turn be ended when everyone who acted has gone back and
  // the map holds no player unit.
  return std::ranges::any_of(Bchr, isOnMap) || std::ranges::any_of(activeUnits(), hasActed);
}

bool isFarView() { return comd.cameraDistance == kZoomFar; }
// Far view is exempt, since the commands leave it themselves. In other views either running camera
// timer blocks them.
bool cameraHoldsCommands() {
  return !isFarView() && (sceneObjects.MAProtT != 0 || sceneObjects.MAPzoomT != 0);
}
void stopSteering() { touchManager().gestures &= ~gesture::kSteering; }

// Turns the pitch back to standard but keeps the current yaw and roll.
void leaveFarView() {
  comd.cameraDistance = kZoomNear;
  BWadm.zoom(kZoomNear, 10);
  BWadm.rot(kStandardPitch, BWadm.ang[kYaw], BWadm.ang[kRoll], 10);
  sceneObjects.StopTime = 20;
}

void prepareForActions() {
  SEplay(se::kAccept);
  // Must be saved before leaveFarView overwrites cameraDistance, or the far setting would be lost.
  old_defaultZ = comd.cameraDistance;
  stopSteering();
  if (isFarView()) leaveFarView();
  stageStatistics.LastDamages = 0;
  victoryGauge.GSpeed = 1;
  sceneObjects.ChrDefMode = 1;
  combo.ATcombs = combo.ATcomb_n = combo.ATcombH = 0;
  // Puts the position in the queue back to the start; the number of queued actions, actdats, is
  // left alone.
  actionQueue.actdatn = 0;
  StopAutoLoad();
}

void startCannon() {
  constexpr int kSightSequence = 10;
  stopSteering();
  SEplay(se::kAccept);
  // Clears the armed state. If it stayed at kCannonArmed, the next execute command would start the
  // cannon again instead of the queue.
  stageScene.SHmode = 0;
  shots.SHn = 999;
  sharedClocks.Btime = 659;
  sharedClocks.JNtime = 0;
  shots.MAHcombs = 0;
  // The pointer faces no way, so its pose would choose nothing: the sights are its sequence.
  sceneObjects.Bcp.wantedSequence = kSightSequence;
  JudgeMode = 0;
  set_Amode(amode::kCannon);
}

void open(int mode) {
  SEplay(se::kAccept);
  go_Amode(mode);
}

void openUnitList() {
  open(amode::kUnitList);
  B_chars_init();
  // Keeps the map pointer's place, cut to whole numbers, before the list takes over.
  aimedSkill.Ocpx = static_cast<int>(sceneObjects.Bcp.pos.x);
  aimedSkill.Ocpz = static_cast<int>(sceneObjects.Bcp.pos.z);
  touchManager().gestures &= ~(gesture::kSteering | gesture::kNoCameraDrag);
  TOUCH_EVENT::createList(mouse_list::kBattleUnits, 325, 35, 136, kRowHeight, kUnitListRows,
                          countListedUnits());
}

void openBonusGauge() { open(amode::kBonusView); }

void openStageRules() {
  listCursor.sy = 0;
  open(amode::kRuleTable);
}

void openHelp() {
  // The mode changes after the talk has been accepted; waiting for a talk that did not open would
  // not end.
  if (script.talkjobset(talk::kHelp, 0, 0, nullptr) < 0) return SEplay(se::kRefuse);
  open(amode::kWaitForScript);
}

void openControlsHelp() {
  open(amode::kControlsHelp);
  OPERATION_HELP::clsOperationHelpTask::s_singleton->initialize();
}

void askToGiveUp() {
  SEplay(se::kAccept);
  if (f_get(flag::kGiveUpForbidden)) {
    // Nothing would ever end the wait for a talk that has not opened. The talk cannot hand the
    // field back itself, so the wait ends with it, as the help's does.
    if (script.talkjobset(talk::kCannotGiveUp, 0, 0, nullptr) >= 0) go_Amode(amode::kWaitForScript);
    return;
  }
  resety = 1;
  go_Amode(amode::kResetQuestion);
}

void openOptions() {
  opty = 0;
  open(amode::kOptions);
}

struct Row {
  int text;
  int help;
  // Called even when the row is unavailable. That flag picks the ink alone, so the function has to
  // refuse by itself, as the execute and end-turn commands do.
  void (*run)();
  bool available = true;
};

struct Rows {
  void add(const Row& row) { entries[count++] = row; }

  // Nine is exactly what listRows adds when the stage rules are shown, and add does not check.
  // Another row needs a larger array.
  Row entries[9];
  int count = 0;
};

Rows listRows() {
  const bool queued = actionQueue.actdats > 0;
  const bool canEnd = unitsRemain();
  Rows rows;
  rows.add({text::kExecuteCommand, queued ? text::kExecuteHelp : text::kNothingToExecuteHelp,
            setStartAttack, queued});
  rows.add({text::kEndTurnCommand, canEnd ? text::kEndTurnHelp : text::kCannotEndTurnHelp,
            setEndOfTurn, canEnd});
  rows.add({text::kUnitListCommand, text::kUnitListHelp, openUnitList});
  rows.add({text::kBonusCommand, text::kBonusHelp, openBonusGauge});
  // The row appears when the stage has a symbol, that symbol is of the rules kind and the flag
  // does not suppress it.
  if (!f_get(flag::kNoStageRules) && stageSymbol.Symchr != kNoUnit &&
      stageSymbol.SymbolOn == kSymbolOfRules) {
    rows.add({text::kStageRulesCommand, text::kStageRulesHelp, openStageRules});
  }
  rows.add({text::kHelp, text::kBattleHelpHelp, openHelp});
  rows.add({text::kControls, text::kControlsHelp, openControlsHelp});
  rows.add({text::kToTitle, text::kGiveUpHelp, askToGiveUp});
  rows.add({text::kOptionsWord, text::kBattleOptionsHelp, openOptions});
  return rows;
}

/// In the item world the floor's window comes first.
int menuTop() { return comd.mapKind == kMapItemWorld ? 52 : 12; }
// The first row lies at 76 in the item world and at 36 elsewhere. Mouse list and drawing both use
// this, so they stay aligned.
int firstRowY() { return menuTop() + 24; }

void moveCursor(int rows) {
  // The row of the stage rules can go in the middle of a battle.
  if (TOUCH_EVENT::listCount(mouse_list::kFieldMenu) != rows) {
    TOUCH_EVENT::createList(mouse_list::kFieldMenu, kMenuX, firstRowY(), kMenuWidth, kRowHeight,
                            rows, rows);
  }
  stepCursor(unitSelection.mny, rows);
  // All rows are visible at once, so there is no scroll position to keep between frames.
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kFieldMenu, unitSelection.mny, top);
}

void drawMenu(const Rows& rows) {
  if (comd.mapKind == kMapItemWorld) pr_ITstatus2(295, 12);
  const int top = menuTop();
  drawWindow(kMenuX, top, kMenuWidth, kRowHeight * rows.count + 25);
  draw_window_line(kMenuX, top + 17, kInsetDepth, kMenuWidth, kMenuLevel);
  char title[64];
  // From turn 1000 on the title stays at 999.
  formatText(title, GetInProgramText(text::kTurnNumber), std::min<int>(comd.turn, kMaxShownTurn));
  drawLine(kMenuX + 8, top + 3, title);
  for (int i = 0; i < rows.count; ++i) {
    const Row& row = rows.entries[i];
    drawText(kMenuX + 8, firstRowY() + kRowHeight * i, row.text, inkFor(row.available));
  }
  yubi(kMenuX, firstRowY() + kRowHeight * unitSelection.mny, kTextDepth);

  RenderGeoCol(19, 12, -1);
  // The flag hides the help text; the menu and its cursor are already drawn.
  if (f_get(flag::kHidePanels)) return;
  pr_ino(340, 214, kWindowDepth);
  pr_helpZ(GetInProgramText(rows.entries[unitSelection.mny].help));
}

}  // namespace

void B_menuZ() {
  const Rows rows = listRows();
  moveCursor(rows.count);
  // Cancel is tested first and wins over a confirm. A frame that runs a command returns without
  // drawing the menu, while a cancelled one still draws it.
  if (!closeOnCancel() && takeListConfirm(mouse_list::kFieldMenu))
    return rows.entries[unitSelection.mny].run();
  drawMenu(rows);
}

void setStartAttack() {
  if (cameraHoldsCommands()) return;
  // Tested before the queue, so an armed cannon starts even with no action queued. In far view the
  // command goes on to the queue instead.
  if (!isFarView() && stageScene.SHmode == kCannonArmed) return startCannon();
  if (actionQueue.actdats <= 0) return SEplay(se::kRefuse);

  // Has to come before prepareForActions, after which isFarView is false.
  if (isFarView()) sharedClocks.Btime = 10;
  prepareForActions();
  JudgeMode = 0;
  go_Amode(amode::kExecute);
  set_hxz();
}

void setEndOfTurn() {
  if (cameraHoldsCommands()) return;
  if (!unitsRemain()) return SEplay(se::kRefuse);

  // Also tied to the far view, so it too must precede prepareForActions.
  if (isFarView()) {
    cameraChange.TowerT = 0;
    cameraChange.CorrectType = 2;
  }
  prepareForActions();
  enemyPhase.TKBmode = 0;
  combo.ATcomb_b = 0;
  // The value is 1 for the enemy phase; executing the queue and the cannon both set 0.
  JudgeMode = 1;
  set_Amode(amode::kEnemyPhase);
}

void pr_ITstatus2(int x, int y) {
  // Indexed by RareRank, which must give 0 to 2 here.
  constexpr int kFloorsByRarityClass[] = {30, 60, 100};
  const ITEM& item = comd.exploredItem;
  if (item.id == 0) return;

  drawWindow(x, y, isJapanese() ? 166 : widthOf(text::kCourtOnFloor) + 16, 40);
  char line[192];
  drawLine(x + 8, y + 5, formatText(line, GetInProgramText(text::kInsideItem), item.name));
  // Floors count from 0 inside, so floor 4 of an item in the middle class is shown as 5 out of 60.
  formatText(line, "%s%d%s%d%s", GetInProgramText(text::kFloorPrefix), comd.floor + 1,
             GetInProgramText(text::kBetweenParts), kFloorsByRarityClass[RareRank(item.rarity)],
             GetInProgramText(text::kFloorSuffix));
  drawLine(x + 8, y + 22, line);
}
