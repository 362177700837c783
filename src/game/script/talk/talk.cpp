// Opening, stepping, skipping and closing a talk.
#include "game/script/talk/talk.h"

#include <algorithm>
#include <cstdio>

#include "game/rules/campaign/flags.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/units/sound.h"
#include "library/anim/play_manager_3d.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "platform/log.h"
#include "records/ids/animations.h"
#include "records/ids/flags.h"
#include "records/ids/pad.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"
#include "shell/user_buttons.h"
#include "ui/input/mouse_areas.h"
#include "ui/screens/event_skip.h"

namespace {

/// A key is accepted only this many frames after the last.
constexpr int kKeyDelay = 13;
constexpr int kBlinkPeriod = 120;
/// Talks that open talks within one frame; a deeper one starts in the next.
constexpr int kMaxNesting = 8;

struct ActorPlacement {
  float y;
  float depth;
  int sequence;
  float scaleX;
  float scaleY;
};

// In the order of WindowActor, which indexes both this table and talk.actors.
constexpr ActorPlacement kActorPlacements[kWindowActors] = {
    {122, kTalkWindowDepth, 0, 1, 1.1f},
    {122, kTalkWindowBackDepth, kWindowSlideSequence, 1, 1.1f},
    {111, kTalkDepth, 100, 1.05f, 1.15f},
    {114, kTalkDepth, kWindowSlideSequence, 1, 1.1f},
};

// How many calls of job are running inside talkjobset at the moment.
int nesting;

void placeActor(AO& actor, const ActorPlacement& placement) {
  actor.destroy_();
  actor.set_anmfile(anm::kTalkWindow, 0, placement.sequence);
  // The actors start hidden; codes such as showWindow and slideWindow bring them up.
  actor.setview(0);
  if (!actor.player) return;
  actor.player->mode2d = Anm::kOnScreen;
  actor.player->SetDrawLevel(kMenuLevel);
  actor.player->SetPos(240, placement.y, placement.depth, 0);
  actor.player->SetScreenScale(placement.scaleX, placement.scaleY, 0);
}

void resetSkipBanner() {
  if (auto* banner = clsSkipConfirmation::s_singleton) banner->reset();
}

// Runs after talkjobset has stored the request and the text, so it must leave both alone.
void resetForNewTalk() {
  TextWindow& window = talkWindow();
  window.newPage = 0;
  window.keyDelay = 0;
  for (int line = 0; line < kPageLines; ++line) window.lines[line][0] = '\0';

  TalkState& talk = script.talk;
  // Lets callEvent notice that the talk it was reading has been replaced.
  ++talk.serial;
  talk.mode = TalkMode::kWriting;
  talk.inLine = false;
  talk.plate = 0;
  talk.selection = talk.optionCount = 0;
  talk.skipTarget = 0;
  clearPortraits();
  script.windowY = kWindowYHidden;
  script.windowSpeed = 0;
  script.talkOpen = 1;
  f_off(flag::kTalkSkipAllowed);
  for (int i = 0; i < kWindowActors; ++i) placeActor(talk.actors[i], kActorPlacements[i]);
  resetSkipBanner();
}

void endWait() {
  // The channel has been toggled since the voice started.
  SndMsg_Stop(script.talk.voiceChannel ^ 1);
  talkWindow().lines[0][0] = '\0';
  talkWindow().keyDelay = 0;
  script.talk.mode = TalkMode::kWriting;
}

void turnPage() {
  endWait();
  TextWindow& window = talkWindow();
  // The next character or choice makes startPageIfDue act on this, which also resets
  // linesRevealed.
  window.newPage = 1;
  window.column = window.line = 0;
  // Lets the reopen code go ahead after its page wait.
  script.talk.textWritten = false;
  script.talk.slowToggle = false;
}

void shutWindow() {
  endWait();
  const int speed = windowOpeningSpeed();
  // Starts one step below kFullyOpen, because talkjob moves the window only between 0 and that
  // value. At speed 2 it goes from 14 to 0 in seven frames, and no code is read until then.
  talkWindow().openState = static_cast<std::int16_t>(TextWindow::kFullyOpen - speed);
  talkWindow().openStep = static_cast<std::int16_t>(-speed);
  for (const int actor : {kFrameActor, kTrimActor}) {
    if (auto* player = script.talk.actors[actor].player) player->Skip();
  }
}

bool playerGoesOn() {
  if (!PAD::isOK_Script()) return false;
  // The key is used up even when it comes too early, so it cannot count once the delay is over.
  keyreset();
  return talkWindow().keyDelay >= kKeyDelay;
}

bool skipIsConfirmed() {
  // The menu key is consumed only while skipping is allowed; the banner then decides whether the
  // skip goes ahead.
  if (!f_get(flag::kTalkSkipAllowed) || !PAD::isPadDown(pad::kMenu, true)) return false;
  keyreset();
  return clsSkipConfirmation::s_singleton && clsSkipConfirmation::s_singleton->isSkip();
}

void skipScene() {
  // A talk that names no target is opened again under its own id.
  const int target = script.talk.skipTarget ? script.talk.skipTarget : script.talk.id;
  ev_cancel();
  f_on(flag::kTalkSkipped);
  SndMsg_Stop(0);
  SndMsg_Stop(1);
  SndSe_StopAll();
  // Must come before talkjobset: closing empties talk.text and clears talkOpen, which would undo
  // the new talk.
  closeTalk();
  Nwait = 0;
  SEplay(se::kAccept);
  script.talkjobset(target, 0, 0, nullptr);
  script.talk.actors[kSlideActor].setview(0);
}

void slideWindow() {
  const int y = script.windowY + script.windowSpeed;
  // Once the window is in, its speed stays negative, so each frame lands here again and picks up
  // the camera's current shake. On the way out it stops at kWindowYHidden.
  script.windowY =
      y < kWindowYShown ? kWindowYShown + BWadm.get_viby() : std::min(y, kWindowYHidden);
}

template <std::size_t N>
void setText(char (&field)[N], const char* text) {
  // A null text empties the field, and a long one is cut to fit with its closing zero.
  std::snprintf(field, N, "%s", text ? text : "");
}

}  // namespace

