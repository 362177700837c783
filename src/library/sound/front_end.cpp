/*
 * Turns the game's sound requests into calls on the one clsSound object, checking ids and working
 * out volumes on the way. Effects are scaled by the balance in `info`, messages and battle voices
 * by the campaign's options, so a change to one does not reach the other. A language switch runs
 * from Snd_SetLanguage, which marks the station as switching, to Snd_LoadLanguage_Wait, which sets
 * it idle and reloads the resident banks. Effects stay silent until SetSoundReadFlag has been
 * given a value other than 0.
 */
#include "library/sound/front_end.h"

#include <iterator>

#include "library/pack/pack.h"
#include "library/sound/host.h"
#include "library/sound/sound_object.h"
#include "library/sound/tables.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"

int BGM_VOL;
int SE_VOL;
std::int16_t Gbgm;
int nIWBgmNo;
std::uint8_t u8ConfigBgmVolFlag;
std::uint8_t Snd_SetLanguageFlag;
std::uint8_t Snd_SetLanguageFlag2;

namespace {

using VelSound::clsSound;

constexpr int kStationIdle = 4;
constexpr int kStationSwitching = 5;
constexpr std::uint8_t kFullBalance = 9;
constexpr int kJapanese = 1;
/// Messages that were recorded in English only.
constexpr int kFirstEnglishOnlyMessage = 32000;
constexpr int kLastEnglishOnlyMessage = 32999;

struct INFO {
  // Only the first state starts as idle; the other three start at 0.
  int states[4] = {kStationIdle};
  std::uint8_t frame = 1;
  std::uint16_t voiceRandom = 0;
  std::uint8_t bgmBalance = kFullBalance;
  std::uint8_t songBalance = kFullBalance;
  std::uint8_t messageBalance = kFullBalance;
  std::uint8_t voiceBalance = kFullBalance;
  std::uint8_t effectBalance = kFullBalance;
  std::uint8_t language = 0;
  std::uint8_t ready = 0;

  int& station() { return states[0]; }
};

INFO info;

clsSound& sound() { return *clsSound::mGetInstance(); }

int setBalance(std::uint8_t& balance, int value) {
  if (value < 0 || value > kFullBalance) return -1;
  balance = value;
  return 1;
}

int loadBank(int bank) { return sound().mLoadResidentSe(bank, 1, 0); }

}  // namespace

void Snd_Init(void*, int) {
  // This also clears `ready` and puts the balances back to 9, so Sound_Init has to set its own
  // balances after this call.
  info = {};
  info.language = host::campaign().voiceMode = host::isVoiceJapanese();
}

void Sound_Init() {
  Snd_Init(nullptr, 0);
  Snd_SetOutputMode(1);
  BGM_VOL = 90;
  SE_VOL = 110;
  loadBank(clsSound::kEffectBank);
  loadBank(clsSound::kAddedVoiceBank);
  SetSoundTable();

  Campaign& campaign = host::campaign();
  campaign.musicBalance = 5;
  campaign.messageBalance = 6;
  campaign.voiceBalance = 6;
  campaign.effectBalance = 6;
  campaign.musicVolume = 128;
  campaign.outputMode = 1;
  Snd_SetBgmVolBalance(campaign.musicBalance);
  Snd_SetSongVolBalance(campaign.musicBalance);
  Snd_SetMsgVolBalance(campaign.messageBalance);
  Snd_SetVoiceVolBalance(campaign.voiceBalance);
  Snd_SetSeVolBalance(campaign.effectBalance);
  sound().mSetSeVolumeRate(0.6f);
}

void Snd_Main() {
  // A pending switch survives the frame. Any other value that Snd_SetInfoSts put into state 0
  // lasts only until the next call.
  if (info.station() != kStationSwitching) info.station() = kStationIdle;
  ++info.frame;
}

void Snd_SetInfoSts(int index, int value) {
  if (index >= 0 && index < std::ssize(info.states)) info.states[index] = value;
}

int GetSoundReadFlag() { return info.ready; }
void SetSoundReadFlag(char ready) { info.ready = ready; }

