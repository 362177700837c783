// Reading from mapPack.dat: the current map's directory, and single parts.
#include <cstdio>
#include <utility>

#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "library/model/pools.h"
#include "library/pack/lzss.h"
#include "library/pack/pack.h"
#include "library/pack/volatile_region.h"
#include "platform/log.h"
#include "shell/data/boot_data.h"
#include "shell/game_mode.h"

namespace {

using mapfile::DirectoryEntry;

VelFs sMapPack;
// Start of the unpacked map in the map pool. SGMapi and SGMapdat point into the same block.
void* spMapData;
// Zero makes SGgetADMap find nothing, so SGMapi is not read after a release.
std::int32_t SGMaps;
const DirectoryEntry* SGMapi;
std::uint8_t* SGMapdat;

// Blocks by running the file service until the read is done, so `destination` must stay valid for
// the whole call. False means that no read was started.
bool readMember(const char* name, MapPart destination) {
  VelFile_WaitForRoom();
  const int read = sMapPack.Read(name, destination.data(), static_cast<int>(destination.size()), 0);
  while (!sMapPack.isIdle(read)) {
    if (s8FirstPlayLoading) gDrawNowLoading2_Lock();
    gStandingby();
    VelFile_Main();
  }
  return read != kNoRead;
}

/// Empty when it is missing.
HeapBlock readPackedMap(const char* name) {
  const int size = sMapPack.GetSize(name);
  HeapBlock packed = size > 0 ? HeapBlock(size) : HeapBlock();
  // The mutex is let go for the read and taken again afterwards, also when there is nothing to
  // read, so the caller must hold it on entry.
  VolatileMem_UnlockMutex();
  if (packed && !readMember(name, packed.bytes())) packed.reset();
  s8FirstPlayLoading = 0;
  VolatileMem_LockMutex();
  VolatileMem_SleapResumeWait();
  return packed;
}

MapPart takeFromPool(int size) {
  auto* const block = static_cast<std::uint8_t*>(Vel3d_Mem_Malloc(kMapPool, size));
  return block ? MapPart(block, size) : MapPart();
}

// The block is a header, `count` entries and then the data. An entry stores only its end; it
// starts where the one before ends. With ends 100 and 250, the second part is bytes 100 to 249.
// The globals are set only after every check has passed.
bool bindDirectory(MapPart block) {
  ByteReader reader(block);
  const std::int32_t count = reader.read<mapfile::DirectoryHeader>().count;
  // A negative count would turn into a huge size in the multiplication below.
  if (count < 0) return false;
  const ByteSpan directory = reader.take(count * sizeof(DirectoryEntry));
  if (!reader.ok()) return false;

  const auto* const entries = reinterpret_cast<const DirectoryEntry*>(directory.data());
  std::int32_t start = 0;
  for (const DirectoryEntry& entry : std::span(entries, count)) {
    // A name that fills its whole field has no terminating zero, which the comparison in
    // SGgetADMap needs.
    if (entry.end < start || fieldText(entry.name).size() == sizeof entry.name) return false;
    start = entry.end;
  }
  // The ends never decrease, so checking the last one covers them all.
  if (static_cast<std::size_t>(start) > reader.remaining()) return false;
  SGMaps = count;
  SGMapi = entries;
  SGMapdat = block.data() + reader.position();
  return true;
}

bool decodeMap(ByteSpan packed, const char* name) {
  if (packed.empty()) return false;
  const MapPart block = takeFromPool(checkedLzsSize(packed, name));
  // Set even if decoding fails afterwards, so that the next release still wipes the pool.
  spMapData = block.data();
  return spMapData && LZSS_Decode(packed.data() + lzss::kFilePrefix, spMapData) >= 0 &&
         bindDirectory(block);
}

template <typename Holder>
void unloadIfInPool(Holder& holder, const void* data) {
  if (Vel3d_Mem_Contains(kMapPool, data)) holder.UnLoad();
}

}  // namespace

int gOpenMapPack() { return sMapPack.Init("mapPack.dat"); }
void gCloseMapPack() { sMapPack.Finalize(); }

void LoadLZSRelease() {
  // Holders let go before the pool is wiped, or they would keep pointers into it. An area is
  // tested by file and by cubes, as either may lie in the pool.
  for (M_AR& area : g_aMapAr) {
    unloadIfInPool(area, area.file.data());
    unloadIfInPool(area, area.cubes);
  }
  for (M_RS& set : g_aMapRs) unloadIfInPool(set, set.file.data());
  for (M_RS& set : g_aMapRsSys) unloadIfInPool(set, set.file.data());
  for (M_CHAR& units : g_aMapChar) units.UnLoad();
  for (M_POS& markers : g_aMapPos) markers.UnLoad();
  if (spMapData) Vel3d_Mem_Init_Main2(kMapPool);
  spMapData = nullptr;
  SGMaps = 0;
}

void LoadLZSMapData(int id) {
  LoadLZSRelease();
  char name[sizeof(DirectoryEntry::name)];
  std::snprintf(name, sizeof name, "mp%05d.lzs", id);
  // The packed bytes are a temporary that lasts until the condition has been evaluated, long
  // enough for the decoding. After a failure SGMaps is still 0, so each part of the map reads as
  // missing.
  if (!decodeMap(readPackedMap(name).bytes(), name)) {
    err_printf("The map %s is missing, damaged or too large.\n", name);
  }
}

MapPart SGgetADMap(const char* name) {
  std::int32_t start = 0;
  for (const DirectoryEntry& entry : std::span(SGMapi, SGMaps)) {
    if (strcmp2(entry.name, name) == 0) return {SGMapdat + start, SGMapdat + entry.end};
    // Must advance past entries that do not match too, since it is the next entry's start.
    start = entry.end;
  }
  return {};
}

MapPart sFreadMap(const char* name) {
  // This part is a view into the unpacked map, while a direct read below gets a pool block of its
  // own.
  if (!s32RandomMapFlag) return SGgetADMap(name);
  MapPart part = takeFromPool(sMapPack.GetSize(name));
  if (part.empty() || !readMember(name, part)) {
    err_printf("The map part %s is missing or too large.\n", name);
    // Empties `part` as well as freeing it, so the lines below report size 0 and return code 1.
    Vel3d_Mem_Free(kMapPool, std::exchange(part, {}).data());
  }
  ss32FreadSize = static_cast<std::int32_t>(part.size());
  ss32FReturnCode = part.empty();
  return part;
}
