/*
 * Manages one stretch of memory as blocks of whole 64-byte units, each with a header right below
 * its data. Free blocks form a ring in address order around an empty sentinel; blocks in use are
 * on no list and are found again from their data pointer. An allocation takes the first free block
 * that fits, searching from one end of the ring, and carves its piece out; freeing puts the piece
 * back and merges it with free neighbours. Memory is filled with a fixed byte only when an
 * allocation first reaches it. init must come before any allocation.
 */
#include "platform/memory/large_heap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/log.h"
#include "platform/memory/addresses.h"
#include "platform/memory/pages.h"

namespace {

constexpr std::size_t kUnit = 64;
constexpr std::size_t kHeaderSize = 24;
constexpr std::uint16_t kFreeMark = 0x7351;
constexpr std::uint16_t kInUseMark = 0xFDB9;

// The header counts towards the size: 40 bytes and the 24 of the header fill one unit exactly,
// while 41 bytes take two. A size of 0 still gets a unit, and so an address of its own.
constexpr std::uint32_t unitsFor(std::size_t size) {
  return static_cast<std::uint32_t>((size + kHeaderSize + kUnit - 1) / kUnit);
}

void store(std::uint32_t* output, std::uint32_t value) {
  if (output) *output = value;
}

}  // namespace

/// The header, which lies right below the block's data.
struct heap_dual::Block {
  Block* previous = nullptr;
  Block* next = nullptr;
  std::uint32_t units = 0;  ///< The header included.
  std::uint16_t reserved = 0;
  std::uint16_t mark = kFreeMark;

  static Block* make(std::uintptr_t start, std::uintptr_t end) {
    static_assert(sizeof(Block) == kHeaderSize);
    unpoison(pointerTo(start), kHeaderSize);
    return new (pointerTo(start)) Block{.units = static_cast<std::uint32_t>((end - start) / kUnit)};
  }
  static Block* of(const void* data) { return pointerTo<Block>(addressOf(data) - kHeaderSize); }

  std::uintptr_t start() const { return addressOf(this); }
  std::uintptr_t end() const { return start() + units * kUnit; }
  void* data() const { return pointerTo(start() + kHeaderSize); }
  // Without the test, the sentinel's 0 units would wrap round to a huge size.
  std::uint32_t usable() const { return units ? units * kUnit - kHeaderSize : 0; }

  /// Also asked of blocks that were freed before, whose header may be poisoned by now.
  [[gnu::no_sanitize_address]] bool inUse() const { return mark == kInUseMark; }

  /// Lets the owner touch `size` bytes and no more.
  void expose(std::size_t size) const {
    poison(data(), usable());
    unpoison(data(), size);
  }

  void linkAfter(Block* before) {
    previous = before;
    next = before->next;
    previous->next = next->previous = this;
  }

  void unlink() const {
    previous->next = next;
    next->previous = previous;
  }

  void absorbNextIfAdjacent() {
    const Block* absorbed = next;
    // A block without units ends where it starts, so a sentinel linked to itself would pass the
    // address test; the second test keeps it out. The last block never matches the sentinel, which
    // lies below all the others.
    if (end() != absorbed->start() || units == 0) return;
    units += absorbed->units;
    absorbed->unlink();
    poison(absorbed, kHeaderSize);
  }
};

void heap_dual::init(void* start, std::size_t length) {
  // Puts the data, not the header, on a 64-byte boundary and leaves room for the sentinel below.
  // With a start of 0x1000, the first data lies at 0x1040, its header at 0x1028 and the sentinel
  // at 0x1010. Bytes at the end that make no whole unit are left out.
  const std::uintptr_t first = alignUp(addressOf(start) + 2 * kHeaderSize, kUnit) - kHeaderSize;
  poison(start, length);
  sentinel_ = Block::make(first - kHeaderSize, first - kHeaderSize);
  sentinel_->previous = sentinel_->next = sentinel_;
  Block* whole = Block::make(first, addressOf(start) + length);
  whole->linkAfter(sentinel_);

  lowerBound_ = sentinel_->start();
  freshStart_ = addressOf(whole->data());
  freshEnd_ = upperBound_ = whole->end();
  lowestLargest_ = lowestTotal_ = INT32_MAX;
  highestCount_ = 0;
  settings = {};
}

void* heap_dual::malloc(std::size_t size) {
  // Sizes from the threshold up are placed from the opposite end to smaller ones, which keeps the
  // two kinds apart; settings.reverse swaps the ends for both.
  if (size >= settings.thresholdR) return mallocR(size);
  return settings.reverse ? memalignR(kUnit, size) : memalign(kUnit, size);
}

