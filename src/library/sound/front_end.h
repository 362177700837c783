// The calls through which the game plays music, message voices, battle voices and effects. They
// apply the player's sound options. Volumes run from 0 to 255, fades are in frames, and an id that
// the sound tables lack gives 0 and plays nothing. Main thread only.
#pragma once

#include <cstdint>

/// The loudest volume that the calls below take.
inline constexpr int kFullVolume = 255;

/// The volumes at which the game asks for music and effects.
extern int BGM_VOL;
extern int SE_VOL;
/// The music last asked for.
extern std::int16_t Gbgm;
/// The music of the current item-world floor.
extern int nIWBgmNo;
/// 1 while the music's volume may change even on an item-world floor.
extern std::uint8_t u8ConfigBgmVolFlag;
/// 1 from Snd_SetLanguage until the switch is complete.
extern std::uint8_t Snd_SetLanguageFlag;
/// Makes the game apply the voice language even when it has not changed.
extern std::uint8_t Snd_SetLanguageFlag2;

/// Boot: resets the front end and gives the campaign its default sound options.
void Sound_Init();
void Snd_Init(void*, int);
/// Once a frame.
void Snd_Main();
void Snd_SetInfoSts(int index, int value);
/// Whether the sound object has been initialised. Until then no effect plays.
int GetSoundReadFlag();
void SetSoundReadFlag(char ready);
inline int Snd_SetMasterVol(int) { return 1; }
/// 0 is mono.
int Snd_SetOutputMode(int mode);
/// Applies the music and message options to the stream channels.
void PresetAtrac3Volume();

// A balance runs from 0 to 9. A setter answers 1, or -1 for another value.
int Snd_GetBgmVolBalance();
int Snd_GetSongVolBalance();
int Snd_GetMsgVolBalance();
int Snd_GetVoiceVolBalance();
int Snd_GetSeVolBalance();
int Snd_SetBgmVolBalance(int balance);
int Snd_SetSongVolBalance(int balance);
int Snd_SetMsgVolBalance(int balance);
int Snd_SetVoiceVolBalance(int balance);
int Snd_SetSeVolBalance(int balance);

/// Starts a switch of the voices to English (0) or Japanese (1). Unless `wait` is set, the caller
/// polls `mChangeSoundPack_LoadWait`; Snd_LoadLanguage_Wait then completes the switch.
int Snd_SetLanguage(int language, int wait);
int Snd_LoadLanguage_Wait();
/// The campaign's voice language.
int Snd_GetLanguage();
/// The language last asked of the front end.
int Snd_GetInfoLanguage();
/// 1 while a switch is pending.
int Snd_isIdle_Language();
int Snd_isIdle_StationFile();

int SndBgm_Ready(int music, int);
int SndBgm_Play(int music, int volume);
void SndBgm_Stop();
int SndBgm_isReady();
int SndBgm_isIdle();
void SndBgm_SetVol(int volume, int frames);
inline int SndBgm_Ready_Ex(int) { return 1; }
inline void SndBgm_SecReset(int) {}

// Song n is music n + 100, on the same channel.
int SndSong_Ready(int song, int);
int SndSong_Play(int song, int volume);
inline void SndSong_Stop() { SndBgm_Stop(); }
inline int SndSong_isReady() { return SndBgm_isReady(); }
inline int SndSong_isIdle() { return SndBgm_isIdle(); }
inline void SndSong_SetVol(int volume, int frames) { SndBgm_SetVol(volume, frames); }

// Message voices play on channel 0 or 1; any other channel does nothing and gives 0.
int SndMsg_Ready(int ch, int id);
int SndMsg_Play(int ch, int id, int volume);
void SndMsg_Stop(int ch);
/// Gives 0 once a message is prepared: scripts wait for as long as this is 1.
int SndMsg_isReady(int ch);
inline int SndMsg_isIdle(int) { return 0; }
void SndMsg_SetVol(int ch, int volume, int frames);
inline int SndMsg_Town(int, int) { return 1; }
inline void SndTbl_TownMsgPlay(int, int, short) {}

int SndVoice_Play(int id, int volume);
/// Plays one of the class's voices of a kind (voice::kKindAttack ...), without a draw from Frandom.
int SndVoice_RandomPlay(int character, int volume, int kind);
// A battle voice cannot be reached once it has started.
inline void SndVoice_Stop() {}
inline void SndVoice_StopAll() {}
inline int SndVoice_Fade(int, int) { return 0; }
inline int SndVoice_Change(int) { return 0; }
inline int SndVoice_isChanging() { return 0; }

/// A `frequency` of 0 is the table's. A looping effect replaces the one that loops now.
int SndSe_Play(int id, int volume, int frequency);
int _SndSe_Play_NoBalance(int id, int volume, int frequency);
/// After `frames`, the looping effect jumps to the volume; at 0 it stops.
int SndSe_Fade(int volume, int frames);
/// Stops the looping effect.
void SndSe_StopAll();
inline int SndSe_Ready(int) { return -1; }
inline int SndSe_isStandby(int) { return -1; }
inline void SndSe_Stop() {}
