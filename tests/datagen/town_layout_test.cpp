// Where the leader stands in town to talk to someone or to open a chest, the camera can see her.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "datagen/core/source/source_tree.h"
#include "datagen/core/source/toml.h"
#include "datagen/maps/layout.h"

namespace datagen::mapping {
namespace {

/// The top of her head above the ground that she stands on, in world units.
constexpr double kHeadHeight = 16;
/// She talks from about this far off a resident's middle.
constexpr double kTalkDistance = 8;
/// The highest step that she takes without a jump.
constexpr double kStepUp = 6;
/// The town's camera looks down at 30 degrees, from one of the four diagonals.
const double kRise = std::tan(30 * std::acos(-1.0) / 180);
constexpr Spot kCameraSides[] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
/// A wild prop grows up to this much larger than its shapes.
constexpr double kWildGrowth = 1.15;

/// How high a prop reaches above its ground: the top of its highest shape. A slanted quad, such as
/// a roof, reaches half its height above where it stands.
double topOf(const Toml& prop) {
  double top = 0;
  for (const Toml& shape : prop.itemsOf("shapes")) {
    const double base = shape.has("at") ? shape["at"].items()[1].number() : 0;
    for (const char* kind : {"box", "cylinder", "cone", "prism", "dome", "sphere", "quad"}) {
      if (!shape.has(kind)) continue;
      const Toml size = shape[kind];
      const double height = size.isArray() ? size.items()[1].number() : size.number();
      top = std::max(top, base + (std::string_view(kind) == "quad" ? height / 2 : height));
    }
  }
  return prop.booleanOr("wild", false) ? top * kWildGrowth : top;
}

/// The height of whatever stands highest on each cell: its ground, or a prop that covers it.
std::map<Spot, double> topsOf(const Layout& layout) {
  std::map<Spot, double> tops;
  for (const auto& [spot, cell] : layout.cells) tops[spot] = cell.height;
  const Toml props = Toml::load("maps/props.toml");
  for (const Thing& thing : layout.props) {
    const Toml prop = props[thing.source["prop"].text()];
    if (prop.booleanOr("flat", false)) continue;
    int reachX = prop.integerOr("width", 1) / 2, reachZ = prop.integerOr("depth", 1) / 2;
    if (thing.source.integerOr("turn", 0) % 180 != 0) std::swap(reachX, reachZ);
    const double top = layout.cells.at(thing.spot).height + topOf(prop);
    for (auto& [spot, height] : tops) {
      if (std::abs(spot.x - thing.spot.x) <= reachX && std::abs(spot.z - thing.spot.z) <= reachZ)
        height = std::max(height, top);
    }
  }
  return tops;
}

/// Whether the line from her head to the camera on that side passes over everything on the way.
bool seenFrom(const std::map<Spot, double>& tops, double x, double z, double ground, Spot side) {
  const double diagonal = 1 / std::sqrt(2.0);
  for (double along = 0.5; along < 20 * kCellSize; along += 0.5) {
    const double here = ground + kHeadHeight + along * kRise;
    const auto found =
        tops.find({static_cast<int>(std::floor((x + side.x * diagonal * along) / kCellSize)),
                   static_cast<int>(std::floor((z + side.z * diagonal * along) / kCellSize))});
    if (found != tops.end() && found->second > here) return false;
  }
  return true;
}

TEST(TownLayout, TheLeaderIsSeenFromSomeTurnOfTheCameraWhereverSheTalksOrOpens) {
  SourceTree tree(MORVALE_SOURCE_DIR);
  const SourceScope scope(tree, SourceScope::Role::kJob);
  const Layout town = readLayout(Toml::load("maps/places/emberwick.toml"));
  const std::map<Spot, double> tops = topsOf(town);
  ASSERT_FALSE(town.places.empty());
  for (const Thing& place : town.places) {
    const Cell& there = town.cells.at(place.spot);
    for (const Spot toward : kNeighbours) {
      const Cell* beside = town.at(place.spot + toward);
      if (!beside || beside->flags & kCubeBarred ||
          std::abs(beside->height - there.height) > kStepUp)
        continue;
      const double x = (place.spot.x + 0.5 + toward.x * kTalkDistance / kCellSize) * kCellSize;
      const double z = (place.spot.z + 0.5 + toward.z * kTalkDistance / kCellSize) * kCellSize;
      EXPECT_TRUE(std::ranges::any_of(
          kCameraSides, [&](Spot side) { return seenFrom(tops, x, z, beside->height, side); }))
          << place.source["place"].text() << ", from the side " << toward.x << " " << toward.z;
    }
  }
}

}  // namespace
}  // namespace datagen::mapping