int Snd_SetOutputMode(int mode) {
  sound().mSetOutputMode(mode == 0);
  return 1;
}

void PresetAtrac3Volume() {
  glSetVolumeRateAtrac3(kMusicChannel, host::campaign().musicBalance / 6.0f);
  // The fraction is dropped, so balances 4 to 7 all give 1.
  const int volume = static_cast<int>(host::campaign().messageBalance * 0.25f);
  glSetVolumeAtrac3(0, volume, 0);
  glSetVolumeAtrac3(1, volume, 0);
}

int Snd_GetBgmVolBalance() { return info.bgmBalance; }
int Snd_GetSongVolBalance() { return info.songBalance; }
int Snd_GetMsgVolBalance() { return info.messageBalance; }
int Snd_GetVoiceVolBalance() { return info.voiceBalance; }
int Snd_GetSeVolBalance() { return info.effectBalance; }
int Snd_SetBgmVolBalance(int balance) { return setBalance(info.bgmBalance, balance); }
int Snd_SetSongVolBalance(int balance) { return setBalance(info.songBalance, balance); }
int Snd_SetMsgVolBalance(int balance) { return setBalance(info.messageBalance, balance); }
int Snd_SetVoiceVolBalance(int balance) { return setBalance(info.voiceBalance, balance); }
int Snd_SetSeVolBalance(int balance) { return setBalance(info.effectBalance, balance); }

int Snd_SetLanguage(int language, int wait) {
  // Snd_GetLanguage does not see this change: it reads the campaign's voiceMode, which is not
  // written here.
  info.language = language;
  info.station() = kStationSwitching;
  info.states[1] = 0;
  Snd_SetLanguageFlag = 1;
  if (wait) {
    sound().mChangeSoundPack2(language);
  } else {
    sound().mChangeSoundPack(language);
  }
  return SetSoundTable();
}

int Snd_LoadLanguage_Wait() {
  info.station() = kStationIdle;
  sound().mReleaseResidentSe(clsSound::kEffectBank);
  sound().residentBanksLoaded = false;
  loadBank(clsSound::kEffectBank);

  const bool reopened = host::reopenContentPack();
  const int loaded = loadBank(clsSound::kAddedVoiceBank);
  if (reopened) gcDLFsDrm.Finalize();
  if (reopened && !loaded) {
    host::markContentPackFailed();
    return loadBank(clsSound::kAddedVoiceBank);
  }
  // Without the added voices the switch is not complete: the sound table is not set again and
  // Snd_SetLanguageFlag stays 1.
  if (!loaded) return 0;

  SetSoundTable();
  Snd_SetLanguageFlag = 0;
  return sound().mCloseAddPack(Snd_GetLanguage());
}

int Snd_GetLanguage() { return host::campaign().voiceMode; }
int Snd_GetInfoLanguage() { return info.language; }
int Snd_isIdle_Language() { return info.station() == kStationSwitching; }
int Snd_isIdle_StationFile() { return info.station() == kStationIdle; }

int SndBgm_Ready(int music, int) {
  const int slot = host::gameFlag(flag::kHardWorld);
  // The two item-world ids stand for whatever the player chose for this slot. When that choice is
  // kPirates, any other music asked for is noted in nIWBgmNo and plays as it is.
  if (music == bgm::kItemWorld || music == bgm::kItemWorldWide) {
    nIWBgmNo = music = host::itemWorldMusic(slot);
  } else if (host::campaign().itemWorldMusic[slot] == bgm::kPirates) {
    nIWBgmNo = music;
  }
  // Done after the replacement above, so that a chosen alias is resolved too; nIWBgmNo then still
  // holds the alias.
  if (music == bgm::kAssemblyAlias) music = bgm::kAssembly;
  if (!host::findSound(host::SoundTable::kMusic, music)) return 0;
  sound().mReadyBgm(music);
  return 1;
}

int SndBgm_Play(int music, int volume) {
  sound().mPlayBgm(music, volume, -1);
  return 1;
}

void SndBgm_Stop() { sound().mStopBgm(); }
int SndBgm_isReady() { return sound().mCheckReadyBgm() < 0; }
int SndBgm_isIdle() { return sound().mCheckPlayBgm() < 0; }
void SndBgm_SetVol(int volume, int frames) { sound().mFadeBgm(volume, frames); }

