// TXP textures, used in place: the image's memory belongs to whoever loaded it and must outlive the
// adapter texture, which reads it when it uploads. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/graphics/textures/texture.h"

/// Entry i is log2 of the power-of-two size for 16 * i pixels; entry 0 is 0.
extern const std::array<std::uint8_t, 65> gLUT_TWH;

/// gLUT_TWH, carried on past its end.
std::uint8_t powerOfTwoLog2(int sixteenths);

class clsTxp {
 public:
  /// Values of `mode`.
  static constexpr int kModeFourBit = 4;
  static constexpr int kModeEightBit = 5;
  static constexpr int kModeDxt1 = 8;
  static constexpr int kModeDxt3 = 9;
  static constexpr int kModeDxt5 = 10;

  /// When the picture goes to the graphics driver.
  enum class Upload { kThisFrame, kOnFirstDraw };

  /// Parses the image at `data`, which is trusted, converts its palette in place and creates the
  /// adapter. Once for each freshly loaded image: a second call converts the palette again.
  void make(Upload upload = Upload::kThisFrame);

  /// Sets `data` and calls make() when the bytes hold a whole image. Otherwise logs `name`, leaves
  /// the texture empty, so that it draws nothing, and returns false. For everything read from a
  /// file.
  bool makeChecked(void* image, std::size_t size, const char* name,
                   Upload upload = Upload::kThisFrame);

  /// Creates the adapter anew from the fields.
  void makeAdapterTexture();
  void destroyAdapterTexture();

  /// Brings palette alphas from the scale where 128 is opaque to 0-255, then reorders.
  void mChangeClutAlpha_PSP();
  /// Puts the blocks of an eight-bit palette in order.
  void mChangeClut_PSP();

  void* data = nullptr;
  void* header = nullptr;
  void* palette = nullptr;  ///< 0xAARRGGBB entries, possibly unaligned.
  void* pixels = nullptr;
  std::uint8_t log2Width = 0;
  std::uint8_t log2Height = 0;
  std::int16_t paletteWidth = 0;
  std::int16_t paletteHeight = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::int16_t powerOfTwoWidth = 0;
  std::int16_t powerOfTwoHeight = 0;
  std::int16_t colourCount = 0;  ///< The header's format code.
  std::int32_t mode = 0;
  std::uint8_t tag = 0;  ///< Carried into sprite records; nothing interprets it.
  std::uint8_t headerFlags = 0;
  bool paletteConverted = false;
  std::int32_t paletteBlocks = 0;
  intrusive_ptr<CGraTex> adapter;
};

/// A texture in the format that a TXP colour count stands for; null when the pool is empty.
intrusive_ptr<CGraTex> createCGraTex(void* pixels, int width, int height, void* palette,
                                     int colourCount, int paletteEntries, const char* name);

/// `palette` is null for the formats without one.
intrusive_ptr<CGraTex> createCGraTex(ETex_Fmt format, void* pixels, int width, int height,
                                     EClutFmt paletteFormat, void* palette, int paletteEntries,
                                     const char* name);
