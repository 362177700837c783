// The checks that every table needs.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "datagen/core/error.h"

namespace datagen {

/// Refuses an id that has been seen before, and says where.
class UniqueIds {
 public:
  /// `what` names them in the message: "item".
  explicit UniqueIds(std::string what) : what_(std::move(what)) {}

  void claim(int id, const Where& where);

 private:
  std::string what_;
  std::map<int, Where> seen_;
};

/// Fills a fixed field with a text and zeros. The text must leave room for its terminator.
void setText(std::span<char> field, std::string_view text, const Where& where);

std::int64_t checkRange(std::int64_t value, std::int64_t least, std::int64_t most,
                        const Where& where);

/// Stores a number in a field that must be able to hold it.
template <typename T>
void setNumber(T& field, std::int64_t value, const Where& where) {
  using Limits = std::numeric_limits<T>;
  constexpr std::int64_t kMost = sizeof(T) < sizeof(value) ? Limits::max() : INT64_MAX;
  field = static_cast<T>(checkRange(value, Limits::min(), kMost, where));
}

/// Refuses a file that is larger than the buffer which the game reads it into.
void checkFits(const std::string& what, std::size_t size, std::size_t buffer, const Where& where);

/// Refuses a printf text unless its conversion letters are `expected`, in order: "sd".
void checkFormat(std::string_view text, std::string_view expected, const Where& where);

/// A whole decimal or 0x number with an optional sign, and nothing else.
std::optional<std::int64_t> parseInteger(std::string_view text);

/// The code points of a text, which must be UTF-8.
std::u32string decodeUtf8(std::string_view text, const Where& where);

}  // namespace datagen
