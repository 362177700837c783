#include "platform/store/cloud_storage.h"

#include "platform/log.h"
#include "platform/memory/program_heap.h"
#include "platform/store/client/steam_api.h"

namespace STEAM {

CSteamRemoteStorage::CSteamRemoteStorage() : storage_(store::context().remoteStorage) {
  const int count = storage_ ? storage_->fileCount() : 0;
  for (int index = 0; index < count; ++index) {
    const auto [name, size] = storage_->fileAt(index);
    if (name) sizes_[name] = size;
  }
}

std::int32_t CSteamRemoteStorage::FileExists(const char* name) const {
  const auto found = sizes_.find(name);
  return found == sizes_.end() ? 0 : found->second;
}

bool CSteamRemoteStorage::FileWrite(const char* name, const void* data, std::int32_t size) {
  if (!storage_) return false;
  if (storage_->write(name, data, size)) {
    sizes_[name] = size;
    return true;
  }
  const auto [total, available] = storage_->quota();
  const int count = storage_->fileCount();
  err_printf("Steam Write Failed!\n");
  err_printf("totalBytes =%d,availableBytes = %d, count = %d\n", total, available, count);
  return false;
}

void* CSteamRemoteStorage::FileRead(const char* name) const {
  const std::int32_t size = FileExists(name);
  if (size == 0) return nullptr;
  void* block = GmemHeap_malloc(size);
  if (block && storage_->read(name, block, size) == size) return block;

  err_printf("何かおかしい!\n");
  err_printf("Cannot read all of %s\n", name);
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
