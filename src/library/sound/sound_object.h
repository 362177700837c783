// The sound object: finds a sound's row in the data's sound tables, works out its volume and
// drives the stream channels and effects. The game mostly reaches it through front_end.h.
// Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "engine/compat/sound.h"
#include "library/sound/pack_loader.h"
#include "library/sound/tables.h"

namespace VelSound {

/// An installed table, sorted by id.
template <typename Row>
using clsSoundTable = std::span<const Row>;

/// A player's volume, from the caller's, the table row's and the factor of that kind of sound.
/// Anything above the loudest stays the loudest instead of wrapping round.
std::uint8_t playerVolume(std::int64_t volume, int rowVolume, int factor);

class clsSound {
 public:
  static constexpr int kEffectBank = 0;
  static constexpr int kAddedVoiceBank = 2;

  /// Makes the object on first use.
  static clsSound* mGetInstance();
  static void mDeleteInstance();

  /// Sets up the channels and makes sound ready.
  void mInitSound();
  void mExitSound();
  void mInitSound2(const char*);
  void mExitSound2();
  void mInitAtrac3();
  void mExitAtrac3();
  void mInitLoopSe(unsigned count);
  void mSetOutputMode(int mono) { glSetSetMono(mono != 0); }

  void mSetBgmTable(const tagBgmData* rows, int count) { music_ = {rows, rows + count}; }
  void mSetMessageTable(const tagMessageData* rows, int count) { messages_ = {rows, rows + count}; }
  void mSetSeTable(const tagSeData* rows, int count) { effects_ = {rows, rows + count}; }
  void mSetLoopSeTable(const tagLoopSeData* rows, int count) { loops_ = {rows, rows + count}; }
  void mSetVoiceTable(const tagVoiceData* rows, int count) { voices_ = {rows, rows + count}; }
  const tagBgmData* mGetBgmData(int id) const;
  const tagMessageData* mGetMessageData(int id) const;
  const tagSeData* mGetSeData(int id) const;
  const tagVoiceData* mGetVoiceData(int id) const;

  /// Prepares music, or starts it at once while flag::kMusicStartsAtOnce is set.
  void mReadyBgm(int id);
  /// 1 when the music started. On an item-world floor the same music plays on instead.
  int mPlayBgm(int id, int volume, int);
  void mFadeBgm(int volume, int frames);
  int mStopBgm();
  void mSetBgmVolumeRate(float rate);
  /// Forgets what plays, so that the next request restarts it.
  void mInitLastPlayedBgmNo() { lastMusic_ = kNone; }
  /// The music that was started last and not stopped since; -1 for none. Music that starts at
  /// once when it is prepared counts, though nothing requested it by number.
  int mPlayingBgmNo() const { return lastMusic_; }
  // The channel's state less 1, 2 and 3: callers test the sign.
  int mCheckReadyBgm() const { return gsAc3[kMusicChannel].state - 1; }
  int mCheckPlayBgm() const { return gsAc3[kMusicChannel].state - 2; }
  int mCheckStopBgm() const { return gsAc3[kMusicChannel].state - 3; }

  /// On any other channel the message calls do nothing and give 0.
  static bool isMessageChannel(int ch) { return ch == 0 || ch == 1; }
  int mReadyMessage(int ch, int id);
  /// Stops the other channel's message.
  int mPlayMessage(int ch, int id, int volume);
  void mFadeMessage(int ch, int volume, int frames);
  int mStopMessage(int ch);
  void mSetMessageVolumeRate(int ch, float rate);
  int mCheckReadyMessage(int ch) const { return isMessageChannel(ch) ? gsAc3[ch].state - 1 : 0; }
  int mCheckPlayMessage(int ch) const { return isMessageChannel(ch) ? gsAc3[ch].state - 2 : 0; }
  int mCheckStopMessage(int ch) const { return isMessageChannel(ch) ? gsAc3[ch].state - 3 : 0; }

  int mPlayVoice(int id, int volume, int frequency);
  int mPlayStaticSe(int id, int volume, int frequency);
  void mSetSeVolumeRate(float rate) { glSetSndpVolumeRate(rate); }
  /// Remembers the looping effect, so that a fade can start it again.
  void mSetLoopSeData(int id, int volume, int frequency);
  /// The looping effect keeps its volume for `frames` and then jumps to the new one.
  void mFadeLoopSe(int volume, int frames);
  /// Once a frame.
  void mLoopSeMain();
  void mStopLoopSe();
  /// Whether a looping effect plays, or is held between two of its fades.
  bool mLoopSePlaying() const { return loop_.player != nullptr; }

  /// 1 when the bank's header and body have loaded, or when there is nothing to load.
  int mLoadResidentSe(int index, int headerEntry, int bodyEntry);
  int mLoadResidentSe2(int index, int, int) const;
  int mLoadResidentVoice(int, int, int) { return 1; }
  int mReleaseResidentSe(int index);
  int mReleaseLoopSe(int index);
  void mReleaseResidentSe2(int index);
  void mReleaseLoopSe2(int index) { mReleaseResidentSe2(index); }

  /// Starts opening the packs of a voice language; poll mChangeSoundPack_LoadWait until it gives 0.
  int mChangeSoundPack(int language);
  int mChangeSoundPack_LoadWait(int language);
  /// Opens them and waits.
  int mChangeSoundPack2(int language);
  int mCloseAddPack(int language);

  bool residentBanksLoaded = false;

 private:
  static constexpr int kNone = -1;
  static constexpr int kBanks = 3;

  enum Status { kPrepared, kPlaying, kStopped };
  struct Stream {
    Status status = kStopped;
    int id = kNone;
  };

  struct LoopingEffect {
    int id = 0;
    int volume = 0;
    int frequency = 0;
    unsigned count = 0;
    int framesLeft = 0;  ///< Until the jump to `targetVolume`.
    int targetVolume = 0;
    intrusive_ptr<CSndPlay> player;
  };

  struct Bank {
    _stcSndpData archive;
    void* header = nullptr;
    void* body = nullptr;
  };

  struct LanguagePacks {
    clsSoundLoader main;
    clsSoundLoader added;
  };

  ~clsSound();
  void initChannels();
  void exitChannels();
  static bool isBank(int index) { return index >= 0 && index < kBanks; }
  static bool isLanguage(int language) { return language == 0 || language == 1; }

  static clsSound* mcInstance;

  LanguagePacks packs_[2];
  clsSoundTable<tagBgmData> music_;
  clsSoundTable<tagMessageData> messages_;
  clsSoundTable<tagSeData> effects_;
  clsSoundTable<tagLoopSeData> loops_;
  clsSoundTable<tagVoiceData> voices_;
  Bank banks_[kBanks];
  LoopingEffect loop_;
  int lastMusic_ = kNone;
  int lastMessage_ = kNone;
  Stream streams_[kStreamChannels];
};

}  // namespace VelSound

/// The sound object, from the boot loading on.
extern VelSound::clsSound* gpcSound;
