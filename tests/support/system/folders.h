// The folders that tests work in.
#pragma once

#include <filesystem>

namespace test {

/// The build folder that this test program was built in.
std::filesystem::path buildDir();

/// Where the real executable lies beside the built data. Tests only read from it.
inline std::filesystem::path gameDir() { return buildDir() / "game"; }

/// Fills a folder with links to that data.
void linkGameData(const std::filesystem::path& folder);

/// A fresh, empty folder that is removed with this object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace test
