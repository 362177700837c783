// Loads that run behind the frame loop. A job starts a read, waits for it without blocking, and
// then puts the data to use. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <new>
#include <utility>
#include <vector>

enum eLOAD_PRIORITY : int { kLoadUrgent, kLoadNormal, kLoadIdle, kLoadPriorities };
enum eLOAD_SYNC_MODE : int { kLoadSync, kLoadAsync };

class clsLoadQueue {
 public:
  virtual ~clsLoadQueue() = default;

  virtual void PreProcess() {}
  /// True once the work that PreProcess started is finished.
  virtual bool Wait() { return false; }
  virtual void PostProcess() {}
  /// The job was taken out of the queue unfinished.
  virtual void Cancel() {}

  /// Goes as far as it can; true when the job is done.
  bool step();

 private:
  enum class State { kNew, kWaiting, kDone };
  State state_ = State::kNew;
};

/// Done when its function answers true.
class clsLoadQueue_Callback : public clsLoadQueue {
 public:
  explicit clsLoadQueue_Callback(std::function<bool()> isDone) : isDone_(std::move(isDone)) {}
  bool Wait() override { return isDone_(); }

 private:
  std::function<bool()> isDone_;
};

class clsLoadManager {
 public:
  static constexpr std::size_t kSlotSize = 512;
  static constexpr int kNoJob = -1;
  enum CancelResult { kCancelled, kInProgress, kNotQueued };

  static inline clsLoadManager* s_singleton = nullptr;

  ~clsLoadManager() { Finalize(); }
  void Initialize();
  void Finalize();

  /// Builds a job in a free slot and queues it. Returns its number, or kNoJob without a slot.
  template <typename Job, typename... Arguments>
  int enqueue(eLOAD_PRIORITY priority, Arguments&&... arguments) {
    static_assert(sizeof(Job) <= kSlotSize);
    void* slot = AllocQueue();
    if (!slot) return kNoJob;
    return AddLoadQueue(new (slot) Job(std::forward<Arguments>(arguments)...), priority);
  }

  /// A slot to construct a job in, or null.
  clsLoadQueue* AllocQueue();
  int AddLoadQueue(clsLoadQueue* job, eLOAD_PRIORITY priority);
  /// Destroys a job that is not queued and takes its slot back.
  void FreeQueue(clsLoadQueue* job);

  /// Once a frame: steps the most urgent job, and finishes at most five.
  void Update();
  void WaitLoad();
  bool IsLoading() const;
  bool IsLoadingQueue(int number) const;
  /// A cancelled job is destroyed.
  CancelResult LoadCancel(int number);

  // The jobs between these two marks form a loading phase that a screen can wait on.
  static void SyncLoadStart(eLOAD_PRIORITY priority);
  static void SyncLoadEnd(eLOAD_PRIORITY priority);
  static bool SyncLoadEnd_Release_Callback() { return true; }
  /// Takes effect when the queue reaches this point.
  void SetSyncMode(eLOAD_SYNC_MODE mode, eLOAD_PRIORITY priority);
  bool IsSyncLoading() const;

  // There is no loading indicator.
  void Render() {}
  void Update_NowLoading() {}
  void Render_NowLoading() {}

 private:
  friend class clsLoadQueue_SetSyncMode;

  struct Slot {
    alignas(std::max_align_t) std::byte bytes[kSlotSize];
  };
  struct Entry {
    clsLoadQueue* job;
    int number;
  };
  using Ring = std::deque<Entry>;

  Ring* mostUrgentRing();

  std::vector<Slot> pool_;
  std::vector<void*> freeSlots_;
  Ring rings_[kLoadPriorities];
  std::uint16_t nextNumber_ = 0;
  bool steppedInSync_ = false;
  eLOAD_SYNC_MODE syncMode_ = kLoadAsync;
};
