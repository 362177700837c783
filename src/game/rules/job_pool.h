// The pool of short-lived per-frame jobs: popups, damage numbers, effects and running event
// scripts. Main thread only. A job is called with its own slot, and ends by freeing that slot.
// While it runs it may create, stop and free any job, but it never calls WorkMain.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

inline constexpr int kWorkSlots = 128;
inline constexpr int kWorkPriorities = 128;
/// What the game's own jobs are created with.
inline constexpr int kGameJobGroup = 0;
inline constexpr int kGameJobPriority = 10;
/// For the operations on a group: every job.
inline constexpr int kAllJobGroups = -1;

/// The argument is the job's WORK.
using WorkJob = std::function<void(void*)>;

struct WORK {
  WorkJob job;  ///< Empty in a free slot.
  void* mem;    ///< The job's scratch block. Null once the slot has been freed.
  WORK* next;
  std::int16_t priority;  ///< Lower runs earlier; within one priority, the higher slot does.
  std::int16_t stopFlag;
  std::int16_t group;
  void (*onClear)(WORK*);
  std::uint8_t clearFlag;  ///< WorkClear frees the slot.
};

extern WORK Work[kWorkSlots];
/// The first job of each priority in this frame.
extern WORK* WorkOT[kWorkPriorities];

/// Empties every slot. Called once, at boot.
void WorkInit();

/// Takes the first free slot and gives it `size` bytes of scratch, which are not cleared.
/// Returns null when there is no slot or no memory.
WORK* WorkGetWork(int group, int priority, int size, WorkJob job);

/// Frees the slot and its scratch block. A job that frees itself keeps its captures to the end of
/// the call, but not its scratch block.
void WorkFreeWork(WORK* slot);

// What follows acts on the running jobs of `group`, or of every group with kAllJobGroups.
void WorkFreeAll(int group);
/// WorkMain passes over a stopped job until it is started again.
void WorkStop(int group);
void WorkStart(int group);

/// Frees the jobs that have a clearFlag, each after its onClear.
void WorkClear();

/// Calls every running job once. A job created meanwhile usually starts in the next frame.
void WorkMain();

/// Work, the pool's slots.
WORK* GetWorkTbl();
/// The slots that hold a job.
int get_active_works();

/// Beside the C library's function: a count of 0 or less clears nothing.
void bzero(void* p, int n);

/// The scratch block of the slot that a job was called with.
template <class State>
State& workState(void* slot) {
  return *static_cast<State*>(static_cast<WORK*>(slot)->mem);
}

/// Starts one of the game's jobs with a copy of `state` as its scratch block. The block is freed
/// without a destructor. Returns null, and starts nothing, when the pool is exhausted.
template <class State>
WORK* startJob(WorkJob job, const State& state) {
  static_assert(std::is_trivially_destructible_v<State>);
  WORK* slot = WorkGetWork(kGameJobGroup, kGameJobPriority, sizeof(State), std::move(job));
  if (slot) new (slot->mem) State(state);
  return slot;
}
