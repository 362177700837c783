#include "datagen/core/build/files.h"

#include <sys/mman.h>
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

namespace {

struct OpenFile {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream;
  std::size_t size = 0;
};

std::optional<OpenFile> openRegularFile(const std::string& path) {
  OpenFile file{{std::fopen(path.c_str(), "rb"), std::fclose}};
  struct stat status {};
  if (!file.stream || fstat(fileno(file.stream.get()), &status) != 0 || !S_ISREG(status.st_mode))
    return {};
  file.size = status.st_size;
  return file;
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
  const auto file = openRegularFile(path);
  if (!file) return {};
  std::string text(file->size, '\0');
  if (std::fread(text.data(), 1, text.size(), file->stream.get()) != text.size()) return {};
  return text;
}

Rope::Strand mapFile(const std::string& path) {
  const auto file = openRegularFile(path);
  if (!file) return {};
  const std::size_t size = file->size;
  void* start =
      mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fileno(file->stream.get()), 0);
  if (start == MAP_FAILED) return {};
  return {{start, [size](void* mapped) { munmap(mapped, size); }}, bytesAt(start, size)};
}

bool fileHolds(const std::string& path, const Rope& bytes) {
  const auto file = openRegularFile(path);
  if (!file || file->size != bytes.size()) return false;
  char block[1 << 16];
  for (const Rope::Strand& strand : bytes.strands()) {
    for (ByteSpan left = strand.bytes; !left.empty();) {
      const std::size_t count =
          std::fread(block, 1, std::min(left.size(), sizeof(block)), file->stream.get());
      if (count == 0 || std::memcmp(block, left.data(), count) != 0) return false;
      left = left.subspan(count);
    }
  }
  return true;
}

void writeFileAtomically(const std::string& path, ByteSpan bytes) {
  writeFileAtomically(path, Rope(Rope::Strand{nullptr, bytes}));
}

void writeFileAtomically(const std::string& path, const Rope& bytes) {
  fs::create_directories(fs::absolute(path).parent_path());
  const std::string draft = format("%s.%d.draft", path.c_str(), gettid());
  std::FILE* file = std::fopen(draft.c_str(), "wb");
  const auto write = [file](const Rope::Strand& strand) {
    return strand.bytes.empty() ||
           std::fwrite(strand.bytes.data(), strand.bytes.size(), 1, file) == 1;
  };
  const bool written = file && std::ranges::all_of(bytes.strands(), write);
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

std::vector<std::string_view> splitAt(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; (start = text.find_first_not_of(separators, start)) != text.npos;) {
    parts.push_back(text.substr(start, text.find_first_of(separators, start) - start));
    start += parts.back().size();
  }
  return parts;
}

}  // namespace datagen
