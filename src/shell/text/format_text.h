// Filling a format text that comes from the game's data. It follows the rules of printf, but a
// conversion that does not fit its argument prints nothing instead of reading stray memory.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>

struct FormatArgument {
  enum class Kind { kInteger, kReal, kText, kIntegerOrText };

  FormatArgument(std::integral auto value) : integer(static_cast<long long>(value)) {}
  FormatArgument(double value) : kind(Kind::kReal), real(value) {}
  FormatArgument(const char* value) : kind(Kind::kText), text(value ? value : "") {}
  /// A number with a name: the conversion decides which is shown.
  FormatArgument(int value, const char* name)
      : kind(Kind::kIntegerOrText), integer(value), text(name) {}

  Kind kind = Kind::kInteger;
  long long integer = 0;
  double real = 0;
  const char* text = "";
};

/// Writes at most `size` bytes, the terminator included, and returns the buffer. Integers keep
/// their full width whatever length the conversion names. No argument may lie in the buffer.
char* formatText(char* buffer, std::size_t size, const char* format,
                 std::initializer_list<FormatArgument> arguments);

template <std::size_t N>
char* formatText(char (&buffer)[N], const char* format,
                 std::convertible_to<FormatArgument> auto... arguments) {
  return formatText(buffer, N, format, {arguments...});
}
