/*
 * Takes one sound from request to end, split between the main thread and a worker thread per
 * player. The main thread hands over a resource with setRes and then calls play; if the resource
 * is not ready, both steps stay pending until run finds it so. play_ then takes a voice and starts
 * the thread that suits the resource. The thread reads volume_ and kill_ as it goes and reports
 * its end in stop_, which the next run turns into stop2. The thread is joined only in killThread,
 * which release calls.
 */
#include "engine/sound/sound_player.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/sound/sound_manager.h"
#include "platform/file/file_manager.h"
#include "platform/log.h"

std::array<CSndPlay*, 34> CSndPlay::s_waveVoiceInfo_;
std::array<CSndPlay*, 16> CSndPlay::s_sasVoiceInfo_;

namespace {

constexpr int kMaxVolume = 255;
constexpr std::chrono::milliseconds kNap{8};

/// The free resident-effect voices, next to be taken first. A released one goes to the far end.
std::array<int, 16> sasEmpty_;
std::size_t freeSasVoices = 0;

}  // namespace

void CSndPlay::staticInit() {
  s_waveVoiceInfo_.fill(nullptr);
  s_sasVoiceInfo_.fill(nullptr);
  freeSasVoices = 0;
  // Voices go in from 15 down to 0, so voice 15 is the first to be taken.
  for (int voice = sasEmpty_.size() - 1; voice >= 0; --voice) sasEmpty_[freeSasVoices++] = voice;
}

int CSndPlay::getWaveVoice() {
  const auto slot = std::ranges::find(s_waveVoiceInfo_, nullptr);
  if (slot == s_waveVoiceInfo_.end()) return voice_ = kNoVoice;
  *slot = this;
  return voice_ = slot - s_waveVoiceInfo_.begin();
}

void CSndPlay::releaseWaveVoice() {
  // voice_ may number a voice of either table, so this table must name the player before its entry
  // is cleared. releaseSasVoice searches by player for the same reason.
  if (voice_ == kNoVoice || s_waveVoiceInfo_[voice_] != this) return;
  s_waveVoiceInfo_[std::exchange(voice_, kNoVoice)] = nullptr;
}

int CSndPlay::getSasVoice() {
  if (freeSasVoices == 0) return voice_ = kNoVoice;
  voice_ = sasEmpty_.front();
  std::shift_left(sasEmpty_.begin(), sasEmpty_.end(), 1);
  --freeSasVoices;
  s_sasVoiceInfo_[voice_] = this;
  return voice_;
}

void CSndPlay::releaseSasVoice() {
  const auto slot = std::ranges::find(s_sasVoiceInfo_, this);
  if (slot == s_sasVoiceInfo_.end()) return;
  *slot = nullptr;
  sasEmpty_[freeSasVoices++] = std::exchange(voice_, kNoVoice);
}

void intrusive_ptr_add_ref(CSndPlay* player) { player->incRef(); }
void intrusive_ptr_release(CSndPlay* player) { player->decRef(); }

void CSndPlay::decRef() {
  if (refCount_ > 0 && --refCount_ == 0) release();
}

// The thread is joined first because it uses the song and the resource. The song reads the
// resource's text, so it goes before the resource.
void CSndPlay::release() {
  killThread();
  releaseSasVoice();
  releaseWaveVoice();
  song_.reset();
  resource_ = nullptr;
  state_ = State::kIdle;
  stop_ = Stop::kRunning;
  volume_ = 0;
  requestedVolume_ = 0;
  fade_ = {};
  handOverPending_ = startPending_ = false;
  pauseRequest_ = resumeRequest_ = paused_ = false;
  g_pSndMgr->pushPlayEmpty(this);
}

// An end reported by the thread keeps the player busy until run has passed it to stop2.
bool CSndPlay::isBusy() const {
  return isPending() || state_ == State::kReadingHeader || isPlaying() || stop_ != Stop::kRunning ||
         secondThreadRunning_;
}

void CSndPlay::showResourceState() {
  if (resource_) state_ = static_cast<State>(resource_->type());
}

void CSndPlay::setRes(intrusive_ptr<CSndRes> resource) {
  if (!resource || resource->type() == CSndRes::Type::kFree) return;
  handOverPending_ = true;
  resource_ = std::move(resource);
  showResourceState();
  if (resource_->isReady()) setRes_();
}

void CSndPlay::setRes_() {
  handOverPending_ = false;
  showResourceState();
}

void CSndPlay::play(int loopCount, int loopStart, int loopEnd, int frequency, unsigned char volume,
                    unsigned startMs) {
  if (!resource_ || isPlaying()) return;
  pending_ = {loopCount, loopStart, loopEnd, frequency, volume, startMs};
  fade_.length = 0;
  startPending_ = true;
  if (!handOverPending_ && resource_->isReady()) startPending();
}

void CSndPlay::startPending() {
  play_(pending_.loopCount, pending_.loopStart, pending_.loopEnd, pending_.frequency,
        pending_.volume, pending_.startMs);
  // play_ returns early when no voice is free, with the flag still set. Clearing it here drops
  // that start instead of trying it again every frame.
  startPending_ = false;
}

