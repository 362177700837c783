/*
 * Checks drawing, scaling, palette reduction and atlas packing on pictures whose right answer can
 * be worked out beforehand. Each test builds its own input and shares nothing but the two colour
 * constants. Small pictures are compared pixel by pixel, while the gradient's error and the
 * atlas's area are held to limits.
 */
#include <gtest/gtest.h>

#include "datagen/core/image/atlas.h"
#include "datagen/core/image/quantise.h"
#include "datagen/core/image/svg.h"

namespace datagen {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

TEST(Svg, DrawsOneElementInPlaceWithStraightAlpha) {
  const Svg svg = Svg::ofElements(
      16, 8,
      "<rect width='16' height='8' fill='{{dye*0.5}}'/>"
      "<g transform='translate(4 0)'><rect id='gem' x='1' y='2' width='3' height='4' fill='red' "
      "opacity='0.2'/></g>",
      {"test"}, {{"dye", "#204080"}});
  EXPECT_EQ(svg.render().at(0, 0), (Rgba{0x10, 0x20, 0x40, 255}));
  // The place counts the parent's shift and the scale: (4 + 1) * 2 = 10 across and 2 * 2 = 4 down.
  const Svg::Part gem = svg.renderPart("gem", 2);
  EXPECT_EQ((Rect{gem.x, gem.y, gem.image.width(), gem.image.height()}), (Rect{10, 4, 6, 8}));
  EXPECT_EQ(gem.image.at(0, 0), (Rgba{255, 0, 0, 51}));
}

TEST(Image, TransparentPixelsNeverDarkenAnEdge) {
  Image image(4, 1);
  image.at(0, 0) = kRed;
  // Two pixels become one: alpha averages to 127.5 and rounds to 128, while red stays 255 because
  // the clear pixel's black carries no weight.
  EXPECT_EQ(image.resized(2, 1).at(0, 0), (Rgba{255, 0, 0, 128}));
  image.bleedEdges(2);
  EXPECT_EQ(image.at(2, 0), (Rgba{255, 0, 0, 0}));
  EXPECT_EQ(image.at(3, 0), Rgba{});
}

TEST(Quantise, KeepsApartWhatAnyColouringTellsApart) {
  std::vector<Image> tiers(2, Image(3, 1, kRed));
  tiers[0].at(0, 0) = tiers[1].at(0, 0) = {};
  // The tiers share one set of indices, so pixels 1 and 2 need different ones although both are
  // red in the first tier.
  tiers[1].at(2, 0) = kBlue;
  const IndexedImage indexed = quantise(tiers, 16);
  EXPECT_EQ(indexed.indices[0], 0);
  EXPECT_EQ(indexed.expanded(0).at(0, 0), (Rgba{255, 0, 0, 0}));
  EXPECT_EQ(indexed.expanded(0).at(2, 0), kRed);
  EXPECT_EQ(indexed.expanded(1).at(1, 0), kRed);
  EXPECT_EQ(indexed.expanded(1).at(2, 0), kBlue);
}

TEST(Quantise, SpreadsThePaletteOverAGradient) {
  Image image(256, 256);
  for (int i = 0; i < 256 * 256; ++i) {
    image.pixels()[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 256), 7, 255};
  }
  const Image shown = quantise(image).expanded();
  int worst = 0;
  for (int i = 0; i < 256 * 256; ++i) {
    const Rgba a = image.pixels()[i], b = shown.pixels()[i];
    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.a - b.a)});
  }
  EXPECT_LE(worst, 9);  // An even grid of 16 x 16 colours is off by 8.
}

TEST(Atlas, HoldsEveryPictureWhole) {
  std::vector<Image> pictures;
  // Each picture's red is its own number, so swapped places would show.
  for (std::uint8_t i = 0; i < 60; ++i)
    pictures.emplace_back(1 + i * 7 % 31, 1 + i * 5 % 23, Rgba{i, 0, 0, 255});
  const Atlas atlas = packAtlas(pictures);
  EXPECT_LE(atlas.image.pixels().size(), 256u * 128);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Image placed = atlas.image.cropped(atlas.places[i]);
    EXPECT_TRUE(std::ranges::equal(placed.pixels(), pictures[i].pixels())) << i;
  }
  EXPECT_THROW(packAtlas(pictures, 2, 64), std::runtime_error);
}

}  // namespace
}  // namespace datagen
