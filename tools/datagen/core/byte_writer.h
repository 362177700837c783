// Builds a file's bytes front to back: the counterpart of the game's ByteReader.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "records/byte_reader.h"

namespace datagen {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t alignUp(std::size_t size, std::size_t alignment) {
  return (size + alignment - 1) / alignment * alignment;
}

class ByteWriter {
 public:
  std::size_t size() const { return bytes_.size(); }

  /// Appends a number or a stored struct and returns its offset. The same sources must give the
  /// same bytes, so a struct has no hidden padding and starts out as `T row{}`.
  template <typename T>
  std::size_t put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
    return putBytes(bytesAt(&value, sizeof(T)));
  }

  /// Appends the elements of a vector, array or span.
  template <typename Range>
  std::size_t putAll(const Range& values) {
    static_assert(std::is_trivially_copyable_v<std::remove_cvref_t<decltype(*std::data(values))>>);
    return putBytes(bytesAt(std::data(values), std::size(values) * sizeof(*std::data(values))));
  }

  std::size_t putBytes(ByteSpan bytes);

  /// Appends the text and a terminating zero.
  std::size_t putText(std::string_view text);

  void putZeros(std::size_t count) { bytes_.resize(size() + count); }
  void alignTo(std::size_t alignment) { bytes_.resize(alignUp(size(), alignment)); }

  /// Overwrites what was put at `offset`, for sizes and offsets that are known only later.
  template <typename T>
  void patch(std::size_t offset, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    patchBytes(offset, bytesAt(&value, sizeof(T)));
  }

  /// Hands over the bytes; the writer is spent.
  Bytes take() { return std::move(bytes_); }

 private:
  void patchBytes(std::size_t offset, ByteSpan bytes);

  Bytes bytes_;
};

}  // namespace datagen
