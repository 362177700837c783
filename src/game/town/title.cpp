/*
 * Runs the title from the lead-in to the opening up to the start of a game, one frame for each
 * call of Title_Main(). Title_Init() counts its entries in Tdemo: the first two lead into the
 * opening, later ones open the menu. A chosen row is noted in s32StartMode, the menu fades out,
 * and kSetUp prepares the start. New game and credits go straight on to kHandOver, while continue
 * passes through the load menu first; Title_SceneJump() then hands over to a talk or another game
 * mode. The state outlasts the menu, so openMenu() resets what one visit changed.
 */
#include "game/town/title.h"

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/pack_units.h"
#include "game/rules/campaign/score_lock.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/town/camp/options.h"
#include "game/town/campaign_start.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "library/sound/sound_object.h"
#include "platform/log.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/data/content_packs.h"
#include "shell/debug_switches.h"
#include "shell/draw/background.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/draw/windows.h"
#include "shell/game_mode.h"
#include "shell/game_window.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/title.h"
#include "ui/input/command_stack.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/name_language.h"
#include "ui/save/save_menu.h"
#include "ui/widgets/list_cursor.h"

namespace {

using namespace title_row;
using NSavedata::CSavedataMenu;
using NSavedata::saveMenu;

enum class Step {
  kMenu = 0,
  kLoadMenu = 1,
  kOpening = 10,
  kBeforeOpening = 30,
  kOptions = 100,
  kAttract = 1000,  ///< Also what is left behind once a loaded game has taken over.
  kHandOver = 1010,
  kSetUp = 1015,
};

/// What the menu's entry begins anew.
struct TitleMenu {
  /// The cursor's row.
  int ty = kContinue;
  /// Frames for which the menu takes no input. Their end starts the chosen game, unless Tf is set.
  int Ttime = 0;
  // Set when the pause only follows a return from the load menu, so that its end gives back the
  // input and starts nothing.
  bool Tf = false;
  /// Frames without input.
  int Tmvtime = 0;
};

/// The title's state, which lasts the whole run: the count of entries decides what the next entry
/// shows.
struct TitleState {
  Step TitleMode = Step::kMenu;
  /// How many of the two entries that lead into the opening have happened.
  int Tdemo = 0;
  TitleMenu menu = {.ty = 0};
  /// The row that was chosen: kNewGame, kContinue or kCredits.
  int s32StartMode = 0;
};
TitleState title;

constexpr int kTitlePicture = 11;
constexpr int kIdleFramesBeforeAttract = 3600;
constexpr int kLabels[kCount] = {text::kTitleNewGame, text::kTitleContinue, text::kOptionsWord,
                                 text::kTitleCredits, text::kTitleExit};

void drawTitlePicture() { specialBG(kTitlePicture, COL_W, 0); }

void openMenu() {
  // Goes to black at once, so that the next call fades in from there over 60 frames.
  set_fade(kFadeBlack, 0);
  set_fade(kFadeClear, 60);
  setKeyRepeat();
  title.TitleMode = Step::kMenu;
  title.menu = {};
  sceneObjects.EDITMODE = 0;
  BGMplay(bgm::kTitle, BGM_VOL);
  gSetSKeeperDataNotSetFlag(0);
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventTitle();
  TOUCH_EVENT::addMouseEventOption();
}

bool menuTakesInput() {
  return title.menu.Ttime == 0 && script.runningEvents == 0 && !script.talkOpen;
}

void fadeOutToStart() {
  title.s32StartMode = title.menu.ty;
  MUGEN = 0;
  set_fade(kFadeBlack, 30);
  gpcSound->mFadeBgm(0, 20);
  // Title_job0() takes one off in this same frame, so 31 leaves the 30 frames of the fade. The
  // secret start, whose voice has just begun, waits longer.
  title.menu.Ttime = akstart == 1 ? 60 : 31;
  title.menu.Tf = false;
}

void chooseRow() {
  // The command counts only when confirm comes on the New Game row.
  if (title.menu.ty == kNewGame && gCommandStackCheck() == kAlternativeStartCommand) {
    gpcSound->mPlayVoice(voice::kSecretStart, 128, 0);
    akstart = 1;
  }
  // countIdleFrame() goes on during the fade-out. Counting from 0 keeps the demo from starting
  // within those frames, 60 at most.
  title.menu.Tmvtime = 0;
  answerInput(se::kAccept);
  if (title.menu.ty == kOptions) {
    title.TitleMode = Step::kOptions;
    // The music option re-applies the noted track, which must not be silence.
    comd.musicNo = 1;
    comd.musicVolume = BGM_VOL;
  } else if (title.menu.ty == kExit) {
    gGameExit();
  } else {
    fadeOutToStart();
  }
}

void runMenuInput() {
  // Pushed before confirm is read, so the check in chooseRow() already knows this frame's presses.
  if (pressed(pad::kGamePad)) gCommandStackPush(PAD::getPadTrig(), 0);
  if (stepCursor(title.menu.ty, kCount)) title.menu.Tmvtime = 0;
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kTitleMenu, title.menu.ty, top);
  if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kTitleMenu)) chooseRow();
}

