// Processing passes: executing the entries at the heads of the rings, and completing them.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/file/descriptor.h"
#include "platform/file/file_cache.h"
#include "platform/file/request_queue.h"
#include "platform/log.h"
#include "platform/plain_file.h"

namespace {

// Plain writing starts from an empty file, created if need be. The other two modes need a file
// that already exists.
int openFlags(int access) {
  if (access == kAccessWrite) return O_WRONLY | O_CREAT | O_TRUNC;
  return access == kAccessReadWrite ? O_RDWR : O_RDONLY;
}

void closeLooseFile(CFile& file) {
  // A file that never opened has a negative descriptor. Resetting it keeps a second close from
  // hitting a number that the system has since given to another file.
  if (file.fd_ >= 0) ::close(file.fd_);
  file.fd_ = -1;
  file.state_ = CFile::kIdle;
}

}  // namespace

/// Returns whether any entry was completed.
bool RequestQueue::nextCmdProc(bool asMain) {
  const CLMutexLock lock(processingLock_);
  // Other threads wait at the lock, so a flag already set means that a command or callback of this
  // very pass has called back in. Giving up then keeps the head entry from running twice.
  if (cmdProcLock_.exchange(true)) return false;

  bool served = false;
  if (asMain) {
    served = runnableCount(main_) > 0;
    drainMainRing();
  } else {
    // One entry of the hi ring, then one of the normal ring. A failed hi read ends the pass before
    // the normal ring gets its turn.
    for (Ring* ring : {&hi_, &normal_}) {
      if (runnableCount(*ring) == 0) continue;
      served = true;
      if (!runHead(*ring)) break;
    }
  }
  // A pass may leave entries behind, so the worker is woken again if it may run them.
  checkAsyncEvent();
  cmdProcLock_ = false;
  return served;
}

// Gives zero as well for a ring that holds entries but may not run: nextBuf_ leaves it out, or a
// cache read at its end still lacks followers.
std::uint32_t RequestQueue::runnableCount(const Ring& ring) {
  const CLMutexLock counts(countLock_);
  if ((nextBuf_ & ring.mask) == 0 || ring.skipAsyncCmdRunWait_ > 0) return 0;
  // A completion may have to relay its callback, so the main ring gets to catch up first.
  const bool mainIsBehind = main_.count() >= Ring::kCrowded && (nextBuf_ & kMainRing) != 0 &&
                            main_.skipAsyncCmdRunWait_ == 0;
  // The hi and normal rings stop once the main ring holds 1984 of its 2048 entries, but not while
  // the main ring is itself blocked, or neither side could move on.
  return &ring != &main_ && mainIsBehind ? 0 : ring.count();
}

/// Executes and completes the first entry of the hi or normal ring. False after a failed read.
bool RequestQueue::runHead(Ring& ring) {
  // Marks the head as in progress until retireHead clears the bit. Cancelling passes over it
  // meanwhile.
  asyncRun_ |= ring.running;
  Request& head = ring.at(indicesOf(ring).idxStart);
  const bool isNormal = &ring == &normal_;
  if (isNormal && head.cmd == FILE_CMD_NONE) reportEmptyEntry();

  const bool succeeded = execute(ring, head);
  if (!isNormal) {
    if (!succeeded) err_printf("nextCmdProc, cmdProcLock_:%d -> 0\n", 1);
    endAsyncHiCmdProc(head);
    return succeeded;
  }

  // Copied because endAsyncCmdProc empties the slot that head refers to.
  const FileCommand command = head.cmd;
  const unsigned thread = loggedThreadId();
  if (command == FILE_CMD_SEEK) err_printf("seek -> endAsyncCmdProc() start, 0x%x\n", thread);
  if (command == FILE_CMD_READ) err_printf("read -> endAsyncCmdProc() start, 0x%x\n", thread);
  endAsyncCmdProc(head);
  if (command == FILE_CMD_SEEK) err_printf("seek -> endAsyncCmdProc() end, 0x%x\n", thread);
  if (command == FILE_CMD_READ) err_printf("read -> endAsyncCmdProc() end, 0x%x\n", thread);

  if (asyncRun_ & ASYNC_RUN_NORMAL) {
    err_printf("asyncRun_&ASYNC_RUN_NORMAL)==0, asyncRun_:%x\n", asyncRun_.load());
  }
  return succeeded;
}

