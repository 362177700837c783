/*
 * Lends resources and players from two fixed pools and steps the players frame by frame. Starting
 * a sound pops a player, puts it in the shot or play list, hands it the resource and stores a
 * reference in its slot. A later run drops that reference once the player is idle, and the last
 * reference to go sends the player back to the pool. A second thread walks the same lists about
 * every 50 ms, so they change only under the mutex.
 */
#include "engine/sound/sound_manager.h"

#include <AL/alut.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/file/file_manager.h"
#include "platform/log.h"

CSndMgr* g_pSndMgr = nullptr;
int CSndMgr::s_outputPcmIdx_ = 0;

namespace {

constexpr std::chrono::milliseconds kAudioFrame{50};
constexpr char kSilentMml[] = "T40L1R&R&R";

template <typename T, std::size_t N>
bool checkInPool(const std::array<T, N>& pool, const T* object) {
  if (!std::less()(object, pool.data()) && std::less()(object, pool.data() + N)) return true;
  err_printf("範囲外サウンドポインタ\n");
  return false;
}

/// Stacks the pool so that its first object is taken first.
template <typename T, std::size_t N>
std::vector<T*> stackOf(std::array<T, N>& pool) {
  std::vector<T*> stack;
  for (std::size_t i = N; i-- > 0;) stack.push_back(&pool[i]);
  return stack;
}

template <typename T>
T* pop(std::vector<T*>& stack) {
  if (stack.empty()) return nullptr;
  T* top = stack.back();
  stack.pop_back();
  return top;
}

}  // namespace

void CSndMgr::create() { g_pSndMgr = new CSndMgr; }

void CSndMgr::release() {
  // The pointer is cleared after the delete, because players released by the destructor return to
  // the pool through it.
  delete g_pSndMgr;
  g_pSndMgr = nullptr;
}

// Runs inside the constructor, so g_pSndMgr is not set yet and nothing called from here may use
// it.
void CSndMgr::init() {
  hasDevice_ = alutInit(nullptr, nullptr) == AL_TRUE;
  if (!hasDevice_) err_printf("No audio device could be opened; the game runs without sound.\n");
  freeResources_ = stackOf(resources_);
  freePlayers_ = stackOf(players_);
  for (auto& list : lists_) list.reserve(kPlayers);
  CSndPlay::staticInit();
  audioBufThread_ = std::make_unique<CThread>(s_audioBufThread, this);
}

// Player threads end first, since they use OpenAL until they are joined and alutExit closes it. A
// second call finds no threads and no device left, so the destructor can follow an explicit term.
void CSndMgr::term() {
  for (CSndPlay& player : players_) player.killThread();
  if (audioBufThread_) {
    {
      const std::lock_guard lock(mutex_);
      end_ = true;
    }
    ended_.notify_one();
    audioBufThread_->join();
    audioBufThread_.reset();
  }
  if (std::exchange(hasDevice_, false)) alutExit();
}

CSndMgr::~CSndMgr() {
  term();
  // Released while the pools that they return to still stand.
  for (CSndPlay* player : listedPlayers()) player->release();
  // Dropping a slot's last reference releases its player again, but pushPlayEmpty ignores a player
  // that is in no list, so none enters the pool twice.
  slots_.fill(nullptr);
  // Dropped resources may land on the stack again, so this waits for their files and repeats until
  // none comes back.
  while (!releaseStack_.empty()) {
    for (const auto& resource : std::exchange(releaseStack_, {})) {
      if (resource->file()) resource->file()->wait();
    }
  }
}

void CSndMgr::run() {
  for (CSndPlay* player : listedPlayers()) {
    // A player whose end is handled in the run below still counts as busy here, so it loses this
    // reference one frame later. One that its caller holds stays listed, and gets the reference
    // back if it becomes busy again.
    slotOf(player) = intrusive_ptr<CSndPlay>(player->isBusy() ? player : nullptr);
    player->run();
  }
  // A resource whose file is still busy puts itself back for the next frame.
  std::exchange(releaseStack_, {}).clear();
}

void* CSndMgr::s_audioBufThread(void* manager) {
  CSndMgr& self = *static_cast<CSndMgr*>(manager);
  std::unique_lock lock(self.mutex_);
  // The wait gives up the mutex. A timeout with end_ still false starts a frame, which walks the
  // lists with the mutex held again.
  while (!self.ended_.wait_for(lock, kAudioFrame, [&] { return self.end_; })) {
    for (const List list : {kShotList, kPlayList}) {
      for (CSndPlay* player : self.lists_[list]) player->audioFrameProc();
    }
    s_outputPcmIdx_ ^= 1;
  }
  return nullptr;
}

