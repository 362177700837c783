// The builder's own use of the disk. Areas read through core/source/ instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/byte_reader.h"

namespace datagen {

inline ByteSpan bytesOf(std::string_view text) { return bytesAt(text.data(), text.size()); }

inline std::string_view textOf(ByteSpan bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::optional<std::string> readFile(const std::string& path);

/// Nobody ever sees a part of the file. Makes its folder if need be.
void writeFileAtomically(const std::string& path, ByteSpan bytes);

/// The sorted paths of the files in and below a folder, counted from it.
std::vector<std::string> filesBelow(const std::string& folder);

/// Without the line breaks.
std::vector<std::string_view> linesOf(std::string_view text);

}  // namespace datagen
