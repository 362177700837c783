// The thread that plays an MML text.
#include "engine/sound/al_source.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/sound_player.h"

namespace {

constexpr int kQueueLength = 32;

/// Only one synthesizer runs at a time; the next one waits for its turn.
std::atomic<bool> threadAlive = false;

}  // namespace

class CSndPlay::MmlOutput {
 public:
  explicit MmlOutput(CSndPlay& player) : player_(player) {}

  void play() {
    const Start& start = player_.running_;
    const int rate = start.frequency != 0 ? start.frequency : player_.resource_->sampleRate();
    int repeats = start.loopCount;
    std::array<std::int16_t, mml::kBlockSamples> block{};
    do {
      waitWhile([this] { return source_.queuedBuffers() >= kQueueLength; });
      // Queued as stereo at half the mixer's rate: the samples go left and right in turn.
      source_.queue(block.data(), sizeof(block), true, rate);
    } while (!player_.mustLeave() && player_.song_->mix(block, repeats));
    waitWhile([this] { return source_.queuedBuffers() > 0; });
  }

 private:
  template <typename Condition>
  void waitWhile(Condition condition) {
    source_.setVolume(player_.volume_);
    while (condition() && !player_.mustLeave()) {
      source_.keepPlaying();
      if (source_.dropPlayedBuffers() == 0) player_.nap();
      source_.setVolume(player_.volume_);
    }
  }

  CSndPlay& player_;
  AlSource source_;
};

void CSndPlay::s_mmlProcThread(void* player) {
  CSndPlay& self = *static_cast<CSndPlay*>(player);
  if (!g_pSndMgr->hasDevice()) return self.playWithoutDevice();
  while (threadAlive.exchange(true)) {
    if (self.kill_) return;
    self.nap();
  }
  MmlOutput(self).play();
  self.stop_ = Stop::kFinished;
  threadAlive = false;
}
