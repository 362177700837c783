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

bool isSupportedSide(unsigned side) { return std::has_single_bit(side) && side <= kLongestSide; }
bool isSupportedEntry(int bits) { return bits == 24 || bits == 32; }

/// How long a file with this header is.
std::size_t storedSize(const TgaHeader& header) {
  const int mapBytes =
      header.pixelBits == 8 ? header.colorMapLength * header.colorMapEntryBits / 8 : 0;
  return sizeof(header) + mapBytes + header.width * header.height * header.pixelBits / 8;
}

}  // namespace

CImgDecoder* CImgDecoder::createImgDecoder(const void* image, const char* fileName,
                                           std::size_t imageSize) {
  ByteReader reader(bytesAt(image, std::min(imageSize, sizeof(TgaHeader))));
  const auto header = reader.read<TgaHeader>();
  if (!isSupportedEntry(header.colorMapEntryBits) ||
      (header.pixelBits != 8 && header.pixelBits != 32) || !isSupportedSide(header.width) ||
      !isSupportedSide(header.height)) {
    return nullptr;
  }
  return new CImgDecoderTga(bytesAt(image, std::min(imageSize, storedSize(header))), fileName);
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
  if (image.size() < storedSize(header)) {
    err_printf("%s : the image is cut short.\n", fileName);
    return false;
  }
  width = header.width;
  height = header.height;
  if (header.pixelBits == 8) {
    format = TEX_FMT_INDEX8;
    hasPalette = true;
    paletteCount = header.colorMapLength;
    loaded = decodePalette(reader, header.colorMapEntryBits, palette) &&
             decodeRows(reader, width, pixels);
  } else if (header.pixelBits == 32) {
    format = TEX_FMT_BGRA;
    bits = 32;
    loaded = decodeRows(reader, width * 4u, pixels);
  }
  return loaded;
}

bool CImgDecoderTga::decodePalette(ByteReader& reader, int entryBits, unsigned*& palette) const {
  if (!isSupportedEntry(entryBits)) return false;
  palette = static_cast<unsigned*>(alloc(paletteCount * sizeof(unsigned)));
  if (!palette) return false;
  for (int i = 0; i < paletteCount; ++i) {
    const unsigned greenBlue = reader.read<std::uint16_t>();
    const unsigned red = reader.read<std::uint8_t>();
    const unsigned alpha = entryBits == 32 ? reader.read<std::uint8_t>() : 0xFF;
    palette[i] = alpha << 24 | red << 16 | greenBlue;
  }
  return true;
}

bool CImgDecoderTga::decodeRows(ByteReader& reader, unsigned rowBytes,
                                unsigned char*& pixels) const {
  pixels = static_cast<unsigned char*>(alloc(rowBytes * height));
  if (!pixels) return false;
  for (int row = height - 1; row >= 0; --row) {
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
  if (!view) GmemHeap_free(pixels);
  if (view && view->palette) {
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
  return loadTex(file->buf_, path, paletteNumber, file->size());
}

intrusive_ptr<CGraTex> CGraTexMgr::loadTexFile(const intrusive_ptr<CFile>& file,
                                               int paletteNumber) {
  if (!file) return nullptr;
  if (!file->buf_) file->load(FILE_WAIT_SYNC);
  return loadTex(file->buf_, file->name_, paletteNumber, file->size());
}
