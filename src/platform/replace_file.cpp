#include "platform/replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = ".tmp";

fs::path temporaryOf(const fs::path& target, pid_t writer) {
  return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(writer) +
                                 std::string(kTemporarySuffix));
}

/// The writer whose temporary file of `target` this is; 0 for any other file.
pid_t writerOf(const std::string& file, const fs::path& target) {
  const std::string prefix = "." + target.filename().string() + ".";
  if (!file.starts_with(prefix) || !file.ends_with(kTemporarySuffix)) return 0;
  const char* const first = file.data() + prefix.size();
  const char* const last = file.data() + file.size() - kTemporarySuffix.size();
  pid_t writer = 0;
  const auto [end, error] = std::from_chars(first, last, writer);
  return error == std::errc() && end == last && writer > 0 ? writer : 0;
}

/// A writer that was killed leaves its temporary file behind. Those of writers that still run are
/// theirs; this process's own is emptied when it is opened.
void removeLeftovers(const fs::path& target) {
  // Stepped with error codes: a folder that cannot be read to its end only ends the search.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const pid_t writer = writerOf(entry->path().filename(), target);
    if (writer == 0 || writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(entry->path(), ignored);
  }
}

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
void syncFolder(const fs::path& folder) {
  const int file = open((folder / ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0) return;
  fsync(file);
  close(file);
}

}  // namespace

bool replaceFile(const std::string& path, ByteSpan bytes) {
  const fs::path target = path;
  const fs::path temporary = temporaryOf(target, getpid());
  removeLeftovers(target);

  if (!writeAndSync(temporary.c_str(), bytes) || std::rename(temporary.c_str(), target.c_str())) {
    err_printf("Cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    unlink(temporary.c_str());
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}

bool createFile(const std::string& path, ByteSpan bytes) {
  const fs::path target = path;
  const fs::path temporary = temporaryOf(target, getpid());
  removeLeftovers(target);

  // A link, unlike a rename, never takes the place of what is there.
  const bool written = writeAndSync(temporary.c_str(), bytes);
  if (written && link(temporary.c_str(), target.c_str()) == 0) {
    unlink(temporary.c_str());
    syncFolder(target.parent_path());
    return true;
  }
  const int reason = errno;
  if (!written || reason != EEXIST)
    err_printf("Cannot write %s: %s\n", path.c_str(), std::strerror(reason));
  unlink(temporary.c_str());
  errno = reason;
  return false;
}
