/*
 * Turns requests for music, messages, voices and effects into calls on the stream channels and the
 * effect player. A play request finds its row in the host's tables, scales the caller's volume
 * with playerVolume and passes the row's member to the engine. streams_ remembers what a channel
 * was prepared with, so that a later play can start it without preparing it again, while
 * lastMusic_ and lastMessage_ tell the fades which row to scale by. mInitSound has to come first,
 * and mLoopSeMain must keep running for a looping effect's fade to take effect.
 */
#include "library/sound/sound_object.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/sound/sound_player.h"
#include "library/sound/front_end.h"
#include "library/sound/host.h"
#include "records/ids/flags.h"
#include "records/kinds.h"

VelSound::clsSound* gpcSound = nullptr;

namespace VelSound {
namespace {

using host::SoundRow;
using host::SoundTable;

constexpr int kMusicFactor = 127;
constexpr int kMessageFactor = 191;
constexpr int kResumedMusicVolume = 90;
// Voices and effects below this are refused with 0; -1500 itself still plays.
constexpr int kLowestFrequency = -1500;

// Archives, among the streamed and among the resident ones.
constexpr int kMusicArchive = 0;
constexpr int kEffectArchive = 0;
// Follows the same switch as findMessage, so a message's member number is always looked up in the
// archive of its own language.
int spokenArchive() { return host::isVoiceJapanese() ? 2 : 1; }

void setChannelVolume(unsigned ch, int volume) { glSetVolumeAtrac3(ch, volume, volume); }

bool isOnItemWorldFloor() { return host::campaign().mapKind == kMapItemWorld; }

void readyMusic(const SoundRow& row, bool start) {
  glReadyAtrac3Bgm(kMusicChannel, row.member, 0, start, kMusicArchive, row.loopCount, row.loopStart,
                   row.loopEnd);
}

std::optional<SoundRow> findMessage(int id) {
  return host::findSound(
      host::isVoiceJapanese() ? SoundTable::kJapaneseMessages : SoundTable::kEnglishMessages, id);
}

// Bisects, so the rows must be in rising id order. lower_bound stops at the first id that is not
// smaller: looking for 2 among 1 and 3 lands on 3, which the comparison then rejects. An empty
// table gives null.
template <typename Row>
const Row* search(clsSoundTable<Row> rows, int id) {
  const auto row = std::ranges::lower_bound(rows, id, {}, &Row::id);
  return row != rows.end() && row->id == id ? &*row : nullptr;
}

void initEffects() { glInitSndp(2, kFullVolume, 18, 0, 1.0f); }

}  // namespace

std::uint8_t playerVolume(std::int64_t volume, int rowVolume, int factor) {
  // A double holds every product below the limit exactly, and the others without overflowing.
  constexpr double kDivisor = 32768;
  // With volume 128, row volume 115 and the music factor 127 this is 1869440 / 32768, about 57.05,
  // and the cast drops the fraction. Negative volumes become 0. The clamp must come before the
  // cast, which could not hold larger values.
  const double scaled = static_cast<double>(volume) * rowVolume * factor / kDivisor;
  return static_cast<std::uint8_t>(std::clamp<double>(scaled, 0, kFullVolume));
}

clsSound* clsSound::mcInstance = nullptr;

clsSound* clsSound::mGetInstance() {
  if (!mcInstance) mcInstance = new clsSound;
  return mcInstance;
}

// The pointer is cleared before the destructor runs, and a second call deletes null, which does
// nothing.
void clsSound::mDeleteInstance() { delete std::exchange(mcInstance, nullptr); }

// The banks hold their blocks as raw pointers, so they are freed here; the loaders close their
// packs in their own destructors.
clsSound::~clsSound() {
  for (int index = 0; index < kBanks; ++index) mReleaseResidentSe(index);
}

void clsSound::initChannels() {
  for (unsigned ch = 0; ch < kStreamChannels; ++ch) {
    glInitAtrac3(ch, ch == kMusicChannel, kFullVolume, 1.0f);
  }
}

void clsSound::exitChannels() {
  for (unsigned ch = 0; ch < kStreamChannels; ++ch) glExitAtrac3(ch);
}

// The read flag is raised last: until then mLoopSeMain, mLoadResidentSe and SetSoundTable do no
// work.
void clsSound::mInitSound() {
  mInitAtrac3();
  initEffects();
  glSetSetMono(0);
  SetSoundReadFlag(1);
}

// The read flag makes a repeated call harmless. The looping effect is stopped while the effect
// player still exists.
void clsSound::mExitSound() {
  if (!GetSoundReadFlag()) return;
  mStopLoopSe();
  mExitSound2();
  glExitSound();
  SetSoundReadFlag(0);
}

void clsSound::mInitSound2(const char*) {
  initChannels();
  initEffects();
}

void clsSound::mExitSound2() {
  glExitSndp();
  exitChannels();
}

void clsSound::mInitAtrac3() {
  initChannels();
  mInitLoopSe(0);
}

void clsSound::mExitAtrac3() {
  mStopLoopSe();
  exitChannels();
}

// The stop has to come first, since the assignment replaces the whole struct and would drop the
// player without stopping it. It also cancels a pending fade.
void clsSound::mInitLoopSe(unsigned count) {
  mStopLoopSe();
  loop_ = {.count = count};
}

const tagBgmData* clsSound::mGetBgmData(int id) const { return search(music_, id); }
const tagSeData* clsSound::mGetSeData(int id) const { return search(effects_, id); }
const tagVoiceData* clsSound::mGetVoiceData(int id) const { return search(voices_, id); }

const tagMessageData* clsSound::mGetMessageData(int id) const {
  const tagMessageData* row = search(messages_, id);
  if (!row) std::printf("clsSound::mGetMessageData No.%d Not found!", id);
  return row;
}

// On an item-world floor the request is dropped, along with the wish to start at once, unless the
// floor's music may change.
void clsSound::mReadyBgm(int id) {
  if (isOnItemWorldFloor() && !host::gameFlag(flag::kFloorMusicMayChange)) {
    host::clearGameFlag(flag::kMusicStartsAtOnce);
    return;
  }
  const auto row = host::findSound(SoundTable::kMusic, id);
  if (!row) return;
  const bool start = host::gameFlag(flag::kMusicStartsAtOnce);
  readyMusic(*row, start);
  // When the music starts at once, kMusicStartsAtOnce stays set. The next mPlayBgm then finds this
  // id equal to lastMusic_, clears the flag and returns 0 instead of restarting the stream.
  streams_[kMusicChannel] = {start ? kPlaying : kPrepared, id};
  if (!start) return;
  lastMusic_ = id;
  // No caller's volume exists here, so a fixed 90 stands in: a row volume of 115 gives 90 * 115 *
  // 127 / 32768, cut to 40.
  setChannelVolume(kMusicChannel, playerVolume(kResumedMusicVolume, row->volume, kMusicFactor));
}

int clsSound::mPlayBgm(int id, int volume, int) {
  Stream& stream = streams_[kMusicChannel];
  if (host::gameFlag(flag::kMusicStartsAtOnce)) {
    // Compares the prepared stream with the last started music; the id passed in plays no part.
    const bool alreadyPlaying = stream.id == lastMusic_;
    if (alreadyPlaying || isOnItemWorldFloor()) host::clearGameFlag(flag::kMusicStartsAtOnce);
    if (alreadyPlaying) return 0;
  }
  const auto row = host::findSound(SoundTable::kMusic, id);
  if (!row || (isOnItemWorldFloor() && id == lastMusic_)) return 0;

  lastMusic_ = id;
  // mCheckReadyBgm gives 0 only in the prepared state. Any other state, or another id, means the
  // stream must be readied again before it can be played.
  if (mCheckReadyBgm() != 0 || stream.id != id) readyMusic(*row, false);
  glPlayAtrac3(kMusicChannel);
  stream.status = kPlaying;
  setChannelVolume(kMusicChannel, playerVolume(volume, row->volume, kMusicFactor));
  return 1;
}

// Scales by the row of the music started last. Without such a row the row volume counts as 0, so
// the fade goes to silence whatever volume was asked for.
void clsSound::mFadeBgm(int volume, int frames) {
  if (isOnItemWorldFloor() && nIWBgmNo == Gbgm && !u8ConfigBgmVolFlag) return;
  const auto row = host::findSound(SoundTable::kMusic, lastMusic_);
  const auto rowVolume = static_cast<std::int16_t>(row ? row->volume : 0);
  glSetFadeAtrac3(kMusicChannel, playerVolume(volume, rowVolume, kMusicFactor), frames);
}

// Gives kStopped, which is 2, not a success flag. mStopMessage does the same for its two channels.
int clsSound::mStopBgm() {
  glStopAtrac3(kMusicChannel);
  lastMusic_ = kNone;
  return streams_[kMusicChannel].status = kStopped;
}

void clsSound::mSetBgmVolumeRate(float rate) {
  glSetVolumeRateAtrac3(kMusicChannel, std::min(rate, 1.0f));
}

int clsSound::mReadyMessage(int ch, int id) {
  const auto row = findMessage(id);
  if (!row || !isMessageChannel(ch)) return 0;
  glReadyAtrac3(ch, row->member, 0, 0, 0, 0, spokenArchive());
  streams_[ch] = {kPrepared, id};
  return 1;
}

// Both message channels share lastMessage_, so a fade on either one refers to the message played
// last.
int clsSound::mPlayMessage(int ch, int id, int volume) {
  const auto row = findMessage(id);
  if (!row || !isMessageChannel(ch)) return 0;
  lastMessage_ = id;
  // The message channels are 0 and 1, so 1 - ch is the other one. Stopping it keeps two messages
  // from talking over each other.
  if (streams_[1 - ch].status == kPlaying) mStopMessage(1 - ch);

  Stream& stream = streams_[ch];
  if (stream.status == kPrepared && stream.id == id) {
    glPlayAtrac3(ch);
  } else {
    glReadyAtrac3(ch, row->member, 0, 0, 0, 1, spokenArchive());
  }
  stream.status = kPlaying;
  setChannelVolume(ch, playerVolume(volume, row->volume, kMessageFactor));
  return 1;
}

void clsSound::mFadeMessage(int ch, int volume, int frames) {
  if (!isMessageChannel(ch)) return;
  // This row comes from the installed table, not from the host's table that mPlayMessage reads,
  // and the factor is kFullVolume instead of kMessageFactor.
  const tagMessageData* row = search(messages_, lastMessage_);
  const int rowVolume = row ? row->volume : kUsualMessageVolume;
  glSetFadeAtrac3(ch, playerVolume(volume, rowVolume, kFullVolume), frames);
}

int clsSound::mStopMessage(int ch) {
  if (!isMessageChannel(ch)) return 0;
  glStopAtrac3(ch);
  return streams_[ch].status = kStopped;
}

void clsSound::mSetMessageVolumeRate(int ch, float rate) {
  if (isMessageChannel(ch)) glSetVolumeRateAtrac3(ch, rate);
}

int clsSound::mPlayVoice(int id, int volume, int frequency) {
  const auto row = host::findSound(SoundTable::kVoices, id);
  if (!row || frequency < kLowestFrequency) return 0;
  const SePlayParams params{.volume = playerVolume(volume, row->volume, kFullVolume),
                            .value = frequency};
  glPlaySe(row->member, -1, spokenArchive(), &params);
  return 1;
}

int clsSound::mPlayStaticSe(int id, int volume, int frequency) {
  const auto row = host::findSound(SoundTable::kEffects, id);
  if (!row || frequency < kLowestFrequency) return 0;
  // Effects are raised by half before scaling: 100 becomes 150 and 101 becomes 151. The product is
  // formed in 64 bits so that a large volume cannot overflow an int.
  const SePlayParams params{
      .volume = playerVolume(std::int64_t{volume} * 3 / 2, row->volume, kFullVolume),
      .value = frequency};
  // Only one looping player is held, so the running one is stopped before it is replaced. Effects
  // that do not loop leave it playing.
  if (row->isLoopingEffect) {
    mStopLoopSe();
    loop_.player = glPlaySe_Loop(row->member, -1, kEffectArchive, &params);
    loop_.count = 0;
  } else {
    glPlaySe(row->member, -1, kEffectArchive, &params);
  }
  return 1;
}

void clsSound::mSetLoopSeData(int id, int volume, int frequency) {
  loop_.id = id;
  loop_.volume = volume;
  loop_.frequency = frequency;
}

// Zero frames are stored as 1 because a count of 0 means that no fade is pending; the jump then
// happens on the next mLoopSeMain.
void clsSound::mFadeLoopSe(int volume, int frames) {
  loop_.targetVolume = volume;
  loop_.framesLeft = frames != 0 ? frames : 1;
}

// A fade over 3 frames only counts down on the first two calls and acts on the third. Testing for
// 0 before the decrement keeps an idle count from running below zero.
void clsSound::mLoopSeMain() {
  if (!GetSoundReadFlag() || loop_.framesLeft <= 0 || --loop_.framesLeft > 0) return;
  if (loop_.targetVolume != 0) {
    // Replays what mSetLoopSeData stored, at the new volume; a target of 0 stops the effect
    // instead.
    SndSe_Play(loop_.id, loop_.targetVolume, loop_.frequency);
  } else {
    mStopLoopSe();
  }
}

// Clearing the pointer is what makes mLoopSePlaying give false.
void clsSound::mStopLoopSe() {
  if (loop_.player) loop_.player->stop();
  loop_.player = nullptr;
}

}  // namespace VelSound
