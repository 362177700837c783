// Reading through an operating-system descriptor.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdint>

/// Reads until `size` bytes are in or the file ends. Returns their number, or -1 on an error.
inline std::int64_t readAt(int descriptor, void* dst, std::uint64_t size, std::uint64_t offset) {
  std::uint64_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(descriptor, static_cast<char*>(dst) + done, size - done,
                                static_cast<off_t>(offset + done));
    if (got == 0) break;
    if (got < 0 && errno != EINTR) return -1;
    if (got > 0) done += got;
  }
  return static_cast<std::int64_t>(done);
}
