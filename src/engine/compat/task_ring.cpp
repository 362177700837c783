/*
 * Links the used records of one table into a priority-ordered list for each group, between a head
 * and a tail sentinel. glInitTask allocates the table and both extra pools and ends in
 * glInitTask2, which can also empty the ring by itself without new memory. glTaskDone walks the
 * current group and publishes the running record in gpsCurrentTask, from which glSetTask takes the
 * parent and glDeadTask the record to remove.
 */
#include "engine/compat/task_ring.h"

#include <algorithm>
#include <functional>

#include "engine/compat/file_io.h"

RingTask* tasTask;
std::uint32_t gu32MaxTaskNum;
std::uint8_t* ptasTaskExA;
std::uint8_t* ptasTaskExB;
std::uint16_t gu16MaxTaskExANum;
std::uint16_t gu16MaxTaskExBNum;
std::uint32_t gu32TaskNum;
std::uint32_t gu32TaskExANum;
std::uint32_t gu32TaskExBNum;
std::uint32_t gu32TaskGroupNo;
std::uint32_t gu32TaskGroupNoLeftShift1;
std::uint16_t tu16Rp;
RingTask* gpsCurrentTask;

namespace {

constexpr unsigned kAlignment = 16;
constexpr std::uint32_t kSentinels = 4;
constexpr std::int32_t kStateReady = 2;

/// One of the two pools of extra data.
struct ExtraArea {
  std::uint8_t*& memory;
  std::uint16_t& slots;
  std::uint32_t& slotsInUse;
  unsigned slotSize;

  unsigned bytes() const { return slots * slotSize; }
  // The last byte of a slot, 31 or 127, marks it as taken. A task that wrote 0 there would let
  // take() hand the slot out twice.
  std::uint8_t& inUseFlag(std::uint8_t* slot) const { return slot[slotSize - 1]; }

  void allocate(std::uint16_t count) const {
    _glFree(memory);
    slots = count;
    memory = count ? static_cast<std::uint8_t*>(glMalloc(kAlignment, bytes())) : nullptr;
  }

  void clear() const {
    std::fill_n(memory, bytes(), 0);
    slotsInUse = 0;
  }

  std::uint8_t* take() const {
    for (std::uint8_t* slot = memory; slot != memory + bytes(); slot += slotSize) {
      if (inUseFlag(slot)) continue;
      inUseFlag(slot) = 1;
      ++slotsInUse;
      return slot;
    }
    return nullptr;
  }

  void releaseIfOwned(std::uint8_t* slot) const {
    // Null and slots of the other pool fall outside the range, so glDeadTask can offer a slot to
    // both pools. std::less also orders pointers into different blocks.
    if (std::less<>()(slot, memory) || !std::less<>()(slot, memory + bytes())) return;
    inUseFlag(slot) = 0;
    --slotsInUse;
  }
};

constexpr ExtraArea kAreaA{ptasTaskExA, gu16MaxTaskExANum, gu32TaskExANum, 32};
constexpr ExtraArea kAreaB{ptasTaskExB, gu16MaxTaskExBNum, gu32TaskExBNum, 128};

RingTask* nextFreeRecord() {
  do {
    // The mask wraps the index only for a power of two. With 8 records, 7 is followed by 0, and
    // the sentinels 0 to 3 are passed over because they have callbacks. The loop needs a free
    // record to end.
    tu16Rp = (tu16Rp + 1) & (gu32MaxTaskNum - 1);
  } while (tasTask[tu16Rp].callback);
  return &tasTask[tu16Rp];
}

}  // namespace

void glInitTask(std::uint32_t tasks, std::uint16_t slotsA, std::uint16_t slotsB) {
  _glFree(tasTask);
  gu32MaxTaskNum = std::max(tasks, kSentinels);
  tasTask = static_cast<RingTask*>(glCalloc(kAlignment, gu32MaxTaskNum * sizeof(RingTask)));
  kAreaA.allocate(slotsA);
  kAreaB.allocate(slotsB);
  glInitTask2();
}

void glInitTask2() {
  std::fill_n(tasTask, gu32MaxTaskNum, RingTask{});
  for (RingTask* head = tasTask; head != tasTask + kSentinels; head += 2) {
    RingTask* tail = head + 1;
    *head = {.callback = slNullFunc, .next = tail};
    *tail = {.callback = slNullFunc, .previous = head, .priority = UINT16_MAX};
  }
  gu32TaskGroupNo = gu32TaskGroupNoLeftShift1 = gu32TaskNum = 0;
  tu16Rp = kSentinels - 1;
  gpsCurrentTask = nullptr;
  kAreaA.clear();
  kAreaB.clear();
}

RingTask* glSetTask(void (*callback)(), std::uint16_t priority, int extraKind) {
  // Tested first, so that a full table neither costs an extra slot nor traps nextFreeRecord in its
  // loop.
  if (gu32TaskNum + kSentinels >= gu32MaxTaskNum) return nullptr;
  std::uint8_t* extra = nullptr;
  if (extraKind == kTaskExtraA || extraKind == kTaskExtraB) {
    extra = (extraKind == kTaskExtraA ? kAreaA : kAreaB).take();
    if (!extra) return nullptr;
  }

  // The walk passes equal priorities and stops at the tail, which has no next. Among 1, 3, 3 and
  // 5, a new 3 goes in front of the 5.
  RingTask* after = tasTask[gu32TaskGroupNoLeftShift1].next;
  while (after->next && after->priority <= priority) after = after->next;
  RingTask* task = nextFreeRecord();
  *task = {.callback = callback,
           .previous = after->previous,
           .next = after,
           .priority = priority,
           .extra = extra,
           .state = kStateReady,
           .parent = gpsCurrentTask};
  task->previous->next = task;
  after->previous = task;
  ++gu32TaskNum;
  return task;
}

void glTaskDone() {
  // The link is read after the callback returns, so a task that the callback adds further on still
  // runs in this pass.
  for (RingTask* task = &tasTask[gu32TaskGroupNoLeftShift1]; task; task = task->next) {
    gpsCurrentTask = task;
    task->callback();
  }
}

void glDeadTask() {
  RingTask* task = gpsCurrentTask;
  // A second call in a row finds a null callback, and a call after the pass finds the tail
  // sentinel, which must stay linked.
  if (!task || !task->callback || task < tasTask + kSentinels) return;
  // Its own links stay, so that glTaskDone finds the task that follows.
  task->previous->next = task->next;
  task->next->previous = task->previous;
  task->callback = nullptr;
  kAreaA.releaseIfOwned(task->extra);
  kAreaB.releaseIfOwned(task->extra);
  --gu32TaskNum;
}

void glSetTaskMostHigh() {}
void slNullFunc() {}
