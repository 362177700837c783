#include "platform/log.h"

#include <execinfo.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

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

/// The user's data folder holds the log of a game started where it may not write.
std::FILE* startLogElsewhere() {
  char folder[kLongestLine];
  if (!userFolderPath(UserFolder::kData, folder, sizeof folder) || !makeFolders(folder)) {
    return nullptr;
  }
  const int written = std::snprintf(s_logPath, sizeof s_logPath, "%s/%s", folder, kLogName);
  std::FILE* const file = written < kLongestLine ? std::fopen(s_logPath, "wt") : nullptr;
  if (!file) std::snprintf(s_logPath, sizeof s_logPath, "%s", kLogName);
  return file;
}

void writeLine(const char* line) {
  std::printf("%s", line);
  err_ms_log("%s", line);
}

}  // namespace

void err_ms_log_init() {
  std::snprintf(s_logPath, sizeof s_logPath, "%s", kLogName);
  bool moved = false;
  std::FILE* file = std::fopen(kLogName, "wt");
  if (!file) {
    file = startLogElsewhere();
    moved = file != nullptr;
  }
  if (!file) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[kLineBytes];
  std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d/%d/%d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::fprintf(file, "--------------------\n%s\n", stamp);
  std::fclose(file);
  if (moved)
    err_printf("The working folder cannot be written, so the log is written to %s\n", s_logPath);
}

const char* logPath() { return s_logPath; }

// Opening the file for every line keeps the lines of several threads whole without a lock, and
// loses nothing in a crash.
void err_ms_log(const char* format, ...) {
  std::FILE* file = std::fopen(s_logPath, "at");
  if (!file) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(file, format, arguments);
  va_end(arguments);
  std::fclose(file);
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

void err_stack_trace() {
  void* frames[kMaxStackFrames];
  const int count = backtrace(frames, kMaxStackFrames);
  char** symbols = backtrace_symbols(frames, count);
  if (!symbols) return;
  for (int frame = 0; frame < count; ++frame) err_printf("[#%03d]:%s\n", frame, symbols[frame]);
  std::free(symbols);
}

void err_stack_trace_wrap() { err_stack_trace(); }
