// A 3D model in memory, and the writer of its container (records/formats/model.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "datagen/core/byte_writer.h"
#include "datagen/core/image/image.h"
#include "datagen/models/vec3.h"
#include "records/formats/model.h"

namespace datagen {

struct ModelVertex {
  Vec3 position;
  double u = 0, v = 0;  ///< From 0 to 2.
  Rgba colour{255, 255, 255, 255};
  Vec3 normal;  ///< For baking light into the colour. Zero where it shines by itself.
};

/// Triangles, three vertices each.
struct Surface {
  std::string texture;  ///< One of Model::pictures, else an SVG of data/. Empty: plain white.
  model::Blend blend = model::kAlphaBlend;
  std::vector<ModelVertex> vertices;
};

struct PartKey {
  double frame = 0;
  Vec3 at;
  Vec3 turn;  ///< Degrees, within 1877 either way.
  Vec3 scale{1, 1, 1};
};

struct OpacityKey {
  double frame = 0;
  double opacity = 1;
};

struct ModelPart {
  int parent = -1;
  bool facesCamera = false;
  std::vector<Surface> surfaces;
  std::vector<PartKey> keys;
  std::vector<OpacityKey> opacities;
};

struct ModelScene {
  int frames = 60;
  model::Billboard billboard = model::kNoBillboard;
  double scrollU = 0, scrollV = 0;  ///< Texture widths a frame.
  std::vector<ModelPart> parts;
};

struct Model {
  std::map<int, ModelScene> scenes;  ///< By number. A number that is left out shows the lowest.
  std::map<std::string, Image> pictures;
  /// A picture once for each palette, where it has several.
  std::map<std::string, std::vector<Image>> colourings;
};

/// Parts with equal surfaces share a mesh. On a map, solid surfaces are drawn with the ground and
/// blended ones after it.
Bytes writeModel(const Model& source);

}  // namespace datagen
