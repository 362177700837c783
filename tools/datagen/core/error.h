// Mistakes in the sources. One ends its job and, once all jobs have had their turn, the build.
#pragma once

#include <stdexcept>
#include <string>

namespace datagen {

/// A place in the sources. Line 0 stands for the whole file.
struct Where {
  std::string file;  ///< As the author finds it: "data/texts/menu.csv".
  int line = 0;

  /// "file:line".
  std::string text() const { return line > 0 ? file + ":" + std::to_string(line) : file; }
};

class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws "file:line: what".
[[noreturn]] void fail(const Where& where, const std::string& what);

/// For a mistake with no line of its own. The build reports it under the job's name.
[[noreturn]] void fail(const std::string& what);

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

}  // namespace datagen
