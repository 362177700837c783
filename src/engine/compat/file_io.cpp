/*
 * Maps the compatibility calls onto the program heap and the file manager. A file request notes
 * its kind in the record's state, and glPollAsyncFile turns that into busy or idle, asking the
 * file itself only in the reading state. Each request should therefore be polled to 0 before
 * another one changes the state. The allocation calls are thin wrappers around one heap.
 */
#include "engine/compat/file_io.h"

#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "platform/memory/program_heap.h"

void glOpenFileAsync(VEL_FILE* record, const char* name, std::uint64_t position, unsigned mode) {
  // Drops all but the low four mode bits: 0x12 is kept as 2.
  constexpr unsigned kKeptModeBits = 0xF;
  const intrusive_ptr<CFile> file =
      g_pFileMgr->openMlt(name, kDeviceData, kAccessRead, FILE_WAIT_ASYNC, kCacheBypass);
  if (!file) {
    record->status = -1;
    return;
  }
  record->file = file;
  record->uid = g_pFileMgr->getUid(file, 0);
  record->position = position;
  record->name = name;
  record->mode = mode & kKeptModeBits;
  record->buffer = nullptr;
  record->status = 0;
  record->size = 0;
  record->state = VEL_FILE::kOpening;
  record->flags = 0;
}

void glLseekFileAsync(VEL_FILE* record, std::int64_t) { record->state = VEL_FILE::kSeeking; }

void glReadFileAsync(VEL_FILE* record, void* buffer, unsigned size) {
  // Without a file nothing is read, yet the state still becomes kReading and the next poll
  // completes it at once.
  if (record->file) {
    // The position is narrowed to a signed 32-bit value, so it must stay below 2 GiB.
    record->file->read(buffer, static_cast<std::int32_t>(record->position), size, FILE_WAIT_ASYNC);
  }
  record->buffer = buffer;
  record->size = size;
  record->state = VEL_FILE::kReading;
}

int glPollAsyncFile(VEL_FILE* record) {
  if (record->state == VEL_FILE::kReading) {
    if (record->file && record->file->isBusy()) return 1;
    // The bit stays set until the next successful open clears `flags`, so it does not tell one
    // read from another.
    record->flags |= VEL_FILE::kReadFinished;
  }
  if (record->state <= VEL_FILE::kClosing) record->state = VEL_FILE::kIdle;
  return 0;
}

void glCloseFileAsync(VEL_FILE* record) {
  // Gives up the record's reference; the name, position and buffer fields keep their old values.
  record->file.reset();
  record->state = VEL_FILE::kClosing;
}

int glGetFileSize(const char* name, int) {
  return static_cast<int>(g_pFileMgr->getFileSize(name, kDeviceData));
}

int glIoFilelength(VEL_FILE* record) {
  return record->file ? static_cast<int>(record->file->size()) : 0;
}

void* glMalloc(unsigned, unsigned size) { return GmemHeap_malloc(size); }
void* glMallocHi(unsigned, unsigned size) { return GmemHeap_malloc(size); }
void* glMallocHiNoAssersion(unsigned, unsigned size) { return GmemHeap_malloc(size); }

void* glMallocAlign4(unsigned size) {
  err_printf("The memory allocation of 4bit alignment was done in default of MALLOC.\n");
  return GmemHeap_malloc(size);
}

// Here the alignment is really passed on to the heap, unlike the argument of glMalloc.
void* glMallocAlign16(unsigned size) { return GmemHeap_memalign(16, size); }
void* glMallocAlign32(unsigned size) { return GmemHeap_memalign(32, size); }
void* glMallocAlign64(unsigned size) { return GmemHeap_memalign(64, size); }

void* glMallocHiAlign4(unsigned size) { return glMallocAlign4(size); }
void* glMallocHiAlign16(unsigned size) { return glMallocAlign16(size); }
void* glMallocHiAlign32(unsigned size) { return glMallocAlign32(size); }
void* glMallocHiAlign64(unsigned size) { return glMallocAlign64(size); }

// `size` is the total in bytes, not the size of one element.
void* glCalloc(unsigned, unsigned size) { return GmemHeap_calloc(1, size); }
void* glCallocHi(unsigned, unsigned size) { return GmemHeap_calloc(1, size); }

void _glFree(void* block) { GmemHeap_free(block); }
void _glFreeHi(void* block) { GmemHeap_free(block); }
