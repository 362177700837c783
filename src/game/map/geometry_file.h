// Finding an area's records in a .mda.
#pragma once

#include <cstdint>
#include <span>

#include "records/formats/map.h"

struct AreaRecords {
  const mapfile::AreaDescriptor* descriptor = nullptr;  ///< Null when there is no such sound area.
  std::span<MF_CUBE> cubes;
  std::span<MF_TX> faces;
  std::span<MF_OBJ> objects;
};

/// The records, in place. The file must be aligned for them.
AreaRecords findAreaRecords(std::span<std::uint8_t> file, int index);
