/*
 * Serves blocks from five large areas, each described by a Pool and a fixed array of block records
 * kept outside the area. The used records form a list in address order that starts with an empty
 * block, so a request only has to walk the gaps between neighbours. Initialising a pool allocates
 * its area and makes it ready; requests fail until then, and again once its list has been
 * forgotten.
 */
#include "library/model/pools.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/compat/file_io.h"
#include "platform/log.h"
#include "platform/memory/pages.h"

namespace {

constexpr int kBlockRecords = 1024;
constexpr int kGranule = 16;
// Leaves room for roundedUp to add 15 without overflowing an int.
constexpr int kLargestRequest = INT32_MAX - kGranule;

struct Block {
  std::uint8_t* start;
  std::int32_t size;  ///< 0 marks a free record.
  std::uint8_t* end;
  Block* next;  ///< By ascending address.
};

struct Pool {
  std::uint8_t* start;
  std::uint8_t* end;
  Block* head;  ///< An empty block at the start; null while the pool refuses requests.
  std::int32_t blockCount;
};

std::int32_t s_aMemSize[kMemoryPoolCount] = {1'062'384, 100'000, 4'000'000, 270'000, 420'000};
std::uint8_t* s_apMem[kMemoryPoolCount];
Pool s_aMemInfo[kMemoryPoolCount];
Block s_apMemPage[kMemoryPoolCount][kBlockRecords];

bool isPool(int pool) { return pool >= 0 && pool < kMemoryPoolCount; }
// 1 and 16 give 16, 17 gives 32.
int roundedUp(int size) { return (size + kGranule - 1) / kGranule * kGranule; }

void forgetBlocks(int pool) {
  std::ranges::fill(s_apMemPage[pool], Block{});
  s_aMemInfo[pool].head = nullptr;
  s_aMemInfo[pool].blockCount = 0;
}

void makeReady(int pool) {
  Pool& info = s_aMemInfo[pool];
  zeroAndRelease(info.start, info.end - info.start);
  forgetBlocks(pool);
  // The head's size of -1 keeps the search for a free record, which looks for 0, from taking it.
  // Its end is the pool's start, so the first gap is measured like any other.
  info.head = s_apMemPage[pool];
  *info.head = {.start = nullptr, .size = -1, .end = info.start, .next = nullptr};
}

}  // namespace

void Vel3D_Mem_Init_All() {
  for (int pool = 0; pool < kMemoryPoolCount; ++pool) Vel3d_Mem_Init(pool, s_aMemSize[pool]);
}

void SetInit_3DMem(int pool, int size) {
  if (isPool(pool)) s_aMemSize[pool] = size;
}

int Vel3d_Mem_Init(int pool, int size) {
  if (size > kLargestRequest) return 0;
  if (pool != kAllPools) return Vel3d_Mem_Init_Main(pool, roundedUp(size));
  // Stops at the first pool that fails; those before it stay set up.
  for (int each = 0; each < kMemoryPoolCount; ++each) {
    if (!Vel3d_Mem_Init(each, size)) return 0;
  }
  return 1;
}

int Vel3d_Mem_Init_Main(int pool, int size) {
  if (!isPool(pool) || size < 0) return 0;
  std::uint8_t* const area = s_apMem[pool] = static_cast<std::uint8_t*>(glMallocHiAlign64(size));
  s_aMemInfo[pool] = {};
  if (!area) return 0;
  s_aMemInfo[pool].start = area;
  s_aMemInfo[pool].end = area + size;
  makeReady(pool);
  return 1;
}

int Vel3d_Mem_Init_Main2(int pool) {
  gs32useMapMemorySize = 0;
  if (!isPool(pool) || !s_apMem[pool]) return 0;
  makeReady(pool);
  return 1;
}

void* Vel3d_Mem_Malloc(int pool, int size) {
  // Vel3d_Mem_Free does not redirect, so a block served this way has to be freed under
  // kDimensionMapPool.
  if (pool == kMapPool && s32SetDimensionMapFlag) pool = kDimensionMapPool;
  if (!isPool(pool) || size <= 0 || size > kLargestRequest) return nullptr;
  size = roundedUp(size);
  Pool& info = s_aMemInfo[pool];
  Block* before = info.head;
  if (!before) return nullptr;

  while (before->next && before->next->start - before->end < size) before = before->next;
  // No gap between blocks was large enough, so `before` is the last block and only the space up to
  // the pool's end is left.
  if (!before->next) {
    const long long room = info.end - before->end;
    if (room < size) return nullptr;
    err_printf("%d / %lld\n", size, room);
  }

  // The head takes one of the 1024 records, so a request fails once 1023 blocks are live, however
  // much room remains.
  Block* const block = std::ranges::find(s_apMemPage[pool], 0, &Block::size);
  if (block == std::end(s_apMemPage[pool])) return nullptr;
  *block = {.start = before->end, .size = size, .end = before->end + size, .next = before->next};
  before->next = block;
  ++info.blockCount;
  return block->start;
}

int Vel3d_Mem_Free(int pool, void* block) {
  if (!block) return 1;
  if (!isPool(pool)) return 0;
  // Only the exact start of a block matches; an address inside one gives 0. Looking from the block
  // before makes unlinking a single assignment.
  for (Block* before = s_aMemInfo[pool].head; before && before->next; before = before->next) {
    Block& found = *before->next;
    if (found.start != block) continue;
    before->next = found.next;
    found = {};
    --s_aMemInfo[pool].blockCount;
    return 1;
  }
  return 0;
}

bool Vel3d_Mem_Contains(int pool, const void* address) {
  // std::less orders pointers into unrelated areas too, which a plain < does not promise.
  const std::less<const void*> isBefore;
  return isPool(pool) && !isBefore(address, s_aMemInfo[pool].start) &&
         isBefore(address, s_aMemInfo[pool].end);
}

void Vel3d_Mem_Clear(int pool) {
  for (int each = 0; each < kMemoryPoolCount; ++each) {
    // Only the records go; the area stays allocated, so Vel3d_Mem_Init_Main2 can make the pool
    // ready again.
    if (pool == each || pool == kAllPools) forgetBlocks(each);
  }
}

void Vel3d_Mem_Destroy(int pool) {
  if (!isPool(pool)) return;
  if (s_apMem[pool]) _glFreeHi(s_apMem[pool]);
  s_apMem[pool] = nullptr;
  forgetBlocks(pool);
  s_aMemInfo[pool] = {};
}

int Vel3d_Mem_CheckRemain(int pool, int* total, int* blocks, int* used) {
  const Pool info = isPool(pool) ? s_aMemInfo[pool] : Pool{};
  *total = static_cast<int>(info.end - info.start);
  *blocks = -1;
  *used = 0;
  // The head lifts the count from -1 to 0, so an empty but ready pool reports 0. Its size of -1 is
  // left out of the sum.
  for (const Block* block = info.head; block; block = block->next) {
    ++*blocks;
    if (block != info.head) *used += block->size;
  }
  return info.blockCount;
}
