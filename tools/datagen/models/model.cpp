/*
 * Turns a Model in memory into the bytes of its container file. Scenes are encoded first, and on
 * the way their parts register the meshes and textures they use, each of which is kept once and
 * referred to by index. When all scenes are done the counts are known, so the header can be
 * written, followed by the scene lookup, scenes, meshes and textures. Numbers are stored as
 * fixed-point integers that go through a range check, and y is turned over because models are
 * authored with y up.
 */
#include "datagen/models/model.h"

#include <algorithm>

#include "datagen/core/image/atlas.h"
#include "datagen/core/image/svg.h"
#include "datagen/core/source/checks.h"
#include "datagen/core/writers/txp.h"

namespace datagen {
namespace {

/// `value` in steps of `unit`, refused when it does not fit.
template <typename Stored>
Stored stored(double value, double unit, const char* what) {
  Stored result{};
  setNumber(result, std::llround(value / unit), {std::string("a model's ") + what});
  return result;
}

// Gives the item's place in the list and appends it if no equal one is there, in which case the
// old size is its index. Nothing is ever removed or reordered, so indexes already written into
// records stay valid.
template <typename Item>
std::uint16_t indexIn(std::vector<Item>& items, const Item& item) {
  const std::size_t index = std::ranges::find(items, item) - items.begin();
  if (index == items.size()) items.push_back(item);
  return static_cast<std::uint16_t>(index);
}

/// One surface for each texture and blend, the solid ones first.
std::vector<Surface> merged(const std::vector<Surface>& surfaces) {
  std::vector<Surface> strips;
  for (const Surface& surface : surfaces) {
    // The comparison is with the strips gathered so far, so surfaces that lie apart in the list
    // still join. Joining by appending works because a surface is a plain list of triangles.
    const auto same = std::ranges::find_if(strips, [&](const Surface& strip) {
      return strip.texture == surface.texture && strip.blend == surface.blend;
    });
    if (same == strips.end()) {
      strips.push_back(surface);
    } else {
      same->vertices.insert(same->vertices.end(), surface.vertices.begin(), surface.vertices.end());
    }
  }
  // Stable, so strips of one blend keep the order in which they first appeared. Equal input thus
  // gives equal bytes, which the sharing of meshes relies on.
  std::ranges::stable_sort(strips, {}, &Surface::blend);
  return strips;
}

// The largest coordinate on any axis, rounded up: 2.3 gives 3. It starts at 1, so an empty or tiny
// mesh never yields a zero scale to divide by.
float reachOf(const std::vector<Surface>& surfaces) {
  double reach = 1;
  for (const Surface& surface : surfaces) {
    for (const ModelVertex& vertex : surface.vertices) {
      const auto [x, y, z] = vertex.position;
      reach = std::max({reach, std::abs(x), std::abs(y), std::abs(z)});
    }
  }
  return static_cast<float>(std::ceil(reach));
}

// Positions are stored as fractions of `reach`, with kVertexOne standing for the whole of it. At a
// reach of 3, an x of 1.5 becomes half of kVertexOne. The same reach must go into the mesh's
// vertexScale, or the model changes size.
stcPsp3dVertex storedVertex(const ModelVertex& vertex, double reach) {
  const auto axis = [reach](double value) {
    return stored<std::int16_t>(value, reach / model::kVertexOne, "position");
  };
  const auto texel = [](double value) {
    return stored<std::uint16_t>(value, 1.0 / model::kVertexOne, "texture coordinate");
  };
  // Red and blue trade places before packing, so blue ends up where argb() puts red.
  const auto [r, g, b, a] = vertex.colour;
  return {texel(vertex.u),
          texel(vertex.v),
          Rgba{b, g, r, a}.argb(),
          axis(vertex.position.x),
          axis(-vertex.position.y),
          axis(vertex.position.z),
          0};
}

// Turns come in degrees and are made radians before they are divided by the unit. Every key
// carries a move, a turn and a scale, so all three flags are set.
stcPsp3dKey storedKey(const PartKey& key) {
  const auto move = [](double by) {
    return stored<std::int16_t>(by, model::kTranslationUnit, "move");
  };
  const auto turn = [](double by) {
    return stored<std::int16_t>(by * kDegree, model::kRotationUnit, "turn");
  };
  const auto scale = [](double by) { return stored<std::int16_t>(by, model::kScaleUnit, "scale"); };
  // Turning y over also reverses the turns about x and z.
  return {static_cast<float>(key.frame),
          {move(key.at.x), move(-key.at.y), move(key.at.z)},
          {turn(-key.turn.x), turn(key.turn.y), turn(-key.turn.z)},
          {scale(key.scale.x), scale(key.scale.y), scale(key.scale.z)},
          model::kTranslation | model::kRotation | model::kScale};
}

// Good for one write(): the scenes' bytes are taken out of the writer at the end, and the tables
// of meshes and textures keep growing. It refers to the model without copying it, so the model has
// to outlive it.
class ModelWriter {
 public:
  explicit ModelWriter(const Model& source) : source_(source) {}

