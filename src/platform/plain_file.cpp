/*
 * Opens without waiting, then lets fstat on the open descriptor decide whether it is a regular
 * file, so the answer concerns the very file that is used. openPlainStream and readPlainFile both
 * go through openPlainFile and pass its errno on.
 */
#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

int openPlainFile(const char* path, int flags, mode_t mode) {
  // Without O_NONBLOCK, opening a pipe waits for its other end.
  const int file = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
  // So a pipe answers when it is opened for writing and nothing reads it.
  if (file < 0 && errno == ENXIO) errno = kNotAPlainFile;
  if (file < 0) return -1;
  struct stat status {};
  if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(file);
    // Set after close, which may change errno.
    errno = kNotAPlainFile;
    return -1;
  }
  ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
  return file;
}

std::FILE* openPlainStream(const char* path, const char* mode) {
  int flags = O_RDONLY;
  const char* streamMode = "rb";
  // Only the first letter counts, so "rt" and "rb" both open in binary, and a letter other than w
  // or a reads.
  if (mode[0] == 'w') {
    flags = O_WRONLY | O_CREAT | O_TRUNC;
    streamMode = "wb";
  } else if (mode[0] == 'a') {
    flags = O_WRONLY | O_CREAT | O_APPEND;
    streamMode = "ab";
  }
  const int file = openPlainFile(path, flags);
  if (file < 0) return nullptr;
  std::FILE* const stream = ::fdopen(file, streamMode);
  if (!stream) ::close(file);
  return stream;
}

bool readPlainFile(const char* path, std::string& contents) {
  contents.clear();
  const int file = openPlainFile(path, O_RDONLY);
  if (file < 0) return false;
  char block[4096];
  ssize_t got = 0;
  while ((got = ::read(file, block, sizeof block)) > 0 || (got < 0 && errno == EINTR)) {
    if (got > 0) contents.append(block, static_cast<std::size_t>(got));
  }
  const int reason = errno;
  ::close(file);
  errno = reason;
  // got is 0 only at end of file; after a read error it is -1, and contents keeps what came
  // before.
  return got == 0;
}

const char* openFailure(int error) {
  return error == kNotAPlainFile ? "it is not a plain file" : std::strerror(error);
}
