// The file manager's life cycle, its pool of handles and the requests that it takes.
#include "platform/file/file_manager.h"

#include <filesystem>

#include "platform/file/data_index.h"
#include "platform/file/request_queue.h"
#include "platform/log.h"

CFileMgrMlt* CFileMgrMlt::s_singleton = nullptr;
FileEnvironment CFileMgrMlt::s_environment;
CFileMgrMlt* g_pFileMgr = nullptr;

namespace {

/// Static, so that a record which still holds a handle at exit can drop it after the manager and
/// the program heap are gone.
constinit CFile handles[CFileMgrMlt::kHandleCount];

std::string executableDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  // Cuts the path before its last slash: /opt/game/run gives /opt/game, without the slash that
  // pathOf adds itself.
  return executable.native().substr(0, executable.native().rfind('/'));
}

// The request takes its own reference, so the handle cannot return to the pool while it is queued.
// file has to be non-null; offset, buffer and size keep their defaults until the caller fills
// them.
RequestQueue::Request requestFor(const CFileMgrMlt::FileRef& file, FileCommand command,
                                 FileCallback callback = nullptr, void* argument = nullptr,
                                 ECbLevel level = kCallbackOnMain) {
  return {.file = file,
          .cmd = command,
          .dev = file->dev_,
          .access = file->access_,
          .extBuf = kAnyRing,
          .pFunc = callback,
          .pArg = argument,
          .cbLevel = level};
}

RequestQueue::Request withBuffer(RequestQueue::Request request, void* buffer, unsigned size) {
  request.ptr = buffer;
  request.size = size;
  return request;
}

}  // namespace

CFileMgrMlt::CFileMgrMlt()
    : baseDir_(s_environment.baseDir.empty() ? executableDirectory() : s_environment.baseDir),
      poolLock_(std::make_unique<CLMutex>()),
      requests_(std::make_unique<RequestQueue>(*this)) {
  s_singleton = g_pFileMgr = this;
  for (std::uint32_t i = 0; i < kHandleCount; ++i) {
    handles[i].poolIndex_ = i;
    // One that is still held from an earlier manager joins the pool when it is dropped.
    if (handles[i].refCount_ == 0) handles[i].release();
  }
  err_printf("mainthId:0x%x\n", loggedThreadId());
}

CFileMgrMlt::~CFileMgrMlt() {
  // Stopped first, so that the worker runs no request while the archives are dropped and the
  // handles reset below.
  requests_->stopWorker();
  for (auto& slot : archives_) slot.reset();
  // An idle handle queues no close when its last reference goes.
  for (CFile& handle : handles) handle.forget();
  requests_->discardAll();
  s_singleton = g_pFileMgr = nullptr;
}

// Returns true even when an index could not be loaded; hasIndex tells.
bool CFileMgrMlt::initFs(EDeviceType dev, bool loadIndices) {
  if (s_environment.useWorker) requests_->startWorker();
  dataDevice_ = dev;
  if (loadIndices) {
    addFsDat("DATA.DAT");
    addFsDat("SUB_DATA.DAT");
  }
  return true;
}

// Callbacks run by the pump may drop handles, and sweeping afterwards frees these in the same
// pass. With skipRelease they stay flagged until a later run, or until popEmptyFile finds the free
// list empty.
void CFileMgrMlt::run(bool skipRelease) {
  requests_->pump();
  if (!skipRelease) sweepReleased();
}

void CFileMgrMlt::sweepReleased() {
  for (CFile& handle : handles) {
    // The plain test spares unflagged handles the costlier exchange. The exchange lets one thread
    // alone see true, so a sweep from run and one from popEmptyFile cannot both release a handle
    // for the same request.
    if (handle.releaseReq_ && handle.releaseReq_.exchange(false)) handle.release();
  }
}

// Takes the first handle of the free list. The sweep returns handles through pushEmptyFile, which
// takes poolLock_ again on this thread, so that lock has to be recursive.
CFile* CFileMgrMlt::popEmptyFile() {
  const CLMutexLock lock(*poolLock_);
  // A loader may open and drop many files without a frame going by.
  if (!firstFree_) sweepReleased();
  CFile* const file = firstFree_;
  if (!file) return nullptr;
  firstFree_ = file->next_;
  file->next_ = nullptr;
  file->pos_ = 0;
  return file;
}

