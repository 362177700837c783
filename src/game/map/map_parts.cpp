// The holders of a map's four parts.
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "game/map/geometry_file.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "library/draw/txp.h"
#include "library/model/container.h"
#include "library/model/pools.h"
#include "platform/log.h"
#include "records/byte_reader.h"

namespace {

using namespace mapfile;

// The middle of the map, used when a .pos has no cell marker.
constexpr int kDefaultMarkerCell = kMapCells / 2;

struct PartName {
  PartName(int map, int sub, const char* extension) {
    // Map 12, sub-map 3 and "mda" give "mp01203.mda".
    std::snprintf(text, sizeof text, "mp%03d%02d.%s", map, sub, extension);
  }

  char text[40];
};

// The return code is left over from the last direct read, so it counts only while direct reading
// is on.
bool directReadFailed() { return s32RandomMapFlag && ss32FReturnCode; }

/// A part of the current map is no block of its own, and stays.
void release(MapPart& part) { Vel3d_Mem_Free(kMapPool, std::exchange(part, {}).data()); }

// Leaves the part empty, so later code treats a damaged part like a missing one.
void refuse(MapPart& part, const char* name) {
  err_printf("The map part %s is damaged.\n", name);
  release(part);
}

/// Cubes and faces are used in place, so a .mda at an odd address is copied.
MapPart alignedForCubes(MapPart part) {
  if (reinterpret_cast<std::uintptr_t>(part.data()) % alignof(MF_CUBE) == 0) return part;
  void* const copy = Vel3d_Mem_Malloc(kMapPool, static_cast<int>(part.size()));
  if (!copy) return {};
  return {static_cast<std::uint8_t*>(std::memcpy(copy, part.data(), part.size())), part.size()};
}

// Reads a count, then a size and its bytes for each item. The items are views into `file` and must
// not outlive it. The caller has to check the reader before it uses them.
std::vector<MapPart> takeResourceList(ByteReader& reader, MapPart file) {
  std::vector<MapPart> items;
  for (int left = reader.read<ResourceList>().count; left > 0; --left) {
    const std::size_t size = reader.read<ResourceHeader>().size;
    const std::size_t start = reader.position();
    items.push_back(file.subspan(start, reader.take(size).size()));
  }
  return items;
}

template <typename Record>
void loadList(MapListHolder& holder, int map, int sub, const char* extension) {
  holder.UnLoad();
  holder.mapNo = static_cast<std::uint8_t>(map);
  holder.subNo = static_cast<std::uint8_t>(sub);
  const PartName name(map, sub, extension);
  holder.file = sFreadMap(name.text);
  ByteReader reader(holder.file);
  // Skipping all the records checks that the promised count fits the file, so the later readers
  // can rely on it.
  reader.skip(reader.read<ListHeader>().count * sizeof(Record));
  // A missing part has no data and is not reported as damaged.
  if (holder.file.data() && !reader.ok()) refuse(holder.file, name.text);
}

// Start and cell markers set the area before the cube is looked up, so they count even where there
// is no cube. The other types need one.
void applyMarker(M_AR& area, const Marker& marker) {
  if (marker.type == kStartMarker) {
    area.startX = marker.x;
    area.startZ = marker.z;
  } else if (marker.type == kCellMarker) {
    area.markerX = marker.x;
    area.markerZ = marker.z;
  }
  MF_CUBE* const cube = GetCube(kMainLayer, marker.x, marker.z);
  if (!cube) return;
  switch (marker.type) {
    case kGeoMarker:
      cube->geoFlag = marker.a;
      cube->geoColour = marker.b;
      break;
    case kFlagsMarker:
      cube->flags = marker.a;
      // Derived from the same flags, so the two must change together.
      cube->diagonal = (marker.a & kCubeDiagonal) != 0;
      break;
    // The value is signed: 255 is stored as -1.
    case kStepMarker: cube->step = static_cast<std::int8_t>(marker.a); break;
    default: break;
  }
}

}  // namespace

int M_RS::Load(int map, int sub, int base) {
  mapNo = static_cast<std::int16_t>(map);
  subNo = static_cast<std::int16_t>(sub);
  // The temporary name lives until the inner Load returns.
  return Load(PartName(map, sub, "datpsp").text, base);
}