void CSndPlay::play_(int loopCount, int loopStart, int loopEnd, int frequency, unsigned char volume,
                     unsigned startMs) {
  const bool isMml = resource_->kind() == CSndRes::Kind::kMml;
  const bool isResident = !isMml && resource_->isResident();
  if ((isResident ? getSasVoice() : getWaveVoice()) == kNoVoice) {
    err_printf("空きボイス(wave)が取得できなかった(%s)\n", resource_->name());
    return;
  }
  state_ = isMml ? State::kPlayingMml : State::kPlaying;
  stop_ = Stop::kRunning;
  // Must come before setVolume, which would otherwise take the start as still pending and write to
  // pending_ instead of volume_.
  startPending_ = false;
  setVolume(volume, fade_.length);
  if (thread_) return;

  // The thread reads running_ and song_ without a lock, so both are set only while no thread
  // exists.
  running_ = {loopCount, loopStart, loopEnd, frequency, volume, startMs};
  if (isMml) {
    song_ = std::make_unique<mml::Song>(resource_->mmlText());
    startThread(s_mmlProcThread);
  } else {
    startThread(isResident ? s_seAudioBufThread : s_at3AudioBufThread);
  }
}

void CSndPlay::startThread(void (*body)(void*)) {
  // Cleared here and not by the thread, so that a kill right after the start is not lost.
  kill_ = false;
  body_ = body;
  const auto entry = [](void* player) -> void* {
    static_cast<CSndPlay*>(player)->body_(player);
    return nullptr;
  };
  thread_ = std::make_unique<CThread>(entry, this);
}

void CSndPlay::killThread() {
  if (!thread_) return;
  {
    // Without the lock, kill_ could be set between the test in nap and its wait; the wake-up would
    // be lost and the nap would last its full time.
    const std::lock_guard lock(napMutex_);
    kill_ = true;
  }
  killed_.notify_one();
  thread_->join();
  thread_.reset();
}

void CSndPlay::run() {
  if (stop_ != Stop::kRunning) {
    stop2();
  } else if (isPlaying() && fade_.length != 0) {
    stepFade();
  }
  if (handOverPending_ && resource_->isReady()) setRes_();
  if (startPending_ && resource_->isReady()) startPending();
}

void CSndPlay::stepFade() {
  if (paused_ && fade_.target >= 0) return;
  // The last step takes the target itself, so rounding cannot miss it. From 200 to 100 in 4
  // frames, the first two steps give 175 and 150, and the fourth gives 100. A negative target ends
  // in a stop: from 100 to -1 in 2 frames gives 49, then -1.
  const bool done = ++fade_.counter >= fade_.length;
  const float parts = static_cast<float>(fade_.length) / fade_.counter;
  const int value =
      done ? fade_.target : static_cast<int>(fade_.start - (fade_.start - fade_.target) / parts);
  if (value < 0) {
    stop();
  } else if (value <= kMaxVolume) {
    setVolume(value);
  }
  if (done || value < 0) fade_ = {};
}

// While a start is pending, volume and fade length are only stored, and play_ applies them.
// Otherwise a fade starts from the current volume, and a negative volume stops the sound, at once
// or at the end of its fade.
void CSndPlay::setVolume(short volume, unsigned short frames) {
  requestedVolume_ = volume;
  if (isPending()) {
    pending_.volume = volume;
    fade_.length = frames;
  } else if (frames != 0) {
    fade_ = {volume_, volume, static_cast<short>(frames), 0};
  } else if (volume < 0) {
    stop();
  } else {
    volume_ = volume;
  }
}

void CSndPlay::setVolume(short volume) {
  if (isPending()) {
    pending_.volume = volume;
    fade_.length = 0;
  } else {
    volume_ = volume;
  }
}

void CSndPlay::stop() {
  if (isPending()) {
    if (resource_->file()) g_pFileMgr->cmdForceCancel(resource_->file());
    showResourceState();
    if (handOverPending_) state_ = State::kIdle;
    handOverPending_ = startPending_ = false;
  }
  if (!isPlaying()) return;
  // The thread is not told: it plays on silently until the player is released. Had it seen a stop
  // request, it could end and report its end after stop2, and keep the player busy a frame more.
  volume_ = 0;
  stop2();
}

// Puts the state back to that of the resource, so that the player no longer counts as playing, and
// frees its voice at once. The thread is left alone and may still be running.
void CSndPlay::stop2() {
  paused_ = false;
  showResourceState();
  stop_ = Stop::kRunning;
  setVolume(0);
  releaseSasVoice();
  releaseWaveVoice();
}

void CSndPlay::audioFrameProc() {
  const State state = state_;
  if (state == State::kPlayingPausable || state == State::kPlayingMmlPausable) takePauseRequests();
}

// The exchange uses up each request once, even if two threads look. If both were raised since the
// last look, the sound ends up not paused, whichever came first.
void CSndPlay::takePauseRequests() {
  if (pauseRequest_.exchange(false)) paused_ = true;
  if (resumeRequest_.exchange(false)) paused_ = false;
}

// Sleeps 8 ms at most; a kill ends it early, even one that came before the wait.
void CSndPlay::nap() {
  std::unique_lock lock(napMutex_);
  killed_.wait_for(lock, kNap, [this] { return kill_.load(); });
}

/// With nothing to hear, a sound is over at once, but an endless one lasts until it is stopped.
void CSndPlay::playWithoutDevice() {
  while (running_.loopCount < 0 && !mustLeave()) nap();
  stop_ = Stop::kFinished;
}
