// Writing small binary fixtures by hand, without the structs that the readers use.
#pragma once

#include <cstdint>
#include <string>

namespace test {

/// A number as `size` little-endian bytes.
inline std::string littleEndian(std::uint64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> i * 8);
  return bytes;
}
inline std::string le16(std::uint64_t value) { return littleEndian(value, 2); }
inline std::string le32(std::uint64_t value) { return littleEndian(value, 4); }
inline std::string le64(std::uint64_t value) { return littleEndian(value, 8); }

/// A text filled up with zeros.
inline std::string padded(std::string text, std::size_t size) {
  text.resize(size);
  return text;
}

/// An RWCMP_V1 container around a payload.
inline std::string container(int method, std::size_t unpackedSize, const std::string& payload) {
  return "RWCMP_V1" + le32(method) + le32(20 + payload.size()) + le32(unpackedSize) + payload;
}

/// One member's row in an archive's table: its name in 40 bytes, its size and its offset.
inline std::string archiveEntry(const std::string& name, std::size_t size, std::size_t offset) {
  return padded(name, 40) + le32(size) + le32(offset);
}

/// A flat archive of one member (named in capitals) that holds `contents`.
inline std::string archiveHolding(const std::string& member, const std::string& contents) {
  constexpr std::size_t kHeader = 16, kEntry = 48;
  return "MVARC FL" + le64(1) + archiveEntry(member, contents.size(), kHeader + kEntry) + contents;
}

}  // namespace test