void drawMenu() {
  drawTitlePicture();
  const int width = GetStrWidth(GetInProgramText(text::kTitleContinue));
  const int x = (464 - width) / 2;
  // The height is five rows of 17 plus 6, so a further row needs a taller box. The width comes
  // from the Continue label alone.
  draw_window(x, 157, kWindowDepth, width + 16, 91, kMenuLevel);
  for (int row = 0; row < kCount; ++row) {
    draw_mj(x + 8, 162 + 17 * row, kTextDepth, COL_TS, GetInProgramText(kLabels[row]), kMenuLevel);
  }
  yubi(x, 162 + 17 * title.menu.ty, kTextDepth);
  NSavedata::drawSavesNotice();
}

void countIdleFrame() {
  if (++title.menu.Tmvtime <= kIdleFramesBeforeAttract) return;
  title.menu.Tmvtime = 0;
  ev_call(event::kAttractDemo, nullptr);
  title.TitleMode = Step::kAttract;
}

// For continue, Title_SetData() switches to the load menu, which sets kHandOver itself once a game
// is loaded. While gameAborted is set, the step stays kSetUp and nothing is handed over.
void setUpChosenStart() {
  const bool continues = title.s32StartMode == kContinue;
  if (!continues) set_fade(kFadeBlack, 0);
  Title_SetData();
  script.facePaletteOverride = -1;
  if (continues || gameAborted) return;
  gLeaveDLData();
  title.TitleMode = Step::kHandOver;
}

void returnFromLoadMenu(bool loadFailed) {
  title.TitleMode = Step::kMenu;
  title.menu.Ttime = 30;
  title.menu.Tf = true;
  set_fade(kFadeClear, 30);
  spBGon = 1;
  drawTitlePicture();
  // The load menu was given comd itself, so its contents can't be relied on after a failure. The
  // reset comes before the volume is read from it below.
  if (loadFailed) resetCampaignToDefaults();
  u8ConfigBgmVolFlag = 1;
  SndBgm_SetVol(comd.musicVolume, 30);
  u8ConfigBgmVolFlag = 0;
  PAD::setPadHold(false);
}

void runLoadMenu() {
  CSavedataMenu& menu = saveMenu();
  menu.run();
  // The list needs a backdrop of its own here; elsewhere the scene stays behind it.
  specialBG(backdrop::kNightSky, COL_W, 0);
  if (menu.subState != CSavedataMenu::kClosed) return menu.draw();
  switch (menu.outcome) {
    case CSavedataMenu::kLoaded:
      // A save that was loaded but can't be resumed is treated as a failed load.
      if (!resumeLoadedCampaign()) return returnFromLoadMenu(true);
      title.TitleMode = Step::kHandOver;
      gLeaveDLData();
      break;
    case CSavedataMenu::kLoadFailed: returnFromLoadMenu(true); break;
    case CSavedataMenu::kCancelled: returnFromLoadMenu(false); break;
    case CSavedataMenu::kUndecided: menu.draw(); break;
    default: break;
  }
}

