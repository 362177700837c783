#include "platform/log.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/plain_file.h"
#include "platform/user_folders.h"

namespace {

constexpr char kLogName[] = "dbg.log";
/// A line of this many bytes or more is reported as over-long.
constexpr int kLineBytes = 256;
/// Over-long lines are still written whole up to this bound, so that a long path is kept.
constexpr int kLongestLine = 4096;
constexpr int kMaxStackFrames = 256;

/// In the working folder, unless that cannot be written. Set before any other thread runs.
char s_logPath[kLongestLine] = "dbg.log";

/// Never through a link: a log that someone pointed elsewhere would write over what it points at.
constexpr int kAppending = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
constexpr int kStarting = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;

const char* whyNot(int error) {
  return error == ELOOP ? "it is a symbolic link" : openFailure(error);
}

/// The user's data folder holds the log of a game started where it may not write. -1 with errno.
int startLogElsewhere() {
  char folder[kLongestLine];
  if (!userFolderPath(UserFolder::kData, folder, sizeof folder)) {
    errno = ENOENT;
    return -1;
  }
  const int written = std::snprintf(s_logPath, sizeof s_logPath, "%s/%s", folder, kLogName);
  if (written >= kLongestLine) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return makeFolders(folder) ? openPlainFile(s_logPath, kStarting) : -1;
}

void writeLine(const char* line) {
  std::printf("%s", line);
  err_ms_log("%s", line);
}

}  // namespace

void err_ms_log_init() {
  std::snprintf(s_logPath, sizeof s_logPath, "%s", kLogName);
  int file = openPlainFile(kLogName, kStarting);
  const int here = file < 0 ? errno : 0;
  if (file < 0) file = startLogElsewhere();
  if (file < 0) {
    const int elsewhere = errno;
    // Neither place can hold it, so only standard error can say why.
    std::fprintf(stderr, "No log is written: %s in the working folder cannot be written (%s)",
                 kLogName, whyNot(here));
    if (std::strcmp(s_logPath, kLogName) != 0) {
      std::fprintf(stderr, ", nor %s (%s)", s_logPath, whyNot(elsewhere));
    } else {
      std::fprintf(stderr, ", and there is no home folder to put it in");
    }
    std::fprintf(stderr, ".\n");
    s_logPath[0] = '\0';
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[kLineBytes];
  const int length = std::snprintf(stamp, sizeof stamp, "--------------------\n%d/%d/%d %d/%d/%d\n",
                                   local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec);
  [[maybe_unused]] const ssize_t written = ::write(file, stamp, length);
  ::close(file);
  if (here != 0) {
    err_printf("%s in the working folder cannot be written (%s), so the log is written to %s\n",
               kLogName, whyNot(here), s_logPath);
  }
}

const char* logPath() { return s_logPath; }

// Opening the file for every line keeps the lines of several threads whole without a lock, and
// loses nothing in a crash.
void err_ms_log(const char* format, ...) {
  if (!s_logPath[0]) return;
  char text[kLongestLine];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (length <= 0) return;
  const int file = openPlainFile(s_logPath, kAppending);
  if (file < 0) return;
  // One write, so that the lines of several threads stay whole.
  [[maybe_unused]] const ssize_t written =
      ::write(file, text, std::min<std::size_t>(length, sizeof text - 1));
  ::close(file);
}

void err_printf(const char* format, ...) {
  char line[kLongestLine] = "";
  va_list arguments;
  va_start(arguments, format);
  const int needed = std::vsnprintf(line, sizeof line, format, arguments) + 1;
  va_end(arguments);
  writeLine(line);
  if (needed < kLineBytes) return;

  // The notice follows the whole line, on a line of its own, and names its start.
  char notice[kLineBytes + 64];
  const char* const lineBreak =
      line[needed > kLongestLine ? kLongestLine - 2 : needed - 2] == '\n' ? "" : "\n";
  std::snprintf(notice, sizeof notice, "%serr_printf：：%.*s : length:%d >= %d\n", lineBreak,
                kLineBytes - 1, line, needed, kLineBytes);
  writeLine(notice);
}

void err_alert(const char* format, ...) {
  char line[kLongestLine] = "";
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  err_printf("%s", line);
  std::fputs(line, stderr);
}

void err_stack_trace() {
  void* frames[kMaxStackFrames];
  const int count = backtrace(frames, kMaxStackFrames);
  char** symbols = backtrace_symbols(frames, count);
  if (!symbols) return;
  for (int frame = 0; frame < count; ++frame) err_printf("[#%03d]:%s\n", frame, symbols[frame]);
  std::free(symbols);
}

void err_stack_trace_wrap() { err_stack_trace(); }
