// The order of names in archives and in the handheld data index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/// Compares `size` bytes as little-endian 32-bit words, so that within each group of four
/// characters the last one weighs most. Negative, zero or positive, like strcmp.
inline int compareNameWords(const char* left, const char* right, std::size_t size) {
  for (std::size_t at = 0; at < size; at += sizeof(std::uint32_t)) {
    std::uint32_t leftWord = 0;
    std::uint32_t rightWord = 0;
    std::memcpy(&leftWord, left + at, sizeof leftWord);
    std::memcpy(&rightWord, right + at, sizeof rightWord);
    if (leftWord != rightWord) return leftWord < rightWord ? -1 : 1;
  }
  return 0;
}
