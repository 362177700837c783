/*
 * Turns an uncompressed TGA image in memory into a texture. The header is checked before a decoder
 * is made, and the decoding that follows relies on that check. Pixels and palette are copied into
 * blocks from the program heap, so the texture does not draw on the file's buffer. The blocks then
 * pass to the texture and its palette, or are freed if no texture came out.
 */
#include "engine/graphics/textures/image_file.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "platform/file/file.h"
#include "platform/file/file_manager.h"
#include "platform/log.h"
#include "platform/memory/program_heap.h"
#include "records/formats/tga.h"

bool CImgDecoder::allocNoReverse_ = false;

namespace {

constexpr unsigned kLongestSide = 512;

namespace image_type {
constexpr int kColourMapped = 1;
constexpr int kTrueColour = 2;
constexpr int kGrey = 3;
constexpr int kRunLengthColourMapped = 9;
constexpr int kRunLengthGrey = 11;
}  // namespace image_type

namespace descriptor {
constexpr std::uint8_t kRightToLeft = 0x10;
constexpr std::uint8_t kTopDown = 0x20;
}  // namespace descriptor

// A side of 0 has no bit set and is refused; 1 passes.
bool isSupportedSide(unsigned side) { return std::has_single_bit(side) && side <= kLongestSide; }
bool isSupportedEntry(int bits) { return bits == 24 || bits == 32; }

/// Where the rows start: behind the header, the image id and the colour map.
std::size_t pixelOffset(const TgaHeader& header) {
  // 256 entries of 24 bits take 256 * 24 / 8 = 768 bytes. A true-colour image may carry a map as
  // well, and its rows then lie behind it.
  const std::size_t mapBytes =
      header.hasColorMap != 0 ? std::size_t{header.colorMapLength} * header.colorMapEntryBits / 8
                              : 0;
  return sizeof(header) + header.idLength + mapBytes;
}

/// How long a file with this header is.
std::size_t storedSize(const TgaHeader& header) {
  return pixelOffset(header) + std::size_t{header.width} * header.height * header.pixelBits / 8;
}

/// Why the reader leaves an image alone, or null when it reads it.
const char* refusal(const TgaHeader& header) {
  // The type tests come first, so that the later ones need to tell only types 1 and 2 apart. An
  // image that passes has 8 or 32 bits a pixel, the two cases that decode() handles.
  const int type = header.imageType;
  if (type >= image_type::kRunLengthColourMapped && type <= image_type::kRunLengthGrey) {
    return "it is run-length compressed; save it uncompressed";
  }
  if (type == image_type::kGrey) return "it is a grey image";
  if (type != image_type::kColourMapped && type != image_type::kTrueColour) {
    return "it is of no image type that the reader knows";
  }
  if (type == image_type::kColourMapped && header.pixelBits != 8) {
    return "a colour-mapped image must have 8 bits a pixel";
  }
  if (type == image_type::kTrueColour && header.pixelBits != 32) {
    return "a true-colour image must have 32 bits a pixel";
  }
  // True-colour images too: the field is checked for every image.
  if (!isSupportedEntry(header.colorMapEntryBits)) {
    return "its colour-map entry size is neither 24 nor 32 bits";
  }
  if (type == image_type::kColourMapped &&
      (header.hasColorMap == 0 || header.colorMapLength == 0)) {
    return "it has no colour-map entries";
  }
  // decodePalette() numbers the entries from 0, so a map that began elsewhere would shift every
  // colour.
  if (type == image_type::kColourMapped && header.colorMapOrigin != 0) {
    return "its colour map does not start at entry 0";
  }
  if (!isSupportedSide(header.width) || !isSupportedSide(header.height)) {
    return "its sides are not powers of two up to 512";
  }
  // decodeRows() copies whole rows; it can reverse their order but not the pixels within them.
  if (header.descriptor & descriptor::kRightToLeft) return "its rows run from right to left";
  return nullptr;
}

}  // namespace

CImgDecoder* CImgDecoder::createImgDecoder(const void* image, const char* fileName,
                                           std::size_t imageSize) {
  const char* const name = fileName ? fileName : "";
  // imageSize is SIZE_MAX when the caller gives none, so the span is cut to the header here and,
  // further down, to the length that the header states.
  ByteReader reader(bytesAt(image, std::min(imageSize, sizeof(TgaHeader))));
  const auto header = reader.read<TgaHeader>();
  const char* const reason = reader.ok() ? refusal(header) : "it is shorter than a TGA header";
  if (reason) {
    err_printf("%.200s : the TGA image is not read: %s.\n", name, reason);
    return nullptr;
  }
  // Bytes behind the image are cut off. The decoder keeps the pointer to the name, not a copy, so
  // the name must outlive it.
  return new CImgDecoderTga(bytesAt(image, std::min(imageSize, storedSize(header))), name);
}

void* CImgDecoder::alloc(unsigned size) const {
  void* block = allocNoReverse_ ? GmemHeap_malloc(size) : GmemHeap_mallocR(size);
  if (!block) err_printf("%s : %s画像の展開でメモリが足りなかった\n", fileName, typeName);
  return block;
}

