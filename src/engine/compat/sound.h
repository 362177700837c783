// The compatibility layer's sound calls: effects, and three stream channels for two message voices
// and the music. Every sound is a member of a sound archive; a missing one plays nothing.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/sound/counted_sounds.h"
#include "platform/file/archive.h"
#include "platform/intrusive_ptr.h"

inline constexpr unsigned kStreamChannels = 3;
inline constexpr unsigned kMusicChannel = 2;

struct StereoVolume {
  int left = 0;
  int right = 0;
};

/// One stream channel.
struct stcVolume {
  /// The last request: it stays kStarted after a stop and after the sound's end.
  enum State : std::uint8_t { kMusicPrepared, kMessagePrepared, kStarted, kInitialised };
  static constexpr int kStopped = 2;  ///< A bit of `startFlags`.

  float rate = 0;
  StereoVolume scaled;  ///< base × rate
  StereoVolume base;

  // A fade on the frame counter. None is ever armed: the players do the fading.
  StereoVolume fadeTarget;
  int fadeLength = 0;
  std::uint32_t fadeEndCount = 0;
  StereoVolume fadeStart;
  int fadeFramesLeft = 0;

  const char* name = "";
  int startFlags = 0;
  int frequency = 0;
  int loopCount = 0;
  int loopStart = 0;
  int loopEnd = 0;
  int startPosition = 0;  ///< Sample frames at 44.1 kHz.
  std::uint8_t kind = 0;
  State state = kMusicPrepared;
  intrusive_ptr<CSndPlay> player;
  intrusive_ptr<CSndRes> resource;
};

/// A slot for an archive of effects.
struct _stcSndpData {
  intrusive_ptr<CFileArc> archive;
  int bound = 0;
};

struct SePlayParams {
  std::uint8_t volume = 0;
  std::uint8_t pan = 64;
  std::uint8_t velocity = 127;
  std::uint8_t bend = 64;
  /// The frequency of a single play (0 is the sound's own); the loop start of a looping one.
  std::int32_t value = 0;
};

extern stcVolume gsAc3[kStreamChannels];

/// Plays a member of a resident archive until the returned player is stopped.
intrusive_ptr<CSndPlay> glPlaySe_Loop(const char* name, int, int archive,
                                      const SePlayParams* params);

/// Steps the channel's fade on the frame counter.
void iFuncFadeVolume(stcVolume* channel);

extern "C" {

int glInitSound();
void glExitSound();
/// Only recorded; the output stays stereo.
void glSetSetMono(int mono);

void glInitSndp(int, int, unsigned char priority, int sampleCount, float);
void glExitSndp();
/// Scales the effects that start from now on.
void glSetSndpVolumeRate(float rate);
void glSetSndpVolume(int left, int right);
int glBindSndpData(_stcSndpData* slot, void* image, unsigned size);
int glUnBindSndpData(_stcSndpData* slot);
/// Plays a member of a resident archive once.
int glPlaySe(const char* name, int, int archive, const SePlayParams* params);
/// An effect cannot be reached once it has started.
inline void glSetSeVolume(...) {}
inline void glStopSe() {}

void glInitAtrac3(unsigned ch, unsigned char kind, int volume, float rate);
void glExitAtrac3(unsigned ch);
/// Stops the channel and prepares a member of a streamed archive; with `start`, plays it too.
void glReadyAtrac3(unsigned ch, const char* name, int, int, int, int start, int archive);
void glReadyAtrac3Bgm(unsigned ch, const char* name, int, int start, int archive, int loopCount,
                      int loopStart, int loopEnd);
void glPlayAtrac3(unsigned ch);
void glStopAtrac3(unsigned ch);
/// There is no balance: the left volume is used, and a different right one is logged.
void glSetVolumeAtrac3(unsigned ch, int left, int right);
void glSetVolumeRateAtrac3(unsigned ch, float rate);
void glSetFadeAtrac3(unsigned ch, int volume, int frames);
inline void glSetPosAtrac3(unsigned /*ch*/, int) {}

/// The same for a file of its own instead of an archive member.
void glReadyAtrac3_VolMemCheck(unsigned ch, const char* path, int, int, int, int start);
void glPlayAtrac3_VolMemCheck(unsigned ch);

}  // extern "C"
