/*
 * Splits an IMY source into header, palette and pixel data, then rebuilds the pixels in units of
 * two or four bytes. The query and decode functions parse the source afresh through readImage, so
 * nothing is kept between calls. Coded pixel data holds two sequences, opcodes and literals, and
 * PixelDecoder keeps a read position in each. Blocks must therefore be filled in image order by
 * one decoder. imy_decode treats the whole image as a single block, while imy_readEx fills
 * separate ones and can widen 24-bit pixels.
 */
#include "platform/codec/imy.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/log.h"
#include "records/byte_reader.h"
#include "records/formats/containers/compressed.h"

namespace {

using compressed::ImyHeader;
using Block = std::span<std::uint8_t>;

// Opcodes below kRecentLiteral take new literals; those from kCopyNeighbour on copy a neighbour.
constexpr std::uint8_t kRecentLiteral = 0x10;
constexpr std::uint8_t kCopyNeighbour = 0xC0;
constexpr std::uint8_t kCountMask = 0x0F;

struct Image {
  ImyHeader header;
  ByteSpan palette;
  ByteSpan pixels;
};

// Empty without the magic, or when the header or palette runs past `srcSize`. The pixel data is
// whatever follows the palette, so its length is not judged here.
std::optional<Image> readImage(const void* src, unsigned srcSize) {
  if (!imy_isSupported(src, srcSize)) return std::nullopt;
  ByteReader reader(bytesAt(src, srcSize));
  Image image{reader.read<ImyHeader>()};
  image.palette = reader.take(image.header.paletteCount * sizeof(std::uint32_t));
  image.pixels = reader.take(reader.remaining());
  return reader.ok() ? std::optional(image) : std::nullopt;
}

/// Decodes the pixel data block after block.
class PixelDecoder {
 public:
  PixelDecoder(const Image& image, unsigned pitch, bool widensTo32Bits)
      : stored_(image.header.flags & compressed::kImyStored),
        unit_(image.header.flags & compressed::kImyWideUnits ? 4 : 2),
        literalSize_(widensTo32Bits && unit_ == 4 ? 3 : unit_),
        pitch_(pitch),
        opcodes_(ByteSpan{}),
        literals_(image.pixels) {
    if (stored_) return;
    std::uint32_t opcodeCount = literals_.read<std::uint16_t>();
    // A 16-bit count of zero means that the real count follows in 32 bits.
    if (opcodeCount == 0) opcodeCount = literals_.read<std::uint32_t>();
    opcodes_ = ByteReader(literals_.take(opcodeCount));
    // Rebased so that position 0 is the first literal, which recentLiteral relies on to notice a
    // reference to anything earlier.
    literals_ = ByteReader(literals_.take(literals_.remaining()));
  }

  /// False when the data ends early or refers to a literal before the first.
  bool fill(Block block) {
    if (stored_) {
      std::ranges::copy(literals_.take(block.size()), block.begin());
      return literals_.ok();
    }
    for (std::size_t at = 0; at < block.size();) {
      const auto opcode = opcodes_.read<std::uint8_t>();
      const bool single = opcode >= kRecentLiteral && opcode < kCopyNeighbour;
      // 0x03 takes four literals, 0xD3 copies four units from the row above, and 0x11 yields the
      // one literal two places back. A count that passes the end of the block is cut, and the next
      // block starts with a new opcode.
      for (int left = single ? 1 : (opcode & kCountMask) + 1; left > 0 && at < block.size();
           --left) {
        const std::uint32_t value = nextUnit(opcode, block, at);
        std::memcpy(&block[at], &value, std::min(unit_, block.size() - at));
        at += unit_;
      }
      if (!opcodes_.ok() || !literals_.ok()) return false;
    }
    return true;
  }

 private:
  std::uint32_t nextUnit(std::uint8_t opcode, Block block, std::size_t at) {
    if (opcode < kRecentLiteral) return takeLiteral();
    if (opcode < kCopyNeighbour) return recentLiteral(opcode - kRecentLiteral + 1);

    // Left, above, above-left, above-right.
    const std::size_t distances[] = {unit_, pitch_, pitch_ + unit_, pitch_ - unit_};
    const std::size_t distance = distances[(opcode - kCopyNeighbour) >> 4];
    std::uint32_t value = 0;
    // Only the byte distance counts, so the left neighbour of a row's first unit is the last unit
    // of the row before. A distance beyond `at` leaves zero. One below a unit, as above-right has
    // when the pitch is a single unit, would read bytes not yet written.
    if (distance >= unit_ && distance <= at) std::memcpy(&value, &block[at - distance], unit_);
    return value;
  }

  std::uint32_t takeLiteral() {
    constexpr std::uint32_t kOpaque = 0xFF000000;
    // On a little-endian machine a three-byte literal overwrites the low bytes and leaves 0xFF on
    // top.
    std::uint32_t value = kOpaque;
    std::ranges::copy(literals_.take(literalSize_), reinterpret_cast<std::uint8_t*>(&value));
    return value;
  }

