/*
 * Puts off two kinds of work: freeing blocks and running tasks. Queued blocks gather in one of two
 * lists; a run swaps the lists and frees what the other one has held since before the previous
 * swap. Tasks sit in an array of plain pointers that is sorted by address to remove one and by
 * priority to run them, so its order means nothing between calls.
 */
#include "platform/memory/deferred_free.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "platform/log.h"
#include "platform/memory/program_heap.h"

constinit CDelayFreeMgr g_delayFreeMgr;
CTaskMgr* g_pTaskMgr = nullptr;

namespace {

/// The file manager's worker queues blocks while the main thread swaps the lists.
constinit std::mutex listMutex;

}  // namespace

void CDelayFreeMgr::add(void* block, MemoryType type) {
  if (!block) return;
  const std::lock_guard lock(listMutex);
  List& list = lists_[filling_];
  if (list.count == kCapacity) return err_printf("CDelayFreeMgr::add : the list is full.\n");
  list.blocks[list.count] = block;
  list.types[list.count] = type;
  ++list.count;
}

void CDelayFreeMgr::run() {
  // Held through the frees as well, so nothing that GmemHeap_free calls may queue a block: the
  // mutex is not recursive.
  const std::lock_guard lock(listMutex);
  // A block queued in list 0 survives the run that flips to 1 and is freed by the next, which
  // flips back to 0 and leaves that list empty for new blocks.
  filling_ ^= 1;
  List& older = lists_[filling_];
  for (int i = 0; i < older.count; ++i) {
    if (older.types[i] == MemoryType::kProgramHeap) {
      GmemHeap_free(older.blocks[i]);
    } else {
      err_printf("CDelayFreeMgr::run ／未実装のメモリタイプです。\n");
    }
  }
  older.count = 0;
}

// As the global operator new: a constructor must never run on a null object.
void* CZeroFillNew::operator new(std::size_t size) {
  void* const object = GmemHeap_calloc(1, size);
  if (!object) throw std::bad_alloc();
  return object;
}
void CZeroFillNew::operator delete(void* object) { GmemHeap_free(object); }

CTask::~CTask() {
  if (g_pTaskMgr) g_pTaskMgr->remove(this);
}

bool CTask::s_taskPtrSort(const CTask* a, const CTask* b) {
  return a && (!b || std::less<>()(a, b));
}

bool CTask::s_taskPrioSort(const CTask* a, const CTask* b) { return a->priority_ < b->priority_; }

void CTaskMgr::create() { g_pTaskMgr = new CTaskMgr; }

void CTaskMgr::release() {
  delete g_pTaskMgr;
  g_pTaskMgr = nullptr;
}

bool CTaskMgr::add(CTask* task) {
  if (count_ == kCapacity) {
    err_printf("CTaskMgr::add : the list is full.\n");
    return false;
  }
  tasks_[count_++] = task;
  return true;
}

void CTaskMgr::remove(const CTask* task) {
  CTask** const end = tasks_ + count_;
  // The binary search needs address order. This undoes the order of priority, which run restores.
  std::sort(tasks_, end, CTask::s_taskPtrSort);
  CTask** const found = std::lower_bound(tasks_, end, task, CTask::s_taskPtrSort);
  if (found == end || *found != task) return;
  std::copy(found + 1, end, found);
  tasks_[--count_] = nullptr;
}

bool CTaskMgr::isTaskPtr(const CTask* task) const {
  return std::find(tasks_, tasks_ + count_, task) != tasks_ + count_;
}

void CTaskMgr::run() {
  // Tasks of equal priority run in no fixed order, since this sort is not stable. A task added
  // during the run waits for the next one.
  std::sort(tasks_, tasks_ + count_, CTask::s_taskPrioSort);
  // A task that deletes itself reorders the list.
  for (CTask* task : std::vector(tasks_, tasks_ + count_)) task->exec();
}
