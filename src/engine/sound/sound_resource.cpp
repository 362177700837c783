/*
 * Opens sounds and gives them back. For a sampled sound, openSndRes asks for the header, whose
 * callback runs openStep2; that chooses between loading the whole file and a first stream block,
 * and endFunc sets ready_ after this second read. Music text needs no read and is ready at once.
 * When the last reference goes, decRef calls release, which empties the object and returns it to
 * the manager.
 */
#include "engine/sound/sound_resource.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/sound/sound_manager.h"
#include "platform/file/file_manager.h"
#include "platform/log.h"

namespace {

constexpr std::uint32_t kSmallSoundLimit = 0xC000;
constexpr std::uint32_t kStreamBlockSize = 2 * kSmallSoundLimit;
constexpr std::uint32_t kStreamBlockOffset = 16;
constexpr std::uint32_t kRiffPreamble = 8;
/// Headers and padding that do not count as samples.
constexpr std::uint32_t kWaveOverhead = 64;
constexpr int kMmlPadding = 32;
constexpr int kMmlSampleRate = 22000;

ALenum bufferFormat(const CSndRes::WaveHeader& header) {
  const bool eightBit = header.bitsPerSample == 8;
  if (header.channels == 1) return eightBit ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return eightBit ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

unsigned addressForLog(const void* block) {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(block));
}

}  // namespace

void intrusive_ptr_add_ref(CSndRes* resource) { resource->incRef(); }
void intrusive_ptr_release(CSndRes* resource) { resource->decRef(); }

void CSndRes::decRef() {
  if (refCount_ > 0 && --refCount_ == 0) release();
}

void CSndRes::openSndRes(intrusive_ptr<CFile> file, bool resident) {
  ready_ = false;
  file_ = std::move(file);
  std::snprintf(name_, sizeof(name_), "%s", file_->name_);
  resident_ = resident;
  // Set before the read is requested, because readHead may call back before it returns: with an
  // empty file, openStep2 has by then already changed type_ to kInMemory.
  type_ = Type::kReadingHeader;
  header_ = {};
  readHead(&header_, sizeof(header_), 0, endOpenStep1);
}

void CSndRes::openMmlStr(const char* text, int length) {
  type_ = Type::kInMemory;
  // The copy below brings no terminator; the zero bytes behind it end the string.
  data_.assign(length + kMmlPadding, 0);
  std::memcpy(data_.data(), text, length);
  DUMMY_STRUPR(reinterpret_cast<char*>(data_.data()));
  kind_ = Kind::kMml;
  length_ = 0;
  resident_ = false;
  header_ = {.sampleRate = kMmlSampleRate};
  ready_ = true;
}

void CSndRes::openStep2() {
  kind_ = Kind::kSampled;
  length_ = header_.chunkSize;
  // For example, a chunkSize of 0x20000 is streamed, with a first block of 0x18000 bytes. If the
  // sound is resident, up to 0x20008 bytes are loaded instead.
  if (length_ < kSmallSoundLimit || resident_) {
    type_ = Type::kInMemory;
    // Added in 64 bits, since a chunkSize of 0xFFFFFFFC would wrap to 4 in 32. The file's size
    // then caps what the header claims.
    length_ = std::min<std::uint64_t>(std::uint64_t{length_} + kRiffPreamble, file_->size());
    data_.assign(length_, 0);
    readHead(data_.data(), length_, 0, endFunc);
    fillBuffer();
    return;
  }
  type_ = Type::kStreamed;
  data_.assign(std::min(length_, kStreamBlockSize), 0);
  readHead(data_.data(), data_.size(), kStreamBlockOffset, endFunc);
  err_printf("###STREAM ALLOCATE(0x%08x)(%s)\n", addressForLog(data_.data()), name_);
}

void CSndRes::release() {
  // A read under way still writes into header_ or data_ and calls back with this object, so
  // nothing may be freed yet. The new intrusive_ptr raises the count from 0 again, and dropping
  // the last reference leads back here.
  if (!ready_ && type_ != Type::kFree && file_ && file_->isBusy()) {
    g_pSndMgr->addResReleaseStack(intrusive_ptr<CSndRes>(this));
    return;
  }
  if (type_ != Type::kInMemory) {
    err_printf("###STREAM Release(0x%08x)(%s)\n", addressForLog(data_.data()), name_);
  }
  kind_ = Kind::kUnknown;
  length_ = 0;
  data_ = std::vector<std::uint8_t>();
  type_ = Type::kFree;
  if (file_) g_pFileMgr->cmdForceCancel(file_);
  file_ = nullptr;
  ready_ = false;
  if (buffer_ != 0 && g_pSndMgr->hasDevice()) alDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  g_pSndMgr->pushResEmpty(this);
}

void CSndRes::endOpenStep1(void* resource) { static_cast<CSndRes*>(resource)->openStep2(); }

void CSndRes::endFunc(void* resource) { static_cast<CSndRes*>(resource)->ready_ = true; }

void CSndRes::headEndFunc(void* resource) {
  if (static_cast<CSndRes*>(resource)->type_ != Type::kInMemory) endFunc(resource);
}

/// Reads as much of the range as the file holds.
void CSndRes::readHead(void* destination, std::uint32_t size, std::uint32_t offset,
                       void (*done)(void*)) {
  const std::uint32_t fileSize = file_->size();
  // Here `done` runs inside this call, not later. The test also keeps fileSize - offset from
  // wrapping below zero.
  if (offset >= fileSize || size == 0) {
    done(this);
    return;
  }
  file_->read(destination, offset, std::min(size, fileSize - offset), FILE_WAIT_ASYNC_HI, done,
              this);
}

void CSndRes::fillBuffer() {
  if (length_ <= kWaveOverhead || !g_pSndMgr->hasDevice()) return;
  alGenBuffers(1, &buffer_);
  alBufferData(buffer_, bufferFormat(header_), data_.data(), length_ - kWaveOverhead, sampleRate());
}
