/*
 * Bakes a layout into faces, scenery and pages, and writes these as the binary parts of a map
 * file. The parts refer to each other by position: a face names its cube and its texture by
 * number, and each object names a model. A change of order in one writer therefore has to be
 * matched in the others. Heights are negated on the way out, as up is negative in the file.
 */
#include "datagen/maps/map_files.h"

#include "datagen/core/source/checks.h"
#include "datagen/core/writers/txp.h"
#include "datagen/maps/scenery.h"
#include "datagen/maps/units.h"

namespace datagen::mapping {
namespace {

using namespace mapfile;

/// The game's map pool, less some room for what it builds from the file.
constexpr std::size_t kMapPoolBytes = 3'800'000;
/// The game copies them into a megabyte each frame, which the ground and the units share.
constexpr std::size_t kMostSceneryVertices = 18000;
constexpr std::uint8_t kFullColour = 128;
constexpr std::uint8_t kPanelMark = 100;
constexpr int kRipplesModel = 1;
constexpr float kRippleSpeed = 0.0012f;

void putResources(ByteWriter& file, const std::vector<Bytes>& items) {
  ResourceList list{};
  setNumber(list.count, items.size(), {});
  file.put(list);
  for (const Bytes& item : items) {
    ResourceHeader header{};
    // The size includes the padding that alignTo adds below, so it leads from the end of this
    // header to the next one.
    header.size = static_cast<std::uint32_t>(alignUp(item.size(), sizeof header));
    file.put(header);
    file.putBytes(item);
    file.alignTo(sizeof header);
  }
}

template <typename Record>
Bytes writeList(const std::vector<Record>& records) {
  ListHeader header{};
  setNumber(header.count, records.size(), {});
  ByteWriter file;
  file.put(header);
  file.putAll(records);
  return file.take();
}

MF_CUBE cubeOf(Spot spot, const Cell& cell) {
  MF_CUBE cube{};
  for (float& height : cube.heights) height = static_cast<float>(-cell.height);
  cube.x = static_cast<std::uint8_t>(spot.x);
  cube.z = static_cast<std::uint8_t>(spot.z);
  // The cube names none of its faces; each face names its cube instead, in faceOf.
  for (std::uint16_t& face : cube.faces) face = kNoFace;
  return cube;
}

MF_TX faceOf(const Face& face, const Layout& layout) {
  MF_TX record{};
  for (int i = 0; const Vec3 corner : face.corners()) {
    record.texels[i] = {static_cast<std::uint16_t>(face.patch.x + i % 2 * face.patch.width),
                        static_cast<std::uint16_t>(face.patch.y + i / 2 * face.patch.height)};
    record.corners[i++] = {static_cast<float>(corner.x), static_cast<float>(-corner.y),
                           static_cast<float>(corner.z)};
  }
  record.texture = static_cast<std::uint8_t>(face.page + 1);
  record.page = static_cast<std::uint8_t>(face.side);
  // The place of a cell in the ordered map is the number of its cube, because writeGeometry writes
  // the cubes in that same order. The face's spot has to be a cell of this layout.
  record.cube =
      static_cast<std::uint16_t>(std::distance(layout.cells.begin(), layout.cells.find(face.spot)));
  return record;
}

Bytes writeGeometry(const Layout& layout, const std::vector<Face>& faces, int objects) {
  GeometryHeader header{};
  AreaDescriptor area{};
  header.areaCount = 1;
  // There is a single area, so its counts are also the totals.
  header.totals[kCubes] = area.count[kCubes] = static_cast<std::uint16_t>(layout.cells.size());
  header.totals[kFaces] = area.count[kFaces] = static_cast<std::uint16_t>(faces.size());
  header.totals[kObjects] = area.count[kObjects] = static_cast<std::uint16_t>(objects);
  for (SideColour& colour : area.sideColours) colour = {kFullColour, kFullColour, kFullColour, 0};

  ByteWriter file;
  file.put(header);
  file.put(area);
  for (const auto& [spot, cell] : layout.cells) file.put(cubeOf(spot, cell));
  for (const Face& face : faces) file.put(faceOf(face, layout));
  for (int i = 0; i < objects; ++i) {
    MF_OBJ object = plainObject(i);
    // storyParts puts the ripples second whenever there are any, so model 1 is the one that
    // scrolls.
    if (i == kRipplesModel) object.scrollSpeed[1] = kRippleSpeed;
    file.put(object);
  }
  return file.take();
}

std::vector<Marker> markersOf(const Layout& layout) {
  std::vector<Marker> markers;
  const auto add = [&markers](MarkerType type, Spot spot, std::uint8_t a = 0, int b = 0) {
    markers.push_back({type, static_cast<std::uint8_t>(spot.x), static_cast<std::uint8_t>(spot.z),
                       0, a, static_cast<std::uint8_t>(b), 0});
  };
  // The base must be set by now, as checkWalkable demands.
  add(kStartMarker, *layout.base);
  for (const auto& [spot, cell] : layout.cells) {
    // A cell can get both markers, one with its flags and one with the colour of its panel. Colour
    // 0 is a real colour, so the test is for -1.
    if (cell.flags) add(kFlagsMarker, spot, cell.flags);
    if (cell.geoColour >= 0) add(kGeoMarker, spot, kPanelMark, cell.geoColour);
  }
  return markers;
}

void checkVertexCount(const ModelScene& scenery, const Where& where) {
  std::size_t vertices = 0;
  for (const ModelPart& part : scenery.parts) {
    for (const Surface& surface : part.surfaces) vertices += surface.vertices.size();
  }
  if (vertices <= kMostSceneryVertices) return;
  fail(where,
       format("the props have %zu vertices, but only %zu fit", vertices, kMostSceneryVertices));
}

}  // namespace

BakedMap bake(const Layout& layout) {
  // The name of the light comes from the map itself, so a map that is like another still has to
  // give its own.
  Lighting lighting(Toml::load("maps/legend.toml")["lights"][layout.source["light"].text()]);
  BakedMap baked;
  // The three steps share one `lighting`, which gathers shadows and lamps as they are added, so
  // their order matters and the painting stays last.
  baked.faces = buildFaces(layout, lighting);
  baked.scenery = buildScenery(layout, lighting);
  checkVertexCount(baked.scenery, layout.source.where());
  baked.pages = paintFaces(baked.faces, layout, lighting);
  return baked;
}

// Ids are padded to five digits: 321 with "lzs" gives mp00321.lzs.
std::string partName(int id, const char* extension) { return format("mp%05d.%s", id, extension); }

Bytes writeResources(const std::vector<Image>& textures, const std::vector<Model>& models) {
  std::vector<Bytes> images, containers;
  for (const Image& texture : textures) images.push_back(writeTxp(quantise(texture)));
  for (const Model& source : models) containers.push_back(writeModel(source));
  ByteWriter file;
  // Both lists are written even when one is empty, images first, and each keeps the order it was
  // given, which page and model numbers rely on.
  putResources(file, images);
  putResources(file, containers);
  return file.take();
}

MF_OBJ plainObject(int model) {
  MF_OBJ object{};
  for (float& scale : object.scale) scale = 1;
  object.file = static_cast<std::uint16_t>(model);
  return object;
}

void addMap(Job& job, int id, const std::vector<NamedFile>& parts) {
  const std::string name = partName(id, "lzs");
  const Bytes block = writeBootBlock(parts);
  // The limit applies to the block before compression, since the unpacked data is what has to fit
  // in the pool.
  checkFits(name, block.size(), kMapPoolBytes, {name});
  job.addCompressed(to::kMapPack, name, block);
}

std::vector<NamedFile> storyParts(int id, const Layout& layout, const BakedMap& baked) {
  std::vector<Model> models{{{{0, baked.scenery}}, {}}};
  const ModelScene ripples = buildRipples(layout);
  // Ripples without parts add no model. writeGeometry is then told 1 object instead of 2, so the
  // objects match the models in number.
  if (!ripples.parts.empty()) models.push_back({{{0, ripples}}, {}});
  return {
      {partName(id, "mda"), writeGeometry(layout, baked.faces, static_cast<int>(models.size()))},
      {partName(id, "datpsp"), writeResources(baked.pages, models)},
      {partName(id, "chr"), writeList(unitRecords(layout))},
      {partName(id, "pos"), writeList(markersOf(layout))}};
}

}  // namespace datagen::mapping
