// The visible ground: a face for each top and each open wall. Every face is painted on its own,
// light and shadow included, into a patch of a texture page.
#pragma once

#include <array>

#include "datagen/maps/layout.h"
#include "datagen/maps/lighting.h"

namespace datagen::mapping {

inline constexpr int kTerrainPageSize = 512;
/// The game shows a patch without this many texels at each edge.
inline constexpr double kPatchInset = 0.75;

struct Face {
  Spot spot;
  int side = kPageTop;  ///< Or a CubeSide.
  Vec3 corner;          ///< A wall's upper left, a top's south-west.
  Vec3 across, down;    ///< Its whole edges.
  Vec3 normal;
  bool hangs = false;  ///< A wall of the map's rim, which ends in the air.
  int page = 0;
  Rect patch = {};

  /// In the order of MF_TX.
  std::array<Vec3, 4> corners() const {
    return {corner, corner + across, corner + down, corner + across + down};
  }
};

/// In the order of their pages. Their shadows go into `lighting`.
std::vector<Face> buildFaces(const Layout& layout, Lighting& lighting);

std::vector<Image> paintFaces(const std::vector<Face>& faces, const Layout& layout,
                              const Lighting& lighting);

}  // namespace datagen::mapping
