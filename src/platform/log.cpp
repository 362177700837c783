#include "platform/log.h"

#include <execinfo.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr char kLogFile[] = "dbg.log";
constexpr int kLineBytes = 256;
constexpr int kMaxStackFrames = 256;

}  // namespace

void err_ms_log_init() {
  std::FILE* file = std::fopen(kLogFile, "wt");
  if (!file) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[kLineBytes];
  std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d/%d/%d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::fprintf(file, "--------------------\n%s\n", stamp);
  std::fclose(file);
}

// Opening the file for every line keeps the lines of several threads whole without a lock, and
// loses nothing in a crash.
void err_ms_log(const char* format, ...) {
  std::FILE* file = std::fopen(kLogFile, "at");
  if (!file) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(file, format, arguments);
  va_end(arguments);
  std::fclose(file);
}

void err_printf(const char* format, ...) {
  char line[kLineBytes] = "";
  va_list arguments;
  va_start(arguments, format);
  const int needed = std::vsnprintf(line, sizeof line, format, arguments) + 1;
  va_end(arguments);

  if (needed >= kLineBytes) {
    std::printf("err_printf：：%s : length:%d >= %d", line, needed, kLineBytes);
    return;
  }
  std::printf("%s", line);
  err_ms_log("%s", line);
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
