/*
 * Holds a region of memory between a lock and an unlock and, once the boot flag is set, brings its
 * contents back after each new lock. VolatileMem_Lock takes the region, installs the power
 * handlers, copies the saved part back and has refill decode the image file into the region;
 * VolatileMem_UnLock saves that part before it lets go. The handlers and the refill share
 * `region`: a suspension sets resumePending, which ends a refill under way.
 */
#include "library/pack/volatile_region.h"

#include <algorithm>

#include "engine/compat/system.h"
#include "library/buffer_heap.h"
#include "library/host.h"
#include "library/pack/lzss.h"
#include "library/pack/read_queue.h"
#include "library/sound/front_end.h"

std::int32_t s32FirstLoadingVMFlag = 0;
std::uint8_t su8SuspendFlag = 0;

namespace {

constexpr PowerEventHandler kHandlers[] = {{0x10000, VolatileMem_SuspendingCallBack},
                                           {0x40000, VolatileMem_ResumeCompCallBack},
                                           {0x80000, VolatileMem_StandingbyCallBack}};

constexpr std::size_t kKeptOffset = 3100000;
constexpr std::size_t kLargestChunk = 1 << 20;
constexpr std::size_t kSmallestChunk = 16;

struct Region {
  VEL_FILE image;
  std::size_t keptSize = 0;  ///< Bytes at kKeptOffset that must outlast a suspension.
  HeapBlock kept;
  bool resumePending = false;
  bool stoodBy = false;
};
Region region;
Vel::Util::clsHeapMemory sVolatileMemory;

std::span<std::uint8_t> keptPart() {
  // A region of 0 bytes fails this test even with keptSize 0, so save and restore get an empty
  // span instead of a pointer past the end.
  if (kKeptOffset + region.keptSize > gsVolMemMgr.size) return {};
  return {gsVolMemMgr.base + kKeptOffset, region.keptSize};
}

// Halves the request until one succeeds, from 1048576 down to 16 bytes; if none does, the block is
// empty.
HeapBlock allocateChunk() {
  for (std::size_t size = kLargestChunk; size >= kSmallestChunk; size /= 2) {
    if (HeapBlock chunk{size}) return chunk;
  }
  return {};
}

void readImage(std::size_t position, void* destination, std::size_t size) {
  VelFile_WaitForRoom();
  VelFile_SetPos(&region.image, position);
  for (const int id = VelFile_Read(&region.image, destination, size); !VelFile_isIdle(id);) {
    VelFile_Main();
    host::drawLockedLoadingIndicator();
  }
}

/// Decodes the image into the region, unless that is too small for it.
void refill() {
  LZSS_ENCODE_INFO header{};
  if (!VelFile_ReadNow(&region.image, lzss::kFilePrefix, &header, sizeof header)) return;
  if (header.rawSize > gsVolMemMgr.size) return;

  const HeapBlock chunk = allocateChunk();
  LzssDecoder decoder(header, gsVolMemMgr.base);
  const std::size_t end = VelFile_GetSize(&region.image);
  for (std::size_t position = lzss::kFilePrefix + sizeof header; position < end;) {
    const std::size_t size = std::min(chunk.size(), end - position);
    readImage(position, chunk.data(), size);
    // If a suspension came during the read, its handler has given the region back, so nothing more
    // may be decoded into it.
    if (region.resumePending) return;
    int consumed = 0;
    LZSS_Decode_StartLzs(static_cast<int>(size), consumed, chunk.data(), decoder);
    if (consumed == 0) return;
    // Moves on by what was decoded, not by what was read: with 1000 bytes read and 990 consumed,
    // the next read fetches the last 10 again. Without progress the loop would never end, hence
    // the test above.
    position += consumed;
  }
}

}  // namespace

void openVolatileImage() {
  VelFile_Open(&region.image, "start_vm.lzs", kOpenRequired);
  region.kept.reset();
}

void closeVolatileImage() { VelFile_Close(&region.image); }

bool VolatileMem_Lock() {
  if (gsVolMemMgr.locked) {
    host::standBy();
    return true;
  }
  if (!glLockVolatileMem(nullptr)) return false;
  sVolatileMemory.mSetMemoryBuffer(gsVolMemMgr.base, gsVolMemMgr.size);
  // Installed before the refill, so that a suspension during its reads can set resumePending.
  std::ranges::copy(kHandlers, gsPowerSvcChk.handlers);
  if (!s32FirstLoadingVMFlag) return true;

  VolatileMem_LockProcess();
  refill();
  host::rebindFloorPieces();
  return true;
}

bool VolatileMem_UnLock() {
  if (!gsVolMemMgr.locked) return true;
  std::ranges::fill(gsPowerSvcChk.handlers, PowerEventHandler{});
  // With resumePending set, the suspending handler has already saved the part, and a second save
  // would replace that copy.
  if (!glGetSuspendFlag() && !region.resumePending) VolatileMem_UnlockProcess();
  return glUnlockVolatileMem(nullptr) != 0;
}

void VolatileMem_LockProcess() {
  if (!s32FirstLoadingVMFlag) return;
  std::ranges::copy(region.kept.bytes(), keptPart().begin());
  region.kept.reset();
}

void VolatileMem_UnlockProcess() {
  if (!s32FirstLoadingVMFlag) return;
  region.kept = HeapBlock(keptPart().size());
  if (region.kept) std::ranges::copy(keptPart(), region.kept.data());
}

void* VolatileMem_GetMemory() { return sVolatileMemory.buffer(); }

int VolatileMem_SuspendingCallBack(int, int, void*) {
  if (region.resumePending) return 0;
  if (s32FirstLoadingVMFlag) {
    region.resumePending = true;
    su8SuspendFlag = 1;
    SndMsg_Stop(0);
    SndMsg_Stop(1);
    // The save must come before the unlock below, after which the region is no longer held.
    VolatileMem_UnlockProcess();
  }
  glUnlockVolatileMem(nullptr);
  return 0;
}

int VolatileMem_ResumeCompCallBack(int, int, void*) { return 0; }

int VolatileMem_StandingbyCallBack(int, int, void*) {
  if (!std::exchange(region.stoodBy, true)) glUnlockVolatileMem(nullptr);
  return 0;
}
