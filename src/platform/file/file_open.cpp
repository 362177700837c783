// Getting a handle, and asking about files by name.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/file/data_index.h"
#include "platform/file/file_cache.h"
#include "platform/file/file_manager.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/memory/program_heap.h"

namespace {

bool isDevice(EDeviceType dev) { return dev >= kDeviceFirst && dev <= kDeviceLast; }

bool isSlot(int slot) { return slot >= 0 && slot < CFileMgrMlt::kArchiveSlots; }

// A missing file gives nullopt and an empty one 0, so testing the optional itself accepts empty
// files.
std::optional<std::uint32_t> looseFileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return static_cast<std::uint32_t>(status.st_size);
}

}  // namespace

std::string CFileMgrMlt::localName(const char* name, EDeviceType dev) const {
  if (dev != dataDevice_ || !host::readsJapanese()) return name;
  const std::string twin = std::string(data_index::kJapanesePrefix) + name;
  if (findListed(twin.c_str()) >= 0 || looseFileSize(pathOf(twin.c_str()))) return twin;
  return name;
}

std::string CFileMgrMlt::readPathOf(const char* name) const {
  return pathOf(localName(name, dataDevice_).c_str());
}

// The handle comes back without its size and state set: bindEntry, bindLooseFile or openMem fills
// these in. Names are cut to 767 characters.
CFileMgrMlt::FileRef CFileMgrMlt::newHandle(const char* name, EDeviceType dev, EAccessType access,
                                            ECacheMode cacheMode) {
  FileRef file = popEmptyFile();
  if (!file) {
    err_printf("No file handle is free for (%.200s)\n", name);
    return nullptr;
  }
  std::snprintf(file->name_, sizeof file->name_, "%s", name);
  file->dev_ = dev;
  file->access_ = access;
  file->cacheMode_ = cacheMode;
  return file;
}

// Needs a number that names an entry, as the result of listingOf is used unchecked. An
// expandedSize of 0 marks an uncompressed entry: stored 0x1800 and expanded 0x5000 give size_
// 0x5000 and gzSize_ 0x1800, while stored 0x1800 and expanded 0 give 0x1800 and 0. The entry
// counts as open at once, with no request queued.
void CFileMgrMlt::bindEntry(CFile& file, int imageIndex) const {
  const Listing& entry = *listingOf(imageIndex);
  file.imageIndex_ = imageIndex;
  file.gz_ = entry.expandedSize != 0;
  file.size_ = static_cast<std::uint32_t>(file.gz_ ? entry.expandedSize : entry.storedSize);
  file.gzSize_ = file.gz_ ? static_cast<std::uint32_t>(entry.storedSize) : 0;
  file.state_ = CFile::kOpen;
}

bool CFileMgrMlt::bindLooseFile(const FileRef& file, EFileWaitMode mode) {
  const auto size = looseFileSize(pathOf(file->name_));
  // Access other than plain reading accepts a missing file, with size 0.
  if (!size && file->access_ == kAccessRead) {
    err_printf("WARNING: Is not ready file---------------!!!!\n(%s)", file->name_);
    return false;
  }
  file->size_ = size.value_or(0);
  // Set before the request is queued, since the worker may run it at once and this line would then
  // overwrite the state it left.
  file->state_ = CFile::kOpening;
  queueOpen(file, mode);
  if (mode == FILE_WAIT_SYNC) file->wait();
  return true;
}

CFileMgrMlt::FileRef CFileMgrMlt::openMlt(const char* name, EDeviceType dev, EAccessType access,
                                          EFileWaitMode mode, ECacheMode cacheMode) {
  if (!name || !isDevice(dev)) return nullptr;
  // Owns the text that name points to for the rest of the call. Only plain reading looks for the
  // twin; other access keeps the given name.
  const std::string chosen = access == kAccessRead ? localName(name, dev) : name;
  name = chosen.c_str();
  FileRef file = newHandle(name, dev, access, cacheMode);
  if (!file) return nullptr;
  const bool readable = access == kAccessRead || access == kAccessReadWrite;
  if (cacheMode == kCacheAdd && readable && CFileCacheMgr::s_singleton) {
    // Opens the file a second time through this method, but with the default kCacheBypass, so the
    // recursion ends there.
    CFileCacheMgr::s_singleton->addCache(name, dev);
  }
  const int imageIndex = getImageTableIndex(name, dev);
  // Entries are bound for plain reading alone; other access to a listed name goes to a loose file.
  if (imageIndex >= 0 && access == kAccessRead) {
    bindEntry(*file, imageIndex);
    return file;
  }
  return bindLooseFile(file, mode) ? file : nullptr;
}

