/*
 * Implements a counted file handle whose work is queued with the file manager. load() and read()
 * first try the cache; failing that, queueRange() queues a seek and a read, and finishRequest()
 * registers the caller's callback behind them and waits in synchronous mode. For a compressed file
 * the whole stored image is read into a temporary block, and s_gzExpandCallback() expands the
 * wanted range from it. Handles over memory bypass the queue and are served at once. When a handle
 * is given up, forget() clears it and release() returns it to the manager for reuse.
 */
#include "platform/file/file.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/file/expansion.h"
#include "platform/file/file_cache.h"
#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "platform/memory/program_heap.h"

namespace {

/// A cache hit makes the seek and the read behind it needless.
constexpr int kRequestsPerRead = 2;
// In microseconds, as usleep() takes them.
constexpr useconds_t kWaitInterval = 50;

CFileMgrMlt& manager() { return *CFileMgrMlt::s_singleton; }

void logCompressedRead(const char* operation, const char* name, unsigned size) {
  err_printf("\n\n++++++++++++++++++++++++++++++\n");
  err_printf("%s cmp(%s):size(%d)\n", operation, name, size);
}

}  // namespace

// Works in place and changes only ASCII letters, whatever the locale: 'b' (98) plus -32 becomes
// 'B' (66). Other bytes stay as they are.
void DUMMY_STRUPR(char* s) {
  for (; *s; ++s) {
    if (*s >= 'a' && *s <= 'z') *s += 'A' - 'a';
  }
}

void CFile::incRef() { ++refCount_; }

void CFile::decRef() {
  if (--refCount_ == 0) releaseRq();
}

// Frees nothing itself. An idle or memory handle is only marked, an open one gets a queued close,
// and one that is already closing is left alone so that it is not closed twice.
void CFile::releaseRq() {
  const State state = state_;
  if (state == kIdle || state == kMemory) {
    releaseReq_ = true;
  } else if (state != kClosing) {
    // When this reference or the queued close lets go, the handle comes back here idle.
    manager().closeRq(this, FILE_WAIT_ASYNC);
  }
}

// Handing the handle back comes last, because from then on the manager may give it out again. By
// that time it must be cleared.
void CFile::release() {
  forget();
  releaseReq_ = false;
  refCount_ = 0;
  manager().pushEmptyFile(this);
}

/// Gives up the file and the buffers; the references stay as they are.
void CFile::forget() {
  // Closes only the handle's own descriptor. Those of a data index belong to the index and serve
  // its other entries as well.
  if (fd_ >= 0) ::close(fd_);
  // A buffer the handle does not own is left to its owner, while `gzBuf_` is allocated by loadGz()
  // and goes in any case.
  if (ownBuf_) GmemHeap_free(buf_);
  GmemHeap_free(gzBuf_);
  fd_ = -1;
  imageIndex_ = -1;
  size_ = gzSize_ = 0;
  buf_ = gzBuf_ = nullptr;
  ownBuf_ = gz_ = false;
  cacheMode_ = kCacheBypass;
  state_ = kIdle;
  name_[0] = '\0';
}

bool CFile::isReadyFor(const char* operation) const {
  if (state_ != kIdle) return true;
  err_printf("CFile::%s::Not ready to handle files(%s)\n", operation, name_);
  return false;
}

// An idle handle is logged and counts as not busy.
bool CFile::isBusy() { return isReadyFor("isBusy") && manager().isBusy(this); }

// Runs the manager itself, so that requests which finish on this thread can do so while it waits.
// The second test skips the sleep when that run completed the work.
void CFile::wait() {
  if (!isReadyFor("wait")) return;
  while (manager().isBusy(this)) {
    manager().run(true);
    if (manager().isBusy(this)) ::usleep(kWaitInterval);
  }
}

void CFile::sync(EFileWaitMode mode, FileCallback, void*) {
  if (isReadyFor("sync") && state_ != kMemory && mode == FILE_WAIT_SYNC) wait();
}

