/*
 * Decides which allocator serves a request and, from the address alone, which one takes a block
 * back. Once the arena is set up, small sizes go to the cell pools and fall through to the large
 * heap when the pools have nothing; before that and after shutdown, requests go to system_blocks.
 * One recursive mutex guards the allocators and the settings that steer the choice. Because a
 * block is recognised by its address, those settings may change while blocks are live.
 */
#include "platform/memory/program_heap.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"
#include "platform/memory/addresses.h"
#include "platform/memory/large_heap.h"
#include "platform/memory/pages.h"
#include "platform/memory/small_heap.h"
#include "platform/memory/system_blocks.h"
#include "platform/thread.h"

namespace {

constexpr std::size_t kArenaSize = 512 << 20;
constexpr std::size_t kSmallAreaSize = 96 << 20;
constexpr std::size_t kSmallAreaAlignment = 256;
constexpr std::size_t kSuspiciousSize = 100 << 20;
/// From this size on, a freed block's pages go back to the system.
constexpr std::size_t kReleasedSize = 512 << 10;
constexpr std::size_t kLargeAlignment = 64;
// The largest cell fills a whole pool, so such a request takes a pool for itself.
constexpr std::uint32_t kLargestCell = memcell_pools_heap::kPoolSize;

/// Holds the heap's mutex for a scope.
class CGmemHeapCrtSec {
 public:
  // The mutex is recursive because entry points call one another while holding it: realloc, for
  // example, goes through msize, malloc and free.
  CGmemHeapCrtSec() { EnterCriticalSection(&s_crtSecGmemHeap_); }
  ~CGmemHeapCrtSec() { LeaveCriticalSection(&s_crtSecGmemHeap_); }
  CGmemHeapCrtSec(const CGmemHeapCrtSec&) = delete;
  CGmemHeapCrtSec& operator=(const CGmemHeapCrtSec&) = delete;

 private:
  // Usable for the whole process, since static objects allocate before main and free after it.
  static inline pthread_mutex_t s_crtSecGmemHeap_ = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
};

// Constant initialization puts these values in place before any constructor of a static object
// runs, so an early operator new finds a valid state and is sent to system_blocks.
constinit std::atomic<void*> s_arena = nullptr;
constinit std::atomic<bool> s_initialized = false;
constinit std::uint32_t s_smallheap_alloc_size1 = kLargestCell;
constinit bool s_everyLarge = false;
constinit memcell_pools_heap s_smallHeap;
constinit heap_dual s_largeHeap;

using LargeAllocation = void* (heap_dual::*)(std::size_t size);
using AlignedAllocation = void* (heap_dual::*)(std::size_t alignment, std::size_t size);

// The member pointer carries the placement, normal or R, and matters only if the request reaches
// the large heap. Cells have no such distinction.
void* allocate(std::size_t size, LargeAllocation large) {
  if (size == 0) return nullptr;
  const CGmemHeapCrtSec lock;
  const bool small = !s_everyLarge && size <= s_smallheap_alloc_size1;
  // Early blocks get the large heap's 64-byte alignment when their size would have gone there, so
  // callers can rely on it before the start as well.
  if (!s_initialized) return system_blocks::allocate(small ? 0 : kLargeAlignment, size);
  void* cell = small ? s_smallHeap.allocate(static_cast<std::uint32_t>(size)) : nullptr;
  return cell ? cell : (s_largeHeap.*large)(size);
}

// Cells are not tried here, however small the size, as they promise no more than 16-byte
// alignment.
void* allocateAligned(std::size_t alignment, std::size_t size, AlignedAllocation large) {
  if (size == 0) return nullptr;
  const CGmemHeapCrtSec lock;
  if (!s_initialized) return system_blocks::allocate(std::max(alignment, kLargeAlignment), size);
  return (s_largeHeap.*large)(alignment, size);
}

void logEmptyRequest() { err_printf("GmemHeap_alloc, size = 0\n"); }

// Moves even when the new size would fit the old cell. Size 0 frees the block and returns null,
// while a failed allocation also returns null but leaves the block alone.
void* moveToNewBlock(void* block, std::size_t size) {
  // Asking for the size also opens the whole cell for access, which the copy needs: a 40-byte
  // request sits in a 64-byte cell, and growing it to 100 copies all 64 bytes. A size of 0 means
  // an unknown address, from which nothing is copied.
  const std::size_t oldSize = GmemHeap_msize(block);
  void* moved = size ? GmemHeap_malloc(size) : nullptr;
  if (size && !moved) return nullptr;
  if (moved && oldSize) std::memcpy(moved, block, std::min(oldSize, size));
  GmemHeap_free(block);
  return moved;
}

void setUpArena() {
  const unsigned long long start = addressOf(s_arena);
  const unsigned long long size = kArenaSize;
  err_printf("Tgt1MemMalloc(Aft)0x%llx!!!!!\n", start);
  if (!s_arena) return err_printf("HeapMemory NULL!!!!!\n");
  err_printf("MEM size = 0x%llx , heap start = 0x%llx, heap end = 0x%llx\n", size, start,
             start + size);

  // The bytes lost to rounding come off the large heap. With the arena at 0x7010 the small area
  // starts at 0x7100, the large one at 0x6007100, and the large heap gets 0x19FFFF10 bytes, 240
  // short of 416 MiB.
  const std::uintptr_t smallArea = alignUp(start, kSmallAreaAlignment);
  const std::uintptr_t largeArea = smallArea + kSmallAreaSize;
  s_smallHeap.init(pointerTo(smallArea), kSmallAreaSize);
  s_largeHeap.init(pointerTo(largeArea), start + size - largeArea);
  // Set only after both heaps are ready, because other threads read it without the lock. The check
  // below needs it set, and takes the untouched heap as the first reading of the free space.
  s_initialized = true;
  GmemHeap_invariant();
}

}  // namespace

