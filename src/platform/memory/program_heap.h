// The program heap: one 512 MiB arena, serving up to 32 KiB from pools of fixed cells and the rest
// from the large heap. Any thread may call. Cells are 16-byte aligned, large blocks 64-byte.
//
// Before GmemHeap_init and after GmemHeap_term the C library serves the allocation calls, and
// GmemHeap_free gives such blocks back to it at any time.
#pragma once

#include <cstddef>
#include <cstdint>

class heap_dual;

/// Called when the large heap has no block. Non-zero means that it freed something: try again.
using GmemHeapNoMemCallback = int (*)(void* user, heap_dual* heap);

extern "C" {

void GmemHeap_init();
/// Nothing is served from the arena afterwards, and freeing a block of it does nothing.
void GmemHeap_term();
bool GmemHeap_isInitialized();

// All of these give null for a size of 0 and when memory is exhausted.
void* GmemHeap_malloc(std::size_t size);
void* GmemHeap_calloc(std::size_t count, std::size_t size);
/// For long-lived blocks: a large one is placed from the other end of the large heap.
void* GmemHeap_mallocR(std::size_t size);
/// Always from the large heap. The alignment is a power of two.
void* GmemHeap_memalign(std::uint32_t alignment, std::size_t size);
/// On failure the old block stays.
void* GmemHeap_realloc(void* block, std::size_t size);
/// Ignores null and addresses that the heap did not hand out.
void GmemHeap_free(void* block);

void* GmemHeap1_malloc(std::size_t size);
void* GmemHeap1_calloc(std::size_t count, std::size_t size);
void* GmemHeap1_mallocR(std::size_t size);
void* GmemHeap1_memalign(std::uint32_t alignment, std::size_t size);
void* GmemHeap1_memalignR(std::uint32_t alignment, std::size_t size);
/// Unlike GmemHeap_realloc, gives null for an address outside the heap.
void* GmemHeap1_realloc(void* block, std::size_t size);

// The source position is not recorded.
void* GmemHeap_malloc_dbg(std::size_t size, const char* source, int line);
void* GmemHeap_calloc_dbg(std::size_t count, std::size_t size, const char* source, int line);
void* GmemHeap_mallocR_dbg(std::size_t size, const char* source, int line);
void* GmemHeap_realloc_dbg(void* block, std::size_t size, const char* source, int line);

/// The usable size of a block.
std::uint32_t GmemHeap_msize(const void* block);
/// The usable size of the large heap's largest free block.
std::uint32_t GmemHeap_max_size();
/// The bytes that the large heap manages.
std::uint32_t GmemHeap_largeHeapSpan();
/// The small heap's free and used bytes, and the largest request that it can serve now.
void GmemHeap_smallHeapSizes(std::uint32_t* totalFree, std::uint32_t* used, std::uint32_t* largest);
bool GmemHeap_on_large_heap(const void* address);
bool GmemHeap_on_small_heap(const void* address);
bool GmemHeap_onHeap(const void* address);

/// The largest size served from cells: 16 to 32,768, anything else meaning 32,768.
void GmemHeap1_setSmallHeap_allocMaxSize(std::uint32_t size);
/// Swaps the large heap's normal and R placements.
void GmemHeap1_SetReverceAlloc(bool reverse);
/// Sends even small requests to the large heap.
void GmemHeap_EveryLarge(bool everyLarge);
/// Gives the pages of emptied small-object pools and of free large blocks back to the system. It
/// walks every pool and free block, so it is for the moments when a scene has let go of its
/// objects, not for every frame.
void GmemHeap_releaseFreePages();

// `index` selects the large heap; only 0 exists.
void GmemHeap_set_nomem_callback(int index, void* user, GmemHeapNoMemCallback callback);
GmemHeapNoMemCallback GmemHeap_get_nomem_callback(int index, void** user);
bool GmemHeap_exec_nomem_callback(int index);

/// The large heap's free space, at its worst so far and now. Any output may be null. False when
/// the free list is damaged.
bool GmemHeap1_checkEmptySize(std::uint32_t* lowestLargest, std::uint32_t* lowestTotal,
                              std::uint32_t* highestCount, std::uint32_t* largest,
                              std::uint32_t* total, std::uint32_t* count);
/// Checks both heaps, logging what is wrong.
bool GmemHeap_invariant();
/// Checks the small heap alone.
bool GmemHeap_invariant_Sml();
/// Logs the state of every pool.
void GmemHeap1_debug_output_using_list();

}  // extern "C"

/// The bodies of the global operator new and operator delete.
void* allocateObject(std::size_t size);
void freeObject(void* object);

/// Lets a std::unique_ptr own a program-heap block.
struct GmemHeapDeleter {
  void operator()(void* block) const { GmemHeap_free(block); }
};
