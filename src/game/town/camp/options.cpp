/*
 * Runs the campaign's option screen one frame at a time: keys, wheel and pointer move the shared
 * cursor row opty and change values in comd, which take effect at once without a confirm. Two
 * tables, laid out in the order of the rows, give each switch and volume its label and its
 * Campaign member, and both the input and the drawing go through them. The voice language stands
 * apart, because the sound library switches it over several frames and input rests meanwhile. The
 * last row opens the settings screen, which takes over the whole frame for as long as it is
 * active.
 */
#include "game/town/camp/options.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "engine/compat/sound.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/sound.h"
#include "library/sound/front_end.h"
#include "library/sound/sound_object.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/options.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/screens/settings.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

using namespace option_row;

// Each of these lists is indexed by the stored option value, and its length is the number of
// values that the switch cycles through. A new entry therefore needs code that understands the new
// value.
constexpr int kTypes[] = {text::kOptionTypeA, text::kOptionTypeB};
// A stored 0 reads as on and a stored 1 as off, the reverse of the usual flag, because the members
// that use this list say that the actions are shortened.
constexpr int kShownOrNot[] = {text::kOptionOn, text::kOptionOff};
constexpr int kEffectSpeeds[] = {text::kOptionNormal, text::kOptionQuick};
constexpr int kMoveSpeeds[] = {text::kOptionNormal, text::kOptionFast, text::kOptionFastest};
constexpr int kTextSpeeds[] = {text::kOptionSlow, text::kOptionNormal, text::kOptionFast,
                               text::kOptionFastest};

/// The rows before kVoiceLanguage.
constexpr struct Switch {
  int label;
  // A pointer to a member, so that one routine can read and write whichever field of comd the row
  // stands for.
  std::uint8_t Campaign::*value;
  std::span<const int> valueTexts;
} kSwitches[] = {{text::kOptionCursor, &Campaign::cursorScheme, kTypes},
                 {text::kOptionPlayerActions, &Campaign::shortPlayerActions, kShownOrNot},
                 {text::kOptionEnemyActions, &Campaign::shortEnemyActions, kShownOrNot},
                 {text::kOptionEffectSpeed, &Campaign::fastEffects, kEffectSpeeds},
                 {text::kOptionMoveSpeed, &Campaign::moveSpeed, kMoveSpeeds},
                 {text::kOptionTextSpeed, &Campaign::textSpeed, kTextSpeeds}};

// A float on purpose: the music rate is balance / 6, so 6 gives 1.0 and 3 gives 0.5, where an
// integer division would turn everything below 6 into 0.
constexpr float kNeutralBalance = 6;
constexpr int kSampleMessage = 500;
constexpr int kSampleVolume = 128;
constexpr int kMessageChannels[] = {0, 1};

// Starts the current track again so that the new balance is heard. u8ConfigBgmVolFlag is raised
// only around that BGMplay2 call and must be back at 0 for other starts of music.
void applyMusicBalance(int balance) {
  SEplay(se::kAccept);
  Snd_SetBgmVolBalance(balance);
  Snd_SetSongVolBalance(balance);
  glSetVolumeRateAtrac3(kMusicChannel, balance / kNeutralBalance);
  u8ConfigBgmVolFlag = 1;
  BGMplay2(comd.musicNo, comd.musicVolume);
  u8ConfigBgmVolFlag = 0;
}

// The sample comes last, after both the message balance and the volume of the two channels are
// set, so that the player hears the new setting.
void applyMessageBalance(int balance) {
  Snd_SetMsgVolBalance(balance);
  for (const int channel : kMessageChannels) glSetVolumeAtrac3(channel, balance / 4, 0);
  SndMsg_Play(0, kSampleMessage, kSampleVolume);
}

void applyVoiceBalance(int balance) {
  Snd_SetVoiceVolBalance(balance);
  SndVoice_Play(voice::kSample, kSampleVolume);
}

void applyEffectBalance(int balance) {
  Snd_SetSeVolBalance(balance);
  SEplay(se::kAccept);
}

/// The rows from kMusicVolume on.
constexpr struct Volume {
  int label;
  std::int8_t Campaign::*balance;
  void (*apply)(int balance);  ///< Also plays a sample.
} kVolumes[] = {{text::kOptionMusicVolume, &Campaign::musicBalance, applyMusicBalance},
                {text::kOptionMessageVolume, &Campaign::messageBalance, applyMessageBalance},
                {text::kOptionVoiceVolume, &Campaign::voiceBalance, applyVoiceBalance},
                {text::kOptionEffectVolume, &Campaign::effectBalance, applyEffectBalance}};

// Dereferenced without a test, so the settings task must exist before B_option first runs.
UI_CONFIG::clsConfigTask& settings() { return *UI_CONFIG::clsConfigTask::s_singleton; }

bool rowClicked() { return TOUCH_EVENT::isListClick(mouse_list::kOptions); }

/// Takes a fresh press or a click: -1 for the value before, 1 for the next, 0 without either.
int takeSwitchStep() {
  // Left wins when several inputs arrive together. A click counts as a step forward, so the
  // pointer alone can reach every value by cycling.
  const int step = pressed(pad::kLeft) ? -1 : pressed(pad::kRight) || rowClicked() ? 1 : 0;
  if (step != 0) answerInput(se::kAccept);
  return step;
}

