/*
 * Turns a TXP image in memory into a texture that can be drawn. make() copies out the header
 * fields, points the palette and pixels into the same image, rewrites the palette there and passes
 * both to the texture manager through the createCGraTex overloads. makeChecked() validates the
 * bytes first. The palette must be converted before the adapter is created, since the adapter is
 * built from those entries.
 */
#include "library/draw/txp.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/log.h"
#include "records/formats/txp.h"

namespace {

constexpr int kEntryBytes = 4;
constexpr int kAlphaByte = 3;
constexpr int kOpaqueInFile = 128;
constexpr int kBlockEntries = 8;

// Rounds up to a power of two. 30 sixteenths (480 pixels) give bit_width(29) = 5, so 9 and a size
// of 512; subtracting 1 first keeps an exact 16 at 8, or 256 pixels.
constexpr std::uint8_t log2OfSixteenths(int sixteenths) {
  if (sixteenths <= 0) return 0;
  return static_cast<std::uint8_t>(4 + std::bit_width(static_cast<unsigned>(sixteenths - 1)));
}

// A colour count without a mode of its own, such as direct colour, leaves the texture's earlier
// mode in place.
int modeFor(int colourCount, int otherwise) {
  switch (colourCount) {
    case txp::kDxt1: return clsTxp::kModeDxt1;
    case txp::kDxt3: return clsTxp::kModeDxt3;
    case txp::kDxt5: return clsTxp::kModeDxt5;
    case txp::kFourBit: return clsTxp::kModeFourBit;
    case txp::kEightBit: return clsTxp::kModeEightBit;
    default: return otherwise;
  }
}

ETex_Fmt formatFor(int colourCount) {
  switch (colourCount) {
    case txp::kDxt1: return TEX_FMT_DXT1;
    case txp::kDxt3: return TEX_FMT_DXT3;
    case txp::kDxt5: return TEX_FMT_DXT5;
    case txp::kDirectColour: return TEX_FMT_BGRA;
    default: break;
  }
  // The exact codes have been dealt with above, so what is left is taken as a palette size and
  // gets the narrowest index that holds it.
  if (colourCount <= txp::kFourBit) return TEX_FMT_INDEX4;
  if (colourCount <= txp::kEightBit) return TEX_FMT_INDEX8;
  err_printf("invalid color count\n");
  return TEX_FMT_5650;
}

bool isIndexed(ETex_Fmt format) { return format == TEX_FMT_INDEX4 || format == TEX_FMT_INDEX8; }

}  // namespace

constexpr std::array<std::uint8_t, 65> gLUT_TWH = [] {
  std::array<std::uint8_t, 65> table{};
  for (int sixteenths = 0; std::uint8_t & entry : table) entry = log2OfSixteenths(sixteenths++);
  return table;
}();

std::uint8_t powerOfTwoLog2(int sixteenths) { return log2OfSixteenths(sixteenths); }

void clsTxp::make(Upload upload) {
  txp::Header fields;
  std::memcpy(&fields, data, sizeof fields);
  auto* const image = static_cast<std::uint8_t*>(data);
  header = image;
  palette = image + sizeof fields;
  pixels = image + fields.pixelOffset();

  paletteWidth = static_cast<std::int16_t>(fields.paletteWidth);
  paletteHeight = static_cast<std::int16_t>(fields.paletteHeight);
  width = fields.width;
  height = static_cast<std::int16_t>(fields.height);
  colourCount = fields.colourCount;
  tag = fields.tag;
  headerFlags = fields.flags;
  paletteConverted = false;
  mode = modeFor(colourCount, mode);

  // The width goes down to a multiple of 16 and the height to the nearest; layouts rely on both.
  log2Width = powerOfTwoLog2(width >> 4);
  // For a 40 x 40 image, 40 >> 4 = 2 gives a width of 32, while 48 >> 4 = 3 gives a height of 64.
  log2Height = powerOfTwoLog2((height + 8) >> 4);
  powerOfTwoWidth = static_cast<std::int16_t>(1 << log2Width);
  powerOfTwoHeight = static_cast<std::int16_t>(1 << log2Height);

  mChangeClutAlpha_PSP();
  paletteBlocks = colourCount >> 3;
  makeAdapterTexture();
  if (adapter && upload == Upload::kThisFrame) adapter->preTexLoadRq();
}

