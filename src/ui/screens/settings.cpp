/*
 * Runs the main list of the settings screen and holds the table that links each state to its
 * handlers. In the list state, runSelect moves the cursor and passes input on to runSwitchRow, for
 * rows that change a value in place, or to runCommandRow, for rows that open a page or restore the
 * defaults. Changes go straight into the shared game config, so cancelling closes the list without
 * undoing them. The binding pages and the resolution list are states of the same task and come
 * back here by asking for kSelect.
 */
#include "ui/screens/settings.h"

#include <algorithm>

#include "engine/graphics/device.h"
#include "game/map/panels.h"
#include "records/ids/sounds.h"
#include "shell/draw/background.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/mouse/touch_manager.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/options.h"
#include "texts/settings.h"
#include "ui/anime_number.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"

namespace UI_CONFIG {
namespace {

using mouse_area::kSettingsMenu;

// Indexed by the filter type held in the config, so the names have to stay in the order of that
// type's values.
constexpr int kFilterTypes = 3;
constexpr int kFilterNames[kFilterTypes] = {text::kOptionOff, text::kOptionTypeA,
                                            text::kOptionTypeB};
// Indexed by selectCursor, so it needs one text for each Row, in the order of that enum.
constexpr int kHelpTexts[clsConfigTask::kRowCount] = {
    text::kSettingMouseHelp,   text::kSettingFilterHelp,   text::kSettingVSyncHelp,
    text::kSettingSkinHelp,    text::kSettingKeyboardHelp, text::kSettingGamePadHelp,
    text::kSettingDefaultsHelp};

void setVerticalSync(bool on) {
  gameConfig().setVSync(on);
  g_pGraMgr->setSwapInterval(on);
}

// The config keeps the filter as a flag and as a type. Both are written here so that they can't
// disagree.
void setFilter(int type) {
  gameConfig().setCharaTexFilter(type != kCharaFilterNearest);
  gameConfig().setCharaTexFilterType(static_cast<eCHARA_TEX_FILTER_TYPE>(type));
}

void setSkin(bool newSkin) {
  gameConfig().setNewUI(newSkin);
  ReMakeEffectPanel();
  CHECK_ANIME::ChangeAnime_Town();
}

int onOrOff(bool on) { return on ? text::kOptionOn : text::kOptionOff; }

// Rows are 17 apart from y 29, so kVSync, row 2, is drawn at 63. The hand in drawSelect repeats
// this formula and has to change with it.
void drawRow(int row, const int* colour, int label, int value = 0) {
  DrawStr1Str2Justification(169, 29 + 17 * row, kTextDepth, 285, colour, GetInProgramText(label),
                            GetInProgramText(value));
}

}  // namespace

void clsConfigTask::initialize() {
  // Resets the requested state to kNoState, so it has to come before setNextState below.
  clsTaskBase::initialize();
  active = true;
  keyList.openPage(0);
  padList.openPage(0);
  checkResolution();
  std::ranges::fill(resList, -1);
  resCount = resTop = resCursor = 0;
  // Shown while the screen is open even if the mouse is switched off; runSelect puts it back in
  // line with the setting on cancel.
  clsCursorShow::s_singleton->setActive(true);
  setNextState(kSelect);
}

void clsConfigTask::finalize() {
  active = false;
  gameConfig().save_();
}

void clsConfigTask::stateFunction(eFUNC_TYPE function) {
  using Task = clsConfigTask;
  // Both binding states share one set of handlers, which tell the devices apart by curState.
  constexpr auto bindingState = [](State state) {
    return UI_TASK::StateRow<Task>{.state = state,
                                   .init = &Task::openBindings,
                                   .finalize = &Task::closeBindings,
                                   .update = &Task::runBindings,
                                   .render = &Task::drawBindings};
  };
  static constexpr UI_TASK::StateRow<Task> kStates[] = {
      {.state = kSelect, .update = &Task::runSelect, .render = &Task::drawSelect},
      bindingState(kKeyConfig),
      bindingState(kPadConfig),
      {.state = kScreenSelect,
       .init = &Task::openResolutions,
       .finalize = &Task::closeResolutions,
       .update = &Task::runResolutions,
       .render = &Task::drawResolutions}};
  dispatch(kStates, function);
}

void clsConfigTask::setDefault() {
  gameConfig().setMouse(true);
  setFilter(kCharaFilterLinear);
  setVerticalSync(true);
  setSkin(true);
}

void clsConfigTask::runSelect() {
  stepCursor(selectCursor, kRowCount);
  followPointer(selectCursor, kSettingsMenu);
  if (cancelPressed()) {
    answerInput(se::kCancel);
    result = kFinished;
    clsCursorShow::s_singleton->setActive(gameConfig().isMouse());
  } else if (selectCursor < kKeyboard) {
    // Rows ahead of kKeyboard are switched in place, so a new switch has to go before it in the
    // Row enum.
    runSwitchRow();
  } else if (pressed(pad::kConfirm) || clicked(kSettingsMenu.box)) {
    runCommandRow();
  }
}

void clsConfigTask::runSwitchRow() {
  // Right and a click both step forwards. The direction matters to the filter alone, as the other
  // rows just flip.
  const bool back = pressed(pad::kLeft);
  if (!back && !pressed(pad::kRight) && !clicked(kSettingsMenu.box)) return;
  answerInput(se::kAccept);

  CGameConfig& config = gameConfig();
  switch (selectCursor) {
    case kMouse: config.setMouse(!config.isMouse()); break;
    case kFilter:
      // Left from type 0 passes -1 and right from type 2 passes 3, so the sum has to be wrapped
      // before it is stored.
      setFilter(wrapIndex(config.getCharaTexFilterType() + (back ? -1 : 1), kFilterTypes));
      break;
    case kVSync: setVerticalSync(!config.isVSync()); break;
    case kSkin:
      setSkin(!config.isNewUI());
      // Each skin has its own pictures, so they have to be loaded again.
      std::ranges::fill(bg2don, 0);
      break;
  }
}

void clsConfigTask::runCommandRow() {
  if (selectCursor == kGamePad && !PAD::isConnectGamePad()) return answerInput(se::kCancel);
  answerInput(se::kAccept);
  switch (selectCursor) {
    case kKeyboard: setNextState(kKeyConfig); break;
    case kGamePad: setNextState(kPadConfig); break;
    case kDefaults: setDefault(); break;
  }
}

void clsConfigTask::drawSelect() {
  const CGameConfig& config = gameConfig();
  draw_window(161, 24, kWindowDepth, 300, 129, kMenuLevel);
  drawRow(kMouse, MjCol, text::kSettingMouse, onOrOff(config.isMouse()));
  // The type indexes kFilterNames, so a value outside the table leaves the row undrawn.
  if (const int type = config.getCharaTexFilterType(); type >= 0 && type < kFilterTypes) {
    drawRow(kFilter, MjCol, text::kSettingFilter, kFilterNames[type]);
  }
  drawRow(kVSync, MjCol, text::kSettingVSync, onOrOff(config.isVSync()));
  drawRow(kSkin, MjCol, text::kSettingSkin, config.isNewUI() ? text::kSkinNew : text::kSkinClassic);
  drawRow(kKeyboard, MjColb, text::kSettingKeyboard);
  drawRow(kGamePad, PAD::isConnectGamePad() ? MjColb : MjColh, text::kSettingGamePad);
  drawRow(kDefaults, MjCol, text::kSettingDefaults);
  yubi(161, 29 + 17 * selectCursor, kTextDepth);
  NEW_UI::draw_Help(-1, kWindowDepth, MjCol, GetInProgramText(kHelpTexts[selectCursor]));
}

}  // namespace UI_CONFIG
