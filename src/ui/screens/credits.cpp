/*
 * Plays the credits as a state machine: load, screen fade-in, one hold per picture, fade to black.
 * stateFunction binds the states to their methods, and kPlay re-enters itself to show a further
 * picture. Two fades are at work: set_fade covers the whole screen at the start and the end, while
 * the member fade changes the pictures' opacity between holds.
 */
#include "ui/screens/credits.h"

#include <cstdio>

#include "engine/graphics/device.h"
#include "library/colour.h"
#include "library/draw/sprites.h"
#include "library/draw/txp.h"
#include "library/pack/heap_block.h"
#include "platform/file/file_manager.h"
#include "shell/draw/depths.h"
#include "shell/draw/fade.h"
#include "shell/input/pad.h"

namespace STAFF_ROLL {
namespace {

enum State { kLoad, kFadeIn, kFadeOut, kPlay };

constexpr int kPageFadeFrames = 30;

}  // namespace

// texture is built from bytes.data(). Members are destroyed in reverse order, so bytes outlives
// it.
struct clsStaffRollTask::Picture {
  HeapBlock bytes;
  clsTxp texture;
};

void clsStaffRollTask::Fade::start(int from, int to) {
  from_ = from;
  to_ = to;
  time_ = 0;
}

void clsStaffRollTask::Fade::step() {
  if (isRunning() && ++time_ >= kPageFadeFrames) time_ = -1;
}

int clsStaffRollTask::Fade::alpha() const {
  if (!isRunning()) return to_;
  // From 255 to 0 with time_ at 10 of 30, this gives 255 - 85 = 170.
  return static_cast<int>(from_ + (to_ - from_) * (static_cast<double>(time_) / kPageFadeFrames));
}

// Defined here, where Picture is complete, because unique_ptr<Picture> needs the full type to
// delete it.
clsStaffRollTask::clsStaffRollTask() = default;

clsStaffRollTask::~clsStaffRollTask() = default;

void clsStaffRollTask::initialize() {
  clsTaskBase::initialize();
  pendingNext = skipped = false;
  holdFrames = pictureIndex = 0;
  fade = {};
  setNextState(kLoad);
}

void clsStaffRollTask::finalize() {
  for (auto& picture : pictures) picture.reset();
}

void clsStaffRollTask::stateFunction(eFUNC_TYPE function) {
  using Task = clsStaffRollTask;
  static constexpr UI_TASK::StateRow<Task> kStates[] = {
      {.state = kLoad, .init = &Task::openArchive, .update = &Task::loadPictures},
      {.state = kFadeIn, .init = &Task::startFadeIn, .update = &Task::waitForFadeIn},
      {.state = kPlay,
       .init = &Task::startHold,
       .finalize = &Task::endHold,
       .finalizeWait = &Task::changePicture,
       .update = &Task::runHold},
      {.state = kFadeOut, .init = &Task::startFadeOut, .update = &Task::waitForFadeOut},
  };
  dispatch(kStates, function);
}

void clsStaffRollTask::update_Before() {
  fade.step();
  if (skipped || !pressed(pad::kMenu)) return;
  skipped = true;
  // The next runHold then counts past holdFrames and leaves at once. A press outside a hold still
  // counts: startHold restarts the timer, and the roll ends after that one hold.
  holdTimer = holdFrames;
}

void clsStaffRollTask::render_Before() {
  drawBlackScreen(kFarBackdropDepth, 6);
  if (!pictures[pictureIndex]) return;
  const int colour[4] = {255, 255, 255, fade.alpha()};
  sp_renderP(&pictures[pictureIndex]->texture, colour, 0, 0, kWindowDepth, kScreenWidth,
             kScreenHeight, 0, 0, 1920, 1080, 0, 8);
}

void clsStaffRollTask::loadTexture(int index, const char* name) {
  auto picture = std::make_unique<Picture>();
  HeapBlock& bytes = picture->bytes = HeapBlock(archive->size(name));
  if (bytes) archive->read(name, 0, bytes.size(), bytes.data());
  if (!picture->texture.makeChecked(bytes.data(), bytes.size(), name)) picture.reset();
  pictures[index] = std::move(picture);
}

void clsStaffRollTask::openArchive() { archive = g_pFileMgr->openArc("StaffRoll.dat"); }

void clsStaffRollTask::loadPictures() {
  // If the archive did not open there is nothing to show, so the screen goes straight to its
  // closing fade.
  if (!archive) return setNextState(kFadeOut);
  if (archive->isBusy() || !isfadeEnd()) return;
  for (int index = 0; index < kPictures; ++index) {
    char name[16];
    std::snprintf(name, sizeof(name), "ed_%02d.txp", index + 1);
    loadTexture(index, name);
  }
  archive.reset();
  setNextState(kFadeIn);
}

void clsStaffRollTask::startFadeIn() { set_fade(kFadeClear, kPageFadeFrames); }

void clsStaffRollTask::waitForFadeIn() {
  if (isfadeEnd()) setNextState(kPlay);
}

void clsStaffRollTask::startHold() {
  holdTimer = 0;
  holdFrames = !isLastPicture() ? 30 : skipped ? 40 : 90;
}

void clsStaffRollTask::runHold() {
  if (++holdTimer <= holdFrames) return;
  if (isLastPicture() || skipped) return setNextState(kFadeOut);
  fade.start(kOpaque, 0);
  pendingNext = true;
  setNextState(kPlay);
}

void clsStaffRollTask::endHold() { flags = (flags | kWantsFinalizeWait) & ~kRenderWhileWaiting; }

// Returns true when kPlay may be left. After a normal hold it waits for the fade to 0, swaps the
// picture while it is invisible, starts the fade back to opaque and waits again. When the roll is
// ending, pendingNext is false and no fade runs, so the first call returns true.
bool clsStaffRollTask::changePicture() {
  if (fade.isRunning()) return false;
  if (!pendingNext) return true;
  pendingNext = false;
  fade.start(0, kOpaque);
  if (!isLastPicture()) ++pictureIndex;
  return false;
}

void clsStaffRollTask::startFadeOut() { set_fade(kFadeBlack, kPageFadeFrames); }

void clsStaffRollTask::waitForFadeOut() {
  if (isfadeEnd()) result = kFinished;
}

}  // namespace STAFF_ROLL
