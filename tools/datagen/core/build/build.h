// One run of the builder: plan every area, run the jobs that the cache cannot answer, assemble.
#pragma once

#include "datagen/core/plan.h"

namespace datagen {

struct BuildOptions {
  std::string root;  ///< The repository.
  std::string outFolder;
  std::string cacheFolder;

  /// Runs just the jobs whose "area/name" begins with this, and leaves the game's folder alone.
  std::string only;

  /// Where contact sheets go. Jobs then run even if they are cached.
  std::string sheetFolder;

  /// Where reports go; none is written while it is empty.
  std::string reportFolder;

  int threads = 1;

  /// Told of each job that has run, by one thread at a time.
  std::function<void(int done, int total, const std::string& job)> progress;
};

struct BuildReport {
  std::vector<std::string> errors;  ///< With any, the game's folder was left as it was.
  int jobs = 0;
  int jobsRun = 0;
  bool assembled = false;          ///< False when the game's folder was up to date.
  std::vector<std::string> notes;  ///< What the jobs sent to to::kNote, to be printed.
};

BuildReport build(const BuildOptions& options, std::span<const Area> areas);

}  // namespace datagen