void* heap_dual::mallocR(std::size_t size) {
  return settings.reverse ? memalign(kUnit, size) : memalignR(kUnit, size);
}

void* heap_dual::memalign(std::size_t alignment, std::size_t size) {
  return allocate(alignment, size, Placement::kNormal);
}

void* heap_dual::memalignR(std::size_t alignment, std::size_t size) {
  return allocate(alignment, size, Placement::kR);
}

void* heap_dual::allocate(std::size_t alignment, std::size_t size, Placement placement) {
  if (size > UINT32_MAX) return nullptr;
  do {
    // The alignment becomes a multiple of 64, such as 128 for 100, so that every cut falls on a
    // unit boundary of the free block. After a failure the search starts afresh for as long as the
    // handler returns non-zero, so the handler must return 0 once it has nothing more to give
    // back.
    if (void* data =
            firstFit(alignUp(std::max(alignment, kUnit), kUnit), unitsFor(size), placement)) {
      Block::of(data)->expose(size);
      return data;
    }
  } while (callNoMemory());
  return nullptr;
}

void* heap_dual::firstFit(std::size_t alignment, std::uint32_t units, Placement placement) {
  const bool normal = placement == Placement::kNormal;
  const auto onward = normal ? &Block::next : &Block::previous;
  const std::size_t bytes = units * kUnit;

  for (Block* block = sentinel_->*onward; block != sentinel_; block = block->*onward) {
    if (block->units < units) continue;
    if (block->mark != kFreeMark) return nullptr;
    // Normal placement cuts from the top of the lowest block that fits, the other from the bottom
    // of the highest. For two units aligned to 256 in a free block from 0x1028 to 0x1FE8, the
    // normal data address is 0x1F00, which leaves two free units above the piece; the other is
    // 0x1100. Aligning can push the piece out of the block, hence the test below.
    const std::uintptr_t data = normal ? alignDown(block->end() - bytes + kHeaderSize, alignment)
                                       : alignUp(block->start() + kHeaderSize, alignment);
    const std::uintptr_t start = data - kHeaderSize;
    if (data >= addressOf(block->data()) && start + bytes <= block->end()) {
      return carve(block, start, units, placement);
    }
  }
  return nullptr;
}

/// Cuts a block out of a free one. What is left on either side stays free.
void* heap_dual::carve(Block* from, std::uintptr_t start, std::uint32_t units,
                       Placement placement) {
  const std::uintptr_t end = start + units * kUnit;
  const std::uintptr_t freeEnd = from->end();
  // Must come before any header is made, because the fill runs over the places of both the new
  // block's header and the remainder's.
  fillFresh(start, end, placement);

  if (end < freeEnd) Block::make(end, freeEnd)->linkAfter(from);
  from->units = static_cast<std::uint32_t>((start - from->start()) / kUnit);
  // Unlinked only now, since the remainder above took its place in the ring from this block, and
  // before the new header is written over the same address.
  if (from->units == 0) from->unlink();

  Block* block = Block::make(start, end);
  block->mark = kInUseMark;
  return block->data();
}

// Filling the whole heap at the start would take a second and commit every page of it.
void heap_dual::fillFresh(std::uintptr_t start, std::uintptr_t end, Placement placement) {
  // A remainder's header follows the block.
  end += kHeaderSize;
  if (start >= freshEnd_ || end <= freshStart_) return;

  std::uintptr_t from = freshStart_;
  std::uintptr_t to = freshEnd_;
  // The untouched range shrinks from the end where the piece was cut, and all that it loses is
  // filled, gaps from alignment included. No byte is therefore filled twice, and data written
  // later is not overwritten.
  if (placement == Placement::kNormal) {
    from = freshEnd_ = std::max(start, freshStart_);
  } else {
    to = freshStart_ = std::min(end, freshEnd_);
  }
  unpoison(pointerTo(from), to - from);
  std::memset(pointerTo(from), kFreshByte, to - from);
  poison(pointerTo(from), to - from);
}

void heap_dual::free(void* data) {
  // A second free of the same block does nothing as long as its old header still carries the free
  // mark.
  if (data && Block::of(data)->inUse()) insertFree(Block::of(data));
}

