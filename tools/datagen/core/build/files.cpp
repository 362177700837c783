#include "datagen/core/build/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "datagen/core/error.h"

namespace datagen {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  struct stat status {};
  if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  std::string text(status.st_size, '\0');
  if (std::fread(text.data(), 1, text.size(), file.get()) != text.size()) return {};
  return text;
}

void writeFileAtomically(const std::string& path, ByteSpan bytes) {
  fs::create_directories(fs::absolute(path).parent_path());
  const std::string draft = format("%s.%d.draft", path.c_str(), gettid());
  std::FILE* file = std::fopen(draft.c_str(), "wb");
  const bool written =
      file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1);
  const bool closed = file && std::fclose(file) == 0;
  if (written && closed && std::rename(draft.c_str(), path.c_str()) == 0) return;

  const std::string reason = std::strerror(errno);
  std::remove(draft.c_str());
  fail("cannot write " + path + ": " + reason);
}

std::vector<std::string> filesBelow(const std::string& folder) {
  std::vector<std::string> paths;
  std::error_code absent;
  for (const auto& entry : fs::recursive_directory_iterator(folder, absent)) {
    if (entry.is_regular_file(absent)) paths.push_back(entry.path().lexically_relative(folder));
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t length = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, length));
    text.remove_prefix(std::min(length + 1, text.size()));
  }
  return lines;
}

}  // namespace datagen
