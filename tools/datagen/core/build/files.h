// The builder's own use of the disk. Areas read through core/source/ instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datagen/core/rope.h"

namespace datagen {

inline ByteSpan bytesOf(std::string_view text) { return bytesAt(text.data(), text.size()); }

inline std::string_view textOf(ByteSpan bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::optional<std::string> readFile(const std::string& path);

/// The file's bytes where the system keeps them, or none. For files that are only ever replaced
/// whole.
Rope::Strand mapFile(const std::string& path);

/// Whether the file consists of these bytes.
bool fileHolds(const std::string& path, const Rope& bytes);

/// Nobody ever sees a part of the file. Makes its folder if need be.
void writeFileAtomically(const std::string& path, const Rope& bytes);
void writeFileAtomically(const std::string& path, ByteSpan bytes);

/// The sorted paths of the files in and below a folder, counted from it.
std::vector<std::string> filesBelow(const std::string& folder);

/// Without the line breaks.
std::vector<std::string_view> linesOf(std::string_view text);

/// The parts of `text` between any of the `separators`, without empty ones.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separators);

}  // namespace datagen
