// The codes between the lines of a talk.
#include "game/rules/campaign/flags.h"
#include "game/rules/portrait_textures.h"
#include "game/rules/scratch.h"
#include "game/rules/unit/creation.h"
#include "game/script/events.h"
#include "game/script/numbered_name.h"
#include "game/script/services.h"
#include "game/script/talk/talk.h"
#include "library/anim/play_manager_3d.h"
#include "library/pack/streaming_banks.h"
#include "library/sound/front_end.h"
#include "records/ids/flags.h"
#include "shell/game_config.h"
#include "shell/script_operands.h"

using namespace talkfile;

namespace {

// Carries out the control codes that stand between a talk's lines. runControlCodes repeats
// runControlCode, which looks the code up in kControlCodes, moves talk.text behind the code and
// its operands, and then calls the handler. The handlers work on the shared script.talk, and may
// put another text in place of the one being read. Their Next result decides whether another code
// follows at once, a line's characters are due, or the step is over.
constexpr int kVoiceVolume = 127;
constexpr int kFirstBustUp = 101;
constexpr int kNoPlate = 0xFFFF;

enum class Next { kCode, kCharacters, kFrame };

/// The operands of one code. The talk's text already stands after them.
class Operands {
 public:
  explicit Operands(const std::uint8_t* bytes) : bytes_(bytes) {}
  // Nothing is checked here: the code's operandBytes in kControlCodes must cover each offset its
  // handler reads.
  int at(int offset, int size) const { return static_cast<int>(readn(bytes_ + offset, size)); }

