/*
 * Plays sound effects and music, and records each music request in comd and Gbgm. BGMplay resolves
 * the item world's music first, then notes it, stops or starts it, and marks it as heard; BGMplay2
 * shares the noting and marking but just sets the volume. Delayed effects wait as jobs that free
 * themselves.
 */
#include "game/units/sound.h"

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/job_pool.h"
#include "library/sound/front_end.h"
#include "library/sound/sound_object.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"

namespace {

/// The item world's music setting under which it keeps whatever was played last.
constexpr int kFollowsLastTrack = 26;

struct DelayedEffect {
  int sound;
  int volume;
  int frequency;
  int frames;
};

void runDelayedEffect(void* slot) {
  auto& effect = workState<DelayedEffect>(slot);
  // The test reads the count before lowering it: with 3 frames, three runs pass and the fourth
  // plays; with 0 the first run plays.
  if (effect.frames-- > 0) return;
  SndSe_Play(effect.sound, effect.volume, effect.frequency);
  WorkFreeWork(static_cast<WORK*>(slot));
}

void noteMusic(int music, int volume) {
  comd.musicNo = music;
  comd.musicVolume = volume;
  Gbgm = music;
}

void setMusicVolume(int music, int volume) {
  if (music >= bgm::kSongBase) {
    SndSong_SetVol(volume, 1);
  } else {
    SndBgm_SetVol(volume, 1);
  }
}

void markHeard(int music, int volume) {
  if (music != bgm::kSilence && volume != 0) SetMusicViewFlag2(music);
}

void startMusic(int music, int volume) {
  if (music > bgm::kSongBase) {
    SndSong_Play(music - bgm::kSongBase, volume);
  } else {
    SndBgm_Play(music, volume);
  }
  u8ConfigBgmVolFlag = 1;
  setMusicVolume(music, volume);
  u8ConfigBgmVolFlag = 0;
}

}  // namespace

void SEplay(int sound) { SndSe_Play(sound, SE_VOL, 0); }

void DelaySE(short sound, short volume, int frequency, int frames) {
  startJob(runDelayedEffect, DelayedEffect{sound, volume, frequency, frames});
}

void BGMplay(int music, int volume) {
  const int world = f_get(flag::kHardWorld);
  if (music == bgm::kItemWorld || music == bgm::kItemWorldWide) {
    // The placeholder is replaced before anything is noted, so comd, Gbgm and the heard flag get
    // the real track.
    nIWBgmNo = music = GetItemWorldBGM(world);
  } else if (comd.itemWorldMusic[world] == kFollowsLastTrack) {
    nIWBgmNo = music;
  }
  noteMusic(music, volume);

  if (music == bgm::kSilence) {
    SndBgm_Stop();
  } else if (music == bgm::kStopSong) {
    SndSong_Stop();
  } else {
    startMusic(music, volume);
  }
  markHeard(music, volume);
}

void BGMplay2(int music, int volume) {
  noteMusic(music, volume);
  setMusicVolume(music, volume);
  markHeard(music, volume);
}

void BGMplayEx_Set(int music, int /*frames*/) {
  // The flag is up just for the length of the mReadyBgm call, so later requests do not see it.
  f_on(flag::kMusicStartsAtOnce);
  if (gpcSound) gpcSound->mReadyBgm(music);
  f_off(flag::kMusicStartsAtOnce);
  if (music != bgm::kSilence) SetMusicViewFlag2(music);
}
