#include "platform/store/client/local_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/replace_file.h"

namespace store {
namespace {

namespace fs = std::filesystem;

/// Refuses paths, and the leading dot that marks a write in progress.
bool isPlainName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == name.npos;
}

std::int32_t clampedSize(std::uintmax_t bytes) {
  return static_cast<std::int32_t>(std::min<std::uintmax_t>(bytes, INT32_MAX));
}

}  // namespace

int LocalFiles::fileCount() {
  listing_.clear();
  std::error_code error;
  for (fs::directory_iterator entry(folder_, error), end; entry != end; entry.increment(error)) {
    std::string name = entry->path().filename();
    std::error_code notAFile;
    const std::uintmax_t size = entry->file_size(notAFile);
    if (!notAFile && isPlainName(name)) listing_.push_back({std::move(name), clampedSize(size)});
  }
  return static_cast<int>(listing_.size());
}

RemoteStorage::FileEntry LocalFiles::fileAt(int index) {
  if (index < 0 || index >= std::ssize(listing_)) return {};
  return {listing_[index].name.c_str(), listing_[index].size};
}

bool LocalFiles::write(const char* name, const void* data, std::int32_t size) {
  if (!isPlainName(name) || size < 0 || (size > 0 && !data)) return false;
  return replaceFile(folder_ / name, bytesAt(data, size));
}

std::int32_t LocalFiles::read(const char* name, void* data, std::int32_t size) {
  if (!isPlainName(name) || size <= 0) return 0;
  std::ifstream file(folder_ / name, std::ios::binary);
  return static_cast<std::int32_t>(file.read(static_cast<char*>(data), size).gcount());
}

bool LocalFiles::remove(const char* name) {
  return isPlainName(name) && unlink((folder_ / name).c_str()) == 0;
}

std::int64_t LocalFiles::timeStamp(const char* name) {
  struct stat status {};
  return isPlainName(name) && stat((folder_ / name).c_str(), &status) == 0 ? status.st_mtime : 0;
}

RemoteStorage::Quota LocalFiles::quota() {
  std::error_code error;
  const fs::space_info space = fs::space(folder_, error);
  if (error) return {};
  return {clampedSize(space.capacity), clampedSize(space.available)};
}

}  // namespace store
