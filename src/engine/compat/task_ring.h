// The handheld's task ring: callbacks in a fixed table, run in order of priority.
// Main thread only.
#pragma once

#include <cstdint>

struct RingTask {
  void (*callback)();  ///< Null while the record is free.
  RingTask* previous;
  RingTask* next;
  std::uint16_t flags;
  std::uint16_t priority;
  std::uint8_t* extra;  ///< A slot whose last byte belongs to the ring, or null.
  std::int32_t state;
  RingTask* parent;  ///< The task that was running when this one was added.
};

/// The kinds of extra data: 32 bytes, or 128.
inline constexpr int kTaskExtraA = 1;
inline constexpr int kTaskExtraB = 2;

extern "C" {

extern RingTask* tasTask;
extern std::uint32_t gu32MaxTaskNum;
extern std::uint8_t* ptasTaskExA;
extern std::uint8_t* ptasTaskExB;
extern std::uint16_t gu16MaxTaskExANum;
extern std::uint16_t gu16MaxTaskExBNum;
extern std::uint32_t gu32TaskNum;
extern std::uint32_t gu32TaskExANum;
extern std::uint32_t gu32TaskExBNum;
extern std::uint32_t gu32TaskGroupNo;
/// The index of the current group's head sentinel.
extern std::uint32_t gu32TaskGroupNoLeftShift1;
/// Where the search for a free record goes on.
extern std::uint16_t tu16Rp;
extern RingTask* gpsCurrentTask;

/// `tasks` is a power of two; four records go to the sentinels of the two groups.
void glInitTask(std::uint32_t tasks, std::uint16_t slotsA, std::uint16_t slotsB);
/// Drops every task.
void glInitTask2();
/// Adds a task behind those of the same priority. Null when no record or extra slot is free.
RingTask* glSetTask(void (*callback)(), std::uint16_t priority, int extraKind);
/// Runs the current group, lowest priority value first.
void glTaskDone();
/// Removes the running task.
void glDeadTask();
void glSetTaskMostHigh();
void slNullFunc();

}  // extern "C"
