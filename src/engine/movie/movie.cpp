/*
 * Drives one movie from two threads: progress() decodes and shows pictures on the main thread,
 * while s_audioPlayThread() decodes sound and queues it on source_. Both pull from the same
 * decoder, so decoderMutex_ guards the calls that read on through the file. ended_ is the stop
 * signal for both sides, and close() joins the audio thread before it frees what that thread uses.
 */
#include "engine/movie/movie.h"

#include <cerrno>
#include <string>

#include "engine/movie/host.h"
#include "engine/movie/movie_decoder.h"
#include "engine/sound/al_source.h"
#include "engine/sound/sound_manager.h"
#include "platform/clock.h"
#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "platform/plain_file.h"

namespace {

constexpr int kQueueLength = 16;

}  // namespace

CMovie::CMovie() = default;

CMovie::~CMovie() { kill(); }

bool CMovie::open(const char* name) {
  const std::string path = g_pFileMgr->readPathOf(name);
  std::FILE* file = openPlainStream(path.c_str(), "rb");
  if (!file) {
    const int reason = errno;
    err_printf("ERROR: open:%s, false\n", path.c_str());
    if (reason != ENOENT) err_printf("Cannot open %s: %s\n", path.c_str(), openFailure(reason));
    return false;
  }
  decoder_ = std::make_unique<MovieDecoder>(file);
  return true;
}

bool CMovie::ready(const char* name) {
  kill();
  if (!open(name)) return false;
  decoder_->readHeader();
  if (decoder_->readHeaderMore() && decoder_->initializeDecoders()) return true;
  err_printf("ERROR: readHeaderMore:disable\n");
  err_printf("%s is damaged and is not played.\n", name);
  // The decoder stays, so isActive() and isExit() are both true until kill() or close().
  ended_ = true;
  return false;
}

void CMovie::play() {
  if (!isActive() || ended_ || !decoder_->hasSound() || audioThread_) return;
  if (!g_pSndMgr || !g_pSndMgr->hasDevice()) {
    // Without a device, nothing else would end a movie that has only sound.
    ended_ = !decoder_->hasVideo();
    return;
  }
  // The source must exist before the thread starts, since pushAudioBuffer() uses it unchecked.
  source_ = std::make_unique<AlSource>();
  source_->setVolume(host::movieVolume());
  audioThread_ = std::make_unique<CThread>(s_audioPlayThread, this);
}

void CMovie::progress() {
  if (!isActive() || ended_) return;
  frameClock_ += 1;
  // Nothing is decoded until the previous picture's time has come. The clock counts calls, so 90
  // calls make 1.5 seconds.
  if (!decoder_->hasVideo() || videoTime_ > getCurrentTime()) return;

  if (!pictureWaiting_) {
    const CLMutexLock lock(decoderMutex_);
    pictureWaiting_ = decoder_->readVideo(videoTime_);
    if (!pictureWaiting_) ended_ = true;
  }
  if (pictureWaiting_ && videoTime_ <= getCurrentTime()) showPicture();
}

void CMovie::showPicture() {
  pictureWaiting_ = false;
  displaySlot_ ^= 1;
  FrameSlot& slot = slots_[displaySlot_];
  const int width = decoder_->width();
  const int height = decoder_->height();
  // Sized first, because writeVideoBuffer() writes through the span without growing it.
  slot.pixels.resize(width * height);
  decoder_->writeVideoBuffer(slot.pixels);

  slot.texture =
      g_pGraTexMgr->createTex(slot.pixels.data(), width, height, TEX_FMT_BGRA, false, "movie tex");
  if (!slot.texture) return;
  slot.texture->resource->pixelsNotOwned = true;
  slot.texture->resource->setTexFilter(TEX_FILTER_LINEAR);
}

void* CMovie::s_audioPlayThread(void* movie) {
  CMovie& self = *static_cast<CMovie*>(movie);
  for (std::vector<std::int16_t> samples; !self.ended_;) {
    if (host::isAudioHeld()) {
      Sleep(1);
      continue;
    }
    CLMutexLock lock(self.decoderMutex_);
    if (!self.decoder_->writeAudioBuffer(samples)) break;
    // Released before queueing, which can wait for room and would hold up progress() meanwhile.
    lock.CLMutexUnlock();
    self.pushAudioBuffer(samples);
  }
  if (!self.decoder_->hasVideo()) self.ended_ = true;
  return nullptr;
}

void CMovie::pushAudioBuffer(const std::vector<std::int16_t>& samples) {
  // Testing ended_ here lets close() join a thread that is waiting on a full queue.
  while (source_->queuedBuffers() >= kQueueLength && !ended_) {
    if (source_->dropPlayedBuffers() == 0) Sleep(2);
  }
  source_->queue(samples.data(), samples.size() * sizeof(samples[0]), true, decoder_->sampleRate());
  source_->keepPlaying();
}

void CMovie::kill() {
  ended_ = true;
  close();
}

int CMovie::close() {
  if (!ended_) return 0;
  if (audioThread_) audioThread_->join();
  audioThread_.reset();
  source_.reset();
  decoder_.reset();
  for (FrameSlot& slot : slots_) slot = {};
  frameClock_ = videoTime_ = 0;
  pictureWaiting_ = false;
  ended_ = false;
  return 0;
}
