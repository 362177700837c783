// Decoders that turn an image file in memory into pixels and a palette, for CGraTexMgr::loadTex.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/textures/texture.h"
#include "records/byte_reader.h"

class CImgDecoder {
 public:
  /// A new decoder, which the caller deletes. Null, with a log line that gives the reason, unless
  /// the image is an uncompressed TGA: colour-mapped at 8 bits or true-colour at 32, with 24- or
  /// 32-bit map entries (even without a map), sides that are powers of two up to 512, and rows
  /// that run from left to right.
  static CImgDecoder* createImgDecoder(const void* image, const char* fileName,
                                       std::size_t imageSize = SIZE_MAX);

  virtual ~CImgDecoder() = default;

  /// Gives the rows from the top down, whichever way they are stored. The caller owns both blocks,
  /// even after a failure.
  virtual bool decode(unsigned char*& pixels, unsigned*& palette) = 0;

  /// Output memory from the program heap; null, with a log line, when there is none.
  void* alloc(unsigned size) const;

  /// Allocates from the bottom of the heap instead of its top.
  static bool allocNoReverse_;

  const char* typeName = "none";
  const char* fileName = "";
  ByteSpan image;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  ETex_Fmt format = TEX_FMT_NONE;
  bool hasPalette = false;
  std::uint8_t bits = 0;
  std::uint16_t paletteCount = 0;
  bool loaded = false;
};

class CImgDecoderTga final : public CImgDecoder {
 public:
  CImgDecoderTga(ByteSpan bytes, const char* name);

  bool decode(unsigned char*& pixels, unsigned*& palette) override;

 private:
  bool decodePalette(ByteReader& reader, int entryBits, unsigned*& palette) const;
  bool decodeRows(ByteReader& reader, unsigned rowBytes, bool topDown,
                  unsigned char*& pixels) const;
};
