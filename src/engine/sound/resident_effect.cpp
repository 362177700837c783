// The threads that play a sound held whole in one OpenAL buffer.
#include "engine/sound/al_source.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/sound_player.h"

void CSndPlay::playResidentPasses(bool skipSilent) {
  const bool endless = running_.loopCount < 0;
  for (int pass = 0; (endless || pass <= running_.loopCount) && !mustLeave(); ++pass) {
    if (skipSilent && volume_ == 0) {
      nap();
      continue;
    }
    AlSource source;
    source.attach(resource_->buffer());
    source.setVolume(volume_);
    source.keepPlaying();
    do {
      nap();
    } while (source.isPlaying() && !kill_);
  }
}

void CSndPlay::s_seAudioBufThread(void* player) {
  CSndPlay& self = *static_cast<CSndPlay*>(player);
  if (!g_pSndMgr->hasDevice()) return self.playWithoutDevice();
  if (self.running_.frequency == 0) self.running_.frequency = self.resource_->sampleRate();
  self.playResidentPasses(false);
  self.stop_ = Stop::kFinished;
}

/// Stays for the player's whole life, and plays each time its running flag is raised.
void CSndPlay::s_seAudioBufThread2(void* player) {
  CSndPlay& self = *static_cast<CSndPlay*>(player);
  for (; !self.kill_; self.nap()) {
    if (!self.secondThreadRunning_) continue;
    if (self.running_.loopCount >= kEndless) self.playResidentPasses(true);
    self.stop_ = Stop::kFinished;
    self.secondThreadRunning_ = false;
  }
}
