// Queuing and cancelling requests, and the worker thread.
#include "platform/file/request_queue.h"

#include <utility>

#include "platform/clock.h"
#include "platform/file/expansion.h"
#include "platform/log.h"

namespace {

/// What the log calls a request. A null `name` has no start and end lines.
struct RequestLabels {
  // Also decides whether tryEnqueue dumps the entry, which it does for named requests on the
  // normal ring.
  const char* name;
  const char* pass;
  // The opening mark of the line logged after the pass; for some commands it is the start mark
  // once more.
  const char* afterPass;
  const char* busy;
};

RequestLabels labelsOf(FileCommand command) {
  switch (command) {
    case FILE_CMD_OPEN: return {nullptr, "next(openMlt)", "[s]", "openMlt"};
    case FILE_CMD_SEEK: return {"seekRq", "next(seeqRq)", "[e]", "seekRq"};
    case FILE_CMD_READ_CACHE: return {"readCacheRq", "next(readCachRq)", "[s]", "readCachRq"};
    case FILE_CMD_READ: return {"readRq", "next(readRq)", "[e]", "readRq"};
    case FILE_CMD_WRITE: return {"writeRq", "next(writeRq)", "[e]", "writeRq"};
    case FILE_CMD_CLOSE: return {"closeRq", "next(closeRq)", "[s]", "closeRq"};
    default: return {"callbackRegistRq", "next(callback)", "[e]", "callback"};
  }
}

/// How many requests a ring waits for once this one is queued.
int awaitedAfter(const RequestQueue::Request& request, int awaited) {
  if (request.cmd == FILE_CMD_OPEN || request.cmd == FILE_CMD_CLOSE) return awaited;
  if (awaited > 0) --awaited;
  if (request.cmd != FILE_CMD_READ_CACHE) return awaited;

  const int skip = static_cast<int>(reinterpret_cast<std::intptr_t>(request.pArg));
  err_printf("CFileMgrMlt::readCacheRq, skipCmd:%d, (int)pCmdBuf->pArg:%d\n", skip, skip);
  for (const int count : {awaited, awaited + skip}) {
    err_printf("CFileMgrMlt::readCacheRq, *pSkipWait:%d\n", count);
  }
  return awaited + skip;
}

}  // namespace

RequestQueue::RequestQueue(CFileMgrMlt& manager) : manager_(manager) {}

RequestQueue::Ring& RequestQueue::ringOf(EFileWaitMode mode) {
  if (mode == FILE_WAIT_SYNC) return main_;
  return mode == FILE_WAIT_ASYNC_HI ? hi_ : normal_;
}

// An earlier worker is stopped first, so two never run at once. hasWorker_ has to be set before
// the thread starts, because the thread's loop ends as soon as it finds it false.
void RequestQueue::startWorker() {
  stopWorker();
  nextBuf_ = kAnyRing;
  hasWorker_ = true;
  worker_ = std::make_unique<CThread>(s_asyncEndCheckThread, this);
}

// The exchange turns a repeated call into nothing. The signal gets the thread out of its wait so
// that it sees the cleared flag; without it the join could wait for ever. The worker itself cannot
// call this, as it would wait for its own end.
void RequestQueue::stopWorker() {
  if (!hasWorker_.exchange(false)) return;
  event_.signal();
  worker_->join();
  worker_.reset();
}

void* RequestQueue::s_asyncEndCheckThread(void* queue) {
  auto& self = *static_cast<RequestQueue*>(queue);
  while (self.hasWorker_) self.checkAsyncEnd();
  return nullptr;
}

void RequestQueue::checkAsyncEnd() {
  event_.wait();
  // Reset before the pass, not after it, so that a signal raised while the pass runs leads to
  // another round instead of being lost.
  event_.reset();
  nextCmdProc(false);
}

// Waking the worker for entries that it may not run would make it spin until the next frame.
void RequestQueue::checkAsyncEvent() {
  // The main ring is left out because the worker does not serve it.
  if (runnableCount(hi_) > 0 || runnableCount(normal_) > 0) event_.signal();
}

