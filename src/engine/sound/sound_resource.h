// One opened sound. It opens in two asynchronous steps, header then data, and says so through
// `isReady`. Main thread only, but for the read callbacks.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/sound/counted_sounds.h"
#include "platform/file/file.h"
#include "platform/intrusive_ptr.h"

class CSndRes {
 public:
  enum class Type { kFree, kReadingHeader, kStreamed, kInMemory };
  enum class Kind { kUnknown = 0, kSampled = 2, kMml = 3 };

  /// The start of a RIFF WAVE file. No tag is compared, so an Ogg file passes as a tiny sound.
  struct WaveHeader {
    char riff[4];
    std::uint32_t chunkSize;  ///< The file's size less 8.
    char wave[4];
    char format[4];
    std::uint32_t formatSize;
    std::uint16_t audioFormat;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t byteRate;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
  };
  static_assert(sizeof(WaveHeader) == 36);

  void incRef() { ++refCount_; }
  void decRef();

  void openSndRes(intrusive_ptr<CFile> file, bool resident);
  void openMmlStr(const char* text, int length);
  void openStep2();
  /// Returns the resource to the manager, or parks it there while its file is still being read.
  void release();

  // Read callbacks; the argument is the resource.
  static void endOpenStep1(void* resource);
  static void endFunc(void* resource);
  static void headEndFunc(void* resource);

  int refCount() const { return refCount_; }
  bool isReady() const { return ready_; }
  bool isResident() const { return resident_; }
  Type type() const { return type_; }
  Kind kind() const { return kind_; }
  std::uint32_t length() const { return length_; }
  int sampleRate() const { return static_cast<int>(header_.sampleRate); }
  const intrusive_ptr<CFile>& file() const { return file_; }
  const char* name() const { return name_; }
  const char* mmlText() const { return reinterpret_cast<const char*>(data_.data()); }
  /// The OpenAL buffer that holds a small sound, or 0.
  unsigned buffer() const { return buffer_; }

 private:
  void readHead(void* destination, std::uint32_t size, std::uint32_t offset, void (*done)(void*));
  void fillBuffer();

  int refCount_ = 0;
  intrusive_ptr<CFile> file_;
  std::atomic<Type> type_ = Type::kFree;
  Kind kind_ = Kind::kUnknown;
  std::uint32_t length_ = 0;
  WaveHeader header_{};
  unsigned buffer_ = 0;
  bool resident_ = false;
  std::vector<std::uint8_t> data_;
  std::atomic<bool> ready_ = false;
  /// For the log: the member and its archive.
  char name_[96] = {};
};
