// A file manager over a temporary folder, and packs to put into it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/pack/pack.h"
#include "platform/file/file_manager.h"
#include "records/formats/containers/lzss.h"
#include "support/system/folders.h"

namespace test {

// The top byte is always 0, so values must stay below 16 MiB.
inline std::string littleEndian(std::size_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
          0};
}

/// Spelled out byte by byte, apart from the format's own structs. Members lie three bytes apart.
inline std::string packOf(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string directory = "VELPACK?" + littleEndian(0) + littleEndian(members.size());
  std::string body;
  for (const auto& [name, content] : members) {
    // An entry is 44 bytes: 32 of name, offset, size and four of filler. Offsets count from the
    // start of the pack, so with two members the first lies at 16 + 88 = 104 and, if it has 5
    // bytes, the second at 112. A name may have at most 32 characters.
    directory += name + std::string(32 - name.size(), '\0') +
                 littleEndian(16 + 44 * members.size() + body.size()) +
                 littleEndian(content.size()) + "????";
    body += content + "...";
  }
  return directory + body;
}

inline std::string compressed(const std::string& content) {
  const auto file = lzss::encodeFile(bytesAt(content.data(), content.size()));
  return {file.begin(), file.end()};
}

class PackFiles {
 public:
  PackFiles() {
    // The environment is static and is set before the manager exists, so only one of these objects
    // can be in use at a time.
    CFileMgrMlt::s_environment = {folder_.path().string()};
    manager_ = std::make_unique<CFileMgrMlt>();
    manager_->initFs(kDeviceData, false);
    VelFile_Init();
  }
  ~PackFiles() {
    // Takes things down in reverse, with the folder itself going last as a member.
    gcDLFsDrm.Finalize();
    VelFile_Exit();
    manager_.reset();
    CFileMgrMlt::s_environment = {};
  }

  void write(const char* name, const std::string& content) const {
    // The stream is a temporary, so the file is closed and complete when this returns.
    std::ofstream(folder_.path() / name, std::ios::binary) << content;
  }

 private:
  TempDir folder_;
  std::unique_ptr<CFileMgrMlt> manager_;
};

}  // namespace test