void runSwitch(const Switch& option) {
  if (const int step = takeSwitchStep()) {
    // The step may leave the range before wrapIndex brings it back: with three move speeds, left
    // from 0 passes -1 and right from 2 passes 3.
    comd.*option.value = wrapIndex(comd.*option.value + step, std::ssize(option.valueTexts));
  }
}

void runVoiceLanguage() {
  if (takeSwitchStep() == 0) return;
  // With two languages the direction of the step makes no difference: 0 becomes 1 and 1 becomes 0.
  const char language = (get_UsaVoiceMode() + 1) % 2;
  set_UsaVoiceMode(language, 0);
  // Messages that are still playing belong to the language being left, so both channels are
  // stopped before the choice goes into the configuration.
  for (const int channel : kMessageChannels) SndMsg_Stop(channel);
  gameConfig().setVoiceLanguage(language);
}

void runVolume(const Volume& volume) {
  const bool lower = pushed(pad::kLeft) || pushed(pad::kWheelDown);
  if (!lower && !pushed(pad::kRight) && !pushed(pad::kWheelUp)) return;
  // At either end the clamp keeps the value, yet apply still runs, so the player hears the sample
  // again. Lowering wins when both directions are held.
  const int balance = std::clamp(comd.*volume.balance + (lower ? -1 : 1), 0, kMaxSoundBalance);
  comd.*volume.balance = static_cast<std::int8_t>(balance);
  volume.apply(balance);
}

void runInput() {
  stepCursor(opty, kCount);
  // All rows fit in the window, so the list has no scroll position to keep and this one is thrown
  // away.
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kOptions, opty, top);

  // The chain relies on the order of option_row: switches, voice language, volumes, settings. Row
  // kVoiceVolume, for example, is 9, and 9 - 7 picks kVolumes[2].
  if (opty < kVoiceLanguage) {
    runSwitch(kSwitches[opty]);
  } else if (opty == kVoiceLanguage) {
    runVoiceLanguage();
  } else if (opty < kSettings) {
    runVolume(kVolumes[opty - kMusicVolume]);
  } else if (pushed(pad::kConfirm) || rowClicked()) {
    settings().initialize();
    answerInput(se::kAccept);
  }
}

// Acts only while Snd_isIdle_Language returns true, the same condition under which B_option holds
// back input. The final load call waits until the sound pack reports 0.
void pollVoiceLanguage() {
  if (Snd_isIdle_Language() && gpcSound->mChangeSoundPack_LoadWait(get_UsaVoiceMode()) == 0) {
    Snd_LoadLanguage_Wait();
  }
}

int windowX() { return isJapanese() ? 281 : 251; }
int rowY(int row) { return 29 + 17 * row; }

void drawRow(int row, int label, int value = 0, const int* colour = MjCol) {
  DrawStr1Str2Justification(windowX() + 8, rowY(row), kTextDepth, isJapanese() ? 150 : 195, colour,
                            GetInProgramText(label), GetInProgramText(value));
}

int helpText() {
  // The help texts must follow one another in the order of the rows: kMoveSpeed is 4, so it takes
  // the fourth text, three after the first. Only the cursor row has a text for each value.
  if (opty != kCursorScheme) return text::kOptionPlayerActionsHelp + opty - kPlayerActions;
  return comd.cursorScheme == 0 ? text::kOptionCursorHelpA : text::kOptionCursorHelpB;
}

void drawOptions() {
  // The right edge stays at 461 in either language; only the left edge moves, giving a width of
  // 180 or 210.
  draw_window(windowX(), 24, kWindowDepth, 461 - windowX(), 214, kMenuLevel);
  int row = 0;
  for (const Switch& option : kSwitches) {
    const std::size_t value = comd.*option.value;
    // A value outside the list, which a loaded record could hold, falls back to text 0 instead of
    // reading past the end.
    drawRow(row++, option.label, value < option.valueTexts.size() ? option.valueTexts[value] : 0);
  }
  drawRow(row++, text::kOptionVoiceLanguage,
          get_UsaVoiceMode() == 0 ? text::kOptionFirstVoices : text::kOptionSecondVoices);
  for (const Volume& volume : kVolumes) {
    const int balance = comd.*volume.balance;
    // The bar grows redder as the balance rises: 0 gives 58, 24, 48 and 6 gives 142, 48, 48.
    const int colour[4] = {58 + 14 * balance, 24 + 4 * balance, 48, 255};
    RenderGauge2(386, rowY(row) + 3, kPointerDepth, 60, balance, kMaxSoundBalance, colour);
    drawRow(row++, volume.label);
  }
  drawRow(kSettings, text::kOptionSettings, 0, MjColb);
  yubi(windowX(), rowY(opty), kTextDepth);
  NEW_UI::draw_Help(-1, kWindowDepth, MjCol, GetInProgramText(helpText()));
}

void runSettings() {
  // The result is held until the last frame is drawn, since finalize must not come before render.
  const bool finished = settings().update() != 0;
  settings().render();
  if (finished) settings().finalize();
}

}  // namespace

int B_option(int, int) {
  if (settings().active) {
    runSettings();
    return 0;
  }
  // Input is skipped while Snd_isIdle_Language returns true, so no option can change during a
  // language switch. Drawing and cancelling go on.
  if (!Snd_isIdle_Language()) runInput();
  pollVoiceLanguage();
  drawOptions();
  if (!cancelPressed()) return 0;
  answerInput(se::kCancel);
  return 1;
}