CImgDecoderTga::CImgDecoderTga(ByteSpan bytes, const char* name) {
  typeName = "tga";
  fileName = name ? name : "";
  image = bytes;
}

bool CImgDecoderTga::decode(unsigned char*& pixels, unsigned*& palette) {
  ByteReader reader(image);
  const auto header = reader.read<TgaHeader>();
  // The span was cut to at most this length, so it is shorter only when data is missing. Past this
  // point the map and the rows are known to fit in it.
  if (image.size() < storedSize(header)) {
    err_printf("%.200s : the image is cut short: %zu of its %zu bytes are there.\n", fileName,
               image.size(), storedSize(header));
    return false;
  }
  reader.skip(header.idLength);
  width = header.width;
  height = header.height;
  const bool topDown = header.descriptor & descriptor::kTopDown;
  if (header.pixelBits == 8) {
    format = TEX_FMT_INDEX8;
    hasPalette = true;
    paletteCount = header.colorMapLength;
    // The map lies before the rows, so it has to be read first. If the rows then fail, palette is
    // already set and is the caller's to free.
    loaded = decodePalette(reader, header.colorMapEntryBits, palette) &&
             decodeRows(reader, width, topDown, pixels);
  } else if (header.pixelBits == 32) {
    format = TEX_FMT_BGRA;
    bits = 32;
    reader.seek(pixelOffset(header));
    loaded = decodeRows(reader, width * 4u, topDown, pixels);
  }
  return loaded;
}

bool CImgDecoderTga::decodePalette(ByteReader& reader, int entryBits, unsigned*& palette) const {
  if (!isSupportedEntry(entryBits)) return false;
  palette = static_cast<unsigned*>(alloc(paletteCount * sizeof(unsigned)));
  if (!palette) return false;
  for (int i = 0; i < paletteCount; ++i) {
    // TGA stores blue, green, red and then alpha. The hex bytes 10 20 30 give greenBlue 0x2010 and
    // red 0x30, so a 24-bit entry becomes 0xFF302010, opaque. A fourth byte is read only for
    // 32-bit entries; otherwise the reader would run into the next entry.
    const unsigned greenBlue = reader.read<std::uint16_t>();
    const unsigned red = reader.read<std::uint8_t>();
    const unsigned alpha = entryBits == 32 ? reader.read<std::uint8_t>() : 0xFF;
    palette[i] = alpha << 24 | red << 16 | greenBlue;
  }
  return true;
}

bool CImgDecoderTga::decodeRows(ByteReader& reader, unsigned rowBytes, bool topDown,
                                unsigned char*& pixels) const {
  pixels = static_cast<unsigned char*>(alloc(rowBytes * height));
  if (!pixels) return false;
  for (int stored = 0; stored < height; ++stored) {
    // Of 4 rows stored from the bottom up, the first goes to row 3 and the last to row 0.
    const int row = topDown ? stored : height - 1 - stored;
    std::ranges::copy(reader.take(rowBytes), pixels + row * rowBytes);
  }
  return true;
}

intrusive_ptr<CGraTex> CGraTexMgr::loadTex(const void* image, const char* name, int paletteNumber,
                                           std::size_t imageSize) {
  const std::unique_ptr<CImgDecoder> decoder(CImgDecoder::createImgDecoder(image, name, imageSize));
  if (!decoder) return nullptr;
  unsigned char* pixels = nullptr;
  unsigned* entries = nullptr;
  intrusive_ptr<CGraTex> view;
  if (decoder->decode(pixels, entries)) {
    view =
        createTex(pixels, decoder->width, decoder->height, decoder->format, entries,
                  decoder->paletteCount, decoder->hasPalette, decoder->loaded, name, paletteNumber);
  }
  // Until a texture exists the pixels belong to this function, whether decode() or createTex()
  // failed.
  if (!view) GmemHeap_free(pixels);
  if (view && view->palette) {
    // Makes the palette's forceRelease() pass the entries on for freeing; without a palette they
    // are freed here.
    view->palette->ownsEntries = true;
  } else {
    GmemHeap_free(entries);
  }
  return view;
}

intrusive_ptr<CGraTex> CGraTexMgr::loadTexFile(const char* path, int paletteNumber) {
  const intrusive_ptr<CFile> file =
      g_pFileMgr->openMlt(path, kDeviceData, kAccessRead, FILE_WAIT_SYNC);
  if (!file) return nullptr;
  file->load(FILE_WAIT_SYNC);
  // The file's own size is passed, so that decode() can tell when the image is cut short.
  return loadTex(file->buf_, path, paletteNumber, file->size());
}

intrusive_ptr<CGraTex> CGraTexMgr::loadTexFile(const intrusive_ptr<CFile>& file,
                                               int paletteNumber) {
  if (!file) return nullptr;
  if (!file->buf_) file->load(FILE_WAIT_SYNC);
  return loadTex(file->buf_, file->name_, paletteNumber, file->size());
}
