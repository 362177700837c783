/*
 * Runs the jobs of a fixed slot array in priority order. WorkGetWork fills a free slot, WorkMain
 * links the occupied ones into one list for each priority and calls those that are not stopped,
 * and WorkFreeWork empties a slot. A slot is occupied exactly while its `job` is non-empty.
 */
#include "game/rules/job_pool.h"

#include <algorithm>
#include <cstring>

#include "engine/compat/file_io.h"
#include "library/model/pools.h"

WORK Work[kWorkSlots];
WORK* WorkOT[kWorkPriorities];

namespace {

constexpr int kScratchPool = 3;
constexpr unsigned kInitialScratchSize = 1024;

bool isBusyIn(const WORK& slot, int group) {
  return slot.job && (group < 0 || slot.group == group);
}

void setStopFlags(int group, bool stopped) {
  for (WORK& slot : Work) {
    if (isBusyIn(slot, group)) slot.stopFlag = stopped;
  }
}

// Clamps the priority, so 200 lands in list 127 and -5 in list 0. Each slot goes in at the front
// of its list.
void linkByPriority() {
  std::ranges::fill(WorkOT, nullptr);
  for (WORK& slot : Work) {
    slot.next = nullptr;
    if (!slot.job) continue;
    WORK*& head = WorkOT[std::clamp<int>(slot.priority, 0, kWorkPriorities - 1)];
    slot.next = std::exchange(head, &slot);
  }
}

// The slot holds only a reference during the call, so that freeing or reusing it does not destroy
// the callable that is running.
void run(WORK& slot) {
  WorkJob running = std::exchange(slot.job, nullptr);
  // The reference also keeps the slot occupied, so WorkGetWork cannot hand it out during the call.
  slot.job = std::ref(running);
  running(&slot);
  // Finding the reference still there means that the job neither freed nor refilled its slot, so
  // the callable goes back.
  if (slot.job.target<std::reference_wrapper<WorkJob>>()) slot.job = std::move(running);
}

}  // namespace

void WorkInit() {
  for (WORK& slot : Work) {
    slot.job = nullptr;
    slot.next = nullptr;
    slot.mem = glMallocHiAlign16(kInitialScratchSize);
  }
}

WORK* WorkGetWork(int group, int priority, int size, WorkJob job) {
  WORK* slot = std::ranges::find_if(Work, [](const WORK& candidate) { return !candidate.job; });
  if (slot == std::end(Work)) return nullptr;
  void* scratch = size > 0 ? Vel3d_Mem_Malloc(kScratchPool, size) : nullptr;
  // Leaving before the slot is written keeps it free when memory runs out.
  if (size > 0 && !scratch) return nullptr;

  slot->job = std::move(job);
  slot->mem = scratch;
  slot->group = static_cast<std::int16_t>(group);
  slot->priority = static_cast<std::int16_t>(priority);
  slot->stopFlag = 0;
  slot->onClear = nullptr;
  slot->clearFlag = 0;
  return slot;
}

void WorkFreeWork(WORK* slot) {
  if (!slot) return;
  Vel3d_Mem_Free(kScratchPool, std::exchange(slot->mem, nullptr));
  // `next` stays as it is, so WorkMain can walk on from a job that freed itself.
  slot->job = nullptr;
}

void WorkFreeAll(int group) {
  for (WORK& slot : Work) {
    if (isBusyIn(slot, group)) WorkFreeWork(&slot);
  }
}

void WorkStop(int group) { setStopFlags(group, true); }

void WorkStart(int group) { setStopFlags(group, false); }

void WorkClear() {
  for (WORK& slot : Work) {
    if (!slot.job || !slot.clearFlag) continue;
    // The scratch block still exists here, so onClear may use it.
    if (slot.onClear) slot.onClear(&slot);
    WorkFreeWork(&slot);
  }
}

void WorkMain() {
  linkByPriority();
  for (WORK* head : WorkOT) {
    for (WORK* slot = head; slot; slot = slot->next) {
      // Tested again because an earlier job may have freed or stopped this one since the lists
      // were linked.
      if (slot->job && !slot->stopFlag) run(*slot);
    }
  }
}

WORK* GetWorkTbl() { return Work; }

int get_active_works() {
  return static_cast<int>(
      std::ranges::count_if(Work, [](const WORK& slot) { return slot.job != nullptr; }));
}

void bzero(void* p, int n) {
  if (n > 0) std::memset(p, 0, static_cast<std::size_t>(n));
}