void CFileMgrMlt::pushEmptyFile(CFile* file) {
  constexpr int kCheckedHandles = 11;
  const CLMutexLock lock(*poolLock_);
  const CFile* other = firstFree_;
  // Looks for a double push among the eleven handles on top. One pushed again while first would
  // become its own next_, and popEmptyFile would hand it out repeatedly.
  for (int i = 0; other && i < kCheckedHandles; ++i, other = other->next_) {
    if (other != file) continue;
    err_printf("already push empty.\n");
    return;
  }
  file->next_ = firstFree_;
  firstFree_ = file;
}

void CFileMgrMlt::queueOpen(const FileRef& file, EFileWaitMode mode) {
  requests_->submit(requestFor(file, FILE_CMD_OPEN), mode);
}

void CFileMgrMlt::seekRq(const FileRef& file, unsigned ofs, EFileWaitMode mode, FileCallback pFunc,
                         void* pArg, ECbLevel level, bool keepRing) {
  RequestQueue::Request request = requestFor(file, FILE_CMD_SEEK, pFunc, pArg, level);
  const Listing* const entry = listingOf(file->imageIndex_);
  // ofs counts from the start of the entry: 0x100 in an entry that lies at 0x8000 seeks to 0x8100
  // in the packed file. A loose file adds nothing.
  request.ofs = ofs + (entry ? entry->offset : 0);
  if (keepRing) request.extBuf = requests_->maskOf(mode);
  requests_->submit(std::move(request), mode);
}

// Carries no offset: the data comes from pos_, which a preceding seekRq sets.
void CFileMgrMlt::readRq(const FileRef& file, unsigned size, void* dst, EFileWaitMode mode,
                         FileCallback pFunc, void* pArg, ECbLevel level) {
  requests_->submit(withBuffer(requestFor(file, FILE_CMD_READ, pFunc, pArg, level), dst, size),
                    mode);
}

void CFileMgrMlt::writeRq(const FileRef& file, unsigned size, void* src, EFileWaitMode mode,
                          FileCallback pFunc, void* pArg, ECbLevel level) {
  requests_->submit(withBuffer(requestFor(file, FILE_CMD_WRITE, pFunc, pArg, level), src, size),
                    mode);
}

void CFileMgrMlt::readCacheRq(const FileRef& file, unsigned ofs, unsigned size, void* dst,
                              EFileWaitMode mode, int skip) {
  RequestQueue::Request request = withBuffer(requestFor(file, FILE_CMD_READ_CACHE), dst, size);
  request.ofs = ofs;
  // pArg carries the count here; the request has no pFunc that could receive it as an argument.
  request.pArg = reinterpret_cast<void*>(static_cast<std::intptr_t>(skip));
  requests_->submit(std::move(request), mode);
}

void CFileMgrMlt::callbackRegistRq(const FileRef& file, EFileWaitMode mode, FileCallback pFunc,
                                   void* pArg, ECbLevel level) {
  if (pFunc) requests_->submit(requestFor(file, FILE_CMD_CALLBACK, pFunc, pArg, level), mode);
}

void CFileMgrMlt::closeRq(const FileRef& file, EFileWaitMode) {
  if (!file) return;
  // Entries and memory handles have no descriptor of their own to close, so they turn idle at
  // once, without a request.
  if (file->imageIndex_ >= 0 || file->state_ == CFile::kMemory) {
    file->state_ = CFile::kIdle;
    return;
  }
  // Comes before the close is queued, because it would otherwise cancel the close as well.
  cmdForceCancel(file);
  // Before the close is queued, since the worker may run it at once.
  file->state_ = CFile::kClosing;
  requests_->submit(requestFor(file, FILE_CMD_CLOSE), FILE_WAIT_ASYNC);
}

void CFileMgrMlt::cmdForceCancel(const FileRef& file) {
  if (file) requests_->cancel(*file);
}

void CFileMgrMlt::unRegistCallback(const FileRef& file, FileCallback pFunc) {
  if (file) requests_->forgetCallback(*file, pFunc);
}

bool CFileMgrMlt::isBusy(CFile* file) { return file && requests_->isBusy(*file); }

void CFileMgrMlt::drawAsyncCmdBuffer(int index, EFileWaitMode mode) {
  requests_->dumpEntry(index, mode);
}

CLMutex* CFileMgrMlt::getCmdMutex(EFileWaitMode mode) {
  // Modes outside this range have no ring lock, so callers have to expect null.
  return mode >= FILE_WAIT_ASYNC && mode <= FILE_WAIT_ASYNC_HI ? &requests_->lockOf(mode) : nullptr;
}

void CFileMgrMlt::setCheckAsyncEnd(FILE_COMMAND_RQ* rq, EFileWaitMode mode) {
  requests_->rememberEntry(*rq, mode);
}