  // With three-byte literals and position 12, two places back reads at 6. The position then
  // returns to 12, so the next new literal is unaffected.
  std::uint32_t recentLiteral(std::size_t placesBack) {
    const std::size_t next = literals_.position();
    // Before the first literal this wraps around, which fails the reader.
    literals_.seek(next - placesBack * literalSize_);
    const std::uint32_t value = takeLiteral();
    literals_.seek(next);
    return value;
  }

  bool stored_;
  std::size_t unit_;
  std::size_t literalSize_;
  std::size_t pitch_;
  ByteReader opcodes_;
  ByteReader literals_;
};

unsigned widthOf(const ImyHeader& header) {
  const unsigned depth = header.bitsPerPixel;
  // Whole bytes per pixel, at most four: a 24-bit pitch of 1,440 gives 480 pixels. Up to four
  // bits, a byte holds two, four or eight pixels.
  if (depth > 4) return header.pitch / std::min((depth + 7) / 8, 4U);
  return header.pitch * (depth > 2 ? 2 : depth == 2 ? 4 : 8);
}

bool fitsRequest(const ImyHeader& header, unsigned pitch, unsigned bpp) {
  // A 24-bit pitch of 1,440 matches a request for 1,920, as 1,920 * 3 = 1,440 * 4. The products
  // have 64 bits, so a large pitch cannot wrap into a false match.
  if (header.bitsPerPixel == 24) return bpp == 32 && pitch * 3ULL == header.pitch * 4ULL;
  return bpp == header.bitsPerPixel && pitch == header.pitch;
}

}  // namespace

bool imy_isSupported(const void* src, unsigned srcSize) {
  const auto& magic = compressed::kImyMagic;
  return src && srcSize >= sizeof magic && std::memcmp(src, magic, sizeof magic) == 0;
}

bool imy_getHdr(const void* src, unsigned* width, unsigned* height, unsigned* bpp,
                unsigned* clutCount, unsigned srcSize) {
  const auto image = readImage(src, srcSize);
  if (!image) return false;
  if (width) *width = widthOf(image->header);
  if (height) *height = image->header.height;
  if (bpp) *bpp = image->header.bitsPerPixel;
  if (clutCount) *clutCount = image->header.paletteCount;
  return true;
}

unsigned imy_getClut(const void* src, unsigned* values, unsigned max) {
  const auto image = readImage(src, UINT32_MAX);
  if (!image) return 0;
  ByteReader palette(image->palette);
  for (unsigned i = 0; i < max && palette.remaining() > 0; ++i) {
    values[i] = palette.read<std::uint32_t>();
  }
  // The full count even when `max` was smaller, so a call with `max` 0 just asks for the number.
  return image->header.paletteCount;
}

unsigned imy_decode(void* dst, const void* src, unsigned pitch, unsigned height, unsigned srcSize) {
  const auto image = readImage(src, srcSize);
  if (!image || height < image->header.height || pitch != image->header.pitch) return 0;
  // The data holds no more rows than its header says, however tall the destination is.
  const std::size_t size = std::size_t{pitch} * image->header.height;
  if (!PixelDecoder(*image, pitch, false).fill({static_cast<std::uint8_t*>(dst), size})) return 0;
  if (image->header.flags & compressed::kImyStored) {
    err_printf("無圧縮コピーsz:%d", static_cast<int>(size));
  }
  return height;
}

bool imy_readEx(const void* src, unsigned char** rows, unsigned rowsPerBlock, unsigned pitch,
                unsigned height, unsigned bpp, unsigned* palette, unsigned flag, unsigned srcSize) {
  const auto image = readImage(src, srcSize);
  if (!image) return false;
  const ImyHeader& header = image->header;
  if (header.flags & compressed::kImyForeignVariant) {
    err_printf("winで未対応のimyフォーマットだった md!=2\n");
    return false;
  }
  if (height != header.height || flag != 0 || !fitsRequest(header, pitch, bpp)) {
    err_printf("pspで未対応のimyフォーマットだった f==0\n");
    return false;
  }
  // readImage has already held the palette against `srcSize`, a limit that imy_getClut does not
  // know.
  if (palette) imy_getClut(src, palette, header.paletteCount);

  PixelDecoder decoder(*image, pitch, header.bitsPerPixel == 24);
  // 272 rows at 64 per block give four blocks of 64 and one of 16. A null entry ends the decoding
  // early and still counts as success.
  for (unsigned left = height; left > 0 && *rows; ++rows) {
    const unsigned count = std::min(left, rowsPerBlock);
    if (!decoder.fill({*rows, std::size_t{pitch} * count})) return false;
    left -= count;
  }
  return true;
}
