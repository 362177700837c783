/*
 * Plays one sequence of an animation file. A 16.16 clock runs along a control timeline whose keys
 * loop, hold or end it, and the whole frame is passed to a tree of layer threads that do the
 * drawing. Those threads can start child tasks through CallAnimation, and each child remembers the
 * thread and key that started it. Threads, keys and the sequence are pointers into the file, so
 * children and threads are dropped before the sequence or the file changes.
 */
#include "library/anim/play_task.h"

#include <algorithm>
#include <cstdlib>

#include "library/anim/bank.h"
#include "library/anim/layers/arithmetic.h"
#include "library/anim/texture_cache.h"
#include "library/anim/tree/pools.h"

namespace Anm {
namespace {

// A file number of 0, from a layer or a group entry, stands for the file of the task that starts
// the child; a negative one starts nothing.
constexpr int kOwnFile = 0;
constexpr int kNoFile = -1;
constexpr int kInheritedPalette = -1;

// The file needs at least one sequence, which SetSeq checks. Of duplicate numbers the first wins.
// The 64-bit absolute value also holds for the lowest int, whose positive counterpart does not fit
// in an int.
const SEQ_INFO& findSequence(const clsVa1Format& format, int number) {
  const std::span<const SEQ_INFO> all(format.sequences, format.sequenceCount);
  const auto found = std::ranges::find(all, std::llabs(number), &SEQ_INFO::number);
  return found != all.end() ? *found : all.front();
}

/// Calls `visit` with every key of the thread, of its following siblings and of their descendants.
template <typename Visit>
void forEachKey(const clsVa1Format& format, const clsPlayThread* first, const Visit& visit) {
  for (const clsPlayThread* thread = first; thread; thread = thread->next) {
    for (const KEY_INFO& key : format.keysOf(*thread->layer)) visit(key);
    forEachKey(format, thread->child, visit);
  }
}

}  // namespace

int clsPlayTask::Play(int anime, int seq, std::int32_t startTime, int length,
                      std::int32_t playSpeed, int level, int pal, int pal2,
                      clsPlayThread* startedBy, clsIdTable* groups) {
  // These fields are filled before SetAnm, which reads the palette and the start frame from them.
  spawner = startedBy;
  spawnKey = startedBy ? startedBy->currentKey : nullptr;
  frame = startTime;
  speed = playSpeed;
  groupTable = groups;
  speedMask = kRunningMask;
  // The endless mark is kept unshifted because spend compares against it; a length of 30 frames
  // becomes 30 * 65536.
  remaining = length == va1::kEndless ? va1::kEndless : toTime(length);
  drawLevel = level;
  palette = static_cast<std::int8_t>(pal);
  palette2 = static_cast<std::int8_t>(pal2);
  if (!SetAnm(anime, seq)) return 0;
  // For a child this ignores the passed value and asks the spawner's group, which may also switch
  // the file.
  SetView(view, false);
  return 1;
}

int clsPlayTask::SetAnm(int anime, int seq) {
  // A fresh task given sequence 0 has nothing to keep and starts at frame 0. The number is copied
  // here because dropSequence clears the pointer to it.
  const bool keepFrame = seq != 0 || sequence;
  const int number = seq == 0 && sequence ? sequence->number : seq;
  // The threads point into the old file, which may go with this task's share in it.
  dropSequence();
  format = share(VelAnmGetVa1(anime));
  clsAnimeTextureManager::choose(textureSet, format.get(), palette);
  return SetSeq(number, keepFrame);
}

int clsPlayTask::SetSeq(int seq, bool keepFrame) {
  dropSequence();
  if (!format || format->sequenceCount <= 0) return 0;
  sequence = &findSequence(*format, seq);
  // The threads have to exist before SetFrameDirect, which moves them to the frame.
  RemakeThread();
  SetFrameDirect(keepFrame ? frame : 0);
  return 1;
}

void clsPlayTask::dropSequence() {
  // Children go first, since their spawner points at a thread that the next call deletes.
  KillAnimation(nullptr);
  ReleaseThread();
  sequence = nullptr;
  controlKey = nullptr;
}

std::span<const KEY_INFO> clsPlayTask::controlKeys() const {
  if (!sequence) return {};
  return format->keysOf(format->layers[sequence->controlLayer]);
}

// Stops the clock at the last control key but gives the threads the frame asked for. With the last
// key at 40, a jump to 50 leaves the clock at 40 and sets the threads to 50. A pending skip is
// forgotten.
void clsPlayTask::SetFrameDirect(std::int32_t time) {
  if (!sequence) return;
  frame = std::max(time, 0);
  const int requested = wholeFrame();
  const std::span<const KEY_INFO> keys = controlKeys();
  controlKey = lastKeyReached(keys, requested);
  if (controlKey && controlKey == &keys.back()) frame = toTime(controlKey->frame);

  if (firstThread) {
    firstThread->SetFrame(this, requested);
    firstThread->EventCheck(this, requested);
  }
  skipRequest = 0;
  ended = 0;
}

void clsPlayTask::SetFrameMove(std::int32_t time) {
  const std::int32_t playSpeed = speed;
  SetFrameDirect(0);
  // Borrows the speed as the step size: 2.5 frames are played as 1, 1 and 0.5. The masks still
  // apply, so a paused task stays at frame 0.
  for (std::int32_t left = time; left > 0; left -= kOneFrame) {
    speed = std::min(left, kOneFrame);
    NextFrame(0);
  }
  speed = playSpeed;
}

bool clsPlayTask::NextFrame(int force) {
  if (!sequence) return false;
  // A mask of 0 pauses the task and a full one lets the speed through. Steps of at most one frame
  // keep the clock from jumping over a control key.
  auto left = static_cast<std::int32_t>(speedMask & speed & clsPlayControl::su32SpeedMask);
  for (; left > 0; left -= kOneFrame) {
    std::int32_t step = std::min(left, kOneFrame);
    // A key acts for as long as the clock is on its frame, and looping or holding drops the rest
    // of this call's time.
    const bool onKey = controlKey && controlKey->frame == wholeFrame();
    switch (onKey ? static_cast<va1::Control>(controlKey->control) : va1::kNoControl) {
      case va1::kLoopBack: return loopBack(step);
      case va1::kLoopUntilSkip:
        if (!takeSkip(force)) return loopBack(step);
        break;
      case va1::kHoldUntilSkip:
        if (!takeSkip(force)) return holdEnd(step);
        // Moves on by exactly one frame whatever the speed. At half speed the clock would still be
        // on the key after this step, and with the request used up it would hold again.
        step = left = kOneFrame;
        break;
      case va1::kEnd: return holdEnd(step);
      default: break;
    }
    if (!advance(step)) return false;
    followControlKeys();
  }
  if (firstThread) firstThread->SetFrame(this, wholeFrame());
  return true;
}

// Uses up the request even when force alone would do. A request made elsewhere on the timeline
// waits for the next skip point, unless a jump clears it.
bool clsPlayTask::takeSkip(int force) {
  const bool skips = skipRequest || force;
  skipRequest = 0;
  return skips;
}

/// False, with `ended` set, once the play length is used up.
bool clsPlayTask::spend(std::int32_t step) {
  if (remaining == va1::kEndless) return true;
  remaining = wrappingAdd(remaining, -step);
  // Reaching 0 still counts as playing: with a length of 2 at normal speed two calls succeed and
  // the third ends the task.
  if (remaining < 0) ended = 1;
  return remaining >= 0;
}

bool clsPlayTask::advance(std::int32_t step) {
  frame = wrappingAdd(frame, step);
  // When the clock overflows it starts again near 0 with its fraction kept, so half a frame past
  // the limit becomes 0.5.
  if (frame < 0) frame &= kOneFrame - 1;
  return spend(step);
}

bool clsPlayTask::holdEnd(std::int32_t step) {
  // The clock stays on the key while the play length keeps running out.
  ended = 1;
  return spend(step);
}

bool clsPlayTask::loopBack(std::int32_t step) {
  // Needs a current control key. The search goes backwards, so the nearest earlier loop start is
  // used; without one the sequence restarts.
  for (const KEY_INFO* key = controlKey; key != controlKeys().data();) {
    --key;
    if (key->control == va1::kLoopStart) {
      SetFrameDirect(toTime(key->frame));
      return spend(step);
    }
  }
  SetFrameDirect(0);
  return true;
}

/// Passes at most one control key for each step.
void clsPlayTask::followControlKeys() {
  const std::span<const KEY_INFO> keys = controlKeys();
  if (keys.empty()) return;
  if (!controlKey) {
    // Going through SetFrameDirect selects the first key and lets the threads check their events.
    if (keys.front().frame <= wholeFrame()) SetFrameDirect(frame);
  } else if (controlKey != &keys.back() && controlKey[1].frame <= wholeFrame()) {
    ++controlKey;
  }
}

int clsPlayTask::NextKeyFrame(int from, const clsPlayThread* thread, int best) const {
  if (!format) return best;
  forEachKey(*format, thread, [&](const KEY_INFO& key) {
    // From frame 10, with keys at 4, 12 and 30 and a best of 100, the result is 2.
    if (key.frame > from) best = std::min(best, key.frame - from);
  });
  return best;
}

int clsPlayTask::PrevKeyFrame(int from, const clsPlayThread* thread, int best) const {
  if (!format) return best;
  forEachKey(*format, thread, [&](const KEY_INFO& key) {
    // The distances are negative, so the nearest is the largest: from 10, keys at 4 and 9 give -1.
    if (key.frame < from) best = std::max(best, key.frame - from);
  });
  return best;
}

void clsPlayTask::SetSpeed(std::int32_t newSpeed) {
  speed = newSpeed;
  for (clsPlayTask* task = child; task; task = task->next) task->SetSpeed(newSpeed);
}

void clsPlayTask::SetSpeedMask(std::uint32_t mask) {
  speedMask = mask;
  for (clsPlayTask* task = child; task; task = task->next) task->SetSpeedMask(mask);
}

void clsPlayTask::SetDrawLevel(int level) {
  drawLevel = level;
  for (clsPlayTask* task = child; task; task = task->next) task->SetDrawLevel(level);
}

void clsPlayTask::SetView(bool show, bool refresh) {
  // Has to come before the threads and children are read, because following the group can replace
  // both.
  view = spawner ? followSpawnerGroup() : show;
  if (!refresh) return;
  if (firstThread) {
    firstThread->EventCheck(this, wholeFrame());
    firstThread->RefreshGroup(this);
  }
  for (clsPlayTask* task = child; task; task = task->next) task->SetView(task->view, true);
}

/// Switches to the file of the spawner's group, if it has one. Gives whether the task is shown.
bool clsPlayTask::followSpawnerGroup() {
  const LYR_INFO* layer = spawner->layer;
  if (!layer || !layer->isGroup()) return true;
  const clsIdTable* entry = groupTable->GetGroupData(layer->groupId());
  if (!format || !entry) return false;
  // Sequence 0 keeps the sequence number and the frame across the change of file.
  if (entry->animeNo != format->fileId) SetAnm(entry->animeNo, 0);
  return entry->visible;
}

bool clsPlayTask::isPlaying(int anime, int seq) const {
  return sequence && format->fileId == anime && sequence->number == seq;
}

/// Deletes what the thread's layer started earlier. False when its current key has fired already.
bool clsPlayTask::makeRoomFor(const clsPlayThread& thread) {
  for (clsPlayTask *task = child, *following; task; task = following) {
    // Read before the deletion, which takes the task out of the list.
    following = task->next;
    if (task->spawnKey == thread.currentKey) return false;
    if (task->spawner->layer == thread.layer) gAnimePlayControl.DelTask(task);
  }
  return true;
}

clsPlayTask* clsPlayTask::CallAnimation(clsPlayThread* thread, const EVT_DATA& event,
                                        std::int32_t offset) {
  // Whatever the layer started earlier is deleted here, even if a test below then starts nothing.
  if (!makeRoomFor(*thread)) return nullptr;

  int anime = thread->layer->sourceFile();
  int pal = palette;
  int pal2 = palette2;
  if (thread->layer->isGroup()) {
    const clsIdTable* entry = groupTable->GetGroupData(thread->layer->groupId());
    if (!entry) return nullptr;
    // A hidden group entry starts no child.
    anime = entry->visible ? entry->animeNo : kNoFile;
    if (entry->palette != kInheritedPalette) pal = entry->palette;
    if (entry->palette2 != kInheritedPalette) pal2 = entry->palette2;
  }
  if (anime == kOwnFile) anime = format->fileId;
  // Refusing what this task or its parent already plays keeps a sequence from starting itself over
  // and over.
  if (anime < 0 || isPlaying(anime, event.sequence)) return nullptr;
  if (parent && parent->isPlaying(anime, event.sequence)) return nullptr;

  clsPlayTask* task = gAnimePlayControl.NewTaskChild(this);
  if (!task) return nullptr;
  // An offset of half a frame with a start frame of 3 begins at 3.5.
  const std::int32_t start = wrappingAdd(offset, toTime(event.startFrame));
  if (task->Play(anime, event.sequence, start, event.length, speed, drawLevel, pal, pal2, thread,
                 groupTable)) {
    return task;
  }
  // The task is already linked as a child, so a failed start has to remove it again.
  gAnimePlayControl.DelTask(task);
  return nullptr;
}

void clsPlayTask::KillAnimation(const clsPlayThread* thread) {
  for (clsPlayTask *task = child, *following; task; task = following) {
    following = task->next;
    if (!thread || task->spawner == thread) gAnimePlayControl.DelTask(task);
  }
}

clsPlayTask* clsPlayTask::childStartedBy(const clsPlayThread* thread) const {
  clsPlayTask* task = child;
  while (task && task->spawner != thread) task = task->next;
  return task;
}

void clsPlayTask::CheckAnimeEvent() {
  if (firstThread) firstThread->CheckAnimeEvent(this);
  if (hitThread) hitThread->CheckAnimeEvent(this);
}

void clsPlayTask::ReleaseThread() {
  // Child tasks lose their threads too, and without them canDraw is false.
  for (clsPlayTask* task = child; task; task = task->next) task->ReleaseThread();
  if (!firstThread) return;
  firstThread->forgetFiles();
  gAnimePlayControl.DelThread(firstThread);
  firstThread = nullptr;
}

void clsPlayTask::RemakeThread() {
  if (!sequence) return;
  ReleaseThread();
  firstThread = gAnimePlayControl.NewThreadFoot(nullptr);
  // Without a thread the clock still runs, but nothing is drawn.
  if (!firstThread) return;
  // The layers to draw begin right after the control layer.
  firstThread->Setup(this, &format->layers[sequence->controlLayer + 1]);
  firstThread->RefreshGroup(this);
}

void clsPlayTask::delAnimeTexture() {
  textureSet.reset();
  for (clsPlayTask* task = child; task; task = task->next) task->delAnimeTexture();
  if (firstThread) firstThread->delAnimeTexture();
}

bool clsPlayTask::mRender2d(stcDrawInfo& drawInfo, const clsInheritData& inherit) {
  if (!canDraw()) return false;
  drawInfo.task = this;
  return firstThread->mRender2d(drawInfo, inherit);
}

bool clsPlayTask::mRender3d(stcDrawInfo& drawInfo, const clsInheritData& inherit) {
  if (!canDraw()) return false;
  drawInfo.task = this;
  return firstThread->mRender3d(drawInfo, inherit);
}

void clsPlayTask::mCreateArea(stcDrawInfo& drawInfo, const clsInheritData& inherit) {
  if (!sequence) return;
  drawInfo.task = this;
  // Does not look at view, so a hidden task still gives its areas.
  if (hitThread) hitThread->mCreateArea(drawInfo, inherit);
}

}  // namespace Anm