intrusive_ptr<CSndRes> CSndMgr::open(intrusive_ptr<CFile> file, bool resident) {
  CSndRes* fresh = file ? popResEmpty() : nullptr;
  if (!fresh || fresh->refCount() != 0) return nullptr;
  intrusive_ptr<CSndRes> resource(fresh);
  resource->openSndRes(std::move(file), resident);
  return resource;
}

intrusive_ptr<CSndRes> CSndMgr::open(const char* path, bool resident) {
  err_printf("CSndMgr::open::%s\n", path);
  return open(g_pFileMgr->openMlt(path, kDeviceData, kAccessRead, FILE_WAIT_ASYNC, kCacheThrough),
              resident);
}

intrusive_ptr<CSndRes> CSndMgr::openMmlStr(const char* text) {
  if (!text) return nullptr;
  if (*text == '\0') text = kSilentMml;
  intrusive_ptr<CSndRes> resource(popResEmpty());
  if (resource) resource->openMmlStr(text, static_cast<int>(std::strlen(text)));
  return resource;
}

intrusive_ptr<CSndPlay> CSndMgr::play(intrusive_ptr<CSndRes> res, unsigned char volume,
                                      int loopCount, int loopStart, int loopEnd, int frequency,
                                      unsigned startMs) {
  CSndPlay* player = popPlayEmpty(kPlayList);
  if (!player) return nullptr;
  player->setRes(std::move(res));
  player->play(loopCount, loopStart, loopEnd, frequency, volume, startMs);
  // If setRes refused the resource, the player never gets busy and the next run drops the slot's
  // reference.
  return slotOf(player) = intrusive_ptr<CSndPlay>(player);
}

void CSndMgr::playShot(intrusive_ptr<CSndRes> res, unsigned char volume, int loopCount,
                       int frequency, unsigned startMs) {
  CSndPlay* player = loopCount < 0 ? nullptr : popPlayEmpty(kShotList);
  if (!player) return;
  player->setRes(std::move(res));
  player->play(loopCount, 0, 0, frequency, volume, startMs);
  slotOf(player) = intrusive_ptr<CSndPlay>(player);
}

void CSndMgr::pauseAllPlayer() {
  for (CSndPlay* player : g_pSndMgr->listedPlayers()) player->requestPause();
}

void CSndMgr::resumeAllPlayer() {
  for (CSndPlay* player : g_pSndMgr->listedPlayers()) player->requestResume();
}

// Players behind the first busy one are not stopped in that call, so the caller has to repeat it
// until it returns true.
bool CSndMgr::isStopAllPlayer() {
  for (CSndPlay* player : g_pSndMgr->listedPlayers()) {
    player->stop2();
    if (player->isBusy()) return false;
  }
  return true;
}

CSndRes* CSndMgr::popResEmpty() { return pop(freeResources_); }

void CSndMgr::pushResEmpty(CSndRes* resource) {
  if (!checkInPool(resources_, resource)) return;
  if (std::ranges::count(freeResources_, resource) == 0) freeResources_.push_back(resource);
}

void CSndMgr::addResReleaseStack(intrusive_ptr<CSndRes> resource) {
  if (resource) releaseStack_.push_back(std::move(resource));
}

CSndPlay* CSndMgr::popPlayEmpty(int list) {
  CSndPlay* player = pop(freePlayers_);
  const std::lock_guard lock(mutex_);
  if (player) lists_[list].insert(lists_[list].begin(), player);
  return player;
}

// Locks the mutex itself, so a caller that already holds it would deadlock.
void CSndMgr::pushPlayEmpty(CSndPlay* player) {
  if (!checkInPool(players_, player)) return;
  const std::lock_guard lock(mutex_);
  for (auto& list : lists_) {
    if (std::erase(list, player) != 0) freePlayers_.push_back(player);
  }
}

intrusive_ptr<CSndPlay>& CSndMgr::slotOf(const CSndPlay* player) {
  return slots_[player - players_.data()];
}

// Returns a copy, because releasing a player edits lists_ while the callers loop. It needs no
// lock, as the audio-buffer thread only reads the lists.
std::vector<CSndPlay*> CSndMgr::listedPlayers() const {
  std::vector<CSndPlay*> listed = lists_[kShotList];
  listed.insert(listed.end(), lists_[kPlayList].begin(), lists_[kPlayList].end());
  return listed;
}
