// The root of the animation player: its fixed pools and the two walks over them in each frame.
// A full pool gives null, and the caller goes without. Main thread only.
#pragma once

#include <cstdint>

#include "library/anim/hit_check.h"
#include "library/anim/layers/layer_thread.h"
#include "library/anim/play_manager_3d.h"
#include "library/anim/play_task.h"
#include "library/anim/timed_event.h"
#include "library/anim/tree/tree_list.h"

namespace Anm {

constexpr int kObjectCapacity = 256;
constexpr int kTaskCapacity = 256;
constexpr int kThreadCapacity = 1024;
constexpr int kEventCapacity = 256;

class clsPlayControl {
 public:
  /// Allocates the pools, and that of the timed events. They are never freed.
  void Init();
  /// Deletes every object and empties the object, task and thread pools.
  void ResetAll();
  void ResetHitArea();

  /// The newest top-level object is drawn first.
  clsPlayManager3D* NewAnmObj();
  /// Stops and deletes the object and its child objects.
  void DelAnmObj(clsPlayManager3D* object);
  /// Finds the ends of the top-level list again after `object` was moved in the tree.
  void mNoticeChangeClassAnmObj(clsPlayManager3D* object);

  clsPlayTask* NewTask() { return tasks.NewFoot(nullptr); }
  clsPlayTask* NewTaskChild(clsPlayTask* task) { return tasks.NewFoot(task); }
  /// Deletes the task with its child tasks and their threads; its object or layer forgets it.
  void DelTask(clsPlayTask* task);

  clsPlayThread* NewThreadHead(clsPlayThread* parent) { return threads.NewThreadHead(parent); }
  clsPlayThread* NewThreadFoot(clsPlayThread* parent) { return threads.NewFoot(parent); }
  void DelThread(clsPlayThread* thread) { threads.Del(thread); }

  clsRectArea* NewHitArea() { return hitAreas.NewFoot(nullptr); }
  clsRectArea* NewHitAreaChild(clsRectArea* area) { return hitAreas.NewFoot(area); }
  void DeleteHitArea(clsRectArea* area) { hitAreas.Del(area); }

  /// Advances every task, parents before children, and retires those that have finished.
  void NextFrame();
  /// Places and draws every object.
  void Draw();

  static void sSetSpeedMask(std::uint32_t mask) { su32SpeedMask = mask; }
  /// ANDed into every task's speed: kRunningMask, or 0 to hold them all.
  static inline std::uint32_t su32SpeedMask = kRunningMask;

  clsListTableControl<clsPlayManager3D> objects;
  clsListTableControl<clsPlayTask> tasks;
  clsListTableControl<clsPlayThread> threads;
  clsListTableControl<clsRectArea> hitAreas;  ///< The game gives it no storage.

 private:
  void mNextFrameTaskTree(clsPlayTask* first);
};

extern clsPlayControl gAnimePlayControl;
extern clsNodePool<clsPlayEvent> gEventManager;

}  // namespace Anm
