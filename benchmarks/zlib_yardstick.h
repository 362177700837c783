// What zlib takes, at its usual level, for the bytes that one of the game's codecs is given.
#pragma once

#include <zlib.h>

#include <vector>

#include "measure.h"
#include "records/byte_reader.h"

namespace bench {

inline std::vector<Bytef> deflated(ByteSpan raw) {
  constexpr int kLevel = 6;
  uLongf size = compressBound(raw.size());
  std::vector<Bytef> packed(size);
  compress2(packed.data(), &size, raw.data(), raw.size(), kLevel);
  packed.resize(size);
  return packed;
}

inline double deflateMilliseconds(ByteSpan raw) {
  return millisecondsPerCall([raw] { deflated(raw); });
}

inline double inflateMilliseconds(ByteSpan raw) {
  const std::vector<Bytef> packed = deflated(raw);
  std::vector<Bytef> unpacked(raw.size());
  return millisecondsPerCall([&] {
    uLongf size = unpacked.size();
    uncompress(unpacked.data(), &size, packed.data(), packed.size());
  });
}

}  // namespace bench
