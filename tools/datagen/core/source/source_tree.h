// What stands behind sources.h: one build's view of the repository, and the record of what a job
// asked of it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "datagen/core/source/name_table.h"

namespace datagen {

/// Each input is a question that can be asked again later, such as "file\ttexts/menu.csv".
using Inputs = std::set<std::string>;

/// Safe for many threads once the names are defined. A file is read once, so all jobs see the same
/// content even if it is edited meanwhile.
class SourceTree {
 public:
  struct File {
    std::string text;
    std::string digest;
  };

  /// Reads the names of src/records/ids/.
  explicit SourceTree(std::string root);

  /// Null when it is missing.
  const File* file(const std::string& path);
  const std::vector<std::string>& filesIn(const std::string& folder);
  NameTable& names() { return names_; }

  /// True the first time that this build is told of it: for a warning that many readers give.
  bool isNew(const std::string& notice);

  /// Changes whenever the answer to any of the inputs does.
  std::string digestOf(const Inputs& inputs);

 private:
  std::string answer(std::string_view input);

  std::string root_;
  NameTable names_;
  std::mutex mutex_;
  std::map<std::string, std::optional<File>> files_;
  std::map<std::string, std::vector<std::string>> folders_;
  std::set<std::string> notices_;
};

/// While it lives, the functions of sources.h on this thread use the tree and are noted here.
class SourceScope {
 public:
  enum class Role { kEntryFunction, kJob };

  SourceScope(SourceTree& tree, Role role);
  ~SourceScope();
  SourceScope(const SourceScope&) = delete;
  SourceScope& operator=(const SourceScope&) = delete;

  SourceTree& tree;
  const Role role;
  Inputs inputs;
};

}  // namespace datagen
