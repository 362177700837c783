/*
 * Writes a header, then either the pixels as colours or the palettes followed by the indices. Both
 * writers pass through headerFor, which refuses sides that a texture cannot have, so a picture of
 * another size has to go through paddedToTexture first.
 */
#include "datagen/core/writers/txp.h"

#include "datagen/core/image/atlas.h"
#include "records/formats/txp.h"

namespace datagen {
namespace {

txp::Header headerFor(int width, int height, int colourCount) {
  const auto fits = [](int side, int largest) {
    // textureSizeFor rounds up, so a side that it leaves alone is already valid: 128 stays, while
    // 100 becomes 128 and is refused.
    return side == textureSizeFor(side) && side <= largest;
  };
  if (!fits(width, kLargestTexture) || !fits(height, kTallestTexture)) {
    fail(format("a texture of %d x %d: its sides must be powers of two from %d to %d, or %d high",
                width, height, kSmallestTexture, kLargestTexture, kTallestTexture));
  }
  txp::Header header{};
  header.width = width;
  header.height = height;
  header.colourCount = colourCount;
  header.flags = txp::kFinalPalette;
  return header;
}

void putColours(ByteWriter& file, std::span<const Rgba> colours) {
  std::vector<std::uint32_t> words;
  for (const Rgba colour : colours) words.push_back(colour.argb());
  file.putAll(words);
}

Bytes packNibbles(const Bytes& indices) {
  Bytes packed;
  // The first pixel of a pair goes into the low half: 3 and 10 give 0xA3. This needs indices below
  // 16 and an even number of them, which the sides allowed by headerFor give.
  for (std::size_t i = 0; i < indices.size(); i += 2)
    packed.push_back(indices[i] | indices[i + 1] << 4);
  return packed;
}

}  // namespace

Bytes writeTxp(Image image) {
  ByteWriter file;
  file.put(headerFor(image.width(), image.height(), txp::kDirectColour));
  image.bleedEdges();
  putColours(file, image.pixels());
  return file.take();
}

Bytes writeTxp(const IndexedImage& image) {
  // The first palette settles the depth of the whole texture; at() throws when there is none.
  const int colours = image.palettes.at(0).size();
  if (colours != txp::kFourBit && colours != txp::kEightBit)
    fail("a texture has 16 or 256 colours");
  txp::Header header = headerFor(image.width, image.height, colours);
  header.paletteWidth = colours;
  header.paletteHeight = image.palettes.size();

  ByteWriter file;
  file.put(header);
  for (const Palette& palette : image.palettes) putColours(file, palette);
  file.putBytes(colours == txp::kFourBit ? packNibbles(image.indices) : image.indices);
  return file.take();
}

Image paddedToTexture(const Image& image) {
  return image.cropped({0, 0, textureSizeFor(image.width()), textureSizeFor(image.height())});
}

}  // namespace datagen
