/*
 * Paints a material into one square, repeating picture and reads colours back from it by world
 * position. Painting stacks layers of stamps over a base colour as SVG elements, and a stamp near
 * an edge is drawn again on the far side. Every random choice is hashed from the layer's position
 * and the stamp's number, so the same source gives the same pattern again.
 */
#include "datagen/maps/materials.h"

#include "datagen/core/image/svg.h"
#include "datagen/maps/noise.h"

namespace datagen::mapping {
namespace {

constexpr double kSpan = kPatternCells * kCellSize;
// Texels along one repeat: 384 over 48 world units makes 8 texels to a unit.
constexpr int kPatternSize = 384;
/// No stamp reaches farther than this from its place.
constexpr double kStampReach = 14;

/// A stamp at its place, and again wherever it reaches in from a neighbouring repeat.
std::string wrapped(const std::string& stamp, double x, double y, double turn, double scale) {
  std::string elements;
  for (const double atX : {x - kSpan, x, x + kSpan}) {
    for (const double atY : {y - kSpan, y, y + kSpan}) {
      // A stamp at x = 5 is drawn at 5 and at 53, which is within 48 + 14, while the copy at -43
      // is dropped. Without the second copy its cut-off part would leave a seam.
      if (std::fmin(atX, atY) < -kStampReach || std::fmax(atX, atY) > kSpan + kStampReach) continue;
      elements += format("<g transform='translate(%.2f %.2f) rotate(%.1f) scale(%.2f)'>", atX, atY,
                         turn, scale);
      elements += stamp + "</g>";
    }
  }
  return elements;
}

std::string layerElements(const Toml& layer, const Toml& stamps, int seed) {
  layer.allowOnly({"stamp", "colours", "count", "columns", "rows", "stagger", "jitter", "turn",
                   "size", "vary"});
  const std::vector<Toml> colours = layer["colours"].items();
  if (colours.empty()) fail(layer.where(), "a layer needs a colour");
  const int columns = layer.integerOr("columns", 1), rows = layer.integerOr("rows", 1);
  const bool scattered = layer.has("count");
  // Scattered stamps stray by half a span either way, so in a single column and row they can land
  // anywhere.
  const double jitter = scattered ? kSpan : layer.numberOr("jitter", 0);

  std::string elements;
  for (int i = 0; i < layer.integerOr("count", columns * rows); ++i) {
    const auto spread = [&](int what, double by) { return (hashed(seed, i, what) - 0.5) * by; };
    // With 3 columns and 2 rows, stamp 4 falls in row 1, column 1.5. A larger count starts over at
    // row 0.
    const int row = i / columns % rows;
    const double column = i % columns + 0.5 + row * layer.numberOr("stagger", 0);
    // The hash stays below 1, so the index stays inside the list.
    const Toml& colour = colours[static_cast<std::size_t>(hashed(seed, i) * colours.size())];
    elements += wrapped(
        substitute(stamps[layer["stamp"].text()].text(), {{"c", colour.text()}}, layer.where()),
        std::fmod(column * kSpan / columns + spread(1, jitter), kSpan),
        (row + 0.5) * kSpan / rows + spread(2, jitter), spread(3, layer.numberOr("turn", 0)),
        layer.numberOr("size", 1) * (1 + spread(4, layer.numberOr("vary", 0))));
  }
  return elements;
}

Material paint(const Toml& source, const Toml& stamps) {
  source.allowOnly({"base", "side", "grows", "shines", "layers"});
  std::string elements =
      "<rect x='-1' y='-1' width='200%' height='200%' fill='" + source["base"].text() + "'/>";
  for (int seed = 0; const Toml& layer : source.itemsOf("layers")) {
    elements += layerElements(layer, stamps, seed++);
  }
  return {Svg::ofElements(kSpan, kSpan, elements, source.where())
              .renderAtSize(kPatternSize, kPatternSize),
          parseColour(source["base"].text(), source.where()), source.textOr("side", source.key()),
          source.booleanOr("grows", false), source.booleanOr("shines", false)};
}

}  // namespace

Rgba Material::at(double across, double down) const {
  const auto texel = [](double place) {
    // Half a texel is taken off because colours sit at texel centres. Place 0 becomes 383.5, an
    // even mix of texels 383 and 0, and the floor makes negative places wrap the same way.
    const double repeats = place / kSpan - 0.5 / kPatternSize;
    return (repeats - std::floor(repeats)) * kPatternSize;
  };
  const double u = texel(across), v = texel(down);
  const int x = static_cast<int>(u), y = static_cast<int>(v);
  const auto along = [&](int row) {
    return mix(pattern.at(x % kPatternSize, row % kPatternSize),
               pattern.at((x + 1) % kPatternSize, row % kPatternSize), u - x);
  };
  return mix(along(y), along(y + 1), v - y);
}

const Material& Materials::operator[](const std::string& name) {
  // A std::map never moves its entries, so references handed out earlier stay good while more
  // materials are painted.
  if (!painted_.contains(name)) painted_[name] = paint(source_[name], source_["stamps"]);
  return painted_[name];
}

}  // namespace datagen::mapping