bool clsTxp::makeChecked(void* image, std::size_t size, const char* name, Upload upload) {
  // Tested before any field changes, because make() follows the header's sizes and offsets without
  // checking them.
  if (!txp::isValid(bytesAt(image, size))) {
    err_printf("The texture %s is missing or damaged.\n", name);
    *this = {};
    return false;
  }
  data = image;
  make(upload);
  return true;
}

void clsTxp::mChangeClutAlpha_PSP() {
  if (paletteConverted) return;
  // Set even when the palette is already final, so that further calls return at once; doubling
  // twice would take an alpha of 64 to 128 and then to 255.
  paletteConverted = true;
  if (headerFlags & txp::kFinalPalette) return;

  auto* const bytes = static_cast<std::uint8_t*>(palette);
  for (int entry = 0; entry < paletteWidth * paletteHeight; ++entry) {
    std::uint8_t& alpha = bytes[entry * kEntryBytes + kAlphaByte];
    alpha = alpha >= kOpaqueInFile ? 255 : static_cast<std::uint8_t>(alpha * 2);
  }
  mChangeClut_PSP();
}

// Swaps the middle two blocks of each four. With 256 entries there are 32 blocks, and the loop
// swaps 30 with 29, 26 with 25 and so on down to 2 with 1, which exchanges entries 8-15 and 16-23.
// A second run would undo the first.
void clsTxp::mChangeClut_PSP() {
  if (mode != kModeEightBit) return;
  constexpr int kBlockBytes = kBlockEntries * kEntryBytes;
  const int blocks = paletteWidth * paletteHeight / kBlockEntries;
  // The groups of four blocks are counted from the palette's end.
  for (int block = blocks - 2; block >= 1; block -= 4) {
    std::uint8_t* const start = static_cast<std::uint8_t*>(palette) + block * kBlockBytes;
    std::swap_ranges(start, start + kBlockBytes, start - kBlockBytes);
  }
}

void clsTxp::makeAdapterTexture() {
  destroyAdapterTexture();
  adapter = createCGraTex(pixels, width, height, palette, colourCount, paletteWidth * paletteHeight,
                          "DUMMY_TEXTURE");
  if (!adapter) return;
  adapter->resource->wrap = TEX_WRAP_REPEAT;
  // The pixels lie inside the loaded image, so the resource must not free them.
  adapter->resource->pixelsNotOwned = true;
  adapter->resource->setTexFilter(TEX_FILTER_LINEAR);
  if (adapter->palette) adapter->palette->keepEntries = true;
}

void clsTxp::destroyAdapterTexture() { adapter.reset(); }

intrusive_ptr<CGraTex> createCGraTex(void* pixels, int width, int height, void* palette,
                                     int colourCount, int paletteEntries, const char* name) {
  const ETex_Fmt format = formatFor(colourCount);
  // make() sets a palette pointer for every image, even a compressed one. Passing null here is
  // what sends the other overload down its path without a palette.
  return createCGraTex(format, pixels, width, height, CLUT_FMT_32,
                       isIndexed(format) ? palette : nullptr, paletteEntries, name);
}

intrusive_ptr<CGraTex> createCGraTex(ETex_Fmt format, void* pixels, int width, int height,
                                     EClutFmt paletteFormat, void* palette, int paletteEntries,
                                     const char* name) {
  if (!palette) {
    // Relies on the DXT formats being neighbours in ETex_Fmt, with DXT1 first and DXT5 last.
    const bool compressed = format >= TEX_FMT_DXT1 && format <= TEX_FMT_DXT5;
    return g_pGraTexMgr->createTex(pixels, width, height, format, compressed, name);
  }
  return g_pGraTexMgr->createTex(pixels, width, height, format,
                                 g_pGraClutMgr->createClut(palette, paletteEntries, paletteFormat),
                                 false, name, 0);
}
