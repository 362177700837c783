/*
 * Serves file reads one at a time from a ring of waiting requests. VelFile_Main moves the current
 * request from seek to read to completion, one step per call, so nothing advances unless somebody
 * pumps it; the waiting functions do that themselves. Each request works on its own copy of the
 * file handle and reports its status back to the caller's handle. Opening and closing bypass the
 * ring and block until they are done.
 */
#include "library/pack/read_queue.h"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>

#include "library/host.h"
#include "library/names.h"
#include "library/pack/heap_block.h"
#include "platform/memory/deferred_free.h"

std::int32_t ss32FreadSize = 0;

namespace {

constexpr int kPollBusy = 1;
constexpr int kPollFailed = -1;

struct Request {
  int id = 0;
  VEL_FILE file{};  ///< A copy with its own reference, positioned at the bytes to read.
  VEL_FILE* owner = nullptr;
  void* destination = nullptr;
  std::uint64_t size = 0;
  HeapBlock discarded;  ///< The destination of a read-ahead.
};

enum class Step { kIdle, kSeeking, kReading };

struct ReadQueue {
  Step step = Step::kIdle;
  Request current;
  std::array<Request, kReadQueueCapacity> ring;  ///< Unused slots have id 0.
  int first = 0;
  int count = 0;
  int lastId = 0;
};
ReadQueue queue;

bool isFull() { return queue.count == kReadQueueCapacity; }

int enqueue(VEL_FILE* file, void* destination, std::uint64_t size, HeapBlock discarded) {
  // Ids wrap from INT32_MAX to 1 and so stay positive; 0 marks an unused slot and -1 a refusal.
  queue.lastId = queue.lastId == INT32_MAX ? 1 : queue.lastId + 1;
  // The caller has checked for room. With first 14 and count 3 the new request goes to slot (14 +
  // 3) % 16 = 1.
  Request& request = queue.ring[(queue.first + queue.count++) % kReadQueueCapacity];
  request = {queue.lastId, *file, file, destination, size, std::move(discarded)};
  request.file.position = file->queuePosition;
  // The position moves on when a read is queued, not when it is served: reads of 100 and 50 bytes
  // queued from 0 start at 0 and 100.
  file->queuePosition += size;
  return request.id;
}

void startNext() {
  if (queue.count == 0) return;
  // Emptying the slot frees its place in the ring at once, so 16 requests can wait behind the one
  // being served.
  queue.current = std::exchange(queue.ring[queue.first], {});
  queue.first = (queue.first + 1) % kReadQueueCapacity;
  --queue.count;
  glLseekFileAsync(&queue.current.file, 0);
  queue.step = Step::kSeeking;
}

void complete() {
  // The owner must learn the status before the request is cleared, because clearing it makes the
  // id idle.
  queue.current.owner->status = queue.current.file.status;
  queue.current = {};
  queue.step = Step::kIdle;
}

void runSeek() {
  Request& request = queue.current;
  const int result = glPollAsyncFile(&request.file);
  if (result == kPollBusy) return;
  if (result == kPollFailed) return complete();
  glReadFileAsync(&request.file, request.destination, static_cast<unsigned>(request.size));
  request.owner->status = request.file.status;
  queue.step = Step::kReading;
}

int pollUntilDone(VEL_FILE* file) {
  int result;
  while ((result = glPollAsyncFile(file)) == kPollBusy) std::this_thread::yield();
  return result;
}

void waitOneTurn() {
  host::standBy();
  VelFile_Main();
  g_delayFreeMgr.run();
}

}  // namespace

int VelFile_Init() {
  VelFile_Exit();
  return 0;
}

void VelFile_Exit() {
  // Only a read in progress is still writing to its destination, so only that one has to end
  // before the queue is wiped.
  if (queue.step == Step::kReading) pollUntilDone(&queue.current.file);
  queue = {};
}

void VelFile_Main() {
  switch (queue.step) {
    case Step::kIdle: startNext(); break;
    case Step::kSeeking: runSeek(); break;
    case Step::kReading:
      if (glPollAsyncFile(&queue.current.file) != kPollBusy) complete();
      break;
  }
}

int VelFile_Open(VEL_FILE* file, const char* name, unsigned char mode) {
  char upperCase[256];
  copyUpperCase(upperCase, name);
  glOpenFileAsync(file, upperCase, 0, mode);
  pollUntilDone(file);
  file->name = nullptr;
  file->queuePosition = 0;
  // The index's size of a compressed entry is the stored one; the open file knows the expanded.
  file->queueSize = file->status < 0 ? 0 : std::max(glIoFilelength(file), 0);
  return 0;
}

std::string VelFile_Name(const VEL_FILE* file, const char* name) {
  const char* const opened = file->file ? file->file->name_ : nullptr;
  return opened && strcmp_careless(opened, name) != 0 ? opened : name;
}

int VelFile_Close(VEL_FILE* file) {
  glCloseFileAsync(file);
  return pollUntilDone(file);
}

std::uint64_t VelFile_GetSize(VEL_FILE* file) { return file->queueSize; }
std::uint64_t VelFile_GetPos(VEL_FILE* file) { return file->queuePosition; }

std::uint64_t VelFile_SetPos(VEL_FILE* file, std::uint64_t position) {
  return file->queuePosition = position;
}

int VelFile_Read(VEL_FILE* file, void* destination, std::uint64_t size) {
  return isFull() ? kNoRead : enqueue(file, destination, size, {});
}

int VelFile_ReadAhead(VEL_FILE* file, std::uint64_t size) {
  if (isFull()) return kNoRead;
  HeapBlock block(size);
  void* const destination = block.data();
  // The request takes over the block, which lives until the read completes; moving it leaves
  // `destination` valid.
  return destination ? enqueue(file, destination, size, std::move(block)) : kNoRead;
}

bool VelFile_isIdle(int id) {
  // A refused read counts as idle, so waiting on -1 returns at once.
  if (id <= 0) return true;
  return id != queue.current.id &&
         std::ranges::find(queue.ring, id, &Request::id) == queue.ring.end();
}

int VelFile_Wait(int id) {
  while (!VelFile_isIdle(id)) waitOneTurn();
  return 1;
}

void VelFile_WaitForRoom() {
  while (isFull()) waitOneTurn();
}

bool VelFile_ReadNow(VEL_FILE* file, std::uint64_t position, void* destination,
                     std::uint64_t size) {
  // Subtracting keeps a huge size from overflowing the sum. In a file of 100 bytes, 30 bytes at 80
  // are refused because only 20 are left.
  if (position > file->queueSize || size > file->queueSize - position) return false;
  VelFile_WaitForRoom();
  VelFile_SetPos(file, position);
  VelFile_Wait(VelFile_Read(file, destination, size));
  return file->status >= 0;
}

void* Fread2(const char* name, void* destination) {
  VEL_FILE file{};
  VelFile_Open(&file, name, kOpenRequired);
  ss32FreadSize = static_cast<std::int32_t>(VelFile_GetSize(&file));
  // At least one byte is asked for, so an empty file also gets a real block to return.
  if (!destination) destination = glMallocHiAlign4(std::max(ss32FreadSize, 1));
  if (!destination) ss32FreadSize = 0;
  if (ss32FreadSize > 0) VelFile_ReadNow(&file, 0, destination, ss32FreadSize);
  VelFile_Close(&file);
  return destination;
}
