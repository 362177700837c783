// Small textures and model containers, spelled out byte by byte apart from the formats' structs.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "support/data/byte_builder.h"

namespace test {

inline std::string f32(float value) { return le32(std::bit_cast<std::uint32_t>(value)); }
inline std::string zeros(std::size_t count) { return std::string(count, '\0'); }

/// A square direct-colour TXP image; `colourAt` gives 0xAARRGGBB.
template <typename Paint>
std::string squareTxp(int size, Paint colourAt) {
  std::string image = le16(size) + le16(size) + le16(3) + zeros(10);
  for (int i = 0; i < size * size; ++i) image += le32(colourAt(i % size, i / size));
  return image;
}

/// Translation in tenths, rotation about z in thousandths, scale in percent.
inline std::string modelKey(float time, int x, int aboutZ, int scale, int interpolated) {
  return f32(time) + le16(x) + zeros(8) + le16(aboutZ) + le16(scale) + le16(scale) + le16(scale) +
         le16(interpolated);
}

/// Three extra bytes put whatever follows at an odd address.
inline std::string modelPart(int mesh, int parent, const std::string& keys) {
  return le16(mesh) + le16(parent) + le16(0) + le16(keys.size() / 24) + le16(0) + le16(3) +
         zeros(4) + keys + "???";
}

/// One scene of 60 frames whose mesh 0 is a textured square from -10 to 10 in x and y, at priority
/// 1. Its texture is red on the left and green on the right.
inline std::string squareModel(int partCount, const std::string& parts) {
  std::string vertices;
  for (const int corner : {0, 1, 2, 1, 2, 3}) {
    vertices += le16(corner & 1 ? 32767 : 0) + le16(corner & 2 ? 32767 : 0) + le32(0xFFFFFFFF) +
                le16(corner & 1 ? 32767 : -32767) + le16(corner & 2 ? 32767 : -32767) + zeros(4);
  }
  const std::string image =
      squareTxp(16, [](int x, int) { return x < 8 ? 0xFFFF0000 : 0xFF00FF00; });
  const std::string header = zeros(4) + le16(5) + le16(1) + le16(1) + le16(1) + zeros(4);
  const std::string lookup = padded({0, 9}, 16);
  const std::string scene = le32(60) + le16(partCount) + zeros(10) + parts;
  const std::string mesh = le32(1) + f32(10) + zeros(8) + le16(6) + zeros(29) + '\1' + vertices;
  return header + lookup + scene + mesh + zeros(8) + le32(image.size()) + zeros(4) + image;
}

}  // namespace test
