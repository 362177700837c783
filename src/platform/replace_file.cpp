#include "platform/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/log.h"

namespace {

bool writeAll(int file, ByteSpan bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(written);
  }
  return true;
}

bool writeAndSync(const char* path, ByteSpan bytes) {
  const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return false;
  const bool synced = writeAll(file, bytes) && fsync(file) == 0;
  return close(file) == 0 && synced;
}

/// A rename is durable only once its folder is synced.
void syncFolder(const std::filesystem::path& folder) {
  const int file = open((folder / ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0) return;
  fsync(file);
  close(file);
}

}  // namespace

bool replaceFile(const std::string& path, ByteSpan bytes) {
  const std::filesystem::path target = path;
  const std::string name = target.filename();
  const std::filesystem::path temporary =
      target.parent_path() / ("." + name + "." + std::to_string(getpid()) + ".tmp");

  if (!writeAndSync(temporary.c_str(), bytes) || std::rename(temporary.c_str(), target.c_str())) {
    err_printf("Cannot write %s: %s\n", name.c_str(), std::strerror(errno));
    unlink(temporary.c_str());
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}
