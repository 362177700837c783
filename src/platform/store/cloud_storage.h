// The save files in the store's cloud. They are listed at creation and whenever Refresh is asked;
// in between only the listed names and this run's own writes exist. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/store/client/steam_api.h"

namespace STEAM {

class CSteamRemoteStorage {
 public:
  enum class Entry { kAbsent, kFile, kEmpty, kNotAFile };
  enum class Creation { kWritten, kNameTaken, kFailed };

  static inline CSteamRemoteStorage* s_singleton = nullptr;

  CSteamRemoteStorage();

  /// Lists the files anew. False when they cannot be listed: none is known then.
  bool Refresh();
  /// False after a listing failed.
  bool IsListed() const { return listed_; }
  /// Whether another running copy of the game uses the same files, as far as can be told.
  store::RemoteStorage::Hold Holder() const;
  bool IsShared() const { return Holder() != store::RemoteStorage::Hold::kThisCopy; }

  int FileCount() const { return static_cast<int>(sizes_.size()); }
  /// The file's size; an empty file counts as absent.
  std::int32_t FileExists(const char* name) const;
  /// What bears the name in the listing.
  Entry FileEntry(const char* name) const;
  /// A refused write leaves the old file whole.
  bool FileWrite(const char* name, const void* data, std::int32_t size);
  /// Writes a file only where the name is free, also of what was made since the last listing.
  Creation FileCreate(const char* name, const void* data, std::int32_t size);
  /// A block of `FileExists` bytes for GmemHeap_free. Null when the file is absent or cut short,
  /// or cannot be read at all, which `unreadable` then tells.
  void* FileRead(const char* name, bool* unreadable = nullptr) const;
  /// Seconds since 1970-01-01 UTC; 0 when the file is absent.
  std::int64_t FileTimeStamp(const char* name) const;
  bool FileDelete(const char* name);

 private:
  void logRefusedWrite() const;

  store::RemoteStorage* storage_;                        ///< Null when the client has none.
  std::unordered_map<std::string, std::int32_t> sizes_;  ///< Negative for what is not a file.
  bool listed_ = true;
};

}  // namespace STEAM