void GmemHeap_init() {
  if (s_initialized) return;
  err_printf("GmemHeap_init step0\n");
  const CGmemHeapCrtSec lock;
  err_printf("GmemHeap_init step1\n");
  CThreadSafe::staticInit();
  err_printf("GmemHeap_init step2\n");
  // A limit that was set before the start is discarded here.
  s_smallheap_alloc_size1 = kLargestCell;
  err_printf("Tgt1MemMalloc(Pre)!!!!!\n");
  // An arena left by an earlier GmemHeap_term is freed only now; on the first start this is null.
  std::free(s_arena);
  s_arena = std::malloc(kArenaSize);
  setUpArena();
}

// The arena itself goes with the process, or at the next start: the destructors of static
// containers run later and still walk the nodes that they hold in it.
void GmemHeap_term() {
  const CGmemHeapCrtSec lock;
  s_initialized = false;
  s_smallHeap.term();
  // A fresh object also drops the settings, so the reversed placement and the no-memory callback
  // have to be set again after another start.
  s_largeHeap = {};
  CThreadSafe::staticTerm();
}

bool GmemHeap_isInitialized() { return s_initialized; }

void* GmemHeap_malloc(std::size_t size) {
  // A huge request is only logged and then served like any other.
  if (size > kSuspiciousSize) {
    err_printf("ERROR, GmemHeap_alloc, size_u:%u, size_d:%d", static_cast<unsigned>(size),
               static_cast<int>(size));
  }
  if (size == 0) logEmptyRequest();
  return allocate(size, &heap_dual::malloc);
}

void* GmemHeap_calloc(std::size_t count, std::size_t size) {
  std::size_t total = 0;
  // Without this test a wrapped product, such as 2^33 times 2^31 giving 0, would yield a block far
  // smaller than the caller expects.
  if (__builtin_mul_overflow(count, size, &total)) return nullptr;
  void* block = GmemHeap_malloc(total);
  return block ? std::memset(block, 0, total) : nullptr;
}

void* GmemHeap_mallocR(std::size_t size) { return allocate(size, &heap_dual::mallocR); }

void* GmemHeap_memalign(std::uint32_t alignment, std::size_t size) {
  return allocateAligned(alignment, size, &heap_dual::memalign);
}