void beginWait(TalkMode mode) {
  script.talk.mode = mode;
  script.talk.blink = kBlinkPeriod / 2;
}

void closeTalk() {
  f_off(flag::kTalkSkipAllowed);
  for (int n = flag::kTalkScratchFirst; n <= flag::kTalkScratchLast; ++n) f_off(n);
  talkWindow().openState = 0;
  choiceWindow().openState = 0;
  TOUCH_EVENT::resetScriptMouseEvent();
  resetSkipBanner();
  clearPortraits();

  TalkState& talk = script.talk;
  talk.text = {};
  talk.textWritten = false;
  talk.plate = 0;
  talk.waitFrames = talk.waitKeepsWindow = 0;
  talk.bustUps[0] = 0;
  for (AO& actor : talk.actors) actor.destroy_();
  script.talkOpen = 0;
  // job goes on calling slideWindow after the talk is closed, and this speed takes the window off
  // the screen.
  script.windowSpeed = kWindowSlideSpeed;
  script.facePaletteOverride = -1;
  gs32WindowX = kCentredText;
}

void abandonTalk() {
  err_printf("%s: talk %d runs past the end of the file.\n", script.talks[script.talk.slot].name,
             script.talk.id);
  closeTalk();
}

int SCRIPT::talkjobset(int talkId, int key2, int key3, STATUS* st) {
  const int index = talktst2(talkId, key2, key3, st);
  const auto place = findTalk(index);
  // Nothing of the open talk has changed yet, which replaceTalk relies on to carry on with it.
  if (!place) return -1;
  talk.id = talkId;
  talk.key2 = key2;
  talk.key3 = key3;
  talk.slot = place->slot;
  talk.text = talks[place->slot].talks.text(place->record);
  talk_st = st;
  resetForNewTalk();
  // The new talk takes its first step at once, and that step may open yet another talk through
  // here. Past the limit the talk is still set up but waits for the next call of job.
  if (nesting < kMaxNesting) {
    ++nesting;
    job();
    --nesting;
  }
  // By now that first step may have closed or replaced the talk, so the index does not prove that
  // it is still open.
  return index;
}

void SCRIPT::talkjob() {
  TextWindow& window = talkWindow();
  if (window.keyDelay < kKeyDelay) ++window.keyDelay;
  // Codes, characters and waits all stand still while the window opens or closes.
  if (window.openState > 0 && window.openState < TextWindow::kFullyOpen) {
    window.openState = static_cast<std::int16_t>(window.openState + window.openStep);
    return;
  }
  switch (talk.mode) {
    case TalkMode::kWriting:
      // When the codes end at a line, its first characters are written in the same step.
      if (talk.inLine || runControlCodes()) writeCharacters();
      break;
    case TalkMode::kPageWait:
      if (playerGoesOn()) turnPage();
      break;
    case TalkMode::kCloseWait:
      if (playerGoesOn()) shutWindow();
      break;
    case TalkMode::kChoice: runChoice(window.keyDelay >= kKeyDelay); break;
    case TalkMode::kTimedWait:
      // The wait ends when the count drops below 0, so a value of 30 ends in the 31st step.
      if (--talk.waitFrames < 0) (talk.waitKeepsWindow ? turnPage : shutWindow)();
      break;
  }
}

void SCRIPT::job() {
  clsSkipConfirmation* banner = clsSkipConfirmation::s_singleton;
  talk.blink = static_cast<std::int16_t>((talk.blink + 1) % kBlinkPeriod);
  if (banner) banner->updateFrame();
  // Leaves before anything of the old talk is drawn.
  if (skipIsConfirmed()) return skipScene();

  // Running events or a pause hold up the text alone; the window and portraits go on moving and
  // being drawn.
  if (talkOpen && runningEvents == 0 && !g_pause) talkjob();
  slideWindow();
  drawScrollWindow();
  runPortraits();
  drawTalkWindow();
  drawChoice();
  if (banner) banner->darw();
}

void SCRIPT::jdginfo_copy(const char* a, const char* b, const char* c, const char* d) {
  setText(talk.name1, a);
  setText(talk.name2, b);
  setText(talk.name3, c);
  setText(talk.name4, d);
}

void SCRIPT::jdginfo_copy2(const char* a, const char* b, int n) {
  // name3 and name4 keep what they held before.
  setText(talk.name1, a);
  setText(talk.name2, b);
  Set_Zno(talk.number, n);
}
