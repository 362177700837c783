// The thread that plays an Ogg Vorbis file, which is what every sound of the game is.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>

#include "engine/sound/al_source.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/sound_player.h"
#include "platform/log.h"

namespace {

constexpr int kBlockBytes = 4096;
/// About three seconds of stereo at 44.1 kHz.
constexpr int kQueueLength = 128;

}  // namespace

class CSndPlay::OggStream {
 public:
  explicit OggStream(CSndPlay& player) : player_(player) {
    input_.file = player.resource_->file();
    opened_ = ov_open_callbacks(&input_, &decoder_, nullptr, 0, {mread, mseek, mclose, mtell}) == 0;
  }
  ~OggStream() {
    if (opened_) ov_clear(&decoder_);
  }

  void play();

 private:
  enum class PassEnd { kLoopEnd, kDataEnd, kAbandoned };

  PassEnd decodePass();
  bool takeFormatOf(int link);
  bool followLink(int link);
  int nextBlockSize();
  void waitForRoom();
  void playOut();
  void attend();

  CSndPlay& player_;
  DataSource input_;
  OggVorbis_File decoder_{};
  bool opened_ = false;
  AlSource source_;
  bool stereo_ = false;
  int rate_ = 0;
  int link_ = 0;                  ///< Of a chained stream: the one whose samples are queued.
  std::int64_t endPosition_ = 0;  ///< Sample frames; 0 is the end of the data.
};

void CSndPlay::OggStream::play() {
  if (!opened_ || !takeFormatOf(-1)) {
    err_printf("A sound is not Ogg Vorbis and is not played (%s)\n", player_.resource_->name());
    return;
  }

  const Start& start = player_.running_;
  int repeats = start.loopCount;
  endPosition_ = repeats == 0 ? 0 : start.loopEnd;
  if (start.startMs != 0) ov_pcm_seek_lap(&decoder_, std::int64_t{start.startMs} * rate_ / 1000);
  if (start.frequency != 0) source_.setPitch(static_cast<float>(start.frequency) / rate_);

  for (;;) {
    const PassEnd end = decodePass();
    if (end == PassEnd::kAbandoned) return;
    if (end == PassEnd::kDataEnd) {
      source_.keepPlaying();
      if (repeats >= 0) return playOut();
    }
    if (repeats >= 0 && repeats-- == 0) return;
    if (ov_pcm_seek_lap(&decoder_, start.loopStart) != 0) {
      err_printf("BGM SEEK MISS (%s)\n", player_.resource_->name());
      return;
    }
  }
}

CSndPlay::OggStream::PassEnd CSndPlay::OggStream::decodePass() {
  for (bool decodedAny = false;; decodedAny = true) {
    attend();
    waitForRoom();
    if (player_.mustLeave()) return PassEnd::kAbandoned;

    char block[kBlockBytes];
    int link = link_;
    const long size = ov_read(&decoder_, block, nextBlockSize(), 0, 2, 1, &link);
    if (input_.lastRead < 0) {
      err_printf("ERROR:s_at3AudioBufThreadBase, seek disable. (%s)\n", player_.resource_->name());
      return PassEnd::kAbandoned;
    }
    // A pass without a single sample would loop for ever without waiting for anything.
    if (size <= 0) return decodedAny ? PassEnd::kDataEnd : PassEnd::kAbandoned;

    if (link != link_ && !followLink(link)) return PassEnd::kAbandoned;
    source_.queue(block, size, stereo_, rate_);
    const std::int64_t position = ov_pcm_tell(&decoder_);
    if (endPosition_ != 0 && position >= endPosition_) {
      err_printf(
          "Forced conversion of the reproduced data size, size[%d] pcmofs[%d] endcnt[%lu] (%s)\n",
          static_cast<int>(size), static_cast<int>(position),
          static_cast<unsigned long>(endPosition_), player_.resource_->name());
      return PassEnd::kLoopEnd;
    }
  }
}

/// -1 is the link at the decoder's position.
bool CSndPlay::OggStream::takeFormatOf(int link) {
  const vorbis_info* info = ov_info(&decoder_, link);
  if (!info) return false;
  stereo_ = info->channels != 1;
  rate_ = static_cast<int>(info->rate);
  return true;
}

/// The links of a chained stream may differ in rate and channels, and one queue holds buffers of
/// one format only: what is queued plays out before the next link is queued. The pitch stays.
bool CSndPlay::OggStream::followLink(int link) {
  const bool wasStereo = stereo_;
  const int oldRate = rate_;
  link_ = link;
  if (!takeFormatOf(link)) return false;
  if (stereo_ == wasStereo && rate_ == oldRate) return true;
  source_.keepPlaying();
  playOut();
  return !player_.mustLeave();
}

/// A whole block, or what is left up to the loop end, so that the loop keeps its beat.
int CSndPlay::OggStream::nextBlockSize() {
  const std::int64_t left = (endPosition_ - ov_pcm_tell(&decoder_)) * (stereo_ ? 4 : 2);
  return left > 0 && left < kBlockBytes ? static_cast<int>(left) : kBlockBytes;
}

void CSndPlay::OggStream::waitForRoom() {
  while (source_.queuedBuffers() >= kQueueLength && !player_.mustLeave()) {
    source_.keepPlaying();
    if (source_.dropPlayedBuffers() == 0) player_.nap();
    attend();
  }
}

void CSndPlay::OggStream::playOut() {
  while (source_.isPlaying() && !player_.mustLeave()) {
    player_.nap();
    attend();
  }
}

/// Takes over what the main thread has asked for since the last look.
void CSndPlay::OggStream::attend() {
  player_.takePauseRequests();
  source_.setVolume(player_.volume_);
}

void CSndPlay::s_at3AudioBufThread(void* player) { s_at3AudioBufThreadBase(player); }

void CSndPlay::s_at3AudioBufThreadBase(void* player) {
  CSndPlay& self = *static_cast<CSndPlay*>(player);
  if (!g_pSndMgr->hasDevice()) return self.playWithoutDevice();
  OggStream(self).play();
  self.secondThreadRunning_ = false;
  self.stop_ = Stop::kFinished;
}

std::size_t CSndPlay::mread(void* destination, std::size_t size, std::size_t count, void* source) {
  DataSource& input = *static_cast<DataSource*>(source);
  const unsigned fileSize = input.file->size();
  if (input.position < 0 || input.position > fileSize) {
    err_printf("[CSndPlay::mread]seek[%lld] > ptr->size()[%u] (%.200s)\n",
               static_cast<long long>(input.position), fileSize, input.file->name_);
    input.lastRead = -1;
    return 0;
  }
  const std::size_t amount = std::min<std::size_t>(size * count, fileSize - input.position);
  if (amount > 0) {
    input.file->read(destination, input.position, amount, FILE_WAIT_ASYNC);
    input.file->wait();
  }
  if (input.lastRead >= 0) {
    input.position += amount;
    input.lastRead = amount;
  }
  return amount;
}

int CSndPlay::mseek(void* source, std::int64_t offset, int whence) {
  DataSource& input = *static_cast<DataSource*>(source);
  switch (whence) {
    case SEEK_SET: input.position = offset; break;
    case SEEK_CUR: input.position += offset; break;
    case SEEK_END: input.position = input.file->size(); break;
    default: err_printf("想定していないシーク元 (%.200s)\n", input.file->name_); break;
  }
  return static_cast<int>(input.position);
}

long CSndPlay::mtell(void* source) { return static_cast<DataSource*>(source)->position; }

int CSndPlay::mclose(void* source) {
  static_cast<DataSource*>(source)->file = nullptr;
  return 0;
}
