// A file handle: an entry of a data index, a loose file beside the executable, or a block of
// memory. Handles come from CFileMgrMlt and are held through intrusive_ptr, on any thread.
// A failed read is logged, delivers zeros and completes like any other.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/file/file_types.h"
#include "platform/intrusive_ptr.h"

/// Which part of a chunked compressed image to expand, and where to.
struct GZ_EXPAND_CB_PARAM {
  void* dst = nullptr;
  void* cmpSrc = nullptr;
  std::uint32_t ofs = 0;
  std::uint32_t size = 0;
  std::uint32_t cmpSize = UINT32_MAX;  ///< Bytes at cmpSrc.
  const char* name = "";               ///< For the log.
};

class CFile {
 public:
  enum State : int { kIdle = 0, kOpening = 1, kOpen = 2, kClosing = 3, kMemory = 10 };

  void incRef();
  void decRef();
  /// Closes the file if need be, then marks the handle for the manager's release sweep.
  void releaseRq();
  /// Frees the handle's buffers and returns it to the pool.
  void release();

  /// Whether a request or callback of this handle is still queued.
  bool isBusy();
  /// Pumps the file manager until the handle is no longer busy.
  void wait();
  void sync(EFileWaitMode mode, FileCallback fn = nullptr, void* arg = nullptr);

  /// Reads the whole file into `buf`, or into a new block of the program heap, and sets buf_ (null
  /// when there is no memory). Without `own` the caller frees it. `fn` runs on the main thread.
  void load(EFileWaitMode mode, bool own = true, FileCallback fn = nullptr, void* arg = nullptr,
            void* buf = nullptr, int = 0);
  /// Reads a compressed entry into gzBuf_ without expanding it.
  void loadGz(EFileWaitMode mode, FileCallback fn = nullptr, void* arg = nullptr);
  /// Reads a range of the expanded file. Memory handles and cache hits call `fn` before returning.
  void read(void* dst, int ofs, unsigned size, EFileWaitMode mode, FileCallback fn = nullptr,
            void* arg = nullptr, int = 0);
  /// Queues a write request, which transfers nothing.
  void write(void* src, int ofs, unsigned size, EFileWaitMode mode, FileCallback fn = nullptr,
             void* arg = nullptr);
  /// Has `fn` called once the requests queued so far in that ring are done.
  void registCallBack(EFileWaitMode mode, FileCallback fn, void* arg, ECbLevel level);

  std::uint32_t size() const { return size_; }

  /// Expands a range of a chunked image. Logs and returns false when the image is damaged.
  static bool s_gzExpand(GZ_EXPAND_CB_PARAM* param);
  /// Ends a compressed read: expands it (zeros on failure) and frees the argument and its source.
  static void s_gzExpandCallback(void* param);

  std::atomic<int> fd_ = -1;  ///< Of an open loose file.
  std::atomic<bool> releaseReq_ = false;
  bool ownBuf_ = false;  ///< The handle frees buf_.
  bool gz_ = false;      ///< A compressed entry.
  int imageIndex_ = -1;  ///< Of a data-index entry; see getImageTableIndex.
  std::atomic<int> refCount_ = 0;
  std::uint32_t size_ = 0;  ///< Expanded size. Whoever opens a memory handle sets it.
  void* buf_ = nullptr;     ///< The last load, or the bytes of a memory handle.
  std::atomic<State> state_ = kIdle;
  EDeviceType dev_ = kDeviceFirst;
  EAccessType access_ = kAccessRead;
  ECacheMode cacheMode_ = kCacheBypass;
  std::uint32_t poolIndex_ = 0;
  char name_[768] = {};
  std::uint64_t pos_ = 0;  ///< Of the next read; for an entry, within its packed file.
  void* gzBuf_ = nullptr;
  std::uint32_t gzSize_ = 0;  ///< Stored size of a compressed entry.
  CFile* next_ = nullptr;     ///< Link of the free list.

 private:
  friend class CFileMgrMlt;

  bool isReadyFor(const char* operation) const;
  bool usesCache() const;
  bool readFromCache(void* dst, unsigned ofs, unsigned size, FileCallback fn, void* arg);
  unsigned sizeInside(unsigned ofs, unsigned size) const;
  GZ_EXPAND_CB_PARAM* newExpansion(void* dst, unsigned ofs, unsigned size);
  void queueRange(void* dst, unsigned ofs, unsigned size, EFileWaitMode mode, const char* operation,
                  const char* sizeLabel);
  void finishRequest(EFileWaitMode mode, FileCallback fn, void* arg);
  void forget();
};

inline void intrusive_ptr_add_ref(CFile* file) {
  if (file) file->incRef();
}
inline void intrusive_ptr_release(CFile* file) {
  if (file) file->decRef();
}

/// Upper-cases the ASCII letters of `s` in place.
void DUMMY_STRUPR(char* s);

/// A name as the file layer looks it up: upper case, cut to fit, padded with zeros.
template <int kSize>
struct FileKey {
  explicit FileKey(const char* name) {
    for (int i = 0; name && i < kSize - 1 && name[i]; ++i) text[i] = name[i];
    DUMMY_STRUPR(text);
  }
  char text[kSize] = {};
};
