// A task's tree of layers: building it, its textures, its current keys and its child animations.
#include "library/anim/layers/layer_thread.h"

#include <algorithm>

#include "library/anim/bank.h"
#include "library/anim/texture_cache.h"
#include "library/anim/tree/pools.h"

namespace Anm {

// The keys must be sorted by frame. Of several keys on one frame the last wins: with keys at 0, 5,
// 5 and 9, frame 5 gives the third. An empty span gives null.
const KEY_INFO* lastKeyReached(std::span<const KEY_INFO> keys, int wholeFrame) {
  const auto later = std::ranges::upper_bound(keys, wholeFrame, {}, &KEY_INFO::frame);
  return later == keys.begin() ? nullptr : &later[-1];
}

void clsPlayThread::Setup(clsPlayTask* task, const LYR_INFO* ownLayer) {
  const clsVa1Format& format = *task->format;
  layer = ownLayer;
  currentKey = format.keysOf(*layer).data();
  spawnedTask = nullptr;
  for (int index = layer->firstChild; index >= 0; index = format.layers[index].nextSibling) {
    // When no thread can be had, this child and its descendants are left out, and the loop goes on
    // with the next sibling.
    if (clsPlayThread* thread = gAnimePlayControl.NewThreadHead(this)) {
      thread->Setup(task, &format.layers[index]);
    }
  }
}

void clsPlayThread::RefreshGroup(clsPlayTask* task) { chooseTextures(*task, true); }

void clsPlayThread::RefreshGroupAnimeTexture(clsPlayTask* task) { chooseTextures(*task, false); }

void clsPlayThread::chooseTextures(clsPlayTask& task, bool lookUpFile) {
  // A child animation is dressed as a whole by the layer that started it.
  const LYR_INFO& source = task.spawner && task.spawner->layer ? *task.spawner->layer : *layer;
  const bool namesSource = source.sourceFile() != 0;
  const bool isGroup = namesSource && source.isGroup();
  group = isGroup ? task.groupTable->GetGroupData(source.groupId()) : nullptr;

  // A layer without a source, or whose group is missing or hidden, drops its file. Only a pass
  // with lookUpFile fills it again, so showing a group takes RefreshGroup;
  // RefreshGroupAnimeTexture is not enough.
  if (!namesSource || (isGroup && !(group && group->visible))) {
    sourceFormat.reset();
  } else if (lookUpFile) {
    sourceFormat = share(VelAnmGetVa1(group ? group->animeNo : source.sourceFile()));
  }
  clsAnimeTextureManager::choose(textureSet, sourceFormat.get(), group ? group->palette : 0);

  for (clsPlayThread* thread = child; thread; thread = thread->next) {
    thread->chooseTextures(task, lookUpFile);
  }
}

void clsPlayThread::delAnimeTexture() {
  textureSet.reset();
  for (clsPlayThread* thread = child; thread; thread = thread->next) thread->delAnimeTexture();
}

// `layer` and `currentKey` are plain pointers that do not keep the file alive, so they are cleared
// along with the shared ones. SetFrame and EventCheck dereference `layer`, so Setup must run again
// before either.
void clsPlayThread::forgetFiles() {
  textureSet.reset();
  sourceFormat.reset();
  layer = nullptr;
  currentKey = nullptr;
  for (clsPlayThread* thread = child; thread; thread = thread->next) thread->forgetFiles();
}

void clsPlayThread::SetFrame(clsPlayTask* task, int wholeFrame) {
  currentKey = lastKeyReached(task->format->keysOf(*layer), wholeFrame);
  for (clsPlayThread* thread = child; thread; thread = thread->next) {
    thread->SetFrame(task, wholeFrame);
  }
}

void clsPlayThread::startChild(clsPlayTask& task, const KEY_INFO& key, std::int32_t offset) {
  if (key.event < 0) return;
  if (clsPlayTask* started = task.CallAnimation(this, task.format->eventOf(key), offset)) {
    spawnedTask = started;
  }
}

void clsPlayThread::EventPlay(clsPlayTask* task) {
  if (!currentKey || currentKey->event < 0) return;
  if (currentKey->kind == va1::kStartChild) {
    startChild(*task, *currentKey, 0);
  } else if (currentKey->kind == va1::kStopChild) {
    task->KillAnimation(this);
    spawnedTask = nullptr;
  }
}

// Replays the keys up to the frame and keeps only the last start that no stop follows. With a
// start at 10, a stop at 20 and a start at 30, frame 25 starts nothing, and frame 35 starts the
// second child 5 frames in.
void clsPlayThread::EventCheck(clsPlayTask* task, int wholeFrame) {
  const KEY_INFO* start = nullptr;
  for (const KEY_INFO& key : task->format->keysOf(*layer)) {
    if (key.frame > wholeFrame) break;
    if (key.kind == va1::kStartChild) {
      start = &key;
    } else if (key.kind == va1::kStopChild) {
      start = nullptr;
      spawnedTask = nullptr;
    }
  }
  if (start) startChild(*task, *start, toTime(wholeFrame - start->frame));

  for (clsPlayThread* thread = child; thread; thread = thread->next) {
    thread->EventCheck(task, wholeFrame);
  }
}

void clsPlayThread::CheckAnimeEvent(clsPlayTask* task) {
  for (clsPlayThread* thread = child; thread; thread = thread->next) thread->CheckAnimeEvent(task);
  if (!currentKey) return;
  // A key stays current until the next one is reached; comparing the frames keeps it from firing
  // again on later frames.
  if (currentKey->frame == task->wholeFrame()) EventPlay(task);
  // Looked up after EventPlay, so that a child animation started just now also checks its events
  // in this pass.
  if (clsPlayTask* started = task->childStartedBy(this)) started->CheckAnimeEvent();
}

}  // namespace Anm
