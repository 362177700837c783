// A map as its source describes it. See "Maps" in docs/making-content.md.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datagen/core/source/toml.h"
#include "datagen/maps/materials.h"
#include "datagen/models/vec3.h"
#include "records/formats/map.h"

namespace datagen::mapping {

struct Spot {
  int x = 0, z = 0;

  Spot operator+(Spot o) const { return {x + o.x, z + o.z}; }
  // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the defaulted comparison.
  auto operator<=>(const Spot&) const = default;
};

/// By CubeSide.
inline constexpr Spot kNeighbours[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

struct Cell {
  std::string material;
  double height = 0;       ///< World units, upward.
  std::uint8_t flags = 0;  ///< CubeFlag bits.
  bool liquid = false;
  int geoColour = -1;
};

/// A prop, a unit or a named place: an entry of a legend, on a cell.
struct Thing {
  Spot spot;
  Toml source;
};

struct Layout {
  Toml source;
  std::map<Spot, Cell> cells = {};
  std::optional<Spot> base = {};
  std::vector<Thing> props = {}, units = {}, places = {};

  /// Null where there is no ground.
  const Cell* at(Spot spot) const;

  /// The middle of a cell's top.
  Vec3 groundAt(Spot spot) const;
};

Layout readLayout(const Toml& source);

/// The lines of a grid that are not blank, the southernmost first.
std::vector<std::string> gridRows(const Toml& grid);

/// Refuses a map on which some enemy or place cannot be walked up to from the base.
void checkWalkable(const Layout& layout);

}  // namespace datagen::mapping
