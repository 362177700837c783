// The one way to read a file's bytes: bounds-checked, little-endian, at any alignment.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan bytesAt(const void* data, std::size_t size) {
  return {static_cast<const std::uint8_t*>(data), data ? size : 0};
}

/// The text of a fixed field, which need not be terminated when it is full.
template <std::size_t N>
std::string_view fieldText(const char (&field)[N]) {
  const std::string_view whole(field, N);
  return whole.substr(0, whole.find('\0'));
}

/// A cursor over bytes. Going past the end gives zeros and fails the reader for good, so a loader
/// can read a whole header and ask `ok` once.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }

  /// Whether `count` elements of `size` bytes, starting at `offset`, lie inside the bytes.
  bool holds(std::size_t offset, std::size_t count, std::size_t size = 1) const {
    return offset <= bytes_.size() && (size == 0 || count <= (bytes_.size() - offset) / size);
  }

  void seek(std::size_t offset) {
    ok_ = ok_ && offset <= bytes_.size();
    position_ = ok_ ? offset : bytes_.size();
  }

  /// The next `size` bytes, or none when fewer are left.
  ByteSpan take(std::size_t size) {
    ok_ = ok_ && size <= remaining();
    const ByteSpan taken = ok_ ? bytes_.subspan(position_, size) : ByteSpan{};
    seek(position_ + taken.size());
    return taken;
  }

  void skip(std::size_t size) { take(size); }

  template <typename T>
  T read() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    const ByteSpan source = take(sizeof(T));
    if (ok_) std::memcpy(&value, source.data(), sizeof(T));
    return value;
  }

  template <typename T>
  T readAt(std::size_t offset) {
    seek(offset);
    return read<T>();
  }

 private:
  ByteSpan bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};