void RequestQueue::reportEmptyEntry() {
  err_printf("ERROR,\n");
  err_printf("nextCmdProc, pCmd->cmd == FILE_CMD_NONE\n");
  const int head = indicesOf(normal_).idxStart;
  // With the head at 0, the index before it is -1, which dumpEntry ignores.
  for (const int index : {head - 1, head + 1, head}) dumpEntry(index, FILE_WAIT_ASYNC);
}

void RequestQueue::endAsyncCmdProc(const Request& head) {
  const Indices at = indicesOf(normal_);
  err_printf("[s]end,Idx:%d,St:%d,thID:0x%x\n", at.idx, at.idxStart, loggedThreadId());
  // The callback comes before the retirement, so the entry still counts as in progress and a
  // cancel from inside the callback leaves it alone.
  callOrRelay(head);
  if (head.extBuf == 0) err_printf("\tnextCmdProc nextBuf_==0\n");
  retireHead(normal_);
}

void RequestQueue::endAsyncHiCmdProc(const Request& head) {
  const Indices before = indicesOf(hi_);
  err_printf("[s]Hi endAsync, Idx:%d, IdxStart:%d\n", before.idx, before.idxStart);
  callOrRelay(head);
  if (head.extBuf == 0) err_printf("endAsyncHiCmdProc nextBuf_!=0\n");
  retireHead(hi_);

  const Indices after = indicesOf(hi_);
  if (after.idx != after.idxStart) err_printf("[s]Hi nextCmdProc\n[e]Hi nextCmdProc\n");
  err_printf("[e]Hi endAsync, idx:%d, IdxStart:%d\n", after.idx, after.idxStart);
}

/// Runs a finished request's callback here, or hands it to the main thread.
void RequestQueue::callOrRelay(const Request& done) {
  if (!done.pFunc) return;
  if (done.cbLevel != kCallbackOnMain) return done.pFunc(done.pArg);
  // The main ring's entry is counted under its file's pool index, so it cannot do without a file.
  if (!done.file) return;
  const CLMutexLock lock(main_.lock);
  // This raises the file's pending count before retireHead lowers it for the finished entry, so
  // the file stays busy until the main thread has run the callback.
  append(main_, {.file = done.file,
                 .cmd = FILE_CMD_CALLBACK_MAIN,
                 .extBuf = kAnyRing,
                 .pFunc = done.pFunc,
                 .pArg = done.pArg});
}

// What the callbacks queue here waits for the next drain.
void RequestQueue::drainMainRing() {
  for (std::uint32_t left = runnableCount(main_); left > 0; --left) {
    // Set anew for each entry, since retireHead clears it.
    asyncRun_ |= ASYNC_RUN_MAIN;
    Request& head = main_.at(indicesOf(main_).idxStart);
    // The result is not looked at: after a failed read the callback still runs and the drain goes
    // on.
    execute(main_, head);
    if (head.pFunc) head.pFunc(head.pArg);
    if (head.extBuf == 0) err_printf("nextCmdProc nextBuf_!=0\n");
    retireHead(main_);
  }
}