bool CFile::usesCache() const {
  return CFileCacheMgr::s_singleton && (cacheMode_ == kCacheAdd || cacheMode_ == kCacheThrough);
}

// True means that the data is in `dst` and nothing needs to be queued. The callback has then
// already run, before the caller's load() or read() returns.
bool CFile::readFromCache(void* dst, unsigned ofs, unsigned size, FileCallback fn, void* arg) {
  if (!usesCache() || !CFileCacheMgr::s_singleton->readCache(name_, dev_, ofs, size, dst)) {
    return false;
  }
  if (fn) fn(arg);
  return true;
}

// For a file of 100 bytes, 20 bytes at 90 give 10, and an offset of 100 gives 0. The comparison
// comes first so that the subtraction cannot wrap.
unsigned CFile::sizeInside(unsigned ofs, unsigned size) const {
  return ofs < size_ ? std::min(size, size_ - ofs) : 0;
}

/// Null, with `dst` zeroed, when there is no memory for the stored image.
GZ_EXPAND_CB_PARAM* CFile::newExpansion(void* dst, unsigned ofs, unsigned size) {
  // Both blocks are allocated before either is used, so one failure path can free whichever was
  // obtained. Once the read is queued they belong to s_gzExpandCallback().
  void* const block = GmemHeap_mallocR(sizeof(GZ_EXPAND_CB_PARAM));
  void* const stored = GmemHeap_mallocR(gzSize_);
  if (!block || !stored) {
    err_printf("Cannot hold the %u stored bytes of %.160s\n", gzSize_, name_);
    GmemHeap_free(block);
    GmemHeap_free(stored);
    if (size > 0) std::memset(dst, 0, size);
    return nullptr;
  }
  // The request's log entry shows the header before it has been read.
  std::memset(stored, 0, std::min<std::size_t>(gzSize_, sizeof(data_index::ChunkedHeader)));
  return new (block) GZ_EXPAND_CB_PARAM{dst, stored, ofs, size, gzSize_, name_};
}

void CFile::queueRange(void* dst, unsigned ofs, unsigned size, EFileWaitMode mode,
                       const char* operation, const char* sizeLabel) {
  // Made before anything is queued, so running out of memory leaves no request without a
  // destination.
  GZ_EXPAND_CB_PARAM* const expansion = gz_ ? newExpansion(dst, ofs, size) : nullptr;
  if (gz_ && !expansion) return;
  // The count tells how many requests behind this one a hit replaces. Both paths below queue
  // exactly one seek and one read; another request among them would upset that.
  if (usesCache()) manager().readCacheRq(this, ofs, size, dst, mode, kRequestsPerRead);
  if (!expansion) {
    manager().seekRq(this, ofs, mode, nullptr, nullptr, kCallbackOnMain, true);
    manager().readRq(this, size, dst, mode, nullptr, nullptr, kCallbackOnMain);
    return;
  }
  logCompressedRead(operation, name_, size);
  err_printf("pParam->cmpSrc, %s:%d, MALLOCr, 0x%llx\n", sizeLabel, gzSize_,
             loggedAddress(expansion->cmpSrc));
  // Starts at 0 whatever `ofs` is, since the chunk offsets stand at the front of the stored image.
  // The wanted range travels in the expansion block.
  manager().seekRq(this, 0, mode, nullptr, nullptr, kCallbackOnMain, true);
  manager().readRq(this, gzSize_, expansion->cmpSrc, mode, s_gzExpandCallback, expansion,
                   kCallbackAtOnce);
}

// Registered after the read, and also when nothing could be queued, so the caller still hears of
// the end of a failed request.
void CFile::finishRequest(EFileWaitMode mode, FileCallback fn, void* arg) {
  manager().callbackRegistRq(this, mode, fn, arg, kCallbackOnMain);
  if (mode == FILE_WAIT_SYNC) wait();
}

