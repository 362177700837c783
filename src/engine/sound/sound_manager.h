// The owner of all sound playback: the audio device and the pools of players and resources.
// Main thread only.
#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/sound/sound_player.h"
#include "engine/sound/sound_resource.h"

class CSndMgr {
 public:
  static constexpr int kPlayers = 32;
  static constexpr int kResources = 256;

  enum List { kPlayList, kShotList };

  /// Makes `g_pSndMgr`. Without an audio device the manager works as usual, in silence.
  static void create();
  static void release();
  /// Ends every sound thread and closes the device.
  void term();
  /// Once a frame: steps the players and returns finished ones to the pool.
  void run();

  bool hasDevice() const { return hasDevice_; }

  // These give null when their pool is empty.
  intrusive_ptr<CSndRes> open(intrusive_ptr<CFile> file, bool resident);
  intrusive_ptr<CSndRes> open(const char* path, bool resident);
  intrusive_ptr<CSndRes> openMmlStr(const char* text);

  /// The player lives while it is busy or the caller holds it. Arguments as `CSndPlay::play`.
  intrusive_ptr<CSndPlay> play(intrusive_ptr<CSndRes> res, unsigned char volume, int loopCount,
                               int loopStart, int loopEnd, int frequency, unsigned startMs);
  /// Plays a sound that nobody can stop, which is why an endless loop is refused.
  void playShot(intrusive_ptr<CSndRes> res, unsigned char volume, int loopCount, int frequency,
                unsigned startMs);

  void setMasterVolume(unsigned char) {}
  static void pauseAllPlayer();
  static void resumeAllPlayer();
  /// Stops the players one by one; false as soon as one stays busy.
  static bool isStopAllPlayer();

  // The pools, for resources and players to come from and return to.
  CSndRes* popResEmpty();
  void pushResEmpty(CSndRes* resource);
  /// Holds a resource until the next `run`.
  void addResReleaseStack(intrusive_ptr<CSndRes> resource);
  CSndPlay* popPlayEmpty(int list);
  void pushPlayEmpty(CSndPlay* player);

  static int s_outputPcmIdx_;

 private:
  CSndMgr() { init(); }
  ~CSndMgr();

  void init();
  static void* s_audioBufThread(void* manager);
  intrusive_ptr<CSndPlay>& slotOf(const CSndPlay* player);
  /// The shot list and then the play list, each newest first.
  std::vector<CSndPlay*> listedPlayers() const;

  std::array<CSndRes, kResources> resources_;
  std::vector<CSndRes*> freeResources_;
  std::vector<intrusive_ptr<CSndRes>> releaseStack_;

  std::array<CSndPlay, kPlayers> players_;
  /// The manager's own reference to each player that is busy.
  std::array<intrusive_ptr<CSndPlay>, kPlayers> slots_;
  std::vector<CSndPlay*> freePlayers_;

  std::unique_ptr<CThread> audioBufThread_;
  /// Guards the lists and the end flag against the audio-buffer thread.
  std::mutex mutex_;
  std::condition_variable ended_;
  std::array<std::vector<CSndPlay*>, 2> lists_;
  bool end_ = false;
  bool hasDevice_ = false;
};

extern CSndMgr* g_pSndMgr;
