// Plays one sound resource through one OpenAL source, on a thread of its own.
// The main thread starts, fades and stops a player; the two sides share only the atomic fields.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/sound/counted_sounds.h"
#include "engine/sound/mml.h"
#include "engine/sound/sound_resource.h"
#include "platform/thread.h"

class CSndPlay {
 public:
  using MML_PLAY_INFO = mml::Channel;

  /// The first four mirror the type of a resource that is held but not playing.
  enum class State {
    kIdle,
    kReadingHeader,
    kStreamed,
    kReady,
    kPlaying,
    kPlayingPausable,
    kPlayingMml,
    kPlayingMmlPausable,
  };

  static constexpr int kEndless = -1;
  static constexpr int kNoVoice = -1;

  /// Frees every voice.
  static void staticInit();

  void incRef() { ++refCount_; }
  void decRef();
  /// Ends the thread and returns the player to the manager.
  void release();

  void setRes(intrusive_ptr<CSndRes> resource);
  /// Starts as soon as the resource is ready. The loop points are sample frames (an end of 0 is
  /// none); a frequency of 0 is the sound's own.
  void play(int loopCount, int loopStart, int loopEnd, int frequency, unsigned char volume,
            unsigned startMs);
  /// The per-frame step: notices a finished thread, advances a fade, makes a pending start.
  void run();
  /// Fades over `frames` calls of `run`. Going below 0 stops the player.
  void setVolume(short volume, unsigned short frames);
  void setVolume(short volume);
  /// Silences the player at once. Its thread ends when the player is released.
  void stop();
  /// Resets a player that has stopped or finished.
  void stop2();
  void killThread();

  void requestPause() { pauseRequest_ = true; }
  void requestResume() { resumeRequest_ = true; }
  void audioFrameProc();

  /// Voices only limit how many sounds play at once. `get` answers kNoVoice when all are taken.
  int getWaveVoice();
  void releaseWaveVoice();
  int getSasVoice();
  void releaseSasVoice();

  bool isBusy() const;
  State state() const { return state_; }
  int volume() const { return volume_; }

  /// 0 for a valid text, else minus one more than the position of the first mistake.
  static int checkMml(const char* text) { return mml::check(text); }
  /// Runs the channel's commands up to its next note or rest.
  void mmlProc(MML_PLAY_INFO* channel, bool scanOnly) { song_->runCommands(*channel, scanOnly); }
  /// Reads the note at the channel's position in `text`, with its length and ties.
  void mmlSubProc_cde(MML_PLAY_INFO* channel, signed char* text) {
    song_->readNote(*channel, reinterpret_cast<const char*>(text));
  }

  // Thread bodies; the argument is the player.
  static void s_at3AudioBufThread(void* player);
  static void s_at3AudioBufThreadBase(void* player);
  static void s_seAudioBufThread(void* player);
  static void s_seAudioBufThread2(void* player);
  static void s_mmlProcThread(void* player);

  /// Where the Vorbis decoder stands in a file: the `source` of the four callbacks below.
  struct DataSource {
    std::int64_t position = 0;
    std::int64_t lastRead = 0;  ///< -1 after a read beyond the end.
    intrusive_ptr<CFile> file;
  };
  static std::size_t mread(void* destination, std::size_t size, std::size_t count, void* source);
  static int mseek(void* source, std::int64_t offset, int whence);
  static long mtell(void* source);
  static int mclose(void* source);

 private:
  class OggStream;
  class MmlOutput;

  /// Written by the thread as it ends, and reset by the main thread when it notices.
  enum class Stop : std::uint8_t { kRunning, kFinished };

  struct Start {
    int loopCount = 0;
    int loopStart = 0;
    int loopEnd = 0;
    int frequency = 0;
    unsigned char volume = 0;
    unsigned startMs = 0;
  };

  struct Fade {
    short start = 0;
    short target = 0;
    short length = 0;  ///< Frames; 0 while no fade runs.
    short counter = 0;
  };

  void setRes_();
  void play_(int loopCount, int loopStart, int loopEnd, int frequency, unsigned char volume,
             unsigned startMs);
  void startPending();
  void startThread(void (*body)(void*));
  void stepFade();
  void showResourceState();
  bool isPlaying() const { return state_ >= State::kPlaying; }
  bool isPending() const { return handOverPending_ || startPending_; }

  // For the player's own thread.
  void takePauseRequests();
  bool mustLeave() const { return kill_; }
  /// Sleeps for about half a frame, or until the thread is killed.
  void nap();
  void playResidentPasses(bool skipSilent);
  void playWithoutDevice();

  static std::array<CSndPlay*, 34> s_waveVoiceInfo_;
  static std::array<CSndPlay*, 16> s_sasVoiceInfo_;

  intrusive_ptr<CSndRes> resource_;
  int voice_ = kNoVoice;
  std::unique_ptr<CThread> thread_;
  int refCount_ = 0;
  std::atomic<State> state_ = State::kIdle;
  short requestedVolume_ = 0;
  Fade fade_;
  Start pending_;
  bool handOverPending_ = false;
  bool startPending_ = false;

  // Set before the thread starts, and then its own.
  void (*body_)(void*) = nullptr;
  Start running_;
  std::unique_ptr<mml::Song> song_;

  std::atomic<Stop> stop_ = Stop::kRunning;
  std::atomic<unsigned char> volume_ = 0;
  std::atomic<bool> pauseRequest_ = false;
  std::atomic<bool> resumeRequest_ = false;
  std::atomic<bool> paused_ = false;
  std::atomic<bool> kill_ = false;
  std::atomic<bool> secondThreadRunning_ = false;
  std::mutex napMutex_;
  std::condition_variable killed_;
};
