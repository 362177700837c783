// The light that is baked into a map: the game itself lights nothing.
#pragma once

#include <vector>

#include "datagen/core/source/toml.h"
#include "datagen/models/vec3.h"

namespace datagen::mapping {

struct Lamp {
  Vec3 at;
  Vec3 colour;
  double reach = 0;
};

/// A "#rrggbb" as multipliers from 0 to 1.
Vec3 readLightColour(const Toml& value);

/// How high the map is, seen from far off in one direction.
class HeightMap {
 public:
  explicit HeightMap(Vec3 toViewer);

  void addTriangle(Vec3 a, Vec3 b, Vec3 c);

  /// How far above a point the highest thing on its line of sight is.
  double coverOver(Vec3 point) const;

 private:
  /// x and z become a place in the map; y stays.
  Vec3 projected(Vec3 point) const;

  Vec3 toViewer_;
  std::vector<float> heights_;
};

class Lighting {
 public:
  /// `mood` is one of the lights of the legend.
  explicit Lighting(const Toml& mood);

  void addShadowOf(Vec3 a, Vec3 b, Vec3 c);
  void addLamp(const Lamp& lamp) { lamps_.push_back(lamp); }

  /// On the ground, with cast shadows and darkened corners.
  Vec3 onGround(Vec3 point, Vec3 normal) const;

  /// On a prop, whose vertices are too few to show shadows.
  Vec3 onProp(Vec3 point, Vec3 normal) const { return total(point, normal, 1, 1); }

  /// The colour that the foot of the map fades into.
  Vec3 haze() const { return haze_; }

 private:
  Vec3 total(Vec3 point, Vec3 normal, double sunlit, double open) const;

  Vec3 sky_, sun_, haze_, toSun_;
  HeightMap fromSun_, fromAbove_;
  std::vector<Lamp> lamps_;
};

}  // namespace datagen::mapping
