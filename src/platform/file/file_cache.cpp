/*
 * Keeps whole copies of small files in memory and answers reads from them. addCache builds an
 * entry, whose constructor opens the file, takes a heap block and starts an asynchronous load;
 * s_cacheFileLoadEnd later copies the bytes in and drops the handle, and from then on readCache
 * can serve the entry. lock_ guards the list, the total and the heap; findCache and addPrio take
 * it again while their caller holds it, so it has to be recursive. Entries are built and destroyed
 * outside it, because both steps call the file manager.
 */
#include "platform/file/file_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "platform/memory/program_heap.h"

namespace {

constexpr std::uint32_t kHeapSize = 0x600000;
// An entry gets its block before older ones are evicted, so the heap has to exceed this limit. The
// 0x200000 bytes between them equal eight entries of the largest size.
constexpr std::uint32_t kMaxTotalSize = 0x400000;
constexpr std::uint32_t kMaxEntrySize = 0x40000;
constexpr std::uint32_t kBlockAlignment = 16;

}  // namespace

CFileCacheMgr* CFileCacheMgr::s_singleton = nullptr;

CFileCacheMgr::CFileCache::CFileCache(const char* fileName, EDeviceType device, bool)
    : file(CFileMgrMlt::s_singleton->openMlt(fileName, device)), name(fileName), dev(device) {
  if (!file) return;
  compressed = file->gz_;
  size = compressed ? file->gzSize_ : file->size();
  expandedSize = compressed ? file->size() : 0;
  // The limit applies to the stored size, so a file of 0x30000 bytes that expands to 0x60000 still
  // enters.
  if (size > kMaxEntrySize) return;
  data = s_singleton->allocate(size);
  if (!data) return;
  // The main thread may complete the load, and drop `file`, before these calls return.
  const intrusive_ptr<CFile> loading = file;
  if (compressed) {
    loading->loadGz(FILE_WAIT_ASYNC, s_cacheFileLoadEnd, this);
  } else {
    loading->load(FILE_WAIT_ASYNC, true, s_cacheFileLoadEnd, this);
  }
}

CFileCacheMgr::CFileCache::~CFileCache() {
  CLMutexLock peek(s_singleton->lock_);
  // Copied under the lock, since the end of the load may reset file on the main thread; the copy
  // keeps the handle alive for the two calls below.
  const intrusive_ptr<CFile> loading = file;
  peek.CLMutexUnlock();
  if (CFileMgrMlt* const manager = CFileMgrMlt::s_singleton; manager && loading && data) {
    manager->unRegistCallback(loading, s_cacheFileLoadEnd);
    manager->cmdForceCancel(loading);
  }
  const CLMutexLock lock(s_singleton->lock_);
  s_singleton->heap_.free(data);
}

void CFileCacheMgr::CFileCache::s_cacheFileLoadEnd(void* entry) {
  auto& self = *static_cast<CFileCache*>(entry);
  const CLMutexLock lock(s_singleton->lock_);
  const void* const source = self.compressed ? self.file->gzBuf_ : self.file->buf_;
  if (self.size > 0) {
    // Without memory for the load the entry stays loading, and so is never served.
    if (!source) return;
    std::memcpy(self.data, source, self.size);
  }
  // The callback's own request still holds the file, so this does not close it under the lock.
  self.file.reset();
  // The pin is stored in age itself, so writing 0 unchecked would unpin the entry.
  if (!self.isPinned()) self.age = 0;
}

CFileCacheMgr::CFileCacheMgr() { s_singleton = this; }

void* CFileCacheMgr::allocate(unsigned size) {
  const CLMutexLock lock(lock_);
  if (!heapBlock_) {
    heapBlock_ = GmemHeap_malloc(kHeapSize);
    if (!heapBlock_) return nullptr;
    heap_.init(heapBlock_, kHeapSize);
  }
  return heap_.alloc(size, kBlockAlignment);
}

CFileCacheMgr::~CFileCacheMgr() {
  // The entries' destructors use s_singleton, its lock and heap_, so they have to run before the
  // block is freed and the pointer cleared.
  entries_.clear();
  GmemHeap_free(heapBlock_);
  s_singleton = nullptr;
}

