// Cloud files kept in a folder of the local disk. The folder is made again when a write needs it,
// and a lock file in it tells copies of the game on the same folder of each other.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/client/steam_api.h"

namespace store {

class LocalFiles final : public RemoteStorage {
 public:
  explicit LocalFiles(std::filesystem::path folder);
  ~LocalFiles() override;
  LocalFiles(const LocalFiles&) = delete;
  LocalFiles& operator=(const LocalFiles&) = delete;

  int fileCount() override;
  FileEntry fileAt(int index) override;
  bool write(const char* name, const void* data, std::int32_t size) override;
  Creation create(const char* name, const void* data, std::int32_t size) override;
  std::int32_t read(const char* name, void* data, std::int32_t size) override;
  bool remove(const char* name) override;
  std::int64_t timeStamp(const char* name) override;
  Quota quota() override;
  Hold hold() override;

 private:
  struct ListedFile {
    std::string name;
    std::int32_t size;
  };

  /// False when the folder is missing and cannot be made.
  bool makeFolder();
  /// Takes the lock unless this copy holds it on the lock file that is there now.
  void holdLock();

  std::filesystem::path folder_;
  std::vector<ListedFile> listing_;
  int lock_ = -1;
  Hold hold_ = Hold::kThisCopy;
};

}  // namespace store