void heap_dual::releaseFreePages() {
  if (!sentinel_) return;
  for (const Block* block = sentinel_->next; block != sentinel_; block = block->next) {
    // Starts past the header, whose links the ring still needs.
    releasePages(pointerTo(block->start() + kHeaderSize), block->units * kUnit - kHeaderSize);
  }
}

void heap_dual::insertFree(Block* block) {
  block->mark = kFreeMark;
  block->expose(0);
  Block* before = sentinel_;
  while (before->next != sentinel_ && before->next < block) before = before->next;
  block->linkAfter(before);
  // The upper neighbour goes first: freeing 1 unit between free blocks of 2 and 3 makes 4, then 6.
  // In the other order the second call would work on a block already unlinked.
  block->absorbNextIfAdjacent();
  before->absorbNextIfAdjacent();
}

void* heap_dual::realloc(void* data, std::size_t size) {
  if (!data) return malloc(size);
  if (size == 0) {
    free(data);
    return nullptr;
  }
  Block* block = Block::of(data);
  if (!block->inUse()) return nullptr;

  if (size <= block->usable()) {
    const std::uintptr_t oldEnd = block->end();
    // Shrinks in place and frees the tail. A block of 4 units cut to 100 bytes keeps 2 units and
    // gives 2 back.
    block->units = unitsFor(size);
    if (block->end() < oldEnd) insertFree(Block::make(block->end(), oldEnd));
    block->expose(size);
    return data;
  }

  void* grown = malloc(size);
  if (!grown) return nullptr;
  // The old block is smaller than the new size here, so all of it fits. Asking for its usable size
  // also lifts the poison from bytes beyond what the owner had requested, which this copy reads.
  std::memcpy(grown, data, usableSize(data));
  free(data);
  return grown;
}

bool heap_dual::contains(const void* address) const {
  return sentinel_ && addressOf(address) >= lowerBound_ && addressOf(address) <= upperBound_;
}

std::uint32_t heap_dual::usableSize(const void* data) {
  const Block* block = Block::of(data);
  // Whoever asks may go on to use all of it.
  block->expose(block->usable());
  return block->usable();
}

std::uint32_t heap_dual::largestFreeSize() const {
  std::uint32_t largest = 0;
  for (const Block* block = sentinel_->next; block != sentinel_; block = block->next) {
    largest = std::max(largest, block->usable());
  }
  return largest;
}

bool heap_dual::callNoMemory() {
  return settings.noMemory && settings.noMemory(settings.noMemoryUser, this) != 0;
}

bool heap_dual::isSoundFreeBlock(const Block* block) const {
  const std::uintptr_t start = addressOf(block);
  // The address is tested first, since a damaged link may point anywhere and its mark could not be
  // read.
  return start >= lowerBound_ && start <= upperBound_ - kHeaderSize && block->mark == kFreeMark;
}

/// Up to and including the first node that cannot be trusted.
void heap_dual::logFreeList() const {
  err_printf("mallocの空管理リストが不正\t");
  int index = 0;
  const Block* block = sentinel_->next;
  for (; block != sentinel_ && isSoundFreeBlock(block); block = block->next) {
    err_printf("%d:%#x->", index++, static_cast<unsigned>(addressOf(block)));
  }
  err_printf("%d:%#x\n", index, static_cast<unsigned>(addressOf(block)));
}

bool heap_dual::checkEmptySize(std::uint32_t* lowestLargest, std::uint32_t* lowestTotal,
                               std::uint32_t* highestCount, std::uint32_t* largest,
                               std::uint32_t* total, std::uint32_t* count) {
  std::uint32_t freeBytes = 0;
  std::uint32_t freeBlocks = 0;
  for (const Block* block = sentinel_->next; block != sentinel_; block = block->next) {
    if (!isSoundFreeBlock(block)) {
      logFreeList();
      return false;
    }
    freeBytes += block->usable();
    ++freeBlocks;
  }
  // Walks the ring a second time, which is possible only because the loop above found every node
  // sound. The extremes cover just the moments of these calls, and a damaged ring leaves them and
  // the outputs unchanged.
  const std::uint32_t largestBytes = largestFreeSize();
  lowestLargest_ = std::min(lowestLargest_, largestBytes);
  lowestTotal_ = std::min(lowestTotal_, freeBytes);
  highestCount_ = std::max(highestCount_, freeBlocks);

  store(lowestLargest, lowestLargest_);
  store(lowestTotal, lowestTotal_);
  store(highestCount, highestCount_);
  store(largest, largestBytes);
  store(total, freeBytes);
  store(count, freeBlocks);
  return true;
}
