// Plays a movie file. The pictures follow the game's frames; the sound runs on a thread of its own
// and only starts together with them. Main thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/textures/texture.h"
#include "platform/thread.h"

class AlSource;
class MovieDecoder;

class CMovie {
 public:
  CMovie();
  ~CMovie();

  /// Opens a file beside the executable. After false, a missing file leaves the player inactive
  /// and a damaged one has ended.
  bool ready(const char* name);
  /// Starts the sound.
  void play();
  /// One game frame: shows the next picture if it is due.
  void progress();

  /// Null before the first picture.
  intrusive_ptr<CGraTex> getTexture() const { return slots_[displaySlot_].texture; }
  /// In seconds.
  double getCurrentTime() const { return frameClock_ / 60; }
  bool isActive() const { return decoder_ != nullptr; }
  bool isExit() const { return ended_; }

  /// Ends the movie and closes it.
  void kill();
  /// Does nothing before the end.
  int close();
  void reset() { kill(); }

 private:
  /// Two take turns, since the picture on screen may still be waiting for its upload.
  struct FrameSlot {
    std::vector<std::uint32_t> pixels;
    intrusive_ptr<CGraTex> texture;
  };

  bool open(const char* name);
  void showPicture();
  static void* s_audioPlayThread(void* movie);
  void pushAudioBuffer(const std::vector<std::int16_t>& samples);

  CLMutex decoderMutex_;
  std::unique_ptr<MovieDecoder> decoder_;
  std::atomic<bool> ended_ = false;

  double frameClock_ = 0;
  double videoTime_ = 0;  ///< When the picture decoded last is due.
  bool pictureWaiting_ = false;
  FrameSlot slots_[2];
  int displaySlot_ = 0;

  std::unique_ptr<AlSource> source_;  ///< Null without an audio device.
  std::unique_ptr<CThread> audioThread_;
};
