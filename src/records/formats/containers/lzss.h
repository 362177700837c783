// The LZSS stream and its encoder. After the header come tokens:
//   b                 a literal other than the escape
//   escape, escape    the escape as a literal
//   escape, code, n   n bytes copied from further back; the distance code skips the escape's value
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "records/byte_reader.h"

struct LZSS_ENCODE_INFO {
  std::uint32_t rawSize;
  std::uint32_t packedSize;  ///< This header and the tokens together.
  std::uint32_t escape;
};
static_assert(sizeof(LZSS_ENCODE_INFO) == 12);

namespace lzss {

/// Bytes before the stream in a .lzs file or pack member, which readers skip.
inline constexpr std::size_t kFilePrefix = 4;
inline constexpr std::size_t kWindow = 254;
inline constexpr std::size_t kShortestCopy = 4;

/// The least frequent byte value; the lowest of several.
inline std::uint8_t chooseEscape(ByteSpan raw) {
  std::array<std::size_t, 256> counts{};
  for (const std::uint8_t byte : raw) ++counts[byte];
  std::size_t rarest = 0;
  for (std::size_t value = 1; value < counts.size(); ++value) {
    if (counts[value] < counts[rarest]) rarest = value;
  }
  return static_cast<std::uint8_t>(rarest);
}

struct Match {
  std::size_t distance = 0;
  std::size_t length = 0;  ///< 0 when nothing is worth copying.
};

/// The longest repeat that does not overlap its source; the nearest of several.
inline Match findMatch(ByteSpan raw, std::size_t position) {
  const std::uint8_t* here = raw.data() + position;
  const std::size_t left = raw.size() - position;
  const std::size_t farthest = position < kWindow ? position : kWindow;
  Match best;
  std::size_t needed = kShortestCopy;
  for (std::size_t distance = needed; distance <= farthest && needed <= left; ++distance) {
    // Jumps to the next source that agrees in the last needed byte.
    const void* last =
        memrchr(here - farthest + needed - 1, here[needed - 1], farthest - distance + 1);
    if (!last) break;
    const std::uint8_t* source = static_cast<const std::uint8_t*>(last) - (needed - 1);
    distance = here - source;
    if (std::memcmp(source, here, needed) != 0) continue;
    std::size_t length = needed;
    while (length < distance && length < left && source[length] == here[length]) ++length;
    best = {distance, length};
    needed = length + 1;
  }
  return best;
}

/// The header and tokens for `raw`.
inline std::vector<std::uint8_t> encode(ByteSpan raw) {
  const std::uint8_t escape = chooseEscape(raw);
  std::vector<std::uint8_t> stream(sizeof(LZSS_ENCODE_INFO));
  for (std::size_t position = 0; position < raw.size();) {
    const Match match = findMatch(raw, position);
    if (match.length == 0) {
      if (raw[position] == escape) stream.push_back(escape);
      stream.push_back(raw[position++]);
      continue;
    }
    stream.push_back(escape);
    stream.push_back(static_cast<std::uint8_t>(match.distance + (match.distance >= escape)));
    stream.push_back(static_cast<std::uint8_t>(match.length));
    position += match.length;
  }
  const LZSS_ENCODE_INFO header{static_cast<std::uint32_t>(raw.size()),
                                static_cast<std::uint32_t>(stream.size()), escape};
  std::memcpy(stream.data(), &header, sizeof header);
  return stream;
}

/// The bytes of a .lzs file or pack member for `raw`.
inline std::vector<std::uint8_t> encodeFile(ByteSpan raw) {
  std::vector<std::uint8_t> file = encode(raw);
  file.insert(file.begin(), kFilePrefix, 0);
  return file;
}

}  // namespace lzss
