/*
 * Plays archive members as effects, once or looping, and as streams on three channels. Both kinds
 * go through openMember, which wraps the member's bytes in a memory file and asks g_pSndMgr for a
 * resource. Effects then start at once, while a stream's resource and player stay in gsAc3. A
 * channel is initialised with a volume and rate, readied with a sound, and then played, either by
 * the ready call itself or separately. The volume a stream's player gets is base times rate, from
 * the left side. Channel numbers index gsAc3 directly and must be below kStreamChannels.
 */
#include "engine/compat/sound.h"

#include <algorithm>
#include <cstdio>

#include "engine/compat/file_io.h"
#include "engine/compat/system.h"
#include "engine/sound/host.h"
#include "engine/sound/sound_manager.h"
#include "platform/file/file_manager.h"
#include "platform/log.h"

// The default rate is 0, so scaled volumes come out as 0 until a channel is given a rate.
stcVolume gsAc3[kStreamChannels];

namespace {

constexpr unsigned kDefaultOutputBytes = 1024;
constexpr double kFramesPerMillisecond = 44.1;

// Effects are scaled by `rate`, which starts at 0, so they play at volume 0 until
// glSetSndpVolumeRate is called.
struct EffectControl {
  float rate = 0;
  StereoVolume scaled;
  StereoVolume base;
  int sampleCount = 0;
  unsigned char priority = 0;
};

EffectControl tsSndpCtrl;
void* pas16OutputBuff[2];
[[maybe_unused]] int ts32MonoFlag;

// Each side is truncated: 101 at a rate of 0.5 gives 50.
StereoVolume times(StereoVolume volume, float rate) {
  return {static_cast<int>(volume.left * rate), static_cast<int>(volume.right * rate)};
}

// Tells whether the bytes from an archive are a heap block to be freed, as for streamed archives,
// or stay with the archive, as for resident ones.
enum class Bytes { kBorrowed, kOwned };

template <typename Archive>
intrusive_ptr<CSndRes> openMember(const intrusive_ptr<Archive>& archive, const char* name,
                                  Bytes ownership) {
  if (!archive || !name) return nullptr;
  const char* const member = archive->nameDirect(archive->binary_find_tbl_n(name));
  void* bytes = member ? archive->get(name) : nullptr;
  if (!bytes) {
    err_printf("The sound archive %.120s has no member %.40s\n", archive->logName(), name);
    return nullptr;
  }
  // The file is opened with size 0; its real size, ownership and name are filled in below, before
  // the sound manager sees it.
  const intrusive_ptr<CFile> file = g_pFileMgr->openMem(bytes, 0);
  if (!file) {
    err_printf("No file handle is free for %.40s in %.120s\n", member, archive->logName());
    // No file has taken the block over, so it must be freed here. Once ownBuf_ is set, the block
    // belongs to the file.
    if (ownership == Bytes::kOwned) _glFree(bytes);
    return nullptr;
  }
  // Every later message about the sound names it by its handle.
  std::snprintf(file->name_, sizeof file->name_, "%.40s in %.120s", member, archive->logName());
  file->size_ = archive->size(name);
  file->ownBuf_ = ownership == Bytes::kOwned;
  intrusive_ptr<CSndRes> resource = g_pSndMgr->open(file, false);
  if (!resource) err_printf("No sound resource is free for %s\n", file->name_);
  return resource;
}

intrusive_ptr<CSndRes> openEffect(const char* name, int archive) {
  return openMember(host::residentSoundArchive(archive), name, Bytes::kBorrowed);
}

intrusive_ptr<CSndRes> openStream(const char* name, int archive) {
  return openMember(host::streamedSoundArchive(archive), name, Bytes::kOwned);
}

// The product is truncated and then narrowed to eight bits: 200 at a rate of 0.5 is 100, but
// anything above 255 wraps.
unsigned char effectVolume(const SePlayParams& params) {
  return static_cast<int>(params.volume * tsSndpCtrl.rate);
}

void dropSound(stcVolume& channel) {
  // The stop has to come first, as clearing the reference below makes no such call.
  if (channel.player) channel.player->stop();
  channel.player = nullptr;
  channel.resource = nullptr;
}

// The base volume, rate, frequency and loopCount carry over to the next sound. With no fade frames
// left, iFuncFadeVolume returns early.
void clearForNext(stcVolume& channel, const char* name, int start) {
  dropSound(channel);
  channel.name = name ? name : "";
  channel.startFlags = start;
  channel.fadeEndCount = gu32GameCnt;
  channel.fadeLength = channel.fadeFramesLeft = 0;
  channel.fadeTarget = {};
  channel.fadeStart = channel.base;
  channel.startPosition = channel.loopStart = channel.loopEnd = 0;
}

// Without a resource the player becomes null, yet the state still changes to kStarted.
void startChannel(stcVolume& channel, int loopCount, int loopStart, int loopEnd, int frequency = 0,
                  unsigned startMs = 0) {
  channel.player = channel.resource
                       ? g_pSndMgr->play(channel.resource, channel.scaled.left, loopCount,
                                         loopStart, loopEnd, frequency, startMs)
                       : nullptr;
  channel.state = stcVolume::kStarted;
}

// Drops the fraction: 50000 frames give 1133 ms.
unsigned startMilliseconds(const stcVolume& channel) {
  return static_cast<unsigned>(channel.startPosition / kFramesPerMillisecond);
}

void logImbalance(const stcVolume& channel) {
  if (channel.scaled.left == channel.scaled.right) return;
  err_printf("SOUND : The volume is different on the left and right! %s : left %d, right %d\n",
             channel.resource ? channel.resource->name() : channel.name, channel.scaled.left,
             channel.scaled.right);
}

// The scaled volume is updated even when nothing is playing, so that a later start picks it up.
void applyVolume(stcVolume& channel) {
  channel.scaled = times(channel.base, channel.rate);
  if (!channel.player) return;
  logImbalance(channel);
  channel.player->setVolume(channel.scaled.left, 0);
}

}  // namespace