void* GmemHeap_realloc(void* block, std::size_t size) {
  const CGmemHeapCrtSec lock;
  if (!block) return GmemHeap_malloc(size);
  if (s_largeHeap.contains(block)) {
    // As when a block is freed, the pages that a large cut leaves go back to the system. The
    // large heap shrinks in place, and writes the freed block's header after.
    const std::size_t before = GmemHeap_msize(block);
    // The order of the tests matters: the unsigned difference would wrap if the block were
    // growing. Cutting 2 MiB to 1 MiB releases the upper half, while cutting 600 KiB to 200 KiB
    // stays below the limit and releases nothing.
    if (size > 0 && size < before && before - size >= kReleasedSize) {
      releasePages(static_cast<std::uint8_t*>(block) + size, before - size);
    }
    return s_largeHeap.realloc(block, size);
  }
  return moveToNewBlock(block, size);
}

void GmemHeap_free(void* block) {
  if (!block) return;
  const CGmemHeapCrtSec lock;
  if (s_smallHeap.contains(block)) {
    s_smallHeap.free(block);
  } else if (s_largeHeap.contains(block)) {
    const std::size_t size = GmemHeap_msize(block);
    // Releasing discards the content, so it has to happen while the block is still the caller's
    // and not yet on the large heap's free list.
    if (size >= kReleasedSize) releasePages(block, size);
    s_largeHeap.free(block);
  } else {
    // Blocks handed out before the start end up here, even while the arena is in use.
    system_blocks::free(block);
  }
}

void* GmemHeap1_malloc(std::size_t size) { return GmemHeap_malloc(size); }
void* GmemHeap1_calloc(std::size_t count, std::size_t size) { return GmemHeap_calloc(count, size); }
void* GmemHeap1_mallocR(std::size_t size) { return GmemHeap_mallocR(size); }

void* GmemHeap1_memalign(std::uint32_t alignment, std::size_t size) {
  return GmemHeap_memalign(alignment, size);
}

void* GmemHeap1_memalignR(std::uint32_t alignment, std::size_t size) {
  return allocateAligned(alignment, size, &heap_dual::memalignR);
}

void* GmemHeap1_realloc(void* block, std::size_t size) {
  const CGmemHeapCrtSec lock;
  // A size of 0 from system_blocks means that it does not know the address either.
  if (!block || s_smallHeap.contains(block) || s_largeHeap.contains(block) ||
      system_blocks::sizeOf(block)) {
    return GmemHeap_realloc(block, size);
  }
  err_printf("bad realloc pointer %p\n", block);
  return nullptr;
}

void* GmemHeap_malloc_dbg(std::size_t size, const char*, int) {
  void* block = GmemHeap_malloc(size);
  if (!block) logEmptyRequest();
  return block;
}

void* GmemHeap_calloc_dbg(std::size_t count, std::size_t size, const char*, int) {
  return GmemHeap_calloc(count, size);
}

void* GmemHeap_mallocR_dbg(std::size_t size, const char*, int) { return GmemHeap_mallocR(size); }

void* GmemHeap_realloc_dbg(void* block, std::size_t size, const char*, int) {
  return GmemHeap_realloc(block, size);
}

std::uint32_t GmemHeap_msize(const void* block) {
  if (!block) return 0;
  const CGmemHeapCrtSec lock;
  // For a cell this has a side effect: the caller may afterwards touch all of it, not just the
  // bytes requested.
  if (s_smallHeap.contains(block)) return s_smallHeap.cellSize(block);
  if (s_largeHeap.contains(block)) return heap_dual::usableSize(block);
  const std::size_t size = system_blocks::sizeOf(block);
  if (size == 0) err_printf("GmemHeap_free: bad pointer %p\n", block);
  return static_cast<std::uint32_t>(size);
}

std::uint32_t GmemHeap_max_size() {
  const CGmemHeapCrtSec lock;
  return s_initialized ? s_largeHeap.largestFreeSize() : 0;
}

std::uint32_t GmemHeap_largeHeapSpan() { return static_cast<std::uint32_t>(s_largeHeap.span()); }

void GmemHeap_smallHeapSizes(std::uint32_t* totalFree, std::uint32_t* used,
                             std::uint32_t* largest) {
  // The small heap's init links each list to itself, and maxSize relies on that to find a list's
  // end, hence the test of s_initialized.
  const CGmemHeapCrtSec lock;
  *used = s_smallHeap.usedSize();
  *totalFree = s_smallHeap.totalFreeSize();
  *largest = s_initialized ? s_smallHeap.maxSize() : 0;
}

