// Named pipes where the game expects files, and a limit on how long a step may wait on one.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace test {

/// Nothing ever writes into it or reads from it, so an open that waits for the other end waits
/// for ever.
inline void makeNamedPipe(const std::filesystem::path& path) {
  if (mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("no pipe at " + path.string());
}

/// Ends the test program, which then fails, when the steps in its scope take longer.
class Deadline {
 public:
  explicit Deadline(unsigned seconds) { alarm(seconds); }
  ~Deadline() { alarm(0); }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;
};

}  // namespace test