  Bytes write() {
    // This has to come first, since it fills meshes_ and textures_, whose sizes go into the
    // header.
    for (const auto& [number, scene] : source_.scenes) putScene(scene);
    const Bytes lookup = sceneLookup();
    stcPsp3dHeader header{};
    header.lookupSize = static_cast<std::uint16_t>(lookup.size());
    header.sceneCount = stored<std::uint8_t>(source_.scenes.size(), 1, "scene count");
    header.meshCount = static_cast<std::uint16_t>(meshes_.size());
    header.textureCount = static_cast<std::uint16_t>(textures_.size());

    ByteWriter file;
    file.put(header);
    file.putAll(lookup);
    // The padding is not counted in lookupSize, which was taken from the lookup alone.
    file.alignTo(model::kLookupAlignment);
    file.putBytes(scenes_.take());
    for (const Bytes& mesh : meshes_) file.putBytes(mesh);
    for (const std::string& name : textures_) {
      const Bytes image = writeTxp(indexed(name));
      stcPsp3dTexture texture{};
      texture.size = static_cast<std::uint32_t>(image.size());
      file.put(texture);
      file.putBytes(image);
    }
    return file.take();
  }

 private:
  // One byte for each scene number up to the highest, holding the scene's index in the file. The
  // map ascends, so resize() only ever grows the list, and it fills gaps with 0, the index of the
  // lowest scene. Scenes 2 and 5 give 0, 0, 0, 0, 0, 1.
  Bytes sceneLookup() const {
    Bytes lookup;
    for (std::uint8_t index = 0; const auto& [number, scene] : source_.scenes) {
      lookup.resize(stored<std::uint16_t>(number, 1, "scene number"));
      lookup.push_back(index++);
    }
    return lookup;
  }

  // An empty name stands for plain white. A picture held by the model wins over an SVG of the same
  // name.
  Image picture(const std::string& name) const {
    if (name.empty()) return Image(kSmallestTexture, kSmallestTexture, {255, 255, 255, 255});
    const auto given = source_.pictures.find(name);
    return given != source_.pictures.end() ? given->second : Svg::load(name).render();
  }

  // Colourings are looked up before pictures. All of them are quantised in one call, as they share
  // one indexed image.
  IndexedImage indexed(const std::string& name) const {
    const auto several = source_.colourings.find(name);
    if (several == source_.colourings.end()) return quantise(picture(name));
    return quantise(std::span(several->second));
  }

  void putScene(const ModelScene& scene) {
    stcPsp3dScene record{};
    record.frameCount = scene.frames;
    record.partCount = stored<std::uint8_t>(scene.parts.size(), 1, "part count");
    record.billboard = scene.billboard;
    record.scrollU = static_cast<float>(scene.scrollU);
    record.scrollV = static_cast<float>(scene.scrollV);
    scenes_.put(record);
    for (const ModelPart& part : scene.parts) putPart(part);
  }

  void putPart(const ModelPart& part) {
    stcPsp3dPart record{};
    // A part without surfaces is still written, because children refer to their parent by its
    // position among the scene's parts.
    record.mesh = part.surfaces.empty() ? model::kNone : indexIn(meshes_, meshOf(part));
    record.parent = part.parent < 0 ? model::kNone : static_cast<std::uint16_t>(part.parent);
    record.keyCount = static_cast<std::uint16_t>(part.keys.size());
    record.alphaKeyCount = static_cast<std::uint16_t>(part.opacities.size());
    scenes_.put(record);
    for (const PartKey& key : part.keys) scenes_.put(storedKey(key));
    for (const OpacityKey& key : part.opacities) {
      const auto opacity = stored<std::int16_t>(key.opacity, model::kOpacityUnit, "opacity");
      scenes_.put(stcPsp3dAlphaKey{static_cast<float>(key.frame), opacity, 1});
    }
  }

  // The finished bytes are what indexIn() compares, so two parts share a mesh when their strips,
  // textures, vertices and camera flag all agree. Texture names are registered here, in order of
  // first use, before it is known whether the mesh is new; a duplicate adds none, as its names are
  // already listed.
  Bytes meshOf(const ModelPart& part) {
    const std::vector<Surface> strips = merged(part.surfaces);
    stcPsp3dMesh mesh{};
    mesh.stripCount = stored<std::uint8_t>(strips.size(), 1, "strip count");
    mesh.billboard = part.facesCamera;
    mesh.vertexScale = reachOf(strips);
    ByteWriter bytes;
    bytes.put(mesh);
    for (const Surface& surface : strips) {
      stcPsp3dStrip strip{};
      strip.vertexCount = stored<std::uint16_t>(surface.vertices.size(), 1, "vertex count");
      strip.blend = surface.blend;
      strip.texture = indexIn(textures_, surface.texture);
      strip.priority = surface.blend == model::kAlphaBlend ? model::kWithGround : model::kMapPass5;
      bytes.put(strip);
      for (const ModelVertex& vertex : surface.vertices)
        bytes.put(storedVertex(vertex, mesh.vertexScale));
    }
    return bytes.take();
  }

  const Model& source_;
  ByteWriter scenes_;
  std::vector<Bytes> meshes_;
  std::vector<std::string> textures_;
};

}  // namespace

Bytes writeModel(const Model& source) { return ModelWriter(source).write(); }

}  // namespace datagen
