/*
 * Errors are thrown with or without a place in front, and text is formatted in two passes, one to
 * measure and one to write.
 */
#include "datagen/core/error.h"

#include <cstdarg>
#include <cstdio>

namespace datagen {

void fail(const Where& where, const std::string& what) {
  throw SourceError(where.text() + ": " + what);
}

void fail(const std::string& what) { throw std::runtime_error(what); }

std::string format(const char* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
  va_end(arguments);

  std::string text(length, '\0');
  // The first pass used up the argument list, so it must be started afresh.
  va_start(arguments, pattern);
  std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
  va_end(arguments);
  return text;
}

}  // namespace datagen
