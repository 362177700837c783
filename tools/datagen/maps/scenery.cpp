/*
 * Moves props from their own space to their places on the map and joins them into one scene. Still
 * shapes are merged into the first part, which emptyScene makes and addProp counts on, while parts
 * with keys stay separate. The scenery is lit only after all props are placed and their lamps
 * registered. Ripples form a scene of their own and take no part in the lighting.
 */
#include "datagen/maps/scenery.h"

#include "datagen/maps/noise.h"
#include "datagen/models/scene_source.h"
#include "datagen/models/shapes.h"

namespace datagen::mapping {
namespace {

/// Every prop's motion is a loop of this length.
constexpr int kLoopFrames = 240;
// Must divide the loop evenly, so that the last key falls on its final frame: 240 / 20 = 12 steps.
constexpr int kFlickerFrames = 20;

Toml propSource(const std::string& name) {
  const Toml prop = Toml::load("maps/props.toml")[name];
  prop.allowOnly({"shapes", "part", "lamps", "width", "depth", "flat", "wild"});
  return prop;
}

/// Wild things are each turned and sized a little differently.
PartKey poseOf(const Layout& layout, const Thing& thing, const Toml& prop) {
  PartKey pose{0, layout.groundAt(thing.spot), {0, thing.source.numberOr("turn", 0), 0}};
  if (prop.booleanOr("wild", false)) {
    // Hashed from the cell, so a prop keeps its look from run to run. This replaces a `turn` from
    // the source, and the scale lies between 0.85 and 1.15.
    pose.turn.y = 360 * hashed(thing.spot.x, thing.spot.z, 1);
    pose.scale = pose.scale * (0.85 + 0.3 * hashed(thing.spot.x, thing.spot.z, 2));
  }
  return pose;
}

// The order matters: scaling and turning happen about the prop's own origin, before the move.
Vec3 placed(Vec3 point, const PartKey& pose) {
  return (point * pose.scale).turned(pose.turn) + pose.at;
}

/// The flickering glow round a lamp.
ModelPart haloOf(const Toml& lamp, Vec3 at) {
  ModelPart halo{.facesCamera = true, .surfaces = {}, .keys = {{0, at, {}}}, .opacities = {}};
  Surface& glow = halo.surfaces.emplace_back(Surface{"models/glow.svg", model::kAdd, {}});
  const Rgba colour = parseColour(lamp["colour"].text(), lamp.where());
  // Two triangles that share the edge between corners 1 and 2. Bit 0 of a corner is its column,
  // bit 1 its row.
  for (const int corner : {0, 1, 2, 2, 1, 3}) {
    const double u = corner % 2, v = corner / 2;
    glow.vertices.push_back({Vec3{u - 0.5, v - 0.5, 0} * lamp["halo"].number(), u, v, colour, {}});
  }
  for (int frame = 0; frame <= kLoopFrames; frame += kFlickerFrames) {
    const double flicker =
        hashed(static_cast<int>(at.x), static_cast<int>(at.z), frame % kLoopFrames);
    halo.opacities.push_back({static_cast<double>(frame), 0.6 + 0.3 * flicker});
  }
  return halo;
}

void addProp(ModelScene& scene, const Toml& prop, const PartKey& pose) {
  for (ModelPart& part : readScene(prop).parts) {
    if (part.parent >= 0) fail(prop.where(), "a prop's parts have no parents");
    for (PartKey& key : part.keys) {
      key.at = placed(key.at, pose);
      if (!part.facesCamera) key.turn.y += pose.turn.y;
    }
    // A part with keys gets its place through them, so its vertices are left alone. A part without
    // keys has its vertices moved instead and can join the still ones.
    if (!part.keys.empty()) {
      scene.parts.push_back(part);
      continue;
    }
    for (Surface& surface : part.surfaces) {
      place(surface, pose);
      scene.parts.front().surfaces.push_back(surface);
    }
  }
  for (const Toml& lamp : prop.itemsOf("lamps")) {
    lamp.allowOnly({"at", "colour", "reach", "halo"});
    if (lamp.has("halo")) scene.parts.push_back(haloOf(lamp, placed(readVec3(lamp["at"]), pose)));
  }
}

ModelScene emptyScene() { return {.frames = kLoopFrames, .parts = {ModelPart{}}}; }

void lightSurface(Surface& surface, Lighting& lighting) {
  std::vector<ModelVertex>& vertices = surface.vertices;
  for (ModelVertex& vertex : vertices) {
    // A vertex without a normal keeps its own colour.
    if (vertex.normal.length() == 0) continue;
    vertex.colour = lit(vertex.colour, lighting.onProp(vertex.position, vertex.normal));
  }
  if (surface.blend != model::kAlphaBlend) return;
  // Takes the vertices in threes, so a surface must hold whole triangles.
  for (std::size_t i = 0; i < vertices.size(); i += 3) {
    lighting.addShadowOf(vertices[i].position, vertices[i + 1].position, vertices[i + 2].position);
  }
}

}  // namespace

ModelScene readProp(const std::string& name, Vec3 tint) {
  ModelScene scene = emptyScene();
  addProp(scene, propSource(name), {});
  for (ModelPart& part : scene.parts) {
    for (Surface& surface : part.surfaces) {
      for (ModelVertex& vertex : surface.vertices) vertex.colour = lit(vertex.colour, tint);
    }
  }
  return scene;
}

ModelScene buildScenery(const Layout& layout, Lighting& lighting) {
  ModelScene scene = emptyScene();
  for (const Thing& thing : layout.props) {
    const Toml prop = propSource(thing.source["prop"].text());
    const PartKey pose = poseOf(layout, thing, prop);
    addProp(scene, prop, pose);
    for (const Toml& lamp : prop.itemsOf("lamps")) {
      lighting.addLamp({placed(readVec3(lamp["at"]), pose), readLightColour(lamp["colour"]),
                        lamp["reach"].number()});
    }
  }
  // Kept out of the loop above, or a prop would miss the lamps of those placed after it. Only the
  // still part is lit; moving parts and halos keep their own colours.
  for (Surface& surface : scene.parts.front().surfaces) lightSurface(surface, lighting);
  return scene;
}

ModelScene buildRipples(const Layout& layout) {
  Surface glints{"maps/textures/ripples.svg", model::kAdd, {}};
  for (const auto& [spot, cell] : layout.cells) {
    if (!cell.liquid) continue;
    for (const int corner : {0, 1, 2, 2, 1, 3}) {
      const double east = corner % 2, north = corner / 2;
      // Lifted a little, so that the glints do not lie in the same plane as the liquid.
      const Vec3 offset{(east - 0.5) * kCellSize, 0.15, (north - 0.5) * kCellSize};
      glints.vertices.push_back({layout.groundAt(spot) + offset,
                                 (spot.x % 2 + east) / 2,
                                 (spot.z % 2 + north) / 2,
                                 {150, 150, 150, 255},
                                 {}});
    }
  }
  ModelScene scene;
  if (!glints.vertices.empty()) scene.parts.emplace_back().surfaces = {glints};
  return scene;
}

}  // namespace datagen::mapping
