// Copies of small files, kept in a private heap so that later reads need no file access.
// Files enter when opened with kCacheAdd; the least recently used leave first. Any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/file/file.h"
#include "platform/memory/link_block_heap.h"
#include "platform/thread.h"

class CFileCacheMgr {
 public:
  class CFileCache {
   public:
    static constexpr std::uint16_t kPinned = 0x8000;

    /// Starts loading the file. `data` stays null when it cannot be cached.
    CFileCache(const char* fileName, EDeviceType device, bool = false);
    /// Cancels a load that is still pending.
    ~CFileCache();
    CFileCache(const CFileCache&) = delete;
    CFileCache& operator=(const CFileCache&) = delete;

    static void s_cacheFileLoadEnd(void* entry);

    bool isPinned() const { return age == kPinned; }

    void* data = nullptr;
    std::uint32_t size = 0;          ///< Bytes held: a compressed entry stays compressed.
    std::uint32_t expandedSize = 0;  ///< Of a compressed entry.
    intrusive_ptr<CFile> file;       ///< Held while loading.
    FileKey<64> name;
    EDeviceType dev;
    std::uint16_t age = 0;  ///< Uses of other entries since this one was last used, or kPinned.
    bool compressed = false;
  };

  /// Set by the constructor and cleared by the destructor.
  static CFileCacheMgr* s_singleton;

  CFileCacheMgr();
  ~CFileCacheMgr();

  /// Does nothing for a file that is missing, too large or already cached.
  void addCache(const char* name, EDeviceType dev);
  /// False when the file is not cached, is still loading, or does not hold the range.
  bool readCache(const char* name, EDeviceType dev, unsigned ofs, unsigned long len, void* dst);
  /// True also while the file is still loading.
  bool isCache(const char* name, EDeviceType dev) { return findCache(name, dev) != nullptr; }
  CFileCache* findCache(const char* name, EDeviceType dev);
  /// Returns whether anything was removed.
  bool clear(bool keepPinned);
  /// Ages every entry but this one.
  void addPrio(const CFileCache* entry);

  static void s_eDRAMCallback(void*, int flag);

  bool enabled_ = true;
  bool pinning_ = false;  ///< Files added while this is set are never evicted.

 private:
  void* allocate(unsigned size);
  using Entries = std::vector<std::unique_ptr<CFileCache>>;

  void evictInto(Entries& evicted);

  /// Never held while calling the file manager, which calls in here with its own lock held.
  CLMutex lock_;
  Entries entries_;  ///< Newest first.
  std::uint32_t totalSize_ = 0;
  bool videoMemoryFree_ = true;
  void* heapBlock_ = nullptr;  ///< Taken when the first file enters.
  CLinkBlockHeap heap_;
};