// A full ring makes the requester serve entries until there is room. Only inside a callback is the
// request given up, and then its own callback does not run either. The request is moved from only
// when it has been queued, so it can be offered again.
void RequestQueue::submit(Request request, EFileWaitMode mode) {
  Ring& ring = ringOf(mode);
  const FileCommand command = request.cmd;
  while (!tryEnqueue(ring, request)) {
    if (makeRoom()) continue;
    err_printf("Too many file requests: dropped one for %s\n", request.file->name_);
    return;
  }
  helpServe(ring, command);
}

bool RequestQueue::tryEnqueue(Ring& ring, Request& request) {
  const CLMutexLock lock(ring.lock);
  // Such a ring cannot be emptied by waiting: it needs its missing followers first, or another
  // ring's entry to let it run. It may therefore fill up to 2016 entries instead of 1984, which
  // still leaves 32 slots for relayed callbacks.
  const bool cannotWait = ring.skipAsyncCmdRunWait_ > 0 || (nextBuf_ & ring.mask) == 0;
  constexpr std::uint32_t kLastResort = (Ring::kCrowded + Ring::kSlots) / 2;
  if (ring.count() >= (cannotWait ? kLastResort : Ring::kCrowded)) return false;

  const char* const label = &ring == &normal_ ? labelsOf(request.cmd).name : nullptr;
  const int awaited = awaitedAfter(request, ring.skipAsyncCmdRunWait_);
  if (label) {
    trace("[s]", label);
    // Written early for the dump alone. The slot lies beyond the last entry, so nobody serves it
    // yet, and append fills it again.
    ring.at(ring.idx) = request;
    dumpEntry(static_cast<int>(ring.idx), FILE_WAIT_ASYNC);
  }
  {
    // The awaited count and the new entry must appear together. If the count fell to zero first,
    // another thread could serve the cache read before its last follower was in the ring. append
    // takes the same lock again, so it has to be recursive.
    const CLMutexLock counts(countLock_);
    ring.skipAsyncCmdRunWait_ = awaited;
    append(ring, std::move(request));
  }
  if (label) trace("[e]", label);
  checkAsyncEvent();
  return true;
}

/// The caller holds the ring's lock.
void RequestQueue::append(Ring& ring, Request&& request) {
  const CLMutexLock counts(countLock_);
  // Raised together with idx, so isBusy sees the request as soon as it is in the ring.
  ++pending_[request.file->poolIndex_];
  ring.at(ring.idx++) = std::move(request);
}

/// False inside a callback, where nothing can be served until it has returned.
bool RequestQueue::makeRoom() {
  {
    // Taking the lock waits for another thread's pass to end. If the flag is still set after that,
    // the pass is this thread's own.
    const CLMutexLock lock(processingLock_);
    if (cmdProcLock_) return false;
  }
  const bool onMain = pthread_equal(mainThread_, CThread::getCurrentThreeadID());
  const bool servedMain = onMain && nextCmdProc(true);
  // The asynchronous pass runs even if the main ring was served. When neither did anything, the
  // pause lets other threads get on before submit tries again.
  if (!nextCmdProc(false) && !servedMain) Sleep(1);
  return true;
}

// The requester runs one pass itself, even with a worker, unless a command is in progress. That
// pass covers the hi and normal rings, so a request on the main ring stays queued until a main
// pass, such as the one pump makes on the main thread.
void RequestQueue::helpServe(const Ring& ring, FileCommand command) {
  const RequestLabels labels = labelsOf(command);
  if (const unsigned running = asyncRun_) {
    const Indices at = indicesOf(normal_);
    err_printf("   %s,asyncRun_:%d,Idx:%d,IdxStart:%d,thID:0x%x\n", labels.busy, running, at.idx,
               at.idxStart, loggedThreadId());
  } else {
    if (&ring == &normal_) trace("[s]", labels.pass);
    nextCmdProc(false);
    if (&ring == &normal_) trace(labels.afterPass, labels.pass);
  }
  serveWithoutWorker();
}

