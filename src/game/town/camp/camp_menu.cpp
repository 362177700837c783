/*
 * Runs the camp menu one frame at a time as a state machine over opening.FORmode. FOR_Init clears
 * the opening state and must come before the first FOR_Main. FOR_Main first serves a running fade,
 * which blocks everything else, and otherwise runs the current screen and then looks for a cancel
 * press that closes the menu. Choosing a row in the top menu switches the screen, and the screens
 * hand control back by setting FORmode again. Saving takes a longer way: a fade to black, the save
 * slots, then a fade back that ends by closing the menu.
 */
#include "game/town/camp/camp_menu.h"

#include <algorithm>

#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/script/script.h"
#include "game/town/camp/camp_state.h"
#include "game/town/camp/equipment.h"
#include "game/town/camp/options.h"
#include "game/town/town.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/info_windows.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/anim/play_manager_3d.h"
#include "library/sound/front_end.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/background.h"
#include "shell/draw/fade.h"
#include "shell/input/pad.h"
#include "shell/text/item_name_cache.h"
#include "shell/user_buttons.h"
#include "texts/camp.h"
#include "texts/panels.h"
#include "texts/saves.h"
#include "texts/title.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/save/save_menu.h"
#include "ui/screens/controls_help.h"
#include "ui/screens/settings.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

using namespace formation;

namespace {

using NSavedata::CSavedataMenu;

// The order is the order on screen, and it indexes kRowTexts. Save must stay last, because lastRow
// hides it by shortening the menu.
enum Row {
  kRowItems,
  kRowEquipment,
  kRowStatus,
  kRowOrder,
  kRowHelp,
  kRowControls,
  kRowOptions,
  kRowTitle,
  kRowSave,
};

constexpr int kRowTexts[] = {text::kItems,       text::kEquipment, text::kStatus,
                             text::kOrder,       text::kHelp,      text::kControls,
                             text::kOptionsWord, text::kToTitle,   text::kSaveWord};

constexpr int kSaveSlotsFadeFrames = 30;
/// An outcome that the save menu never gives, so that a visit is not ended twice.
constexpr int kOutcomeTaken = 8;

int lastRow() { return f_get(flag::kItemWorldTown) ? kRowTitle : kRowSave; }

bool isLocked(int row) {
  return (row == kRowOrder || row == kRowHelp) && f_get(flag::kCampOrderLocked);
}

// The countdown runs as long as the fade itself, so FOR_Main acts on `then` when the picture has
// finished fading.
void startFade(int level, AfterFade then) {
  set_fade(level, kSaveSlotsFadeFrames);
  kept.FORtime = kSaveSlotsFadeFrames;
  kept.FORtimef = then;
}

void showObject(AO& object, bool shown) {
  object.setview2(shown);
  if (object.player) object.player->SetView(shown);
}

void showScene(bool shown) {
  SetMapRender(kRenderMap, shown);
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.player) showObject(unit, shown);
  }
  showObject(sceneObjects.Bcp, shown);
}

// Runs when the fade to black has ended, so the map and the units vanish unseen.
void openSaveSlots() {
  kept.FORtimef = kThenClose;
  opening.FORmode = kSaveSlots;
  setSaveData();
  showScene(false);
  BGrender_col(COL_ITown);
  NSavedata::saveMenu().init(&comd, sizeof comd, CSavedataMenu::kSaveOrDelete);
}

// The menu does not come back after a visit: FORmode says top menu, but the countdown started here
// keeps it from running and then makes FOR_Main return 1. The scene must be shown again before the
// picture clears.
void leaveSaveSlots() {
  opening.FORmode = kTopMenu;
  startFade(kFadeClear, kThenClose);
  showScene(true);
  if (!f_get(flag::kItemWorldTown)) BGrender_col(homeTownSkyColour());
  u8ConfigBgmVolFlag = 1;
  SndBgm_SetVol(comd.musicVolume, kSaveSlotsFadeFrames);
  u8ConfigBgmVolFlag = 0;
  NSavedata::saveMenu().outcome = static_cast<CSavedataMenu::Outcome>(kOutcomeTaken);
  PAD::setPadHold(false);
}

/// False when the menu ended in a way that only loading knows.
bool runSaveSlots() {
  CSavedataMenu& slots = NSavedata::saveMenu();
  slots.run();
  // A menu that has closed without an outcome is still drawn and run again next frame.
  if (slots.subState != CSavedataMenu::kClosed || slots.outcome == CSavedataMenu::kUndecided) {
    slots.draw();
    return true;
  }
  // FORmode stays at kSaveSlots and the outcome is left as it is, without the fade back.
  if (slots.outcome == CSavedataMenu::kLoaded || slots.outcome == CSavedataMenu::kLoadFailed) {
    return false;
  }
  leaveSaveSlots();
  return true;
}

/// False when the screen is not open.
bool runControls() {
  auto* controls = OPERATION_HELP::clsOperationHelpTask::s_singleton;
  if (!controls || !controls->active) return false;
  // The last frame is still rendered before finalize, and it also returns true, so FOR_Main leaves
  // without reading cancel in that frame.
  const int finished = controls->update();
  controls->render();
  if (finished) {
    controls->finalize();
    opening.FORmode = kTopMenu;
  }
  return true;
}

