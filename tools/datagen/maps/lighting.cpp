/*
 * Works out baked light from two height maps, one seen from the sun and one from straight above.
 * Triangles that cast shadows are added first; a point on the ground then asks how much lies above
 * it on each line of sight, which gives its share of sunlight and of open sky. Triangles added
 * later have no effect on light already worked out. Lamps add light but cast no shadows.
 */
#include "datagen/maps/lighting.h"

#include <algorithm>

#include "datagen/core/image/image.h"
#include "datagen/maps/noise.h"
#include "datagen/models/shapes.h"

namespace datagen::mapping {
namespace {

// The world is 576 units wide; slanted views need a margin round it.
constexpr double kSamplesPerUnit = 2;
constexpr double kMargin = 64;
// Room for the world and a margin at both ends: (576 + 2 * 64) * 2 = 1408.
constexpr int kMapSize = 1408;
// So low that a place with nothing over it counts as fully open.
constexpr float kNoHeight = -1000;

constexpr int kTaps = 32;
constexpr double kPenumbra = 1.4;
constexpr double kCornerReach = 6;

/// Points that fill a level disc of radius 1 evenly.
const std::vector<Vec3> kDisc = [] {
  constexpr double kGoldenAngle = 137.508;
  std::vector<Vec3> taps;
  for (int i = 0; i < kTaps; ++i) {
    // The square root spaces the taps evenly by area, with radii from 0.125 to 0.99.
    taps.push_back(Vec3{std::sqrt((i + 0.5) / kTaps), 0, 0}.turned({0, i * kGoldenAngle, 0}));
  }
  return taps;
}();

int clampedToMap(double place) { return std::clamp(static_cast<int>(place), 0, kMapSize - 1); }

}  // namespace

Vec3 readLightColour(const Toml& value) {
  const Rgba colour = parseColour(value.text(), value.where());
  return {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0};
}

HeightMap::HeightMap(Vec3 toViewer)
    : toViewer_(toViewer), heights_(kMapSize * kMapSize, kNoHeight) {}

Vec3 HeightMap::projected(Vec3 point) const {
  // Slides the point along its line of sight to height 0, so all points on that line share a
  // place. With a viewer towards (1, 2, 0), the point (10, 8, 0) slides to x = 6, which is place
  // (6 + 64) * 2 = 140. The viewer must not be level with the horizon, or this divides by zero.
  const Vec3 ground = point - toViewer_ * (point.y / toViewer_.y);
  return {(ground.x + kMargin) * kSamplesPerUnit, point.y, (ground.z + kMargin) * kSamplesPerUnit};
}

void HeightMap::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  a = projected(a), b = projected(b), c = projected(c);
  const auto span = [](Vec3 from, Vec3 to, Vec3 point) {
    return (to - from).cross(point - from).y;
  };
  const double area = span(a, b, c);
  // Triangles seen edge-on, such as upright walls from straight above, cover no area to divide by.
  if (std::abs(area) < 1e-6) return;
  const auto [west, east] = std::minmax({a.x, b.x, c.x});
  const auto [south, north] = std::minmax({a.z, b.z, c.z});
  for (int z = clampedToMap(south); z <= clampedToMap(north); ++z) {
    for (int x = clampedToMap(west); x <= clampedToMap(east); ++x) {
      const Vec3 point{x + 0.5, 0, z + 0.5};
      // Dividing by the signed area makes the shares positive inside the triangle for either
      // winding.
      const Vec3 shares =
          Vec3{span(b, c, point), span(c, a, point), span(a, b, point)} * (1 / area);
      if (std::min({shares.x, shares.y, shares.z}) < -1e-6) continue;
      float& height = heights_[z * kMapSize + x];
      height = std::max(height, static_cast<float>(shares.dot({a.y, b.y, c.y})));
    }
  }
}

double HeightMap::coverOver(Vec3 point) const {
  const Vec3 place = projected(point);
  return heights_[clampedToMap(place.z) * kMapSize + clampedToMap(place.x)] - point.y;
}

Lighting::Lighting(const Toml& mood)
    : sky_(readLightColour(mood["sky"])),
      sun_(readLightColour(mood["sun"])),
      haze_(readLightColour(mood["haze"])),
      toSun_(readVec3(mood["from"]).unit()),
      fromSun_(toSun_),
      fromAbove_({0, 1, 0}) {}

void Lighting::addShadowOf(Vec3 a, Vec3 b, Vec3 c) {
  fromSun_.addTriangle(a, b, c);
  fromAbove_.addTriangle(a, b, c);
}

Vec3 Lighting::onGround(Vec3 point, Vec3 normal) const {
  // A wall is looked at from a little way off, or it would shade itself.
  const Vec3 outward{normal.x, 0, normal.z};
  double sunlit = 0, open = 0;
  for (const Vec3 tap : kDisc) {
    // Cover of less than 0.4 casts no shadow, which keeps small differences within the map from
    // darkening a surface by itself.
    sunlit += 1 - eased(0.4, 1.5, fromSun_.coverOver(point + (tap + outward * 1.4) * kPenumbra));
    open += 1 - eased(0.5, 6, fromAbove_.coverOver(point + (tap + outward) * kCornerReach));
  }
  return total(point, normal, sunlit / kTaps, open / kTaps);
}

Vec3 Lighting::total(Vec3 point, Vec3 normal, double sunlit, double open) const {
  // Level ground gets exactly 1 however low the sun stands; slopes turned towards it stop at 1.1.
  const double facing = std::clamp(normal.dot(toSun_) / toSun_.y, 0.0, 1.1);
  Vec3 light = sky_ * ((0.88 + 0.12 * normal.y) * (0.62 + 0.38 * open)) + sun_ * (facing * sunlit);
  for (const Lamp& lamp : lamps_) {
    const Vec3 toLamp = lamp.at - point;
    const double near = 1 - eased(0, lamp.reach, toLamp.length());
    light = light + lamp.colour * (near * (0.3 + 0.7 * std::max(0.0, normal.dot(toLamp.unit()))));
  }
  return light;
}

}  // namespace datagen::mapping
