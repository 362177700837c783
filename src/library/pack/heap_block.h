// An owned, 64-byte aligned block of the program heap for a file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

class HeapBlock {
 public:
  HeapBlock() = default;
  /// Empty when the heap has no room.
  explicit HeapBlock(std::size_t size);
  HeapBlock(HeapBlock&& other) noexcept : bytes_(std::exchange(other.bytes_, {})) {}
  HeapBlock& operator=(HeapBlock other) noexcept {
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  ~HeapBlock() { reset(); }

  void reset();
  /// Gives back the bytes from `size` on, where the heap can keep the rest in place; otherwise
  /// keeps them all.
  void shrink(std::size_t size);

  explicit operator bool() const { return data() != nullptr; }
  std::uint8_t* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }
  std::span<std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<std::uint8_t> bytes_;
};
