/*
 * Keeps the saves as plain files in one folder and uses a lock file there to tell whether another
 * copy of the game holds them. Names pass isPlainName before they touch the disk; write and create
 * make the folder if needed and leave the writing itself to replaceFile and createFile. fileCount
 * fills listing_, which fileAt then reads, so it has to run first. The lock only informs: hold()
 * reports it, and no method refuses to work because of it.
 */
#include "platform/store/client/local_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/log.h"
#include "platform/plain_file.h"
#include "platform/replace_file.h"

namespace store {
namespace {

namespace fs = std::filesystem;

/// Its leading dot keeps it out of the listing.
constexpr char kLockFile[] = ".lock";

/// Refuses paths, and the leading dot that marks a write in progress.
bool isPlainName(std::string_view name) {
  // This also refuses "..", and keeps callers from reading, writing or removing the lock file.
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == name.npos;
}

std::int32_t clampedSize(std::uintmax_t bytes) {
  // A 5 GiB file, 5368709120 bytes, comes out as 2147483647 instead of wrapping.
  return static_cast<std::int32_t>(std::min<std::uintmax_t>(bytes, INT32_MAX));
}

}  // namespace

LocalFiles::LocalFiles(fs::path folder) : folder_(std::move(folder)) { holdLock(); }

LocalFiles::~LocalFiles() {
  // Closing the descriptor also gives up the lock.
  if (lock_ >= 0) close(lock_);
}

int LocalFiles::fileCount() {
  listing_.clear();
  std::error_code error;
  fs::directory_iterator entry(folder_, error);
  // A folder that is not there yet holds no files.
  if (error == std::errc::no_such_file_or_directory) return 0;
  for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
    std::string name = entry->path().filename();
    if (!isPlainName(name)) continue;
    // Kept apart from error, so that one entry that cannot be examined is listed as kNotAFile and
    // does not end the listing.
    std::error_code unknown;
    const bool isFile = entry->is_regular_file(unknown);
    const std::uintmax_t size = isFile ? entry->file_size(unknown) : 0;
    listing_.push_back({std::move(name), isFile && !unknown ? clampedSize(size) : kNotAFile});
  }
  if (!error) return static_cast<int>(listing_.size());
  err_printf("Cannot list the saves in %.160s: %s\n", folder_.c_str(), error.message().c_str());
  // Clearing keeps fileAt from serving part of a failed listing, and -1 sets the failure apart
  // from the 0 of an empty folder.
  listing_.clear();
  return -1;
}

RemoteStorage::FileEntry LocalFiles::fileAt(int index) {
  if (index < 0 || index >= std::ssize(listing_)) return {};
  return {listing_[index].name.c_str(), listing_[index].size};
}

bool LocalFiles::makeFolder() {
  std::error_code error;
  if (fs::is_directory(folder_, error)) return true;
  if (fs::create_directories(folder_, error)) {
    err_printf("Made the saves folder %.160s again\n", folder_.c_str());
    // A new folder has no lock file yet, so the lock is taken before anything is written there.
    holdLock();
    return true;
  }
  err_printf("Cannot make the saves folder %.160s: %s\n", folder_.c_str(), error.message().c_str());
  return false;
}

bool LocalFiles::write(const char* name, const void* data, std::int32_t size) {
  // Null data is accepted with size 0, which writes an empty file.
  if (!isPlainName(name) || size < 0 || (size > 0 && !data)) return false;
  return makeFolder() && replaceFile(folder_ / name, bytesAt(data, size));
}

RemoteStorage::Creation LocalFiles::create(const char* name, const void* data, std::int32_t size) {
  if (!isPlainName(name) || size < 0 || (size > 0 && !data) || !makeFolder()) {
    return Creation::kFailed;
  }
  if (createFile(folder_ / name, bytesAt(data, size))) return Creation::kWritten;
  return errno == EEXIST ? Creation::kNameTaken : Creation::kFailed;
}

std::int32_t LocalFiles::read(const char* name, void* data, std::int32_t size) {
  if (!isPlainName(name) || size <= 0) return 0;
  const int file = openPlainFile((folder_ / name).c_str(), O_RDONLY);
  if (file < 0) {
    err_printf("Cannot read %.160s: %s\n", (folder_ / name).c_str(), openFailure(errno));
    return -1;
  }
  std::int32_t got = 0;
  // One read may return less than asked, so the loop goes on until size bytes or end of file: a
  // 100-byte file read with size 4096 gives 100.
  while (got < size) {
    const ssize_t step = ::read(file, static_cast<char*>(data) + got, size - got);
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) {
      err_printf("Cannot read %.160s: %s\n", (folder_ / name).c_str(), std::strerror(errno));
      got = -1;
    }
    if (step <= 0) break;
    got += static_cast<std::int32_t>(step);
  }
  close(file);
  return got;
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

RemoteStorage::Hold LocalFiles::hold() {
  // Tried anew on each call, so that the answer can change once the other copy has gone.
  holdLock();
  return hold_;
}

void LocalFiles::holdLock() {
  const fs::path path = folder_ / kLockFile;
  struct stat held {
  }, there{};
  // A folder made again has a new lock file, which the other copy may have taken meanwhile.
  if (lock_ >= 0 && fstat(lock_, &held) == 0 && stat(path.c_str(), &there) == 0 &&
      held.st_dev == there.st_dev && held.st_ino == there.st_ino) {
    hold_ = Hold::kThisCopy;
    return;
  }
  if (lock_ >= 0) close(lock_);
  lock_ = openPlainFile(path.c_str(), O_RDWR | O_CREAT);
  // LOCK_NB makes flock answer at once with EWOULDBLOCK instead of waiting for the other copy.
  if (lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) == 0) {
    hold_ = Hold::kThisCopy;
    return;
  }
  // Saved before close, which may change errno.
  const int reason = errno;
  const bool opened = lock_ >= 0;
  if (lock_ >= 0) close(lock_);
  lock_ = -1;
  if (opened && reason == EWOULDBLOCK) {
    hold_ = Hold::kAnotherCopy;
  } else if (reason == ENOENT || reason == ENOTDIR) {
    // Without a folder there are no saves to guard; the lock is taken when it is made.
    hold_ = Hold::kThisCopy;
  } else {
    // Nothing then tells whether another copy runs, so the saves are taken to be in its hands.
    if (hold_ != Hold::kUnknown) {
      // Logged only on entering kUnknown, not on each further try that ends there.
      err_printf(
          "The lock %.160s cannot be %s (%s), so the saves are taken to be held by another "
          "copy of the game\n",
          path.c_str(), opened ? "taken" : "opened", openFailure(reason));
    }
    hold_ = Hold::kUnknown;
  }
}

}  // namespace store
