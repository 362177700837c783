// The program heap's allocator for large and aligned blocks: first fit over one address-ordered
// free list, in 64-byte units. Normal blocks stack down from the top and R blocks up from the
// bottom, which keeps long-lived ones apart from the rest. The caller does the locking.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/memory/program_heap.h"

class heap_dual {
 public:
  /// Memory reads as this byte when it is first handed out.
  static constexpr int kFreshByte = 0xBB;

  struct Settings {
    /// `malloc` places requests of this size and more as R.
    std::uint32_t thresholdR = UINT32_MAX;
    /// Swaps the placements of `malloc` and `mallocR`.
    bool reverse = false;
    GmemHeapNoMemCallback noMemory = nullptr;
    void* noMemoryUser = nullptr;
  };
  Settings settings;

  void init(void* start, std::size_t length);

  // Null when nothing fits. An alignment is a power of two; every block has at least 64.
  void* malloc(std::size_t size);
  void* mallocR(std::size_t size);
  void* memalign(std::size_t alignment, std::size_t size);
  void* memalignR(std::size_t alignment, std::size_t size);
  /// Shrinks in place, grows by moving. On failure the old block stays.
  void* realloc(void* data, std::size_t size);
  /// Ignores null and a block that is not in use.
  void free(void* data);
  /// Gives the whole pages inside free blocks back to the system; they read as zeros when next
  /// handed out.
  void releaseFreePages();

  /// Both bounds included.
  bool contains(const void* address) const;
  std::size_t span() const { return upperBound_ - lowerBound_; }
  static std::uint32_t usableSize(const void* data);
  std::uint32_t largestFreeSize() const;

  /// False when none is set.
  bool callNoMemory();

  /// The free space at its worst over all checks so far, and now. Any output may be null. Logs
  /// and returns false when the free list is damaged.
  bool checkEmptySize(std::uint32_t* lowestLargest, std::uint32_t* lowestTotal,
                      std::uint32_t* highestCount, std::uint32_t* largest, std::uint32_t* total,
                      std::uint32_t* count);

 private:
  struct Block;
  enum class Placement { kNormal, kR };

  void* allocate(std::size_t alignment, std::size_t size, Placement placement);
  void* firstFit(std::size_t alignment, std::uint32_t units, Placement placement);
  void* carve(Block* from, std::uintptr_t start, std::uint32_t units, Placement placement);
  void fillFresh(std::uintptr_t start, std::uintptr_t end, Placement placement);
  void insertFree(Block* block);
  bool isSoundFreeBlock(const Block* block) const;
  void logFreeList() const;

  Block* sentinel_ = nullptr;
  std::uintptr_t lowerBound_ = 0;
  std::uintptr_t upperBound_ = 0;
  // What was never handed out, and so never touched: one stretch inside one free block.
  std::uintptr_t freshStart_ = 0;
  std::uintptr_t freshEnd_ = 0;
  std::uint32_t lowestLargest_ = 0;
  std::uint32_t lowestTotal_ = 0;
  std::uint32_t highestCount_ = 0;
};
