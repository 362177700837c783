// A tiny repository in a temporary folder, for running the builder on.
#pragma once

#include <filesystem>

#include "datagen/core/build/build.h"
#include "datagen/core/build/files.h"
#include "support/system/folders.h"

namespace test {

class Project {
 public:
  /// `path` is counted from the repository's top. The file is older than this program.
  void write(const std::string& path, std::string_view text) const {
    datagen::writeFileAtomically(at(path), datagen::bytesOf(text));
    std::filesystem::last_write_time(
        at(path), std::filesystem::last_write_time("/proc/self/exe") - std::chrono::hours(1));
  }

  std::string at(const std::string& path) const { return folder_.path() / path; }

  datagen::BuildReport build(std::span<const datagen::Area> areas, std::string cache = {}) const {
    if (cache.empty()) cache = at("cache");
    return datagen::build(
        {.root = at(""), .outFolder = at("game"), .cacheFolder = cache, .threads = 3}, areas);
  }

  /// A file of the game's folder; empty when it is missing.
  std::string built(const std::string& name) const {
    return datagen::readFile(at("game/" + name)).value_or("");
  }

 private:
  TempDir folder_;
};

}  // namespace test