int SndSong_Ready(int song, int) { return SndBgm_Ready(song + bgm::kSongBase, 0); }
int SndSong_Play(int song, int volume) { return SndBgm_Play(song + bgm::kSongBase, volume); }

int SndMsg_Ready(int ch, int id) {
  if (!clsSound::isMessageChannel(ch)) return 0;
  const bool englishOnly = id >= kFirstEnglishOnlyMessage && id <= kLastEnglishOnlyMessage;
  // Answers 1 with nothing prepared, so the caller sees no failure.
  if (englishOnly && Snd_GetLanguage() == kJapanese) return 1;
  return sound().mReadyMessage(ch, id);
}

int SndMsg_Play(int ch, int id, int volume) {
  const int option = host::campaign().messageBalance;
  if (option == 0) return 0;
  // Option 5 gives half the volume asked for; a volume of 200 at option 6 gives 200 * 1.2 * 0.5 =
  // 120.
  return sound().mPlayMessage(ch, id, static_cast<int>(volume * (option / 5.0f) * 0.5f));
}

void SndMsg_Stop(int ch) { sound().mStopMessage(ch); }
int SndMsg_isReady(int ch) { return sound().mCheckReadyMessage(ch) < 0; }
void SndMsg_SetVol(int ch, int volume, int frames) { sound().mFadeMessage(ch, volume, frames); }

int SndVoice_Play(int id, int volume) {
  const int option = host::campaign().voiceBalance;
  // The formula below subtracts at most 128, so at option 0 a louder voice would still be heard
  // without this return.
  if (option == 0) return 0;
  // The option shifts the volume instead of scaling it: 6 leaves it unchanged, 3 takes 64 away and
  // 9 adds 64.
  sound().mPlayVoice(id, static_cast<int>(volume - (128 - option * 64 / 3.0f)), 0);
  return 1;
}

int SndVoice_RandomPlay(int character, int volume, int kind) {
  const std::int16_t* voices = SndTbl_GetVoiceTable(character, kind);
  int count = 0;
  while (voices && voices[count] != VelSound::kEndOfVoices) ++count;
  if (count == 0) return 0;
  // The frame count supplies the variation, so the game's random streams stay untouched. From
  // voiceRandom 0 at frame 10 the value is 10, which picks voice 1 of 3; a second call in that
  // frame gives 120 and picks voice 0.
  info.voiceRandom = info.voiceRandom * 11 + info.frame;
  return SndVoice_Play(voices[info.voiceRandom % count], volume);
}

int SndSe_Play(int id, int volume, int frequency) {
  if (!info.ready) return 0;
  const auto row = host::findSound(host::SoundTable::kEffects, id);
  if (!row) return 0;
  // The loop gets the caller's own volume and frequency, so this must come before a frequency of 0
  // is replaced by the table's.
  if (row->isLoopingEffect) sound().mSetLoopSeData(id, volume, frequency);
  if (frequency == 0) frequency = row->effectFrequency;
  // The 64-bit product cannot overflow. At the boot balance of 6, a volume of 255 becomes 255 * 6
  // / 9 = 170.
  sound().mPlayStaticSe(id, std::int64_t{volume} * info.effectBalance / kFullBalance,
                        row->isLoopingEffect ? 0 : frequency);
  return 1;
}

// Here `id` goes to SndTbl_GetSe_n, and the id in the row it finds is the one played. SndSe_Play
// still applies the effect balance. The 1 means that the row exists, even if SndSe_Play gave 0.
int _SndSe_Play_NoBalance(int id, int volume, int frequency) {
  const VelSound::tagSeData* row = SndTbl_GetSe_n(id);
  if (!row) return 0;
  SndSe_Play(row->id, volume, frequency != 0 ? frequency : row->rate);
  return 1;
}

int SndSe_Fade(int volume, int frames) {
  sound().mFadeLoopSe(volume, frames);
  return 1;
}

void SndSe_StopAll() { sound().mStopLoopSe(); }
