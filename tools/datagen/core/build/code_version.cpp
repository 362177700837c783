#include "datagen/core/build/code_version.h"

#include <filesystem>
#include <set>

#include "datagen/core/build/digest.h"
#include "datagen/core/build/files.h"

namespace datagen {
namespace {

namespace fs = std::filesystem;

const std::string kBuilderFolder = "tools/datagen/";

bool isNewerThanProgram(const std::string& path) {
  static const fs::file_time_type linked = fs::last_write_time("/proc/self/exe");
  std::error_code absent;
  return fs::last_write_time(path, absent) > linked;
}

}  // namespace

const std::vector<std::string>& CodeVersions::compiledFilesOf(const std::string& area) {
  const auto [entry, isNew] = areas_.try_emplace(area);
  if (!isNew) return entry->second;
  const std::string folder = kBuilderFolder + area + "/";
  for (const std::string& name : filesBelow(root_ + "/" + folder)) {
    if (name.ends_with(".cpp")) entry->second.push_back(folder + name);
  }
  return entry->second;
}

void CodeVersions::noteInclude(File& includer, const std::string& includerPath,
                               const std::string& include) {
  const fs::path candidates[] = {
      fs::path(includerPath).parent_path() / include, "tools/" + include, "src/" + include,
      fs::path("data/" + include).replace_extension(".csv"),  // What "texts/x.h" is made from.
  };
  for (const fs::path& candidate : candidates) {
    if (fs::exists(root_ / candidate))
      return includer.needs.push_back(candidate.lexically_normal());
  }
}

const CodeVersions::File& CodeVersions::file(const std::string& path) {
  const auto [entry, isNew] = files_.try_emplace(path);
  File& file = entry->second;
  if (!isNew) return file;

  const std::string text = readFile(root_ + "/" + path).value_or("");
  file.version = {digest({text}),
                  path.ends_with(".csv") || !isNewerThanProgram(root_ + "/" + path)};
  for (std::string_view line : linesOf(text)) {
    constexpr std::string_view kInclude = "#include \"";
    if (!line.starts_with(kInclude)) continue;
    line.remove_prefix(kInclude.size());
    noteInclude(file, path, std::string(line.substr(0, line.find('"'))));
  }
  if (path.starts_with(kBuilderFolder)) {
    const std::string inside = path.substr(kBuilderFolder.size());
    const auto& siblings = compiledFilesOf(inside.substr(0, inside.find('/')));
    file.needs.insert(file.needs.end(), siblings.begin(), siblings.end());
  }
  return file;
}

CodeVersion CodeVersions::of(const std::string& area) {
  std::vector<std::string> waiting = compiledFilesOf("core");
  for (const std::string& path : compiledFilesOf(area)) waiting.push_back(path);
  std::set<std::string> reached(waiting.begin(), waiting.end());
  while (!waiting.empty()) {
    const File& next = file(waiting.back());
    waiting.pop_back();
    for (const std::string& path : next.needs) {
      if (reached.insert(path).second) waiting.push_back(path);
    }
  }

  std::string record;
  bool isCompiled = true;
  for (const std::string& path : reached) {
    record += path + file(path).version.digest;
    isCompiled = isCompiled && file(path).version.isCompiled;
  }
  return {digest({record}), isCompiled};
}

}  // namespace datagen
