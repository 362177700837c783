// The readers that libFuzzer feeds. The environment variable MORVALE_READER chooses one for a run.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "records/byte_reader.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

struct Reader {
  std::string_view name;
  /// Reads a file as the game does, and then uses whatever was accepted. It may change the bytes.
  void (*read)(Bytes& file);
  /// Starts as much of the game as `read` needs.
  void (*prepare)() = [] {};
};

/// Containers and codecs.
std::span<const Reader> storageReaders();
/// What they contain.
std::span<const Reader> contentReaders();
/// Files that are shown by the running game.
std::span<const Reader> playedReaders();

/// Starts a file manager over an empty folder.
void prepareFiles();
/// Replaces a file of that folder.
void writeFile(const char* name, ByteSpan bytes);

/// Writes first inputs for a reader into a folder, mostly out of the built data.
void writeSeeds(std::string_view reader, const char* folder);

/// Reads every byte, so that AddressSanitizer checks a range that a reader has handed out.
inline void touch(const void* data, std::size_t size) {
  [[maybe_unused]] const Bytes copy(bytesAt(data, size).begin(), bytesAt(data, size).end());
}

}  // namespace fuzz
