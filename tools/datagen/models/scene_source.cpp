/*
 * Reads a scene from TOML into a ModelScene and can bake light into its colours. Each part entry
 * is read once, with its surfaces, parent and keys, and is then added as one or more copies spread
 * around the vertical. Parents are found by name among the parts read so far, so the order of
 * entries matters. All keys pass through one function that keeps them ascending and starting at
 * frame 0. Shading is a separate step for the caller to run after reading.
 */
#include "datagen/models/scene_source.h"

#include "datagen/core/source/checks.h"
#include "datagen/models/shapes.h"

namespace datagen {
namespace {

using PartNames = std::map<std::string, int>;

std::pair<double, double> readPair(const Toml& value) {
  const std::vector<Toml> items = value.items();
  if (items.size() != 2) fail(value.where(), value.key() + " takes pairs of numbers");
  return {items[0].number(), items[1].number()};
}

/// The game extrapolates before the first key, so that one is held from frame 0.
template <typename Key>
void append(std::vector<Key>& keys, const Key& key, const Where& where) {
  // A first key at frame 10 is stored twice, at 0 and at 10. Two keys at the same frame are
  // accepted.
  if (keys.empty() && key.frame > 0) {
    keys.push_back(key);
    keys.back().frame = 0;
  }
  if (!keys.empty() && key.frame < keys.back().frame) fail(where, "keys must ascend in time");
  keys.push_back(key);
}

// Whatever a key leaves out is carried over from the pose before it, except the frame, which falls
// back to 0.
PartKey readPose(const Toml& source, const PartKey& before) {
  return {source.numberOr("frame", 0), readVec3Or(source, "at", before.at),
          readVec3Or(source, "turn", before.turn), readVec3Or(source, "scale", before.scale)};
}

std::vector<Surface> readShapes(const Toml& source) {
  std::vector<Surface> surfaces;
  for (const Toml& shape : source.itemsOf("shapes")) surfaces.push_back(readShape(shape));
  return surfaces;
}

ModelPart readPart(const Toml& source, const PartNames& names) {
  source.allowOnly({"name", "parent", "faces_camera", "shapes", "at", "turn", "scale", "keys",
                    "opacity", "copies", "stagger"});
  ModelPart part;
  part.facesCamera = source.booleanOr("faces_camera", false);
  part.surfaces = readShapes(source);
  if (source.has("parent")) {
    const auto parent = names.find(source["parent"].text());
    if (parent == names.end()) fail(source.where(), "a parent must be named before its children");
    part.parent = parent->second;
  }
  PartKey pose = readPose(source, {});
  for (const Toml& key : source.itemsOf("keys")) {
    key.allowOnly({"frame", "at", "turn", "scale"});
    // The new pose is kept as well as appended, so the next key inherits from this one. The part's
    // own pose serves as the start of that chain and becomes a key itself only when there are no
    // others.
    append(part.keys, pose = readPose(key, pose), key.where());
  }
  if (part.keys.empty()) part.keys.push_back(pose);
  for (const Toml& key : source.itemsOf("opacity")) {
    const auto [frame, opacity] = readPair(key);
    append(part.opacities, {frame, opacity}, key.where());
  }
  return part;
}

// Going through append() again restores the key at frame 0 that the delay moved away: keys at 0
// and 20, delayed by 15, become 0, 15 and 35.
template <typename Key>
std::vector<Key> delayed(const std::vector<Key>& keys, double frames) {
  std::vector<Key> later;
  for (Key key : keys) {
    key.frame += frames;
    append(later, key, {});
  }
  return later;
}

/// The part swung about the vertical and started later.
ModelPart copyOf(ModelPart part, double degrees, double frames) {
  // Adding to y alone swings the whole pose, because the turn about y is applied last.
  for (PartKey& key : part.keys) {
    key.at = key.at.turned({0, degrees, 0});
    if (!part.facesCamera) key.turn.y += degrees;
  }
  part.keys = delayed(part.keys, frames);
  part.opacities = delayed(part.opacities, frames);
  return part;
}

model::Billboard billboardOf(const Toml& source) {
  const std::string name = source.textOr("billboard", "none");
  if (name == "camera") return model::kFacesCamera;
  if (name == "upright") return model::kTurnsUpright;
  if (name != "none") fail(source.where(), "a billboard is none, camera or upright");
  return model::kNoBillboard;
}

}  // namespace

ModelScene readScene(const Toml& source) {
  ModelScene scene;
  setNumber(scene.frames, source.integerOr("frames", scene.frames), source.where());
  scene.billboard = billboardOf(source);
  if (source.has("scroll")) std::tie(scene.scrollU, scene.scrollV) = readPair(source["scroll"]);
  if (source.has("shapes")) scene.parts.emplace_back().surfaces = readShapes(source);

  PartNames names;
  for (const Toml& entry : source.itemsOf("part")) {
    const ModelPart part = readPart(entry, names);
    // The name stands for the first copy, which is neither swung nor delayed. It is entered after
    // the part has been read, so a new name cannot be its own parent.
    if (entry.has("name")) names[entry["name"].text()] = static_cast<int>(scene.parts.size());
    const std::int64_t copies = checkRange(entry.integerOr("copies", 1), 1, 255, entry.where());
    for (int i = 0; i < copies; ++i) {
      // Four copies with a stagger of 5 stand at 0, 90, 180 and 270 degrees and start 0, 5, 10 and
      // 15 frames late.
      scene.parts.push_back(copyOf(part, 360.0 * i / copies, entry.numberOr("stagger", 0) * i));
    }
  }
  return scene;
}

// Brightness runs from 0.47 facing away from the light to 1.03 facing it, for normals of length 1.
// The colours are multiplied in place, so a second call would shade them again. Normals are those
// of the part before its keys move it, so the light turns with the part.
void shade(ModelScene& scene) {
  const Vec3 toLight = Vec3{-0.5, 1, -0.25}.unit();
  for (ModelPart& part : scene.parts) {
    for (Surface& surface : part.surfaces) {
      for (ModelVertex& vertex : surface.vertices) {
        if (vertex.normal.length() == 0) continue;
        vertex.colour =
            lit(vertex.colour, Vec3{1, 1, 1} * (0.75 + 0.28 * vertex.normal.dot(toLight)));
      }
    }
  }
}

}  // namespace datagen