void CFileCacheMgr::s_eDRAMCallback(void*, int flag) { s_singleton->videoMemoryFree_ = flag != 0; }

CFileCacheMgr::CFileCache* CFileCacheMgr::findCache(const char* name, EDeviceType dev) {
  const decltype(CFileCache::name) key(name);
  const CLMutexLock lock(lock_);
  for (const auto& entry : entries_) {
    if (entry->dev == dev && std::strcmp(entry->name.text, key.text) == 0) return entry.get();
  }
  return nullptr;
}

void CFileCacheMgr::addCache(const char* name, EDeviceType dev) {
  {
    const CLMutexLock lock(lock_);
    CFileCache* const existing = findCache(name, dev);
    if (existing && pinning_) existing->age = CFileCache::kPinned;
    if (existing || !enabled_) return;
  }
  auto entry = std::make_unique<CFileCache>(name, dev);
  if (!entry->data) return;

  Entries evicted;  // Destroyed after the lock is released.
  const CLMutexLock lock(lock_);
  if (pinning_) entry->age = CFileCache::kPinned;
  totalSize_ += entry->size;
  addPrio(entry.get());
  entries_.insert(entries_.begin(), std::move(entry));
  evictInto(evicted);
}

void CFileCacheMgr::evictInto(Entries& evicted) {
  while (totalSize_ > kMaxTotalSize) {
    // Pinned entries rank as -1, below any real age, so one is picked only when nothing else is
    // left. Example: adding 0x40000 to 0x3F0000 gives 0x430000, and evicting one entry of 0x40000
    // ends the loop.
    const auto oldest = std::ranges::max_element(
        entries_, {}, [](const auto& entry) { return entry->isPinned() ? -1 : entry->age; });
    if ((*oldest)->isPinned()) return;
    totalSize_ -= (*oldest)->size;
    evicted.push_back(std::move(*oldest));
    entries_.erase(oldest);
  }
}

bool CFileCacheMgr::readCache(const char* name, EDeviceType dev, unsigned ofs, unsigned long len,
                              void* dst) {
  const CLMutexLock lock(lock_);
  CFileCache* const entry = findCache(name, dev);
  if (!entry || entry->file) return false;
  const std::uint32_t fileSize = entry->compressed ? entry->expandedSize : entry->size;
  // Subtracting cannot wrap once ofs is known to lie inside: with 100 bytes, offset 90 and length
  // 20, 20 exceeds the 10 left and the read is refused.
  if (ofs > fileSize || len > fileSize - ofs) return false;

  if (entry->compressed) {
    err_printf("CFileCacheMgr::readCache\n");
    GZ_EXPAND_CB_PARAM range{dst, entry->data, ofs, static_cast<std::uint32_t>(len), entry->size};
    if (!CFile::s_gzExpand(&range)) return false;
  } else if (len > 0) {
    std::memcpy(dst, static_cast<const char*>(entry->data) + ofs, len);
  }
  if (!entry->isPinned()) entry->age = 0;
  addPrio(entry);
  return true;
}

void CFileCacheMgr::addPrio(const CFileCache* entry) {
  const CLMutexLock lock(lock_);
  for (const auto& other : entries_) {
    // Counting stops at 0x7FFF, since one more step would turn age into kPinned.
    if (other.get() != entry && other->age < CFileCache::kPinned - 1) ++other->age;
  }
}

bool CFileCacheMgr::clear(bool keepPinned) {
  Entries removed;  // Destroyed after the lock is released.
  const CLMutexLock lock(lock_);
  for (auto& entry : entries_) {
    if (keepPinned && entry->isPinned()) continue;
    err_printf("file cache delete %s\n", entry->name.text);
    totalSize_ -= entry->size;
    // Leaves a null pointer in the list, which std::erase removes before the lock is released.
    removed.push_back(std::move(entry));
  }
  std::erase(entries_, nullptr);
  if (!removed.empty()) err_printf("file cache clear()\n");
  return !removed.empty();
}
