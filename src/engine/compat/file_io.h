// The compatibility layer's memory and file calls, through which the render library reaches the
// program heap and the file manager. The file calls are for the main thread only.
#pragma once

#include <cstdint>

#include "platform/file/file.h"

/// One open file. The caller owns the record and polls it back to idle after every call.
struct VEL_FILE {
  enum State : std::uint8_t {
    kIdle = 0,
    kOpening = 1,
    kSeeking = 2,
    kReading = 3,
    kWriting = 4,
    kClosing = 5,
  };
  static constexpr std::uint8_t kReadFinished = 0x01;  ///< A bit of `flags`.

  std::uint64_t position = 0;  ///< Where the next read starts. Only the caller moves it.
  const char* name = nullptr;  ///< The pointer given to the open, not a copy.
  void* buffer = nullptr;      ///< Of the last read.
  std::uint32_t uid = 0;       ///< The descriptor behind the file.
  std::uint32_t size = 0;      ///< Of the last read.
  std::int32_t status = 0;     ///< -1 after a failed open.
  State state = kIdle;
  std::uint8_t mode = 0;
  std::uint8_t flags = 0;
  std::uint8_t reserved = 0;
  intrusive_ptr<CFile> file;
  std::uint64_t queuePosition = 0;  ///< The read queue's position.
  std::uint64_t queueSize = 0;      ///< The read queue's copy of the file size.
};

extern "C" {

/// A failed open sets `status` to -1 and changes nothing else.
void glOpenFileAsync(VEL_FILE* record, const char* name, std::uint64_t position, unsigned mode);
/// Only marks the record as seeking: reads start at its `position`, whatever `offset` says.
void glLseekFileAsync(VEL_FILE* record, std::int64_t offset);
void glReadFileAsync(VEL_FILE* record, void* buffer, unsigned size);
/// 1 while a read is under way; otherwise the record becomes idle and the result is 0.
int glPollAsyncFile(VEL_FILE* record);
void glCloseFileAsync(VEL_FILE* record);
/// The stored size, 0 when the file is missing.
int glGetFileSize(const char* name, int = 0);
/// The expanded size, 0 without a file.
int glIoFilelength(VEL_FILE* record);

// All blocks come from the program heap, so either free call takes any of them. Null means that
// the heap is exhausted. An `alignment` argument is ignored.
void* glMalloc(unsigned alignment, unsigned size);
void* glMallocHi(unsigned alignment, unsigned size);
void* glMallocHiNoAssersion(unsigned alignment, unsigned size);
void* glMallocAlign4(unsigned size);
void* glMallocAlign16(unsigned size);
void* glMallocAlign32(unsigned size);
void* glMallocAlign64(unsigned size);
void* glMallocHiAlign4(unsigned size);
void* glMallocHiAlign16(unsigned size);
void* glMallocHiAlign32(unsigned size);
void* glMallocHiAlign64(unsigned size);
void* glCalloc(unsigned alignment, unsigned size);
void* glCallocHi(unsigned alignment, unsigned size);
void _glFree(void* block);
void _glFreeHi(void* block);

}  // extern "C"
