/*
 * Runs queued jobs in small steps from the frame loop, one ring per priority and first in, first
 * out within a ring. Jobs are built in slots of a fixed pool; Update steps the front job of the
 * most urgent ring, and a finished job is destroyed and its slot used again. A job that still
 * waits ends the Update, so nothing behind it overtakes it, though a more urgent newcomer does.
 * Switches of the sync mode travel through the same rings as jobs.
 */
#include "shell/data/load_manager.h"

#include <algorithm>
#include <thread>

namespace {

constexpr int kSlots = 512;
constexpr int kJobsPerUpdate = 5;

}  // namespace

// Stays outside the unnamed namespace, because the friend declaration that opens syncMode_ to it
// names a global class.
class clsLoadQueue_SetSyncMode : public clsLoadQueue {
 public:
  clsLoadQueue_SetSyncMode(clsLoadManager* manager, eLOAD_SYNC_MODE mode)
      : manager_(manager), mode_(mode) {}

  bool Wait() override { return true; }
  void PostProcess() override { manager_->syncMode_ = mode_; }

 private:
  clsLoadManager* manager_;
  eLOAD_SYNC_MODE mode_;
};

bool clsLoadQueue::step() {
  if (state_ == State::kNew) {
    PreProcess();
    state_ = State::kWaiting;
  }
  // A job whose Wait is true at once runs from start to end in a single call. Otherwise later
  // calls resume here, and PreProcess is not repeated.
  if (state_ == State::kWaiting && Wait()) {
    PostProcess();
    state_ = State::kDone;
  }
  return state_ == State::kDone;
}

void clsLoadManager::Initialize() {
  Finalize();
  pool_.resize(kSlots);
  for (Slot& slot : pool_) freeSlots_.push_back(&slot);
  steppedInSync_ = false;
  syncMode_ = kLoadAsync;
  nextNumber_ = 0;
}

void clsLoadManager::Finalize() {
  for (Ring& ring : rings_) {
    // Jobs are destroyed while the pool still exists, and without a call to Cancel.
    for (const Entry& entry : ring) FreeQueue(entry.job);
    ring.clear();
  }
  freeSlots_.clear();
  pool_ = std::vector<Slot>();
}

clsLoadQueue* clsLoadManager::AllocQueue() {
  if (freeSlots_.empty()) return nullptr;
  void* slot = freeSlots_.back();
  freeSlots_.pop_back();
  return static_cast<clsLoadQueue*>(slot);
}

int clsLoadManager::AddLoadQueue(clsLoadQueue* job, eLOAD_PRIORITY priority) {
  if (!job) return kNoJob;
  rings_[priority].push_back({job, nextNumber_});
  // The counter has 16 bits, so 0 follows 65535. Numbers are never negative, so kNoJob matches no
  // entry.
  return nextNumber_++;
}

void clsLoadManager::FreeQueue(clsLoadQueue* job) {
  job->~clsLoadQueue();
  // The job's address becomes a free slot again, so the job must come from AllocQueue and have
  // clsLoadQueue at its very start.
  freeSlots_.push_back(job);
}

clsLoadManager::Ring* clsLoadManager::mostUrgentRing() {
  Ring* ring = std::ranges::find_if_not(rings_, &Ring::empty);
  return ring != std::end(rings_) ? ring : nullptr;
}

void clsLoadManager::Update() {
  steppedInSync_ = false;
  for (int finished = 0; finished < kJobsPerUpdate; ++finished) {
    Ring* ring = mostUrgentRing();
    if (!ring) return;
    clsLoadQueue* job = ring->front().job;
    const bool done = job->step();
    // Read after the step, so the job that switches sync mode on counts and the one that switches
    // it off does not. The flag lasts until the next Update, which keeps IsSyncLoading true for
    // the rest of the frame in which a phase ends.
    if (syncMode_ == kLoadSync) steppedInSync_ = true;
    if (!done) return;
    ring->pop_front();
    FreeQueue(job);
  }
}

void clsLoadManager::WaitLoad() {
  for (Update(); IsLoading(); Update()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

bool clsLoadManager::IsLoading() const { return !std::ranges::all_of(rings_, &Ring::empty); }

bool clsLoadManager::IsLoadingQueue(int number) const {
  return std::ranges::any_of(rings_, [=](const Ring& ring) {
    return std::ranges::count(ring, number, &Entry::number) > 0;
  });
}

clsLoadManager::CancelResult clsLoadManager::LoadCancel(int number) {
  for (Ring& ring : rings_) {
    const auto entry = std::ranges::find(ring, number, &Entry::number);
    if (entry == ring.end()) continue;
    // The job that Update would step next is refused, even if it has not started yet.
    if (&ring == mostUrgentRing() && entry == ring.begin()) return kInProgress;
    clsLoadQueue* job = entry->job;
    ring.erase(entry);
    job->Cancel();
    FreeQueue(job);
    return kCancelled;
  }
  return kNotQueued;
}

void clsLoadManager::SyncLoadStart(eLOAD_PRIORITY priority) {
  s_singleton->SetSyncMode(kLoadSync, priority);
}

void clsLoadManager::SyncLoadEnd(eLOAD_PRIORITY priority) {
  s_singleton->SetSyncMode(kLoadAsync, priority);
  s_singleton->enqueue<clsLoadQueue_Callback>(priority, SyncLoadEnd_Release_Callback);
}

void clsLoadManager::SetSyncMode(eLOAD_SYNC_MODE mode, eLOAD_PRIORITY priority) {
  const bool queued =
      IsLoading() && enqueue<clsLoadQueue_SetSyncMode>(priority, this, mode) != kNoJob;
  // With nothing queued, or no free slot for the marker, the mode changes at once.
  if (!queued) syncMode_ = mode;
}

bool clsLoadManager::IsSyncLoading() const {
  return steppedInSync_ || (syncMode_ == kLoadSync && IsLoading());
}