int glInitSound() { return ts32MonoFlag = 0; }

void glExitSound() {}

void glSetSetMono(int mono) { ts32MonoFlag = mono; }

void glInitSndp(int, int, unsigned char priority, int sampleCount, float) {
  // Frees the buffers of an earlier call, which would otherwise be lost when the pointers are
  // overwritten.
  glExitSndp();
  tsSndpCtrl.priority = priority;
  tsSndpCtrl.sampleCount = sampleCount;
  // 512 samples give 2048 bytes, and a count of 0 selects the default.
  const unsigned bytes = sampleCount == 0 ? kDefaultOutputBytes : sampleCount * 4;
  for (void*& buffer : pas16OutputBuff) buffer = glMallocHi(64, bytes);
}

void glExitSndp() {
  for (void*& buffer : pas16OutputBuff) {
    if (buffer) _glFreeHi(buffer);
    // The next call skips a null entry, so no buffer is freed twice.
    buffer = nullptr;
  }
}

void glSetSndpVolumeRate(float rate) {
  tsSndpCtrl.rate = rate;
  tsSndpCtrl.scaled = times(tsSndpCtrl.base, rate);
}

void glSetSndpVolume(int left, int right) {
  tsSndpCtrl.base = {left, right};
  // Going through the rate call recomputes `scaled` from the new base.
  glSetSndpVolumeRate(tsSndpCtrl.rate);
}

int glBindSndpData(_stcSndpData* slot, void* image, unsigned size) {
  // The message does not stop the call: the slot is overwritten either way. The play calls find
  // their archive by number through host, not through this slot.
  if (slot->archive) err_printf("解放されずに再度上書きしようとしています！！Sound CFileArc\n");
  *slot = {new CFileArc(image, size), 1};
  return 0;
}

int glUnBindSndpData(_stcSndpData* slot) {
  *slot = {};
  return 0;
}

int glPlaySe(const char* name, int, int archive, const SePlayParams* params) {
  // A missing effect is skipped, and the result is 0 either way.
  if (const auto effect = openEffect(name, archive)) {
    g_pSndMgr->playShot(effect, effectVolume(*params), 0, params->value, 0);
  }
  return 0;
}

intrusive_ptr<CSndPlay> glPlaySe_Loop(const char* name, int, int archive,
                                      const SePlayParams* params) {
  const auto effect = openEffect(name, archive);
  if (!effect) return nullptr;
  // No reference to the player is kept here, so the caller must hold it to be able to stop the
  // loop.
  return g_pSndMgr->play(effect, effectVolume(*params), CSndPlay::kEndless, params->value, 0, 0, 0);
}

void glInitAtrac3(unsigned ch, unsigned char kind, int volume, float rate) {
  stcVolume& channel = gsAc3[ch];
  channel.base = {volume, volume};
  channel.rate = rate;
  channel.scaled = times(channel.base, rate);
  channel.startFlags = channel.startPosition = channel.loopStart = channel.loopEnd = 0;
  channel.kind = kind;
  channel.state = stcVolume::kInitialised;
}