void RequestQueue::serveWithoutWorker() {
  // Inside a callback the nested pass returns false, which ends the loop at once; the outer loop
  // then takes what the callback queued.
  while (!hasWorker_ && nextCmdProc(false)) {
  }
}

void RequestQueue::pump() {
  nextCmdProc(pthread_equal(mainThread_, CThread::getCurrentThreeadID()));
  serveWithoutWorker();
}

bool RequestQueue::isBusy(const CFile& file) {
  const CLMutexLock counts(countLock_);
  std::uint32_t& pending = pending_[file.poolIndex_];
  if (pending == 0) return false;
  // An entry in progress stays in its ring until it is retired, so three empty rings mean that
  // nothing is left to do for any file.
  if (main_.count() + normal_.count() + hi_.count() == 0) pending = 0;
  checkAsyncEvent();
  return pending != 0;
}

/// Visits the file's entries but for the one in progress. The caller holds the processing lock.
template <typename Visitor>
void RequestQueue::forEachWaiting(Ring& ring, const CFile& file, Visitor visit) {
  const CLMutexLock lock(ring.lock);
  // The head in progress is being used by the running pass and must not change. The processing
  // lock keeps idxStart and the running bit still in the meantime.
  const std::uint32_t first = ring.idxStart + ((asyncRun_ & ring.running) ? 1 : 0);
  for (std::uint32_t i = first; i < ring.idx; ++i) {
    if (ring.at(i).file == &file) visit(ring.at(i));
  }
}

/// Someone else must hold the entry's file: a last release would close it under the ring's lock.
void RequestQueue::cancelEntry(Request& entry) {
  if (entry.pFunc == CFile::s_gzExpandCallback) {
    // The parameter block is given up here, so the callback that would use it has to go too.
    discardExpansion(static_cast<GZ_EXPAND_CB_PARAM*>(entry.pArg));
    entry.pFunc = nullptr;
  }
  {
    const CLMutexLock counts(countLock_);
    --pending_[entry.file->poolIndex_];
  }
  entry.file.reset();
  entry.cmd = FILE_CMD_CANCELED;
  entry.extBuf = kAnyRing;
}

// Requests of other threads may stand in between, and may have let the ring run before the
// followers were all queued. Then none is cancelled, since a read without its seek would go astray.
void RequestQueue::cancelFollowers(Ring& ring, const CFileMgrMlt::FileRef& file,
                                   std::intptr_t count) {
  // Held over both visits, so the entries counted are the entries cancelled. With a count of 2 and
  // just the seek queued, nothing is touched.
  const CLMutexLock lock(ring.lock);
  std::intptr_t queued = 0;
  forEachWaiting(ring, *file, [&](Request&) { ++queued; });
  if (queued < count) return;
  forEachWaiting(ring, *file, [&](Request& entry) {
    if (count-- > 0) cancelEntry(entry);
  });
}

void RequestQueue::cancel(const CFile& file) {
  const CLMutexLock lock(processingLock_);
  trace("[s]", "cmdForceCancel");
  for (Ring* ring : {&main_, &normal_, &hi_}) {
    forEachWaiting(*ring, file, [this](Request& entry) {
      // Without its close, a closing handle would keep its descriptor and never be released.
      if (entry.cmd == FILE_CMD_CLOSE) return;
      cancelEntry(entry);
      // Completion runs a callback even for a cancelled entry, so it must be taken out here.
      entry.pFunc = nullptr;
    });
  }
  checkAsyncEvent();
  const Indices at = indicesOf(normal_);
  err_printf("[e]cmdForceCancel,Idx:%d,IdxS:%d,thID:thID:0x%x\n", at.idx, at.idxStart,
             loggedThreadId());
}

