/*
 * Converts text between Shift-JIS and UTF-8 through iconv, and measures and cuts UTF-8 at
 * character boundaries. Both conversions share one routine, and the position and length functions
 * share one walk over the text. Nothing is kept between calls.
 */
#include "shell/text/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <string_view>

namespace Conversion {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

int convert(const char* from, const char* to, const char* src, char* dst, int len) {
  // Writing here first lets dst be src. The end pointer moves past whole characters only, and
  // stays at the start when iconv_open fails, which yields an empty text.
  char converted[kMaxConvertedBytes];
  char* end = converted;
  const iconv_t converter = iconv_open(to, from);
  if (converter != reinterpret_cast<iconv_t>(-1)) {
    char* input = const_cast<char*>(src);
    std::size_t inputLeft = strnlen(src, std::max(len, 0));
    std::size_t room = sizeof converted;
    iconv(converter, &input, &inputLeft, &end, &room);
    iconv_close(converter);
  }
  *std::copy(converted, end, dst) = '\0';
  return static_cast<int>(end - converted);
}

struct Position {
  int offset, characters;
};

/// Steps over `limit` characters, or as many as there are.
Position stepOver(std::string_view text, int limit) {
  Position at{text.starts_with(kByteOrderMark) ? static_cast<int>(kByteOrderMark.size()) : 0, 0};
  while (at.characters < limit && at.offset < std::ssize(text)) {
    const auto lead = static_cast<unsigned char>(text[at.offset]);
    // Other bytes from 0x80 up are stepped over singly and not counted. A lead of 0xE3 has three
    // leading one bits, hence three bytes.
    const bool startsSequence = lead >= 0xC2 && lead <= 0xFD;
    const int bytes = startsSequence ? std::countl_one(lead) : 1;
    if (at.offset + bytes > std::ssize(text)) break;
    at.offset += bytes;
    if (startsSequence || lead < 0x80) ++at.characters;
  }
  return at;
}

}  // namespace

int convSJistoUtf8(const char* src, char* dst, int len) {
  return convert("SJIS", "UTF-8", src, dst, len);
}

int convUtf8toSJis(const char* src, char* dst, int len) {
  return convert("UTF-8", "SJIS", src, dst, len);
}

int getFontPos_utf8(const char* text, int n) {
  if (!text) return 0;
  const Position at = stepOver(text, n);
  // For an ASCII letter and one three-byte character, n = 1 gives 1, n = 2 gives 4, the end, and n
  // = 3 gives -1.
  return at.characters >= n ? at.offset : -1;
}

int strlen_indifference_utf8(const char* text) {
  return text ? stepOver(text, INT_MAX).characters : 0;
}

}  // namespace Conversion

void copyWholeCharacters(char* out, std::size_t size, const char* text) {
  std::size_t length = strnlen(text, size - 1);
  // A continuation byte at the cut means a split character: with size 4, 61 E3 81 82 is cut to 3
  // bytes, then back to 1.
  const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
  while (length > 0 && continuesCharacter(text[length])) --length;
  std::memmove(out, text, length);
  std::memset(out + length, 0, size - length);
}
