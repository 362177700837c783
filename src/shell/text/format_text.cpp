/*
 * Fills a format text one conversion at a time: the options are split off, the letter is checked
 * against the next argument, and a small format is rebuilt for snprintf. Arguments are taken in
 * order. A conversion that does not suit its argument still uses it up, so later ones keep their
 * places.
 */
#include "shell/text/format_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

using Kind = FormatArgument::Kind;

/// Room for the flags, width and precision of any sensible conversion.
constexpr int kMaxOptions = 6;

bool isOneOf(char letter, std::string_view letters) {
  return letters.find(letter) != std::string_view::npos;
}

/// Returns the length that the whole conversion needs, as snprintf does.
int convert(char* out, std::size_t room, std::string_view options, char letter,
            const FormatArgument& argument) {
  // Longer options would not fit the array below, so the conversion prints nothing.
  if (options.size() > kMaxOptions) return 0;
  const auto print = [&](const char* length, auto value) {
    // Room for the percent sign, six options, ll, the letter and the terminator: 11 bytes.
    char conversion[kMaxOptions + sizeof("%lld")];
    std::snprintf(conversion, sizeof conversion, "%%%.*s%s%c", static_cast<int>(options.size()),
                  options.data(), length, letter);
    return std::max(std::snprintf(out, room, conversion, value), 0);
  };
  switch (argument.kind) {
    case Kind::kText: return letter == 's' ? print("", argument.text) : 0;
    case Kind::kReal: return isOneOf(letter, "feg") ? print("", argument.real) : 0;
    case Kind::kIntegerOrText:
      if (letter == 's') return print("", argument.text);
      break;
    case Kind::kInteger: break;
  }
  if (letter == 'c') return print("", static_cast<int>(argument.integer));
  // The integer is held as long long, so the length must be ll whatever the format said.
  return isOneOf(letter, "diuxXo") ? print("ll", argument.integer) : 0;
}

/// Takes the flags, width and precision off the front of a conversion.
std::string_view takeOptions(const char*& format) {
  constexpr const char* kDigits = "0123456789";
  const char* const start = format;
  format += std::strspn(format, "-+ #0");
  format += std::strspn(format, kDigits);
  if (*format == '.') format += 1 + std::strspn(format + 1, kDigits);
  return {start, format};
}

}  // namespace

char* formatText(char* buffer, std::size_t size, const char* format,
                 std::initializer_list<FormatArgument> arguments) {
  if (size == 0) return buffer;
  const FormatArgument* next = arguments.begin();
  std::size_t length = 0;
  while (*format && length + 1 < size) {
    const char letter = *format++;
    if (letter != '%' || *format == '%') {
      buffer[length++] = letter;
      if (letter == '%') ++format;
      continue;
    }
    const std::string_view options = takeOptions(format);
    format += std::strspn(format, "hlLzjt");
    // A lone percent sign at the end of the text prints nothing.
    if (!*format) break;
    const char conversion = *format++;
    // Out of arguments, the conversion vanishes but the text after it is still copied.
    if (next == arguments.end()) continue;
    // The sum may pass size: ten letters into 8 bytes make length 10, which ends the loop and puts
    // the terminator at 7.
    length += convert(buffer + length, size - length, options, conversion, *next++);
  }
  buffer[std::min(length, size - 1)] = '\0';
  return buffer;
}
