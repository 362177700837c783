#include "platform/store/cloud_storage.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/memory/program_heap.h"
#include "platform/store/client/steam_api.h"

namespace STEAM {

CSteamRemoteStorage::CSteamRemoteStorage() : storage_(store::context().remoteStorage) { Refresh(); }

bool CSteamRemoteStorage::Refresh() {
  sizes_.clear();
  const int count = storage_ ? storage_->fileCount() : 0;
  listed_ = count >= 0;
  for (int index = 0; index < count; ++index) {
    const auto [name, size] = storage_->fileAt(index);
    if (name) sizes_[name] = size;
  }
  return listed_;
}

store::RemoteStorage::Hold CSteamRemoteStorage::Holder() const {
  return storage_ ? storage_->hold() : store::RemoteStorage::Hold::kThisCopy;
}

std::int32_t CSteamRemoteStorage::FileExists(const char* name) const {
  const auto found = sizes_.find(name);
  return found == sizes_.end() ? 0 : std::max(found->second, 0);
}

CSteamRemoteStorage::Entry CSteamRemoteStorage::FileEntry(const char* name) const {
  const auto found = sizes_.find(name);
  if (found == sizes_.end()) return Entry::kAbsent;
  return found->second > 0 ? Entry::kFile : found->second == 0 ? Entry::kEmpty : Entry::kNotAFile;
}

bool CSteamRemoteStorage::FileWrite(const char* name, const void* data, std::int32_t size) {
  if (!storage_) return false;
  if (storage_->write(name, data, size)) {
    sizes_[name] = size;
    return true;
  }
  logRefusedWrite();
  return false;
}

CSteamRemoteStorage::Creation CSteamRemoteStorage::FileCreate(const char* name, const void* data,
                                                              std::int32_t size) {
  if (!storage_) return Creation::kFailed;
  switch (storage_->create(name, data, size)) {
    case store::RemoteStorage::Creation::kWritten: sizes_[name] = size; return Creation::kWritten;
    case store::RemoteStorage::Creation::kNameTaken:
      // Whatever took it is not known until the next listing, but it is there.
      sizes_.try_emplace(name, store::RemoteStorage::kNotAFile);
      return Creation::kNameTaken;
    case store::RemoteStorage::Creation::kFailed: break;
  }
  logRefusedWrite();
  return Creation::kFailed;
}

void CSteamRemoteStorage::logRefusedWrite() const {
  const auto [total, available] = storage_->quota();
  const int count = storage_->fileCount();
  err_printf("Steam Write Failed!\n");
  err_printf("totalBytes =%d,availableBytes = %d, count = %d\n", total, available, count);
}

void* CSteamRemoteStorage::FileRead(const char* name, bool* unreadable) const {
  if (unreadable) *unreadable = false;
  const std::int32_t size = FileExists(name);
  if (size == 0) return nullptr;
  void* block = GmemHeap_malloc(size);
  const std::int32_t got = block ? storage_->read(name, block, size) : 0;
  if (got == size) return block;

  if (got < 0) {
    if (unreadable) *unreadable = true;
  } else {
    err_printf("何かおかしい! Cannot read all %d bytes of %s\n", size, name);
  }
  GmemHeap_free(block);
  return nullptr;
}

std::int64_t CSteamRemoteStorage::FileTimeStamp(const char* name) const {
  return FileExists(name) ? storage_->timeStamp(name) : 0;
}

bool CSteamRemoteStorage::FileDelete(const char* name) {
  if (!storage_ || !storage_->remove(name)) return false;
  sizes_.erase(name);
  return true;
}

}  // namespace STEAM
