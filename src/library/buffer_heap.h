// A small first-fit heap inside a buffer that the caller owns. No lock; nothing is logged.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vel::Util {

class clsHeapMemory {
 public:
  clsHeapMemory() = default;
  clsHeapMemory(void* buffer, unsigned long size) { mSetMemoryBuffer(buffer, size); }
  clsHeapMemory(const clsHeapMemory&) = delete;
  clsHeapMemory& operator=(const clsHeapMemory&) = delete;

  /// For an empty heap only: the chain of blocks is left as it is.
  void mSetMemoryBuffer(void* buffer, unsigned long size);

  /// A block of less than 16 MiB at a multiple of `align`; null for size 0 or without room.
  void* mAllocate(unsigned long size, unsigned long align) { return mAllocate_(size, align); }

  /// 0, or -1 when `block` is neither null nor a block of this heap.
  int mFree(void* block) { return mFree_(block); }

  /// Resizes in place where the gap allows, else moves the block. Null leaves it untouched.
  void* mReallocate(void* block, unsigned long size, unsigned long align) {
    return mReallocate_(block, size, align);
  }

  /// Forgets every block at once.
  void mPurgeAll();

  std::uint32_t mGetSize(void* block) const;
  bool mHasFragment(void* block);
  int mGetLargestFreeBlockSize(unsigned long align);

  void* buffer() const { return buffer_; }
  std::size_t bytesInUse() const { return bytesInUse_; }

 private:
  /// Lies directly before a block's data, at whatever alignment that has.
  struct [[gnu::packed]] Node {
    Node* next = nullptr;
    std::uint32_t size : 24 = 0;
    std::uint32_t noRoom : 8 = 0;  ///< The gap after this block is too small for another.
    std::uint32_t reserved = 0;
  };
  static_assert(sizeof(Node) == 16);

  void* mAllocate_(unsigned long size, unsigned long align);
  int mFree_(void* block);
  void* mReallocate_(void* block, unsigned long size, unsigned long align);

  Node* nodeBefore(void* block);
  std::intptr_t firstFit(const Node* node, unsigned long align) const;
  std::intptr_t gapEnd(const Node* node) const;

  void* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::size_t bytesInUse_ = 0;
  Node head_{.next = &tail_};
  Node tail_{.noRoom = 1};
};

}  // namespace Vel::Util

// The C interface. Its heap objects live in a heap of their own, set by VelHeapMemoryInit.

inline constexpr int kVelHeapNoRoom = static_cast<int>(0x80000001);

int VelHeapMemoryInit(void* buffer, unsigned long size);
int VelHeapMemoryTerm();
/// 0, or kVelHeapNoRoom.
int VelHeapMemoryCreateObject(Vel::Util::clsHeapMemory** heap);
int VelHeapMemoryDestroyObject(Vel::Util::clsHeapMemory* heap);
int VelHeapMemorySetMemory(Vel::Util::clsHeapMemory* heap, void* buffer, unsigned long size);
void* VelHeapMemoryAllocMemory(Vel::Util::clsHeapMemory* heap, unsigned long size,
                               unsigned long align);
void* VelHeapMemoryReallocMemory(Vel::Util::clsHeapMemory* heap, void* block, unsigned long size,
                                 unsigned long align);
int VelHeapMemoryFreeMemory(Vel::Util::clsHeapMemory* heap, void* block);
bool VelHeapMemoryHasFragment(Vel::Util::clsHeapMemory* heap, void* block);
std::uint32_t VelHeapMemoryGetSize(Vel::Util::clsHeapMemory* heap, void* block);