CFileMgrMlt::FileRef CFileMgrMlt::openMlt(int uid, EDeviceType dev, EAccessType access,
                                          EFileWaitMode, ECacheMode cacheMode) {
  if (!isDevice(dev)) return nullptr;
  const Listing* const entry = access == kAccessRead ? listingOf(uid) : nullptr;
  // A uid without an entry, or access other than plain reading, still gives a handle, unnamed and
  // not opened.
  FileRef file = newHandle(entry ? entry->name.c_str() : "", dev, access, cacheMode);
  if (file && entry) bindEntry(*file, uid);
  return file;
}

CFileMgrMlt::FileRef CFileMgrMlt::openMem(const void* data, unsigned size) {
  FileRef file = newHandle("", kDeviceFirst, kAccessRead, kCacheBypass);
  if (!file) return nullptr;
  file->state_ = CFile::kMemory;
  // Set before the allocation, so that a handle dropped by the null return below frees its block.
  // With size 0 the handle only borrows data, which has to outlive its use.
  file->ownBuf_ = size != 0;
  file->buf_ = file->ownBuf_ ? GmemHeap_mallocR(size) : const_cast<void*>(data);
  if (!file->ownBuf_) return file;
  if (!file->buf_ || !data) return nullptr;
  std::memcpy(file->buf_, data, size);
  return file;
}

intrusive_ptr<CFileArc> CFileMgrMlt::openArc(const char* name, bool top, EDeviceType dev,
                                             EAccessType access, EFileWaitMode mode, int) {
  const FileRef file = openMlt(name, dev, access, mode, kCacheBypass);
  return file ? new CFileArc(file, top, mode) : nullptr;
}

intrusive_ptr<CFileArcSound> CFileMgrMlt::openArcSound(const char* name, bool top, EDeviceType dev,
                                                       EAccessType access, EFileWaitMode mode,
                                                       int) {
  const FileRef file = openMlt(name, dev, access, mode, kCacheBypass);
  return file ? new CFileArcSound(file, top, mode) : nullptr;
}

void CFileMgrMlt::registArc(intrusive_ptr<CFileArc> arc, int slot) {
  // A slot out of range drops arc. A valid one lets go of the archive it held before, which is how
  // unregistArc empties it with null.
  if (isSlot(slot)) archives_[slot] = std::move(arc);
}

void CFileMgrMlt::unregistArc(int slot) { registArc(nullptr, slot); }

CFileMgrMlt::FileRef CFileMgrMlt::openInArc(const char* name, bool copy, int slot) {
  for (int i = 0; i < kArchiveSlots; ++i) {
    const auto& arc = archives_[i];
    // With -1 the lowest slot wins: a name in slots 3 and 7 comes from 3. Without copy the handle
    // borrows the pointer that get returned, which has to stay valid meanwhile.
    if ((slot == -1 || slot == i) && arc && arc->exist(name)) {
      return openMem(arc->get(name), copy ? arc->size(name) : 0);
    }
  }
  return nullptr;
}

// An empty file also gives 0; exist tells it from a missing one.
std::uint32_t CFileMgrMlt::getFileSize(const char* name, EDeviceType dev) const {
  const int imageIndex = getImageTableIndex(name, dev);
  return imageIndex >= 0 ? getFileSize(imageIndex, dev)
                         : looseFileSize(pathOf(localName(name, dev).c_str())).value_or(0);
}

std::uint32_t CFileMgrMlt::getFileSize(int uid, EDeviceType) const {
  const Listing* const entry = listingOf(uid);
  return entry ? static_cast<std::uint32_t>(entry->storedSize) : 0;
}

bool CFileMgrMlt::exist(const char* name, EDeviceType dev, bool checkLoose) const {
  return getImageTableIndex(name, dev) >= 0 ||
         (checkLoose && looseFileSize(pathOf(localName(name, dev).c_str())));
}

std::uint32_t CFileMgrMlt::getFileOffset(const FileRef& file) const {
  const Listing* const entry = file ? listingOf(file->imageIndex_) : nullptr;
  // An entry at the very start of its packed file gives 0 too, so 0 does not show that the handle
  // has no entry.
  return entry ? static_cast<std::uint32_t>(entry->offset) : 0;
}
