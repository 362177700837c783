// A heap inside a caller's block whose bookkeeping lives outside that block. It takes no lock.
#pragma once

#include <cstdint>

class CLinkBlockHeap {
 public:
  CLinkBlockHeap() = default;
  ~CLinkBlockHeap() { dropFreeRegions(); }
  CLinkBlockHeap(const CLinkBlockHeap&) = delete;
  CLinkBlockHeap& operator=(const CLinkBlockHeap&) = delete;

  /// The block stays the caller's. It must be aligned as strictly as any request will be.
  void init(void* block, std::uint32_t length);

  /// From the top of the first free region that fits; null when none does.
  void* alloc(std::uint64_t size, std::uint32_t alignment);
  /// From the bottom of the last free region that fits.
  void* allocR(std::uint64_t size, std::uint32_t alignment);
  void free(void* address);

  bool onHeap(const void* address) const;
  void getStatus(std::uint32_t* freeBytes, std::uint32_t* usedBytes, std::uint32_t* freeRegions,
                 std::uint32_t* allocations) const;
  /// The free space at its worst over all checks so far, and now.
  void checkEmptySize(std::uint32_t* lowestLargest, std::uint32_t* lowestTotal,
                      std::uint32_t* highestCount, std::uint32_t* largest, std::uint32_t* total,
                      std::uint32_t* count);
  /// Takes the present free space into the worst seen.
  void invariant();

 private:
  enum class Mark : std::uint32_t { kFree = 0xEE, kInUse = 0xCC };

  struct Region {
    std::uintptr_t start = 0;
    std::uint32_t size = 0;
    Mark mark = Mark::kFree;
    Region* next = nullptr;

    std::uintptr_t end() const { return start + size; }
  };

  struct FreeSpace {
    std::uint32_t largest = 0;
    std::uint32_t total = 0;
    std::uint32_t count = 0;
  };

  enum class Side { kTop, kBottom };

  void* carve(std::uint64_t size, std::uint32_t alignment, Side side);
  void dropIfEmpty(Region* region);
  void insertFree(Region* record);
  static void mergeWithNext(Region* region);
  void dropFreeRegions();
  FreeSpace freeSpace() const;

  Region head_;  ///< The free list in address order starts here, even when this region is empty.
  std::uintptr_t start_ = 0;
  std::uintptr_t end_ = 0;
  std::uint32_t allocations_ = 0;
  FreeSpace worst_ = {.largest = UINT32_MAX, .total = UINT32_MAX};
};
