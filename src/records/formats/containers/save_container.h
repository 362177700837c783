// The wrapping of the saves and of game.cfg: this header, then a compressed container padded with
// zeros to whole words, each of them XORed with the mask.
#pragma once

#include <cstdint>

inline constexpr char encryptSig[32] = "Morvale 2 keeps this for you.\r\n";

struct SaveContainerHeader {
  char signature[32];
  std::uint32_t mask;
  std::uint32_t filler;  ///< Random; never read.
  std::uint32_t words;
  std::uint32_t length;  ///< Of the compressed data, in bytes.
};
static_assert(sizeof(SaveContainerHeader) == 48);
