#include "app/lack_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "app/startup.h"
#include "platform/log.h"

namespace {

std::terminate_handler s_runtimeHandler = nullptr;

[[noreturn]] void onUncaughtException() {
  if (const std::exception_ptr uncaught = std::current_exception()) {
    try {
      std::rethrow_exception(uncaught);
    } catch (const std::bad_alloc&) {
      reportLackOfMemory();
    } catch (...) {
    }
  }
  if (s_runtimeHandler) s_runtimeHandler();
  std::abort();
}

}  // namespace

void endOnLackOfMemory() {
  const std::terminate_handler previous = std::set_terminate(onUncaughtException);
  if (previous != onUncaughtException) s_runtimeHandler = previous;
}

// Nothing here may allocate. The threads that still run and the objects that are still up are
// left as they are: any of them may be what was half made when memory ran out.
void reportLackOfMemory() {
  constexpr char kSentence[] = "There is not enough memory for the game to go on, so it ends.\n";
  err_printf("%s", kSentence);
  std::fputs(kSentence, stderr);
  std::fflush(stdout);
  std::_Exit(kExitFailed);
}
