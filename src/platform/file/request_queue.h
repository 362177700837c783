// The file manager's three request rings and the threads that serve them. Private to this folder.
//
// Lock order: the processing lock, a ring's lock, the count lock. Commands and callbacks run under
// the processing lock alone, so they may queue requests and never hold up a requester.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/file/file_manager.h"
#include "platform/thread.h"

enum FileCommand : int {
  FILE_CMD_NONE = 0,
  FILE_CMD_OPEN = 1,
  FILE_CMD_SEEK = 2,
  FILE_CMD_READ_CACHE = 3,
  FILE_CMD_READ = 4,
  FILE_CMD_WRITE = 5,
  FILE_CMD_CLOSE = 6,
  FILE_CMD_CALLBACK_MAIN = 7,  ///< A callback relayed to the main thread.
  FILE_CMD_CALLBACK = 8,
  FILE_CMD_CANCELED = 10,
};

/// The rings from which the next command may come.
enum RingMask : int { kHiRing = 1, kMainRing = 2, kNormalRing = 4, kAnyRing = 7 };

/// The rings whose command is in progress.
enum RunMask : unsigned { ASYNC_RUN_NORMAL = 1, ASYNC_RUN_HI = 2, ASYNC_RUN_MAIN = 4 };

struct CFileMgrMlt::FILE_COMMAND_RQ {
  FileRef file;
  FileCommand cmd = FILE_CMD_NONE;
  int dev = 0;
  int access = 0;
  std::uint64_t ofs = 0;
  std::uint32_t size = 0;
  int extBuf = 0;  ///< The RingMask that holds once this entry is done.
  void* ptr = nullptr;
  FileCallback pFunc = nullptr;
  void* pArg = nullptr;  ///< For a cache read, the number of entries that a hit cancels.
  ECbLevel cbLevel = kCallbackOnMain;
  int pd = 0;
};

class RequestQueue {
 public:
  using Request = CFileMgrMlt::FILE_COMMAND_RQ;

  explicit RequestQueue(CFileMgrMlt& manager);

  void startWorker();
  /// From then on the requesters serve the asynchronous rings themselves.
  void stopWorker();
  /// Forgets every queued request. No other thread may be using the queue.
  void discardAll();

  /// Queues a request, then helps to serve it.
  void submit(Request request, EFileWaitMode mode);
  /// One processing pass of the kind that suits the calling thread.
  void pump();
  bool isBusy(const CFile& file);
  void cancel(const CFile& file);
  void forgetCallback(const CFile& file, FileCallback callback);

  RingMask maskOf(EFileWaitMode mode) { return ringOf(mode).mask; }
  CLMutex& lockOf(EFileWaitMode mode) { return ringOf(mode).lock; }
  void dumpEntry(int index, EFileWaitMode mode);
  void rememberEntry(const Request& request, EFileWaitMode mode);

 private:
  struct Ring {
    static constexpr std::uint32_t kSlots = 2048;
    /// Requesters stop here; the rest is for relayed callbacks and requests that belong together.
    static constexpr std::uint32_t kCrowded = kSlots - 64;

    Request& at(std::uint32_t index) { return slots[index % kSlots]; }
    std::uint32_t count() const { return idx - idxStart; }

    RingMask mask;
    RunMask running;
    CLMutex lock{};
    std::array<Request, kSlots> slots{};
    // These change under both the ring's lock and the count lock; either is enough to read them.
    std::uint32_t idx = 0;         ///< Where the next entry goes.
    std::uint32_t idxStart = 0;    ///< The first entry that is not done.
    int skipAsyncCmdRunWait_ = 0;  ///< Requests still to come behind a cache read.
    const Request* remembered = nullptr;
    int rememberedDescriptor = -1;
  };

  struct Indices {
    int idx;
    int idxStart;
  };

  static void* s_asyncEndCheckThread(void* queue);
  void checkAsyncEnd();
  void checkAsyncEvent();

  Ring& ringOf(EFileWaitMode mode);
  bool tryEnqueue(Ring& ring, Request& request);
  bool makeRoom();
  void append(Ring& ring, Request&& request);
  void helpServe(const Ring& ring, FileCommand command);
  void serveWithoutWorker();

  bool nextCmdProc(bool asMain);
  std::uint32_t runnableCount(const Ring& ring);
  bool runHead(Ring& ring);
  void drainMainRing();
  void endAsyncCmdProc(const Request& head);
  void endAsyncHiCmdProc(const Request& head);
  void callOrRelay(const Request& done);
  void retireHead(Ring& ring);

  bool execute(Ring& ring, Request& request);
  void executeOpen(const Request& request);
  bool executeRead(const Request& request);
  void executeCacheRead(Ring& ring, const Request& request);
  void cancelEntry(Request& entry);
  void cancelFollowers(Ring& ring, const CFileMgrMlt::FileRef& file, std::intptr_t count);
  template <typename Visitor>
  void forEachWaiting(Ring& ring, const CFile& file, Visitor visit);

  Indices indicesOf(const Ring& ring);
  void trace(const char* opening, const char* label);
  void reportEmptyEntry();

  CFileMgrMlt& manager_;
  Ring main_{kMainRing, ASYNC_RUN_MAIN};
  Ring normal_{kNormalRing, ASYNC_RUN_NORMAL};
  Ring hi_{kHiRing, ASYNC_RUN_HI};
  std::array<std::uint32_t, CFileMgrMlt::kHandleCount> pending_{};  ///< By pool index.

  // These change only under the processing lock.
  std::atomic<bool> cmdProcLock_ = false;  ///< Turns a pass within a pass into nothing.
  std::atomic<int> nextBuf_ = kAnyRing;
  std::atomic<unsigned> asyncRun_ = 0;

  CLMutex processingLock_;
  CLMutex countLock_;
  CEventFlag event_{"file_mgr"};
  std::atomic<bool> hasWorker_ = false;
  std::unique_ptr<CThread> worker_;
  const pthread_t mainThread_ = CThread::getCurrentThreeadID();
};

/// The calling thread's id as the log shows it.
inline unsigned loggedThreadId() { return static_cast<unsigned>(CThread::getCurrentThreeadID()); }