void CFile::load(EFileWaitMode mode, bool own, FileCallback fn, void* arg, void* buf, int) {
  if (!isReadyFor("load") || state_ == kMemory) return;
  // Passing the current buffer again keeps it; any other owned buffer would be lost here if it
  // were not freed.
  if (ownBuf_ && buf_ != buf) GmemHeap_free(buf_);
  ownBuf_ = own;
  // A buffer from the caller takes precedence over allocation. If `own` is set with it, the handle
  // frees that buffer later.
  buf_ = buf ? buf : own ? GmemHeap_mallocR(size_) : GmemHeap_malloc(size_);
  if (buf_) {
    if (readFromCache(buf_, 0, size_, fn, arg)) return;
    queueRange(buf_, 0, size_, mode, "load", "gzSize");
  } else if (size_ > 0) {
    err_printf("Cannot hold the %u bytes of %.160s\n", size_, name_);
  }
  finishRequest(mode, fn, arg);
}

// Fetches the stored bytes as they are, without expanding them. An earlier `gzBuf_` is replaced.
void CFile::loadGz(EFileWaitMode mode, FileCallback fn, void* arg) {
  if (!isReadyFor("loadGz") || state_ == kMemory) return;
  if (usesCache() && CFileCacheMgr::s_singleton->isCache(name_, dev_)) return;
  GmemHeap_free(gzBuf_);
  gzBuf_ = GmemHeap_mallocR(gzSize_);
  manager().seekRq(this, 0, mode, nullptr, nullptr, kCallbackOnMain, true);
  manager().readRq(this, gzSize_, gzBuf_, mode, fn, arg, kCallbackOnMain);
  if (mode == FILE_WAIT_SYNC) wait();
}

void CFile::read(void* dst, int ofs, unsigned size, EFileWaitMode mode, FileCallback fn, void* arg,
                 int) {
  if (!isReadyFor("read")) return;
  const auto start = static_cast<unsigned>(ofs);
  if (state_ == kMemory) {
    // A size of 0 means that nobody has told the handle where its block ends.
    const unsigned count = size_ == 0 ? size : sizeInside(start, size);
    if (count > 0 && buf_ && dst) std::memcpy(dst, static_cast<const char*>(buf_) + start, count);
    if (fn) fn(arg);
    return;
  }
  if (dst && readFromCache(dst, start, size, fn, arg)) return;
  // Added in 64 bits, so a sum past the 32-bit range is noticed too. This only logs; the request
  // goes on.
  if (std::uint64_t{start} + size > size_) {
    err_printf("(ofs+size):%d > this->size():%d", start + size, size_);
  }
  // Only a compressed range is cut to the file, as expansion fails when asked for bytes beyond the
  // last chunk. For 20 bytes at 90 of 100, it asks for 10, while a plain read still asks for 20. A
  // null `dst` reads nothing but keeps the callback.
  if (dst) queueRange(dst, start, gz_ ? sizeInside(start, size) : size, mode, "read", "gzSize_");
  finishRequest(mode, fn, arg);
}

void CFile::write(void* src, int ofs, unsigned size, EFileWaitMode mode, FileCallback fn,
                  void* arg) {
  if (!isReadyFor("write") || state_ == kMemory) return;
  if (ofs >= 0) manager().seekRq(this, ofs, mode, fn, arg, kCallbackOnMain, true);
  manager().writeRq(this, size, src, mode, fn, arg, kCallbackOnMain);
  // Grows when the write is queued, not when it is done. With a size of 100, writing 50 bytes at
  // 80 makes it 130, and 20 bytes at 10 leave it at 100.
  size_ = static_cast<std::uint32_t>(std::max<std::int64_t>(size_, std::int64_t{ofs} + size));
  if (mode == FILE_WAIT_SYNC) wait();
}

// A memory handle has no queued work to wait behind, so its callback runs at once.
void CFile::registCallBack(EFileWaitMode mode, FileCallback fn, void* arg, ECbLevel level) {
  if (state_ != kMemory) {
    manager().callbackRegistRq(this, mode, fn, arg, level);
  } else if (fn) {
    fn(arg);
  }
}
