/*
 * Sets up the animation player's pools and walks its object and task trees. Init has to run before
 * nodes are requested, since a pool has no capacity until then. Deletion goes from the children up
 * and releases what a node holds elsewhere, such as events or threads, before the node itself
 * returns to its pool.
 */
#include "library/anim/tree/pools.h"

#include "engine/compat/file_io.h"

namespace Anm {

clsPlayControl gAnimePlayControl;
clsNodePool<clsPlayEvent> gEventManager;

namespace {

/// One block holds the nodes and then their pointers. Without memory the pool stays empty.
template <typename T>
void allocatePool(clsNodePool<T>& pool, int capacity) {
  // The pointer array starts right where the nodes end, so a single allocation serves both.
  void* block = glMallocAlign16(capacity * (sizeof(T) + sizeof(T*)));
  if (!block) return;
  T* nodes = static_cast<T*>(block);
  pool.Init(nodes, reinterpret_cast<T**>(nodes + capacity), capacity);
}

}  // namespace

void clsPlayControl::Init() {
  *this = {};
  gEventManager = {};
  allocatePool(objects, kObjectCapacity);
  allocatePool(tasks, kTaskCapacity);
  allocatePool(threads, kThreadCapacity);
  allocatePool(gEventManager, kEventCapacity);
  // The capacity is 0 if the allocation failed, which skips this loop.
  for (int i = 0; i < objects.capacity; ++i) objects.storage[i].Reset();
}

void clsPlayControl::ResetAll() {
  while (objects.head) DelAnmObj(objects.head);
  while (tasks.head) DelTask(tasks.head);
  objects.Clear();
  tasks.Clear();
  threads.Clear();
}

void clsPlayControl::ResetHitArea() { hitAreas.Clear(); }

clsPlayManager3D* clsPlayControl::NewAnmObj() {
  clsPlayManager3D* object = objects.NewThreadHead(nullptr);
  if (object) object->Reset();
  return object;
}

void clsPlayControl::DelAnmObj(clsPlayManager3D* object) {
  while (object->child) DelAnmObj(object->child);
  object->Reset();
  object->ReleaseEvent();
  objects.Del(object);
}

void clsPlayControl::mNoticeChangeClassAnmObj(clsPlayManager3D* object) {
  // The move may have changed either end of the list, so both are found again from a node known to
  // be linked.
  objects.head = &firstRoot(*object);
  objects.tail = &lastSibling(*objects.head);
}

void clsPlayControl::DelTask(clsPlayTask* task) {
  while (task->child) DelTask(task->child);
  if (task->owner) task->owner->task = nullptr;
  // The spawner may already point to a newer task, whose link must survive.
  if (task->spawner && task->spawner->spawnedTask == task) task->spawner->spawnedTask = nullptr;
  task->delAnimeTexture();
  task->ReleaseThread();
  tasks.Del(task);
  *task = {};
}

void clsPlayControl::NextFrame() { mNextFrameTaskTree(tasks.head); }

void clsPlayControl::mNextFrameTaskTree(clsPlayTask* first) {
  for (clsPlayTask *task = first, *following; task; task = following) {
    // DelTask unlinks the task, so its successor is read first. A finished task's children go with
    // it and are not advanced.
    following = task->next;
    if (task->NextFrame(0)) {
      mNextFrameTaskTree(task->child);
    } else {
      DelTask(task);
    }
  }
}

void clsPlayControl::Draw() {
  for (clsPlayManager3D* object = objects.head; object; object = object->next) {
    object->mCalculate();
    object->Draw();
  }
}

}  // namespace Anm
