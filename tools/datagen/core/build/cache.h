// Finished jobs on disk. Any number of builds may use one folder at once: files appear whole, are
// named for their content, and may vanish at any time.
//
//   jobs/<job key>/<n>   a list of inputs that a run of the job once asked for
//   results/<key>        its members; the key covers the job key and those inputs' answers
#pragma once

#include <optional>

#include "datagen/core/plan.h"
#include "datagen/core/source/source_tree.h"

namespace datagen {

class Cache {
 public:
  Cache(std::string folder, SourceTree& sources) : folder_(std::move(folder)), sources_(sources) {}

  /// The key of a stored result whose inputs still hold, or empty.
  std::string find(const std::string& jobKey) const;

  /// Nothing when the result is gone or damaged.
  std::optional<std::vector<Member>> load(const std::string& resultKey) const;

  /// Returns the result's key.
  std::string store(const std::string& jobKey, const Inputs& inputs,
                    const std::vector<Member>& members) const;

  /// Drops the results that were used longest ago until the rest are of a moderate size.
  void trim() const;

 private:
  std::string resultKey(const std::string& jobKey, const Inputs& inputs) const;
  std::string resultPath(const std::string& key) const { return folder_ + "/results/" + key; }

  std::string folder_;
  SourceTree& sources_;
};

}  // namespace datagen