void openFirstScene() {
  s8FirstPlayLoading = 1;
  if (akstart == 1) {
    script.talkjobset(talk::kSecondStoryOpening, 0, 0, nullptr);
    for (const int n : {flag::kNoStageRules, flag::kLessonsSkipped, flag::kSecondScenario}) f_on(n);
    f_off(flag::kMainTown);
    comd.scenario = 1;
    // Spent here, so that the next new game is the main story unless the command is entered again.
    akstart = 0;
  } else {
    script.talkjobset(talk::kMainStoryOpening, 0, 0, nullptr);
    for (const int n :
         {flag::kFirstStageOpen, flag::kCampOrderLocked, flag::kLiftLocked, flag::kNoStageRules}) {
      f_on(n);
    }
  }
  comd.playHours = comd.playMinutes = comd.playSeconds = comd.playFrames = 0;
}

}  // namespace

void Title_Set() {
  title.Tdemo = 0;
  comd.textSpeed = 1;
}

// The first entry only notes kBeforeOpening; Title_Main() then comes back through Title_MC() for
// the second, which starts the opening. From the third on, or if the opening's event can't start,
// the menu opens. Title_Set() begins the count anew.
void Title_Init() {
  err_printf("Title_Init\n");
  if (title.Tdemo == 0) {
    title.Tdemo = 1;
    title.TitleMode = Step::kBeforeOpening;
  } else if (title.Tdemo == 1) {
    title.Tdemo = 2;
    title.TitleMode = Step::kOpening;
    // Only the opening itself leaves this step.
    if (ev_call(event::kOpening, nullptr) < 0) openMenu();
  } else {
    openMenu();
  }
}

void Title_MC() {
  Title_Init();
  set_fade(kFadeClear, 30);
}

void Title_Main() {
  switch (title.TitleMode) {
    case Step::kBeforeOpening: Title_MC(); break;
    case Step::kOpening: Title_demo(); break;
    case Step::kMenu:
      Title_job0();
      countIdleFrame();
      break;
    case Step::kAttract:
      // The menu goes on running here, so it can take input again once no event or talk is left;
      // only the idle count stands still.
      Title_job0();
      drawTitlePicture();
      break;
    case Step::kOptions:
      drawTitlePicture();
      if (B_option()) title.TitleMode = Step::kMenu;
      break;
    case Step::kSetUp: setUpChosenStart(); break;
    case Step::kLoadMenu: runLoadMenu(); break;
    case Step::kHandOver:
      // setUpChosenStart() leaves out its black for a continued game, so it is set here.
      if (title.s32StartMode != kCredits) set_fade(kFadeBlack, 0);
      Title_SceneJump();
      break;
  }
}

void Title_job0() {
  if (menuTakesInput()) runMenuInput();
  if (title.menu.Ttime > 0 && --title.menu.Ttime == 0 && !title.menu.Tf) {
    gRecheckDlPack_New();
    title.TitleMode = Step::kSetUp;
    return;
  }
  drawMenu();
}

// Reads no input and changes no step; it draws the backdrop, the script's picture and those active
// units that are on the screen layer.
void Title_demo() {
  mapBackdrop.BGmode != 0 ? specialBG(mapBackdrop.BGmode, COL_W, 1) : BGrender();
  drawScriptBackground(BGno, BWadm.get_viby(), kFarBackdropDepth);
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.screenLayer) unit.render2();
  }
}

void Title_SetData() {
  if (title.s32StartMode == kNewGame) startNewCampaign();
  if (title.s32StartMode != kContinue) return;
  title.TitleMode = Step::kLoadMenu;
  saveMenu().init(&comd, sizeof comd, CSavedataMenu::kLoad);
}

void Title_SceneJump() {
  Mmode = game_mode::kIdle;
  switch (title.s32StartMode) {
    case kNewGame: openFirstScene(); break;
    case kContinue:
      LANGUAGE_CONVERSION::refreshNamesFromJob(textLanguage());
      script.talkjobset(talk::kResume, 0, 0, nullptr);
      title.TitleMode = Step::kAttract;
      break;
    case kCredits: Mmode = game_mode::kCreditsEntry; break;
  }
}

// The result is -1 also while the menu is shown but closed to input, as during its pause, an event
// or a talk.
int titleMenuRow() {
  const bool shown = title.TitleMode == Step::kMenu || title.TitleMode == Step::kAttract;
  return Mmode == game_mode::kTitle && shown && menuTakesInput() ? title.menu.ty : -1;
}
