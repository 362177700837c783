// Putting things off: blocks that must outlive the frame that let go of them, and tasks for later.
#pragma once

#include <cstddef>
#include <cstdint>

/// Frees each block on the second `run` after it was queued. Any thread may queue.
class CDelayFreeMgr {
 public:
  enum class MemoryType : std::uint8_t { kProgramHeap = 0 };
  static constexpr int kCapacity = 8192;

  /// Ignores null. A block that finds the list full is logged and never freed, since somebody may
  /// still be reading it.
  void add(void* block, MemoryType type = MemoryType::kProgramHeap);
  /// Main thread, once a frame.
  void run();

 private:
  struct List {
    void* blocks[kCapacity];
    MemoryType types[kCapacity];
    std::uint16_t count;
  };

  List lists_[2] = {};
  std::uint16_t filling_ = 0;
};

extern CDelayFreeMgr g_delayFreeMgr;

/// Objects of derived classes are allocated zero-filled; a full heap throws std::bad_alloc.
struct CZeroFillNew {
  static void* operator new(std::size_t size);
  static void operator delete(void* object);
};

/// Work for the main thread. It stays listed until it is removed or destroyed.
class CTask : public CZeroFillNew {
 public:
  explicit CTask(std::uint16_t priority = 0) : priority_(priority) {}
  virtual ~CTask();
  CTask(const CTask&) = delete;
  CTask& operator=(const CTask&) = delete;

  /// May delete the task.
  virtual void exec() = 0;

  /// By address, null last.
  static bool s_taskPtrSort(const CTask* a, const CTask* b);
  /// Lowest priority value first.
  static bool s_taskPrioSort(const CTask* a, const CTask* b);

 protected:
  std::uint16_t priority_;
};

/// The list of tasks, which it does not own. Main thread only.
class CTaskMgr {
 public:
  static constexpr std::uint32_t kCapacity = 2048;

  static void create();
  static void release();

  /// False, with a log line, when the list is full.
  bool add(CTask* task);
  void remove(const CTask* task);
  bool isTaskPtr(const CTask* task) const;
  std::uint32_t count() const { return count_; }
  /// Executes every task, in order of priority.
  void run();

 private:
  CTask* tasks_[kCapacity] = {};
  std::uint32_t count_ = 0;
};

extern CTaskMgr* g_pTaskMgr;
