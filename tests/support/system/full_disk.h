// A disk that is full for this process: writes fail as on a full volume, to test that nothing
// half-written replaces a good file. Ignores SIGXFSZ, so that a write fails instead of ending the
// process, and leaves it ignored. One at a time; not for use across threads.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test {

/// While it lives, no file may grow beyond a few bytes.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit tiny = {16, before_.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit before_{};
};

}  // namespace test
