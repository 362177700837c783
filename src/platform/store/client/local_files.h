// Cloud files kept in a folder of the local disk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/client/steam_api.h"

namespace store {

class LocalFiles final : public RemoteStorage {
 public:
  explicit LocalFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  int fileCount() override;
  FileEntry fileAt(int index) override;
  bool write(const char* name, const void* data, std::int32_t size) override;
  std::int32_t read(const char* name, void* data, std::int32_t size) override;
  bool remove(const char* name) override;
  std::int64_t timeStamp(const char* name) override;
  Quota quota() override;

 private:
  struct ListedFile {
    std::string name;
    std::int32_t size;
  };

  std::filesystem::path folder_;
  std::vector<ListedFile> listing_;
};

}  // namespace store