void runEquipment() {
  // Only the slot step, which is 0, lets the unit change, so a half-made choice is not carried
  // over to another unit. The switch comes first so that EquipItem already shows the new unit.
  if (opening.itmode == 0) switchUnit();
  if (EquipItem(kEquipInCamp, &comd.roster[kept.FORchr], nullptr)) opening.FORmode = kUnitList;
}

bool closesOnCancel() {
  const auto* settings = UI_CONFIG::clsConfigTask::s_singleton;
  if ((settings && settings->active) || MES_HIDE || !cancelPressed()) return false;
  answerInput(se::kCancel);
  setKeyRepeat();
  return true;
}

// The unit list comes up first; the screen it was opened for waits in kept.FORmode_.
void listUnitsFor(Screen screen) {
  kept.FORmode_ = screen;
  opening.FORmode = kUnitList;
}

void open(int row) {
  switch (row) {
    case kRowItems:
      kept.iy[kListBag] = kept.iy_[kListBag] = kept.iy[kListWarehouse] = kept.iy_[kListWarehouse] =
          0;
      opening.FORmode = kItems;
      gClearDrawTextCache();
      break;
    case kRowEquipment:
      EquipMode(kListBag);
      listUnitsFor(kEquipment);
      gClearDrawTextCache();
      break;
    case kRowStatus: listUnitsFor(kStatus); break;
    case kRowOrder:
      kept.chy = kept.chy_ = opening.itmode = 0;
      opening.FORmode = kOrder;
      break;
    case kRowHelp: opening.FORmode = kHelpTalk; break;
    case kRowControls:
      opening.FORmode = kControls;
      OPERATION_HELP::clsOperationHelpTask::s_singleton->initialize();
      break;
    case kRowOptions: opening.FORmode = kOptions; break;
    case kRowTitle:
      // The question starts on No, so that a repeated confirm does not leave for the title.
      resety = kAnswerNo;
      opening.FORmode = kReturnQuestion;
      break;
    case kRowSave:
      saveTownCamera();
      // The screen does not change yet; openSaveSlots does that once the 30 frames are over.
      startFade(kFadeBlack, kThenSave);
      break;
  }
}

void choose(int row) {
  keyreset();
  // For the help row the test itself starts the talk, and a negative result refuses the row. A
  // locked row is refused before any talk is started.
  if (isLocked(row) || (row == kRowHelp && script.talkjobset(talk::kHelp, 0, 0, nullptr) < 0)) {
    return SEplay(se::kRefuse);
  }
  SEplay(se::kAccept);
  open(row);
}

void drawTopMenu(int rows) {
  draw_window(340, 24, kWindowDepth, 121, rows * menu::kRow + 6, kMenuLevel);
  for (int row = 0; row < rows; ++row) {
    const bool locked = isLocked(row);
    menu::write(348, 29 + menu::kRow * row, locked ? text::kUnknown : kRowTexts[row],
                locked ? COL_W2 : MjCol);
  }
  yubi(340, 29 + menu::kRow * kept.fy, kPointerDepth);
  pr_ino(340, 210, kWindowDepth);
}

}  // namespace

// Reads keys, then mouse, then confirm, so the row chosen is the one the cursor has reached in
// this frame.
void formation::FORmode0() {
  const int rows = lastRow() + 1;
  stepCursor(kept.fy, rows);
  int pointed = kept.fy;
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kCampMenu, pointed, top);
  // The mouse list may point past a shortened menu. With 8 rows, a pointed row of 8 is ignored and
  // the cursor stays.
  if (pointed < rows) kept.fy = pointed;
  if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kCampMenu)) choose(kept.fy);
  drawTopMenu(rows);
}

void FOR_Init(int) {
  // Clearing the opening state is what makes the bag the first list, so its number must stay 0.
  static_assert(Opening{}.Itype == kListBag);
  opening = {};
  // The cursor outlives the menu, but the number of rows depends on the town: row 8, saving,
  // becomes row 7 where saving is not offered.
  kept.fy = std::min(kept.fy, lastRow());
}

int FOR_Main() {
  setKeyRepeat();
  // While the fade lasts no screen runs, and keys pressed meanwhile are dropped so that they do
  // not reach the next screen.
  if (kept.FORtime > 0) {
    if (--kept.FORtime == 0) {
      if (kept.FORtimef == kThenClose) return 1;
      openSaveSlots();
    }
    keyreset();
    return 0;
  }

  switch (opening.FORmode) {
    case kTopMenu: FORmode0(); break;
    case kItems:
      if (FORmode1()) return 1;
      break;
    case kEquipment: runEquipment(); break;
    case kOrder: FORmode3(); break;
    case kHelpTalk:
      // The camp stays open behind the help talk and returns to its top once the talk has closed.
      if (!script.talkOpen) opening.FORmode = kTopMenu;
      break;
    case kOptions:
      if (B_option(450, 16)) opening.FORmode = kTopMenu;
      break;
    case kStatus: FORmode10(); break;
    case kControls:
      if (runControls()) return 0;
      break;
    case kReturnQuestion:
      if (resetYN()) opening.FORmode = kTopMenu;
      break;
    case kUnitList: FORmode100(); break;
    case kSaveSlots:
      if (runSaveSlots()) return 0;
      break;
  }
  // During the help talk cancel is not read here, so it cannot close the camp under the talk.
  // FORmode is tested after the switch, so this already holds in the frame that starts the talk.
  return opening.FORmode != kHelpTalk && closesOnCancel();
}
