// What the ground is made of: the seamless patterns of data/maps/materials.toml.
#pragma once

#include <map>
#include <string>

#include "datagen/core/image/image.h"
#include "datagen/core/source/toml.h"

namespace datagen::mapping {

inline constexpr double kCellSize = 12;
/// A pattern repeats after this many cells.
inline constexpr int kPatternCells = 4;

struct Material {
  Image pattern;
  Rgba base;
  std::string side;     ///< The material of the walls below it.
  bool grows = false;   ///< It creeps over its neighbours and hangs over edges.
  bool shines = false;  ///< No shadow dims it.

  /// At a place on it, in world units.
  Rgba at(double across, double down) const;
};

/// Paints each material when it is first asked for.
class Materials {
 public:
  const Material& operator[](const std::string& name);

 private:
  Toml source_ = Toml::load("maps/materials.toml");
  std::map<std::string, Material> painted_;
};

}  // namespace datagen::mapping
