/*
 * Checks values from the sources and gives up on a bad one through fail, which is told the place
 * to report. A check that passes returns the value or nothing, so the caller goes straight on.
 * parseInteger alone leaves the message to its caller: idOf, for one, goes on to try the text as a
 * name.
 */
#include "datagen/core/source/checks.h"

#include <glib.h>

#include <algorithm>
#include <charconv>

namespace datagen {

void UniqueIds::claim(int id, const Where& where) {
  // A known id keeps its first place, so each later claim is reported against that one.
  const auto [first, isNew] = seen_.try_emplace(id, where);
  if (isNew) return;
  fail(where,
       format("%s id %d is already used at %s", what_.c_str(), id, first->second.text().c_str()));
}

void setText(std::span<char> field, std::string_view text, const Where& where) {
  // An equal length is refused too: a field of 8 takes at most 7 bytes and a zero.
  if (text.size() >= field.size()) {
    fail(where, format("'%s' is too long: %zu bytes, and there is room for %zu",
                       std::string(text).c_str(), text.size(), field.size() - 1));
  }
  std::fill(std::copy(text.begin(), text.end(), field.begin()), field.end(), '\0');
}

std::int64_t checkRange(std::int64_t value, std::int64_t least, std::int64_t most,
                        const Where& where) {
  if (value < least || value > most) {
    fail(where, format("%ld is not between %ld and %ld", value, least, most));
  }
  return value;
}

void checkFits(const std::string& what, std::size_t size, std::size_t buffer, const Where& where) {
  if (size <= buffer) return;
  fail(where, format("%s has %zu bytes, but its buffer holds %zu", what.c_str(), size, buffer));
}

void checkFormat(std::string_view text, std::string_view expected, const Where& where) {
  std::string found;
  for (std::size_t at = text.find('%'); at != text.npos; at = text.find('%', at + 1)) {
    // Skips flags, width, precision and length, so %-5ld counts as d. The second sign of %% is
    // found here and adds nothing, as it takes no argument.
    at = text.find_first_not_of("-+ #.0123456789hl", at + 1);
    if (at == text.npos) fail(where, "the text ends inside a % conversion");
    if (text[at] != '%') found += text[at];
  }
  if (found != expected) {
    fail(where, "the text's conversions are '" + found + "', but the game passes '" +
                    std::string(expected) + "'");
  }
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const bool hex = text.starts_with("0x");
  if (hex) text.remove_prefix(2);

  // Unsigned, so that from_chars refuses a second sign, as in --5. The limit of INT64_MAX keeps
  // the cast and the negation exact; it also shuts out the lowest int64.
  std::uint64_t size = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, size, hex ? 16 : 10);
  if (error != std::errc{} || stop != end || size > INT64_MAX) return {};
  const auto value = static_cast<std::int64_t>(size);
  return negative ? -value : value;
}

std::u32string decodeUtf8(std::string_view text, const Where& where) {
  // Must come first: the GLib calls below expect valid UTF-8 and do not check it.
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) fail(where, "this is not UTF-8");
  std::u32string characters;
  for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
    characters += g_utf8_get_char(at);
  }
  return characters;
}

}  // namespace datagen