void RequestQueue::forgetCallback(const CFile& file, FileCallback callback) {
  const CLMutexLock lock(processingLock_);
  trace("[s]", "unRegistCallback");
  for (Ring* ring : {&main_, &normal_, &hi_}) {
    forEachWaiting(*ring, file, [callback](Request& entry) {
      // A null callback must match nothing. Otherwise it would match entries without a callback
      // and wipe pArg, which for a cache read is the number of followers.
      if (!callback || entry.pFunc != callback) return;
      entry.pFunc = nullptr;
      entry.pArg = nullptr;
    });
  }
  trace("[e]", "unRegistCallback");
}

void RequestQueue::discardAll() {
  // This goes through every slot instead of the waiting range. Retired and cancelled slots hold no
  // file and are passed over.
  for (Ring* ring : {&main_, &normal_, &hi_}) {
    for (Request& entry : ring->slots) {
      if (entry.file) cancelEntry(entry);
    }
  }
}

RequestQueue::Indices RequestQueue::indicesOf(const Ring& ring) {
  // Both are read under one lock because retireHead can take a full turn off them; read apart,
  // they could belong to different turns.
  const CLMutexLock counts(countLock_);
  return {static_cast<int>(ring.idx), static_cast<int>(ring.idxStart)};
}

void RequestQueue::trace(const char* opening, const char* label) {
  const Indices at = indicesOf(normal_);
  err_printf("%s%s,Idx:%d,IdxStart:%d,thID:0x%x\n", opening, label, at.idx, at.idxStart,
             loggedThreadId());
}

void RequestQueue::dumpEntry(int index, EFileWaitMode mode) {
  if (index < 0) return;
  const CLMutexLock lock(normal_.lock);
  // The index refers to the normal ring whatever the mode, which is merely printed.
  const Request& entry = normal_.at(index);
  err_printf("\t---------------------\n");
  err_printf(
      "\tindex:%d\n\tcmd:%d\n\tdev:%d\n\taccess:%d\n\tofs:%llu\n\tsize:%d\n\textBuf:%d\n"
      "\tptr:0x%llx\n\tpFunc:0x%llx\n\tcbLevel:%d\n\tpd:%d\n",
      index, entry.cmd, entry.dev, entry.access, static_cast<unsigned long long>(entry.ofs),
      entry.size, entry.extBuf, loggedAddress(entry.ptr),
      loggedAddress(reinterpret_cast<void*>(entry.pFunc)), entry.cbLevel, entry.pd);
  // pArg points to an expansion block only with this callback, so the cast depends on the test.
  if (entry.pFunc == CFile::s_gzExpandCallback) {
    const auto& expansion = *static_cast<const GZ_EXPAND_CB_PARAM*>(entry.pArg);
    const data_index::ChunkedHeader header = chunkedHeaderOf(expansion);
    err_printf("\tpArg.cmpSrc(0x%llx):divSize:%d, pArg.cmpSrc:divCnt:%d\n",
               loggedAddress(expansion.cmpSrc), header.divSize, header.divCnt);
  }
  err_printf(
      "\tasyncRun_:0x%x\n\tisDiscNg():%d\n\tcmdProcLock_:%d\n\tnextBuf_:%d\n"
      "\tskipAsyncCmdRunWait_:%d\n\twaitMode:%d\n\t---------------------\n",
      asyncRun_.load(), manager_.isDiscNg(), cmdProcLock_.load(), nextBuf_.load(),
      normal_.skipAsyncCmdRunWait_, mode);
}

void RequestQueue::rememberEntry(const Request& request, EFileWaitMode mode) {
  Ring& ring = ringOf(mode);
  const CLMutexLock lock(ring.lock);
  if (!request.file) {
    err_printf("なんじゃこりゃ\n");
    return;
  }
  // This keeps the address of the caller's request, neither a copy nor a reference to its file.
  ring.remembered = &request;
  ring.rememberedDescriptor = manager_.getUid(request.file, 0);
}