void glExitAtrac3(unsigned ch) {
  // Resetting the channel alone would not call stop(). The reset also returns the rate to 0, so
  // the channel needs initialising again.
  dropSound(gsAc3[ch]);
  gsAc3[ch] = {};
}

void glReadyAtrac3(unsigned ch, const char* name, int, int, int, int start, int archive) {
  stcVolume& channel = gsAc3[ch];
  clearForNext(channel, name, start);
  channel.resource = openStream(name, archive);
  channel.state = stcVolume::kMessagePrepared;
  // Without `start` the sound waits in the channel for glPlayAtrac3.
  if (!start) return;
  iFuncFadeVolume(&channel);
  startChannel(channel, 0, 0, 0);
}

void glReadyAtrac3Bgm(unsigned ch, const char* name, int, int start, int archive, int loopCount,
                      int loopStart, int loopEnd) {
  stcVolume& channel = gsAc3[ch];
  // Must run before the loop points are stored, because it zeroes them.
  clearForNext(channel, name, start);
  channel.loopCount = loopCount;
  channel.loopStart = loopStart;
  channel.loopEnd = loopEnd;
  channel.resource = openStream(name, archive);
  channel.state = stcVolume::kMusicPrepared;
  if (!start) return;
  iFuncFadeVolume(&channel);
  startChannel(channel, loopCount, loopStart, loopEnd);
}

void glPlayAtrac3(unsigned ch) {
  stcVolume& channel = gsAc3[ch];
  logImbalance(channel);
  startChannel(channel, channel.loopCount, channel.loopStart, channel.loopEnd, channel.frequency,
               startMilliseconds(channel));
}

void glStopAtrac3(unsigned ch) {
  stcVolume& channel = gsAc3[ch];
  channel.startFlags |= stcVolume::kStopped;
  // A sound that was readied but never started keeps its resource. A stopped one loses it and must
  // be readied again before it can play.
  if (channel.player) dropSound(channel);
}

void glSetVolumeAtrac3(unsigned ch, int left, int right) {
  gsAc3[ch].base = {left, right};
  applyVolume(gsAc3[ch]);
}

void glSetVolumeRateAtrac3(unsigned ch, float rate) {
  gsAc3[ch].rate = rate;
  applyVolume(gsAc3[ch]);
}

void glSetFadeAtrac3(unsigned ch, int volume, int frames) {
  stcVolume& channel = gsAc3[ch];
  // The channel takes the target volume at once and the player alone moves there over `frames`.
  // With no player, the next start uses the target.
  channel.base = {volume, volume};
  channel.scaled = times(channel.base, channel.rate);
  if (channel.player) channel.player->setVolume(channel.scaled.left, frames);
}

void glReadyAtrac3_VolMemCheck(unsigned ch, const char* path, int, int, int, int start) {
  stcVolume& channel = gsAc3[ch];
  clearForNext(channel, path, start);
  // Opened by path without openMember, so a failed open is not logged here.
  channel.resource = g_pSndMgr->open(path, false);
  channel.state = stcVolume::kMessagePrepared;
  if (!start) return;
  iFuncFadeVolume(&channel);
  glPlayAtrac3_VolMemCheck(ch);
}

void glPlayAtrac3_VolMemCheck(unsigned ch) {
  stcVolume& channel = gsAc3[ch];
  logImbalance(channel);
  startChannel(channel, channel.loopCount, channel.frequency, startMilliseconds(channel));
}

void iFuncFadeVolume(stcVolume* channel) {
  if (channel->fadeFramesLeft <= 0 || channel->fadeLength == 0) return;
  // Reading the unsigned difference as signed works across a counter wrap: an end of 5 seen from
  // 0xFFFFFFFB leaves 10 frames. Once the end has passed, the negative result is clamped to 0.
  channel->fadeFramesLeft = std::max(0, static_cast<int>(channel->fadeEndCount - gu32GameCnt));
  // With a length of 60 and 15 frames left, progress is 0.75, so a fade from 100 to 20 stands at
  // 40.
  const float progress =
      static_cast<float>(channel->fadeLength - channel->fadeFramesLeft) / channel->fadeLength;
  const auto between = [progress](int start, int target) {
    return static_cast<int>(start - (start - target) * progress);
  };
  channel->base = {between(channel->fadeStart.left, channel->fadeTarget.left),
                   between(channel->fadeStart.right, channel->fadeTarget.right)};
  // Only the stored volumes change here; the player is not told.
  channel->scaled = times(channel->base, channel->rate);
}
