/*
 * Reads the drawn window back from GL into a Screenshot, top row first and without alpha, then
 * measures its colours or writes it out. takeScreenshot fills the picture that the other methods
 * read, and save hands it to encodePng, which lays out the PNG itself and leaves compression and
 * checksums to zlib. A GL context must be current when a picture is taken; afterwards the picture
 * needs none.
 */
#include "support/devices/screenshot.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/graphics/device.h"
#include "support/system/folders.h"

namespace test {
namespace {

std::string bigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

const Bytef* asBytes(const std::string& text) {
  return reinterpret_cast<const Bytef*>(text.data());
}

std::string pngChunk(const char* type, const std::string& body) {
  const std::string named = type + body;
  // The length counts the body alone, while the checksum also covers the type.
  return bigEndian(body.size()) + named + bigEndian(crc32(0, asBytes(named), named.size()));
}

std::string deflated(const std::string& raw) {
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  // On entry size is the room in the buffer, on return the bytes used, so the resize below must
  // follow.
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, asBytes(raw), raw.size(), Z_BEST_SPEED);
  packed.resize(size);
  return packed;
}

std::string encodePng(const Screenshot& picture) {
  constexpr char kUnfiltered = 0;
  const std::string eightBitRgb = {8, 2, 0, 0, 0};
  std::string rows;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    // PNG wants a filter byte before each row: at width 2, before pixels 0 and 2.
    if (i % picture.width == 0) rows += kUnfiltered;
    // 0x00RRGGBB becomes the bytes 00 RR GG BB, and appending from position 1 drops the leading
    // zero.
    rows.append(bigEndian(picture.pixels[i]), 1);
  }
  return "\x89PNG\r\n\x1A\n" +
         pngChunk("IHDR", bigEndian(picture.width) + bigEndian(picture.height) + eightBitRgb) +
         pngChunk("IDAT", deflated(rows)) + pngChunk("IEND", "");
}

}  // namespace

std::uint32_t Screenshot::at(float x, float y) const {
  // In a picture 960 wide, x = 240 reads column 480. A point must lie below 480 and 272 to stay
  // inside.
  return pixel(static_cast<int>(x * width / kScreenWidth),
               static_cast<int>(y * height / kScreenHeight));
}

int Screenshot::litPixels() const { return std::ssize(pixels) - std::ranges::count(pixels, 0u); }

void Screenshot::save(std::string_view name) const {
  if (!std::getenv("MORVALE_SCREENS")) return;
  const std::filesystem::path path = buildDir() / "screens" / (std::string(name) + ".png");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  // The flush brings a failed write to light before the stream is tested.
  file << encodePng(*this) << std::flush;
  EXPECT_TRUE(file) << "cannot write " << path;
}

Screenshot takeScreenshot() {
  Screenshot picture;
  glfwGetFramebufferSize(glfwGetCurrentContext(), &picture.width, &picture.height);
  const int width = picture.width;
  std::vector<std::uint32_t> bottomUp(width * picture.height);
  glReadPixels(0, 0, width, picture.height, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.data());
  picture.pixels.reserve(bottomUp.size());
  // GL returns the bottom row first, so the rows are copied from the last to the first. The mask
  // clears alpha, without which black would not equal 0 in litPixels.
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) picture.pixels.push_back(bottomUp[y * width + x] & 0xFFFFFF);
  }
  return picture;
}

bool isNear(std::uint32_t a, std::uint32_t b, int tolerance) {
  // Channels are compared apart: 0x000100 and 0x0000FF are one apart as numbers, but 255 apart in
  // blue.
  return std::ranges::all_of(std::initializer_list<int>{0, 8, 16}, [&](int shift) {
    return std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) <=
           tolerance;
  });
}

}  // namespace test
