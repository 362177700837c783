/*
 * Finds one area's cubes, faces and objects in a loaded .mda without copying them. findAreaRecords
 * reads the header and the descriptors, walks the four tables that follow, and cuts out the area's
 * slice of three of them. A failed check gives an AreaRecords with a null descriptor, which is
 * what a caller has to test.
 */
#include "game/map/geometry_file.h"

#include <algorithm>
#include <cmath>

#include "game/map/map_area.h"
#include "records/byte_reader.h"

namespace {

using namespace mapfile;

/// Far beyond any map, and low enough for every height to be cut to an integer.
constexpr float kLargestDistance = 1e6f;

// NaN fails the comparison too, so it is refused like a value that is too large.
bool isDistance(float value) { return std::abs(value) <= kLargestDistance; }

bool isSound(const MF_CUBE& cube) {
  return cube.area < kMapAreaCount && std::ranges::all_of(cube.heights, isDistance);
}

template <typename Record>
std::span<Record> sliceOf(std::uint8_t* tableStart, const AreaDescriptor& area, Table table) {
  return {reinterpret_cast<Record*>(tableStart) + area.first[table], area.count[table]};
}

}  // namespace

AreaRecords findAreaRecords(std::span<std::uint8_t> file, int index) {
  ByteReader reader(file);
  const auto header = reader.read<GeometryHeader>();
  const ByteSpan descriptors = reader.take(header.areaCount * sizeof(AreaDescriptor));
  if (!reader.ok() || index < 0 || index >= header.areaCount) return {};
  const AreaDescriptor& area = reinterpret_cast<const AreaDescriptor*>(descriptors.data())[index];

  std::uint8_t* starts[kTableCount] = {};
  for (const Table table : {kCubes, kFaces, kSpare16, kObjects}) {
    starts[table] = file.data() + reader.position();
    reader.skip(header.totals[table] * kRecordSizes[table]);
    // In a table of 100 records, a slice of 20 from 90 would end at 110 and is refused. The spare
    // table is only skipped over, so its range does not matter.
    if (table != kSpare16 && area.first[table] + area.count[table] > header.totals[table])
      return {};
  }
  if (!reader.ok() || !isDistance(area.offsetX) || !isDistance(area.offsetZ)) return {};

  const AreaRecords records{&area, sliceOf<MF_CUBE>(starts[kCubes], area, kCubes),
                            sliceOf<MF_TX>(starts[kFaces], area, kFaces),
                            sliceOf<MF_OBJ>(starts[kObjects], area, kObjects)};
  return std::ranges::all_of(records.cubes, isSound) ? records : AreaRecords{};
}
