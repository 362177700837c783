/*
 * Manages blocks inside a buffer supplied by the caller, as a singly linked chain in address order
 * between the sentinels head_ and tail_. A 16-byte node sits before the data of a block; free
 * space is not recorded but computed as the distance from one block's end to the next node.
 * Allocation takes the first gap that fits, and freeing merely unlinks a node, which merges the
 * gaps around it. The C functions at the end wrap this class and keep their heap objects in
 * scHeap.
 */
#include "library/buffer_heap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Vel::Util {
namespace {

// The size field of a node has 24 bits.
constexpr unsigned long kLargestBlock = (1ul << 24) - 1;

/// A gap of this many bytes or fewer is not worth searching.
constexpr std::intptr_t kUselessGap = 32;

std::intptr_t addressOf(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

}  // namespace

void clsHeapMemory::mSetMemoryBuffer(void* buffer, unsigned long size) {
  buffer_ = buffer;
  size_ = size;
}

// Where the data of a new block after `node` would start.
std::intptr_t clsHeapMemory::firstFit(const Node* node, unsigned long align) const {
  const std::uintptr_t gap = node == &head_ ? addressOf(buffer_) : addressOf(node + 1) + node->size;
  // Leaves room for the node, then rounds up: a gap at 1000 with alignment 64 gives data at 1024
  // and its node at 1008.
  return static_cast<std::intptr_t>((gap + sizeof(Node) + align - 1) / align * align);
}

std::intptr_t clsHeapMemory::gapEnd(const Node* node) const {
  if (node->next != &tail_) return addressOf(node->next);
  return addressOf(buffer_) + static_cast<std::intptr_t>(size_);
}

// Gives the predecessor, since unlinking has to change its `next`. The walk takes time in
// proportion to the number of blocks, and finds nothing for a pointer that is not in the chain.
clsHeapMemory::Node* clsHeapMemory::nodeBefore(void* block) {
  for (Node* node = &head_; node->next != &tail_; node = node->next) {
    if (node->next + 1 == block) return node;
  }
  return nullptr;
}

void* clsHeapMemory::mAllocate_(unsigned long size, unsigned long align) {
  if (size == 0 || size > kLargestBlock || align == 0) return nullptr;
  for (Node* node = &head_; node != &tail_; node = node->next) {
    if (node->noRoom) continue;
    const std::intptr_t data = firstFit(node, align);
    const std::intptr_t left = gapEnd(node) - data - static_cast<std::intptr_t>(size);
    if (left < 0) continue;

    Node* const block = new (reinterpret_cast<Node*>(data) - 1) Node{.next = node->next};
    block->size = size;
    // The new block takes over the rest of the gap. What remains before it is alignment padding,
    // so the preceding node is closed to searches until this block is freed.
    block->noRoom = left <= kUselessGap;
    node->next = block;
    node->noRoom = 1;
    bytesInUse_ += size;
    return block + 1;
  }
  return nullptr;
}

int clsHeapMemory::mFree_(void* block) {
  if (!block) return 0;
  Node* const before = nodeBefore(block);
  if (!before) return -1;
  bytesInUse_ -= before->next->size;
  // The gap after the predecessor now includes the freed block, so it must be searched again.
  before->noRoom = 0;
  before->next = before->next->next;
  return 0;
}

void* clsHeapMemory::mReallocate_(void* block, unsigned long size, unsigned long align) {
  if (!block) return mAllocate(size, align);
  const Node* const before = nodeBefore(block);
  if (!before || size > kLargestBlock) return nullptr;

  Node* const node = before->next;
  const std::intptr_t left = gapEnd(node) - addressOf(block) - static_cast<std::intptr_t>(size);
  if (left > 0) {
    bytesInUse_ += size - node->size;
    node->size = size;
    node->noRoom = left <= kUselessGap;
    return block;
  }

  void* const moved = mAllocate(size, align);
  if (!moved) return nullptr;
  // Getting here means `size` reaches at least to the end of the old gap, so the old contents fit
  // in the new block. Both blocks exist during the copy, and the heap needs room for both.
  std::memcpy(moved, block, node->size);
  mFree(block);
  return moved;
}

void clsHeapMemory::mPurgeAll() {
  bytesInUse_ = 0;
  head_ = Node{.next = &tail_};
}

// Reads the node before the data without searching the chain, so `block` must be null or a current
// block.
std::uint32_t clsHeapMemory::mGetSize(void* block) const {
  return block ? (static_cast<const Node*>(block) - 1)->size : 0;
}

bool clsHeapMemory::mHasFragment(void* block) { return nodeBefore(block) != nullptr; }

int clsHeapMemory::mGetLargestFreeBlockSize(unsigned long align) {
  std::intptr_t largest = 0;
  for (const Node* node = &head_; node != &tail_ && align != 0; node = node->next) {
    // Room for the node is already subtracted. Gaps marked noRoom are left out, and a negative
    // result loses to the initial 0. The loop condition keeps an alignment of 0 from reaching the
    // division in firstFit.
    if (!node->noRoom) largest = std::max(largest, gapEnd(node) - firstFit(node, align));
  }
  return static_cast<int>(largest);
}

}  // namespace Vel::Util

using Vel::Util::clsHeapMemory;

namespace {

clsHeapMemory scHeap;

constexpr unsigned long kHeapObjectSize = 64;
static_assert(sizeof(clsHeapMemory) <= kHeapObjectSize);

}  // namespace

int VelHeapMemoryInit(void* buffer, unsigned long size) {
  return VelHeapMemorySetMemory(&scHeap, buffer, size);
}

int VelHeapMemoryTerm() { return 0; }

// Needs VelHeapMemoryInit first, or there is no room. The new heap has no buffer, so its
// allocations give null until VelHeapMemorySetMemory supplies one.
int VelHeapMemoryCreateObject(clsHeapMemory** heap) {
  void* const room = scHeap.mAllocate(kHeapObjectSize, alignof(clsHeapMemory));
  if (!room) return kVelHeapNoRoom;
  *heap = new (room) clsHeapMemory;
  return 0;
}

// The heap object's own memory goes back to scHeap, so the pointer is dead afterwards. The buffer
// it managed stays with the caller.
int VelHeapMemoryDestroyObject(clsHeapMemory* heap) {
  heap->mPurgeAll();
  scHeap.mFree(heap);
  return 0;
}

int VelHeapMemorySetMemory(clsHeapMemory* heap, void* buffer, unsigned long size) {
  heap->mSetMemoryBuffer(buffer, size);
  return 0;
}

void* VelHeapMemoryAllocMemory(clsHeapMemory* heap, unsigned long size, unsigned long align) {
  return heap->mAllocate(size, align);
}

void* VelHeapMemoryReallocMemory(clsHeapMemory* heap, void* block, unsigned long size,
                                 unsigned long align) {
  return heap->mReallocate(block, size, align);
}

int VelHeapMemoryFreeMemory(clsHeapMemory* heap, void* block) {
  heap->mFree(block);
  return 0;
}

bool VelHeapMemoryHasFragment(clsHeapMemory* heap, void* block) {
  return heap->mHasFragment(block);
}

std::uint32_t VelHeapMemoryGetSize(clsHeapMemory* heap, void* block) {
  return heap->mGetSize(block);
}
