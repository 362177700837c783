// The file manager: every file that the program reads is opened and read here.
//
// Requests wait in three rings. The worker thread serves the hi and normal rings, and so does a
// requester that finds nothing in progress; the main thread serves the main ring from run().
// Any thread may open files and queue requests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file/archive.h"
#include "platform/file/file.h"

class CLMutex;
class RequestQueue;

/// What a program that embeds the game may choose before the file manager is created.
struct FileEnvironment {
  /// Where the files lie; empty for the executable's directory.
  std::string baseDir;
  /// Without the worker every requester finishes the asynchronous requests before it returns, so
  /// that they complete on the same frame in every run.
  bool useWorker = true;
};

class CFileMgrMlt {
 public:
  class CFsDat;
  struct FILE_COMMAND_RQ;
  using FileRef = intrusive_ptr<CFile>;

  static constexpr int kHandleCount = 512;
  static constexpr int kArchiveSlots = 16;

  /// Set by the constructor and cleared by the destructor, like g_pFileMgr.
  static CFileMgrMlt* s_singleton;
  static FileEnvironment s_environment;

  /// The calling thread becomes the main thread.
  CFileMgrMlt();
  /// Handles that are still held become idle; dropping them later is harmless.
  ~CFileMgrMlt();

  /// Starts the worker and makes `dev` the data device.
  bool initFs(EDeviceType dev, bool loadIndices);
  /// The pump: one processing pass, then released handles return to the pool.
  void run(bool skipRelease);

  /// The directory of the game's files, without a trailing slash.
  const std::string& baseDir() const { return baseDir_; }
  /// The full path of a loose file.
  std::string pathOf(const char* name) const { return baseDir_ + '/' + name; }
  /// The path of a loose data file to read: that of its Japanese twin when the player reads
  /// Japanese and the twin is there.
  std::string readPathOf(const char* name) const;

  /// Null when the file is missing (logged), the device is unknown or no handle is free.
  FileRef openMlt(const char* name, EDeviceType dev = kDeviceData, EAccessType access = kAccessRead,
                  EFileWaitMode mode = FILE_WAIT_ASYNC, ECacheMode cacheMode = kCacheBypass);
  /// Opens a data-index entry by the number that getImageTableIndex gave.
  FileRef openMlt(int uid, EDeviceType dev, EAccessType access, EFileWaitMode mode,
                  ECacheMode cacheMode);
  /// A handle over a copy of `data`, or over `data` itself when `size` is 0. Either way the
  /// handle's size_ is 0 until the caller sets it.
  FileRef openMem(const void* data, unsigned size);
  intrusive_ptr<CFileArc> openArc(const char* name, bool top = true, EDeviceType dev = kDeviceData,
                                  EAccessType access = kAccessRead,
                                  EFileWaitMode mode = FILE_WAIT_ASYNC, int = 0);
  intrusive_ptr<CFileArcSound> openArcSound(const char* name, bool top = true,
                                            EDeviceType dev = kDeviceData,
                                            EAccessType access = kAccessRead,
                                            EFileWaitMode mode = FILE_WAIT_ASYNC, int = 0);
  void registArc(intrusive_ptr<CFileArc> arc, int slot);
  void unregistArc(int slot);
  /// A memory handle over a member of the archive in `slot`, or of any registered one with -1.
  FileRef openInArc(const char* name, bool copy, int slot);

  /// The stored size, also of a compressed entry; 0 when the file is missing.
  std::uint32_t getFileSize(const char* name, EDeviceType dev = kDeviceData) const;
  std::uint32_t getFileSize(int uid, EDeviceType dev) const;
  bool exist(const char* name, EDeviceType dev = kDeviceData, bool checkLoose = true) const;
  bool exist(int, EDeviceType, bool) const { return true; }
  /// The descriptor behind a handle; `channel` picks one of a data index's three.
  int getUid(const FileRef& file, int channel) const;
  /// Where an entry lies in its packed file; 0 for other handles.
  std::uint32_t getFileOffset(const FileRef& file) const;

  /// Loads a data index. Call it before any file is opened.
  bool addFsDat(const char* name);
  /// Whether the index of that name was loaded, neither missing nor damaged.
  bool hasIndex(const char* name) const;
  /// (Position of the index in load order << 24) + position of the entry; -1 when not listed.
  /// In Japanese an entry's Japanese twin is taken where there is one.
  int getImageTableIndex(const char* name, EDeviceType dev) const;

  /// With `keepRing` the next command comes from the same ring, so a request must follow.
  void seekRq(const FileRef& file, unsigned ofs, EFileWaitMode mode, FileCallback pFunc, void* pArg,
              ECbLevel level, bool keepRing);
  void readRq(const FileRef& file, unsigned size, void* dst, EFileWaitMode mode, FileCallback pFunc,
              void* pArg, ECbLevel level);
  void writeRq(const FileRef& file, unsigned size, void* src, EFileWaitMode mode,
               FileCallback pFunc, void* pArg, ECbLevel level);
  /// Holds its ring until `skip` more requests are queued; a cache hit cancels those.
  void readCacheRq(const FileRef& file, unsigned ofs, unsigned size, void* dst, EFileWaitMode mode,
                   int skip);
  void callbackRegistRq(const FileRef& file, EFileWaitMode mode, FileCallback pFunc, void* pArg,
                        ECbLevel level);
  /// A loose file loses its queued requests and is closed through the normal ring.
  void closeRq(const FileRef& file, EFileWaitMode mode = FILE_WAIT_ASYNC);
  /// Cancels the handle's queued requests with their callbacks.
  void cmdForceCancel(const FileRef& file);
  /// The handle's queued requests still run, but no longer call `pFunc`.
  void unRegistCallback(const FileRef& file, FileCallback pFunc);
  bool isBusy(CFile* file);

  /// Null when all handles are in use.
  CFile* popEmptyFile();
  void pushEmptyFile(CFile* file);

  /// Logs an entry of the normal ring and the state of the rings.
  void drawAsyncCmdBuffer(int index, EFileWaitMode mode);
  CLMutex* getCmdMutex(EFileWaitMode mode);
  void setCheckAsyncEnd(FILE_COMMAND_RQ* rq, EFileWaitMode mode);

  // There is no disc to wait for or to recover from.
  void waitReady(EDeviceType) {}
  bool checkReady(EDeviceType) { return true; }
  bool isDiscNg() { return false; }
  void recoveryAsyncCmdBufferIndex() {}

 private:
  struct Listing;

  /// Null for a number that names no entry.
  const Listing* listingOf(int imageIndex) const;
  int findListed(const char* name) const;
  /// The name that a read of a data file opens: its Japanese twin's when the player reads
  /// Japanese and the twin is listed or lies beside the executable; else the name itself.
  std::string localName(const char* name, EDeviceType dev) const;
  FileRef newHandle(const char* name, EDeviceType dev, EAccessType access, ECacheMode cacheMode);
  void bindEntry(CFile& file, int imageIndex) const;
  bool bindLooseFile(const FileRef& file, EFileWaitMode mode);
  void queueOpen(const FileRef& file, EFileWaitMode mode);
  void sweepReleased();

  std::string baseDir_;
  EDeviceType dataDevice_ = kDeviceNone;
  CFile* firstFree_ = nullptr;
  std::unique_ptr<CLMutex> poolLock_;
  std::vector<std::unique_ptr<CFsDat>> indices_;
  std::vector<std::string> indexNames_;  ///< In the same order.
  intrusive_ptr<CFileArc> archives_[kArchiveSlots];
  std::unique_ptr<RequestQueue> requests_;
};

extern CFileMgrMlt* g_pFileMgr;