int M_RS::Load(const char* name, int base) {
  UnLoad();
  file = sFreadMap(name);
  // Only a direct read can fail here. A part that the current map lacks returns 0 with nothing
  // made.
  if (directReadFailed()) {
    std::snprintf(s_str, sizeof s_str, "MAP RS FILE ERROR %s", name);
    return 1;
  }
  Make(base, name);
  return 0;
}

void M_RS::Make(int base, const char* name) {
  // Lets Make run again on the same file without leaking textures or leaving models bound.
  Destroy();
  if (!file.data()) return;
  ByteReader reader(file);
  const std::vector<MapPart> images = takeResourceList(reader, file);
  const std::vector<MapPart> models = takeResourceList(reader, file);
  // Both lists are read before anything is created, so a damaged file needs nothing undone.
  if (!reader.ok()) return refuse(file, name);

  made = 1;
  textures = new clsTxp[images.size()];
  for (const MapPart image : images) {
    textures[textureCount++].makeChecked(image.data(), image.size(), name);
  }
  for (const MapPart container : models) {
    // With base 4, the first model takes the fifth map model slot and the next one the sixth. The
    // models stay bound to memory inside `file`.
    Vel3dSetFileAddr(container.data(), container.size(), kFirstMapModelSlot + base + modelCount++,
                     name);
  }
}

void M_RS::Destroy() {
  // Must happen while `file` is still held, which is why UnLoad calls Destroy before it releases
  // the file.
  if (made) Vel3dUnbindFiles(file);
  delete[] std::exchange(textures, nullptr);
  made = 0;
  textureCount = modelCount = 0;
}

void M_RS::UnLoad() {
  Destroy();
  release(file);
}

clsTxp* M_RS::texture(int number) const {
  // Null also for a number in range whose texture has no data.
  return number >= 0 && number < textureCount && textures[number].data ? textures + number
                                                                       : nullptr;
}

int M_AR::Load(int map, int sub) {
  if (file.data()) UnLoad();
  mapNo = static_cast<std::uint16_t>(map);
  subNo = static_cast<std::uint16_t>(sub);
  const PartName name(map, sub, "mda");
  file = alignedForCubes(sFreadMap(name.text));
  // The only case that returns 0. A missing or damaged part returns 1 and leaves `file` empty.
  if (directReadFailed()) return 0;
  if (file.data() && !findAreaRecords(file, 0).descriptor) refuse(file, name.text);
  return 1;
}

void MapListHolder::UnLoad() { release(file); }

int M_CHAR::Load(int map, int sub) {
  loadList<MCF_DATA>(*this, map, sub, "chr");
  return 1;
}

int M_CHAR::SetChar(int story) {
  ByteReader reader(file);
  int placed = 0;
  for (int left = reader.read<ListHeader>().count; left > 0; --left) {
    const auto record = reader.read<MCF_DATA>();
    // The `::` is needed, as the plain name would find this member. Units that could not be placed
    // return -1 and are not counted.
    if (::SetChar(&record, story) >= 0) ++placed;
  }
  return placed;
}

int M_POS::Load(int map, int sub) {
  loadList<Marker>(*this, map, sub, "pos");
  return 1;
}

int M_POS::Set() {
  // Without a file the area keeps its start cell and cube values.
  if (!file.data()) return 0;
  M_AR& area = g_aMapAr[slot];
  area.startX = area.startZ = 0;
  area.markerX = area.markerZ = kDefaultMarkerCell;
  area.ClearAllGeo();
  area.ClearAllFlg();
  // Cubes that no marker names must read zero and not keep values from an earlier Set.
  for (MF_CUBE& cube : area.allCubes()) {
    cube.step = 0;
    cube.diagonal = 0;
  }

  ByteReader reader(file);
  const int count = reader.read<ListHeader>().count;
  // Applied in file order, so the later of two markers of one type on a cell wins.
  for (int i = 0; i < count; ++i) applyMarker(area, reader.read<Marker>());
  return count;
}
