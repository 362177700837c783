/*
 * Paints texture images texel by texel: a paint function is asked for the colour at the middle of
 * each texel, and samples a material or draws a plain pattern there. No scene lights these
 * pictures, so a fixed dusk tint takes the place of baked light. The order of the returned images
 * matters, because their users pick textures by position, as the pieces do with their page number.
 */
#include "datagen/maps/floor_textures.h"

#include <algorithm>

#include "datagen/maps/noise.h"
#include "datagen/models/shapes.h"
#include "records/formats/map.h"

namespace datagen::mapping {
namespace {

/// Along each side of a floor's texture.
constexpr int kTiles = 8;
constexpr Vec3 kDusk{0.98, 0.95, 1.02};
constexpr Rgba kDepths{26, 20, 52, 255};

/// `paint` gets the middle of each texel, where the whole picture runs from 0 to 1.
template <typename Paint>
Image painted(int width, int height, Paint paint) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.at(x, y) = paint((x + 0.5) / width, (y + 0.5) / height);
  }
  return image;
}

double fraction(double value) { return value - std::floor(value); }

/// In cells.
double toCellEdge(double x, double y) {
  // This is 0 on the edge of a cell and 0.5 in its middle: at (2.1, 0.5) the larger distance from
  // the middle is 0.4, which leaves 0.1.
  return 0.5 - std::max(std::abs(fraction(x) - 0.5), std::abs(fraction(y) - 0.5));
}

Image tops(const Material& material, int size, int cells) {
  return painted(size, size, [&](double u, double v) {
    const double x = u * cells, y = v * cells;
    const double tone = 0.8 + 0.2 * eased(0.01, 0.05, toCellEdge(x, y));
    return lit(material.at(x * kCellSize, y * kCellSize), kDusk * tone);
  });
}

/// A piece's cell has only 16 texels, so its tiles are plain and bevelled.
Image paving(const Material& material) {
  return painted(64, 64, [&](double u, double v) {
    const double x = u * 4, y = v * 4, edge = toCellEdge(x, y);
    const bool pale = (static_cast<int>(x) + static_cast<int>(y)) % 2 == 0;
    // A texel is 1/16 of a cell, so the middles of the outer three lie 0.03, 0.09 and 0.16 from
    // the edge: the outermost ring is dark, the next bright and the rest plain.
    const double bevel = edge < 0.06 ? 0.62 : edge < 0.12 ? 1.12 : 1;
    return lit(material.base, kDusk * (bevel * (pale ? 1.08 : 0.96)));
  });
}

/// Rows count upward from height 0, 1.6 of them to a unit.
Image walls(const Material& material) {
  constexpr int kRows = 128;
  constexpr double kHeight = kRows / 1.6;
  const Image fine = painted(512, 4 * kRows, [&](double u, double v) {
    const double height = v * kHeight;
    return mix(kDepths, lit(material.at(u * kTiles * kCellSize, -height), kDusk * 0.9),
               eased(-3, 22, height));
  });
  return fine.resized(512, kRows);
}

/// A bright line along each side of a top that is open.
Rgba rimOverlay(const Material& material, int tile, double x, double y) {
  constexpr int kTileOfOpenSides[] = {9, 10, 4, 5, 8, 12, 3, 6, 1, 2, 13, 7, 0, 14, 15, 11};
  // Turns the table round: the position of a tile is its mask of open sides, one bit for each
  // CubeSide. Tile 4 stands at 2, so only side 1 is open; tile 9 stands at 0, so `nearest` stays 1
  // and the tile is clear.
  const auto open = std::ranges::find(kTileOfOpenSides, tile) - kTileOfOpenSides;
  const double toSide[] = {1 - x, 1 - y, x, y};
  double nearest = 1;
  for (int side = 0; side < kCubeSideCount; ++side) {
    if (open >> side & 1) nearest = std::min(nearest, toSide[side]);
  }
  Rgba colour = mix(material.base, {255, 246, 220, 255}, 0.4);
  colour.a = static_cast<std::uint8_t>(200 * (1 - eased(0.04, 0.09, nearest)));
  return colour;
}

/// The lip of the ground, with its shadow on the wall below.
Rgba rimSkirt(const Material& material, double x, double y) {
  // The waves run 3 and 7 whole times across a tile, so the lip has the same height at both ends
  // and neighbouring tiles join.
  const double lip = material.grows ? 0.45 + 0.12 * std::sin(x * 1080 * kDegree) +
                                          0.1 * std::sin(x * 2520 * kDegree)
                                    : 0.3;
  if (y < lip) return lit(material.base, kDusk * 0.9);
  Rgba shadow = kDepths;
  shadow.a = static_cast<std::uint8_t>(120 * (1 - eased(lip, lip + 0.3, y)));
  return shadow;
}

Image rims(const Material& material) {
  constexpr int kOverlayTiles = 16;
  return painted(512, 512, [&](double u, double v) {
    // The first two rows of tiles hold the 16 overlays; the six rows below repeat the one skirt.
    const int tile = static_cast<int>(v * kTiles) * kTiles + static_cast<int>(u * kTiles);
    const double x = fraction(u * kTiles), y = fraction(v * kTiles);
    return tile < kOverlayTiles ? rimOverlay(material, tile, x, y) : rimSkirt(material, x, y);
  });
}

}  // namespace

std::vector<Image> floorTextures(const std::string& groundName, const std::string& pavingName) {
  Materials materials;
  const Material& ground = materials[groundName];
  const Material& slabs = materials[pavingName];
  return {tops(ground, 512, kTiles), walls(materials[ground.side]), paving(slabs),
          walls(materials[slabs.side]), rims(ground)};
}

std::vector<Image> fieldTextures(const std::vector<std::string>& names) {
  constexpr int kSize = 128;
  Materials materials;
  std::vector<Image> textures;
  for (const std::string& name : names) {
    // Each name gives two images, so the top of name i is at 2i and its wall at 2i + 1.
    textures.push_back(tops(materials[name], 4 * kSize, kPatternCells).resized(kSize, kSize));
    textures.push_back(materials[materials[name].side].pattern.resized(kSize, kSize));
  }
  return textures;
}

}  // namespace datagen::mapping
