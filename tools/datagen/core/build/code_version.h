// Which version of the builder's code makes an area's files. It is taken from the source files, not
// from the program, so every preset and every checkout of the same code shares cached results.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace datagen {

struct CodeVersion {
  std::string digest;
  bool isCompiled = true;  ///< False when a file was edited after this program was linked.
};

class CodeVersions {
 public:
  explicit CodeVersions(std::string root) : root_(std::move(root)) {}

  /// Covers core/, the area's folder, every header that they include, and the whole folder of any
  /// other area that one of those headers lies in.
  CodeVersion of(const std::string& area);

 private:
  struct File {
    CodeVersion version;
    std::vector<std::string> needs;
  };

  const File& file(const std::string& path);
  const std::vector<std::string>& compiledFilesOf(const std::string& area);
  void noteInclude(File& includer, const std::string& includerPath, const std::string& include);

  std::string root_;
  std::map<std::string, File> files_;
  std::map<std::string, std::vector<std::string>> areas_;
};

}  // namespace datagen