void RequestQueue::retireHead(Ring& ring) {
  // Outlives the locks, because dropping the last reference queues the file's close.
  Request done;
  const CLMutexLock lock(ring.lock);
  const CLMutexLock counts(countLock_);
  done = std::exchange(ring.at(ring.idxStart), {});
  // A cancelled entry has no file any more, and cancelEntry has already lowered the count.
  if (done.file) --pending_[done.file->poolIndex_];
  // Zero keeps the present choice of rings.
  if (done.extBuf != 0) nextBuf_ = done.extBuf;
  asyncRun_ &= ~ring.running;
  ++ring.idxStart;
  // The indices run past the end of the array and at() wraps them. Once idxStart reaches 2048,
  // both go back by a full turn: 2048 and 2050 become 0 and 2, which name the same slots and give
  // the same count.
  const std::uint32_t wholeTurns = ring.idxStart / Ring::kSlots * Ring::kSlots;
  ring.idxStart -= wholeTurns;
  ring.idx -= wholeTurns;
}

/// False when a read failed.
bool RequestQueue::execute(Ring& ring, Request& request) {
  switch (request.cmd) {
    case FILE_CMD_OPEN: executeOpen(request); break;
    // The descriptor itself is not moved; the next read takes its offset from pos_.
    case FILE_CMD_SEEK: request.file->pos_ = request.ofs; break;
    case FILE_CMD_READ_CACHE: executeCacheRead(ring, request); break;
    case FILE_CMD_READ: return executeRead(request);
    case FILE_CMD_CLOSE: closeLooseFile(*request.file); break;
    // Relayed callbacks and cancelled entries have nothing to do here. The completion step runs
    // the callback if there still is one.
    default: break;
  }
  return true;
}

void RequestQueue::executeOpen(const Request& request) {
  constexpr mode_t kCreatedPermissions = 0644;
  CFile& file = *request.file;
  const std::string path = manager_.pathOf(file.name_);
  const int descriptor =
      openPlainFile(path.c_str(), openFlags(request.access), kCreatedPermissions);
  if (descriptor < 0) err_printf("Cannot open %.160s: %s\n", path.c_str(), openFailure(errno));
  file.fd_ = descriptor;
  CFile::State expected = CFile::kOpening;
  // A state that has moved on from kOpening while the request waited is left as it is. A failed
  // open takes this step too, with a negative fd_.
  file.state_.compare_exchange_strong(expected, CFile::kOpen);
}

// Whatever could not be read is zeroed. If 4096 bytes are wanted, a result of 1000 zeroes the last
// 3096 and still returns true, while a negative result zeroes all 4096 and returns false. pos_ is
// not advanced, so a second read without a seek starts at the same place.
bool RequestQueue::executeRead(const Request& request) {
  if (request.size == 0) return true;
  const CFile& file = *request.file;
  const std::int64_t result =
      readAt(manager_.getUid(request.file, 0), request.ptr, request.size, file.pos_);
  if (result == request.size) return true;

  const auto delivered = static_cast<std::uint32_t>(result < 0 ? 0 : result);
  err_printf("Read only %u of %u bytes of %.160s\n", delivered, request.size, file.name_);
  if (result < 0) err_printf("Io library function failed.\n");
  if (request.ptr) {
    std::memset(static_cast<char*>(request.ptr) + delivered, 0, request.size - delivered);
  }
  return result >= 0;
}

// On a hit the data is already in the buffer, so the entries queued behind to fetch it are
// cancelled; pArg says how many. On a miss, or without a cache, nothing happens here and those
// entries do the work.
void RequestQueue::executeCacheRead(Ring& ring, const Request& request) {
  const bool isMain = &ring == &main_;
  if (isMain) err_printf("FILE_CMD_READ_CACHE\n");
  const CFile& file = *request.file;
  CFileCacheMgr* const cache = CFileCacheMgr::s_singleton;
  if (!cache || !cache->readCache(file.name_, file.dev_, request.ofs, request.size, request.ptr)) {
    return;
  }

  err_printf("FILE_CMD_READ_CACHE, HIT(Sync)(%s)\n", file.name_);
  cancelFollowers(ring, request.file, reinterpret_cast<std::intptr_t>(request.pArg));
  if (isMain) err_printf("FILE_CMD_READ_CACHE, HIT END\n");
}