 private:
  const std::uint8_t* bytes_;
};

Next startLine(Operands) {
  // Makes later steps go on writing characters without reading codes, until endLine clears it.
  script.talk.inLine = true;
  return Next::kCharacters;
}

template <TalkMode mode>
Next wait(Operands) {
  beginWait(mode);
  return Next::kFrame;
}

Next timedWait(Operands in) {
  // With 0 in the first duration there is no wait; the next code simply runs in the next step.
  if (in.at(0, 2) == 0) return Next::kFrame;
  // The operands hold two durations, and the sound language picks one: the first when
  // Snd_GetLanguage() is not 0, otherwise the second.
  script.talk.waitFrames = static_cast<std::int16_t>(in.at(Snd_GetLanguage() ? 0 : 2, 2));
  script.talk.waitKeepsWindow = static_cast<std::int16_t>(in.at(4, 1));
  return wait<TalkMode::kTimedWait>(in);
}

template <PortraitSide side>
Next portrait(Operands in) {
  setPortrait(side, in.at(0, 2), in.at(2, 2), in.at(4, 1));
  return Next::kCode;
}

Next loadBustUp(Operands in) {
  // One number packs both values: 2 * kBustUpSlotFactor + 309 means picture 309 in slot index 1.
  const int slot = in.at(0, 3) / kBustUpSlotFactor - 1;
  const int picture = in.at(0, 3) % kBustUpSlotFactor;
  if (picture < kFirstBustUp || slot < 0 || slot >= kBustUpTextureCount) return Next::kCode;
  VolatileMem_LoadBustUp(kFirstBustUpBank + slot, &BUtx[slot],
                         NumberedName("bup%04d.txp", picture));
  // There may be more textures than entries in bustUps, hence the second check. setPortrait
  // measures the figure by this entry, so a picture has to be loaded before its portrait is set.
  if (slot < kBustUpSlots) script.talk.bustUps[slot] = static_cast<std::int16_t>(picture);
  return Next::kFrame;
}

Next setFace(Operands in) {
  // The cast turns 0xFFFF into -1.
  const int classId = static_cast<std::int16_t>(in.at(0, 2));
  // The skin in use goes last, so that INT5 and INT6 are left as its lookup sets them.
  for (const bool newSkin : {!isNewSkin(), isNewSkin()}) {
    const bool found = (newSkin ? get_face_NEW(classId) : get_face(classId)) >= 0;
    TalkFace& face = script.talk.faces[newSkin];
    face.index = found ? INT5 : -1;
    face.palette = script.facePaletteOverride == -1 ? INT6 : script.facePaletteOverride;
  }
  return Next::kCode;
}

Next setNamePlate(Operands in) {
  TalkState& talk = script.talk;
  const bool cleared = in.at(0, 2) == 0 || in.at(0, 2) == kNoPlate;
  const auto plate = static_cast<std::int16_t>(cleared ? 0 : in.at(0, 2));
  // Naming the plate that is already up leaves its animation alone.
  if (cleared || plate != talk.plate) talk.actors[kPlateActor].setview(0);
  talk.plate = plate;
  talk.plateColumn = static_cast<std::int16_t>(cleared ? 0 : in.at(2, 1));
  return Next::kCode;
}

Next playVoice(Operands in) {
  SndMsg_Play(script.talk.voiceChannel, in.at(0, 2), kVoiceVolume);
  // Two channels take turns. After this the voice just started is on voiceChannel ^ 1, which
  // endWait relies on to stop it.
  script.talk.voiceChannel ^= 1;
  return Next::kFrame;
}

Next prepareVoice(Operands in) {
  // Readies the channel that the next playVoice will use, so it must not toggle it.
  if (const int voice = in.at(0, 2)) SndMsg_Ready(script.talk.voiceChannel, voice);
  return Next::kFrame;
}

void restartActor(AO& actor, int sequence) {
  if (!actor.player) return;
  actor.player->sequenceNo = static_cast<std::int16_t>(sequence);
  actor.player->RenderPlay(0);
  actor.setview(1);
}

Next showWindow(Operands in) {
  const int style = in.at(0, 1);
  script.talk.windowStyle = static_cast<std::uint8_t>(style - 1);
  // Style 1 always plays sequence 11; style 2 with a second operand of 3 plays 23. The stored
  // windowStyle is one less than the operand.
  restartActor(script.talk.actors[kFrameActor], 10 * style + (style == 1 ? 1 : in.at(1, 1)));
  return Next::kCode;
}

Next slideWindow(Operands in) {
  AO& actor = script.talk.actors[kSlideActor];
  // 0 slides the window out and 1 slides it in; other values change nothing. At 8 a frame the way
  // from 224 to 150 takes ten frames.
  if (in.at(0, 1) == 0) {
    script.windowSpeed = kWindowSlideSpeed;
    if (actor.player) actor.player->Skip();
    actor.setview(1);
  } else if (in.at(0, 1) == 1) {
    script.windowSpeed = -kWindowSlideSpeed;
    restartActor(actor, kWindowSlideSequence);
  }
  return Next::kCode;
}

template <void (*change)(int)>
Next changeFlag(Operands in) {
  change(in.at(0, 2));
  return Next::kCode;
}

Next callEvent(Operands in) {
  // The called event may close this talk or open another one, and talkOpen alone would not tell
  // the new talk from the old. The serial does, as each opening raises it.
  const unsigned serial = script.talk.serial;
  ev_call(in.at(0, 3), nullptr);
  const bool stillThisTalk = script.talkOpen && script.talk.serial == serial;
  // While events run, job does not step the talk, so the next code has to wait for them.
  return stillThisTalk && script.runningEvents == 0 ? Next::kCode : Next::kFrame;
}

/// False when no record fits, and then the open talk is as it was.
bool replaceTalk(int id, int key2, int key3) {
  script.talkOpen = 0;
  // On success talkOpen is left as it stands: opening sets it to 1, but the new talk's first step
  // may already have closed it again.
  if (script.talkjobset(id, key2, key3, talk_st) >= 0) return true;
  script.talkOpen = 1;
  return false;
}

Next chain(Operands in) {
  // When no record fits, the present talk goes on with the code after this one.
  replaceTalk(in.at(0, 3), 0, 0);
  return Next::kFrame;
}

Next reopen(Operands in) {
  TalkState& talk = script.talk;
  // This code has no operands, so one byte back is the code itself. turnPage clears textWritten,
  // and the second run therefore gets past this test.
  if (talk.textWritten) {
    // Back onto this code, which reopens once the page has been turned.
    talk.text = {talk.text.data() - 1, talk.text.size() + 1};
    return wait<TalkMode::kPageWait>(in);
  }
  choiceWindow().openState = 0;
  if (!replaceTalk(talk.id, talk.key2, talk.key3)) closeTalk();
  return Next::kFrame;
}

Next allowSkip(Operands in) {
  // skipScene opens this talk; 0 makes it open the present id again.
  script.talk.skipTarget = in.at(0, 3);
  f_on(flag::kTalkSkipAllowed);
  return Next::kFrame;
}

Next choice(Operands in) {
  if (!openChoice(in.at(0, 1))) abandonTalk();
  return Next::kFrame;
}

Next close(Operands) {
  closeTalk();
  return Next::kFrame;
}

Next ignore(Operands) { return Next::kCode; }

struct ControlCode {
  std::uint8_t code;
  std::size_t operandBytes;
  Next (*run)(Operands);
};

constexpr ControlCode kControlCodes[] = {
    {kLine, 0, startLine},
    {kPageWait, 0, wait<TalkMode::kPageWait>},
    {kCloseWait, 0, wait<TalkMode::kCloseWait>},
    {kTimedWait, 5, timedWait},
    {kPortraitLeft, 5, portrait<kLeftSide>},
    {kPortraitCentre, 5, portrait<kCentreSide>},
    {kPortraitRight, 5, portrait<kRightSide>},
    {kLoadBustUp, 3, loadBustUp},
    {kFace, 2, setFace},
    {kNamePlate, 3, setNamePlate},
    {kVoice, 2, playVoice},
    {kPrepareVoice, 2, prepareVoice},
    {kWindow, 2, showWindow},
    {kSlideWindow, 1, slideWindow},
    {kFlagOn, 2, changeFlag<f_on>},
    {kFlagOff, 2, changeFlag<f_off>},
    {kCallEvent, 3, callEvent},
    {kChain, 3, chain},
    {kReopen, 0, reopen},
    {kSkipTarget, 3, allowSkip},
    {kChoice, 1, choice},
    {kUnused, 1, ignore},
    {kEndChoice, 0, close},
    {kEnd, 0, close},
};

ControlCode controlCode(std::uint8_t code) {
  for (const ControlCode& known : kControlCodes) {
    if (known.code == code) return known;
  }
  // An unknown code counts as one byte without operands, and reading goes on right behind it.
  return {code, 0, ignore};
}

Next runControlCode() {
  ByteReader reader(script.talk.text);
  const ControlCode code = controlCode(reader.read<std::uint8_t>());
  const Operands operands(reader.take(code.operandBytes).data());
  // One check serves both reads, so neither a missing code nor cut-off operands reach a handler.
  if (!reader.ok()) {
    abandonTalk();
    return Next::kFrame;
  }
  // Has to happen before the handler runs, since chain, reopen and choice set talk.text
  // themselves.
  script.talk.text = reader.take(reader.remaining());
  return code.run(operands);
}

}  // namespace

bool runControlCodes() {
  // Each pass uses up at least one byte, so a text without a pausing code ends in abandonTalk and
  // not in an endless loop.
  Next next = Next::kCode;
  while (next == Next::kCode) next = runControlCode();
  return next == Next::kCharacters;
}
