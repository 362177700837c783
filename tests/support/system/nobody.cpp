#include "support/system/nobody.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

bool becomeNobody() {
  const passwd* nobody = getpwnam("nobody");
  return nobody && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
         setuid(nobody->pw_uid) == 0;
}

bool asNobody(const std::function<bool()>& step) {
  const pid_t child = fork();
  if (child == 0) _exit(geteuid() == 0 && !becomeNobody() ? 2 : step() ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  // Neither a child that could not take nobody's rights nor one that died said no.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    throw std::runtime_error("the step did not run as nobody");
  }
  return WEXITSTATUS(status) == 0;
}

}  // namespace test