void GmemHeap_releaseFreePages() {
  const CGmemHeapCrtSec lock;
  if (!s_initialized) return;
  s_smallHeap.releaseEmptiedPools();
  s_largeHeap.releaseFreePages();
}

bool GmemHeap_on_large_heap(const void* address) { return s_largeHeap.contains(address); }
bool GmemHeap_on_small_heap(const void* address) { return s_smallHeap.contains(address); }

bool GmemHeap_onHeap(const void* address) {
  // One unsigned comparison covers both bounds, since an address below the arena wraps to a huge
  // difference. The address just past the end counts as inside.
  return s_initialized && addressOf(address) - addressOf(s_arena) <= kArenaSize;
}

void GmemHeap1_setSmallHeap_allocMaxSize(std::uint32_t size) {
  const CGmemHeapCrtSec lock;
  const bool valid = size >= memcell_pools_heap::kSmallestCell && size <= kLargestCell;
  s_smallheap_alloc_size1 = valid ? size : kLargestCell;
}

void GmemHeap1_SetReverceAlloc(bool reverse) {
  const CGmemHeapCrtSec lock;
  s_largeHeap.settings.reverse = reverse;
}

void GmemHeap_EveryLarge(bool everyLarge) {
  const CGmemHeapCrtSec lock;
  s_everyLarge = everyLarge;
}

void GmemHeap_set_nomem_callback(int index, void* user, GmemHeapNoMemCallback callback) {
  if (index != 0) return;
  // Callback and user pointer change under one lock, so that no thread can see one without the
  // other.
  const CGmemHeapCrtSec lock;
  s_largeHeap.settings.noMemory = callback;
  s_largeHeap.settings.noMemoryUser = user;
}

GmemHeapNoMemCallback GmemHeap_get_nomem_callback(int index, void** user) {
  if (index != 0) return nullptr;
  const CGmemHeapCrtSec lock;
  if (user) *user = s_largeHeap.settings.noMemoryUser;
  return s_largeHeap.settings.noMemory;
}

bool GmemHeap_exec_nomem_callback(int index) {
  const CGmemHeapCrtSec lock;
  return index == 0 && s_largeHeap.callNoMemory();
}

bool GmemHeap1_checkEmptySize(std::uint32_t* lowestLargest, std::uint32_t* lowestTotal,
                              std::uint32_t* highestCount, std::uint32_t* largest,
                              std::uint32_t* total, std::uint32_t* count) {
  const CGmemHeapCrtSec lock;
  return s_initialized && s_largeHeap.checkEmptySize(lowestLargest, lowestTotal, highestCount,
                                                     largest, total, count);
}

bool GmemHeap_invariant() {
  // Kept in a variable so that both heaps are checked and logged even when one is damaged.
  const bool smallIsSound = GmemHeap_invariant_Sml();
  return GmemHeap1_checkEmptySize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) &&
         smallIsSound;
}

bool GmemHeap_invariant_Sml() {
  const CGmemHeapCrtSec lock;
  return s_initialized && s_smallHeap.invariant();
}

void GmemHeap1_debug_output_using_list() {
  const CGmemHeapCrtSec lock;
  err_printf("largeヒープの使用状態\n");
  err_printf("\n");
  err_printf("smallヒープの使用状態\n");
  if (s_initialized) s_smallHeap.logReport();
}

void* allocateObject(std::size_t size) {
  // This asks for the arena and not for s_initialized, so allocations after GmemHeap_term go to
  // the C library without a message.
  if (!s_arena) {
    err_printf(
        "operator new : has been called before the initialization. Using the std::malloc. "
        "size:%d.\n",
        static_cast<int>(size));
  }
  // Even an empty object needs an address of its own.
  return GmemHeap_malloc(std::max<std::size_t>(size, 1));
}

void freeObject(void* object) {
  if (object && !s_arena) {
    err_printf(
        "operator delete : has been called before the initialization. Using the std::free.\n");
  }
  GmemHeap_free(object);
}
