/*
 * Serves small requests from pools of equal size, each cut into cells of one power-of-two size.
 * Pool records sit in an array parallel to the memory, so dividing an offset by the pool size
 * finds the record of any cell. The records hang on circular lists, one per cell size and one for
 * unassigned pools, with a Pool as each list's fixed end. A pool moves to a size's list when that
 * size runs out, and back when its last cell is freed. Free cells are chained through their own
 * memory, and nothing here locks.
 */
#include "platform/memory/small_heap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <span>

#include "platform/log.h"
#include "platform/memory/addresses.h"
#include "platform/memory/pages.h"

void memcell_pools_heap::Pool::linkAfter(Pool* before) {
  previous = before;
  next = before->next;
  previous->next = next->previous = this;
}

// The pool's own links stay as they were, so callers link or reset it right after.
void memcell_pools_heap::Pool::unlink() const {
  previous->next = next;
  next->previous = previous;
}

void memcell_pools_heap::init(void* area, std::size_t length) {
  area_ = addressOf(area);
  // A tail shorter than one pool is left unused.
  poolCount_ = static_cast<std::uint32_t>(std::min<std::size_t>(length / kPoolSize, kMaxPools));
  poison(area, capacity());

  std::uint32_t size = kSmallestCell;
  for (Pool& list : classes_) {
    list = {.previous = &list, .next = &list, .cellSize = static_cast<std::uint16_t>(size)};
    size *= 2;
  }
  unassigned_ = {.previous = &unassigned_, .next = &unassigned_};
  emptied_.reset();
  for (Pool& pool : std::span(pools_, poolCount_)) {
    pool = {};
    // Linking after the last entry keeps the pools in address order.
    pool.linkAfter(unassigned_.previous);
  }
}

memcell_pools_heap::Pool* memcell_pools_heap::firstWithFreeCell(const Pool& list) {
  for (Pool* pool = list.next; pool != &list; pool = pool->next) {
    if (pool->hasFreeCell()) return pool;
  }
  return nullptr;
}

/// Stops counting at a bound, so that a damaged list cannot hang the report.
int memcell_pools_heap::length(const Pool& list) {
  constexpr int kMostCounted = 8'388'606;
  int count = 0;
  for (const Pool* pool = list.next; pool != &list && count < kMostCounted; pool = pool->next) {
    ++count;
  }
  return count;
}

memcell_pools_heap::Pool* memcell_pools_heap::assignPool(Pool& list) {
  Pool* pool = unassigned_.next;
  if (pool == &unassigned_) {
    err_printf("memcell_pools_heap, pool->unlink() == 0\n");
    return nullptr;
  }
  pool->unlink();
  // At the front, so that the next search for a free cell meets this pool first.
  pool->linkAfter(&list);
  // A pool that is in use must not stay marked, or releaseEmptiedPools would discard live cells.
  emptied_.reset(pool - pools_);
  pool->cellSize = list.cellSize;
  pool->cells = kPoolSize / list.cellSize;

  auto* memory = pointerTo<std::byte>(area_ + (pool - pools_) * kPoolSize);
  unpoison(memory, kPoolSize);
  std::memset(memory, 0, kPoolSize);
  // Runs from the last cell down so that the lowest ends up first and cells are handed out in
  // rising order. The chain starts empty because the record was reset when the pool became
  // unassigned.
  for (std::size_t cell = pool->cells; cell-- > 0;) {
    pool->freeCells = new (memory + cell * pool->cellSize) FreeCell{pool->freeCells};
  }
  poison(memory, kPoolSize);
  return pool;
}

void* memcell_pools_heap::allocate(std::uint32_t size) {
  if (size > kPoolSize) {
    err_printf("memcell_pools_heap, sz:%u,sizeToNo < %d\n", size, -1);
    return nullptr;
  }
  // The index is the number of doublings from 16: for 100, 99 / 16 = 6 has three bits, so class 3
  // with 128-byte cells. For 16 it is class 0 and for 17 class 1. Raising 0 to 1 keeps the
  // subtraction from wrapping.
  Pool& list = classes_[std::bit_width((std::max(size, 1U) - 1) / kSmallestCell)];
  Pool* pool = firstWithFreeCell(list);
  if (!pool) pool = assignPool(list);
  if (!pool) return nullptr;

  FreeCell* cell = pool->freeCells;
  unpoison(cell, sizeof *cell);
  pool->freeCells = cell->next;
  ++pool->cellsInUse;
  // The link is closed off again before the requested bytes are opened, so a 3-byte request leaves
  // the rest of its cell closed.
  poison(cell, sizeof *cell);
  unpoison(cell, size);
  return cell;
}

void memcell_pools_heap::free(void* cell) {
  // The address must be the start of a cell, since the link is written right there.
  Pool& pool = pools_[poolIndex(cell)];
  // A pool with nothing in use has no cell to take back, and the count must not drop below zero.
  if (pool.cellsInUse == 0) return;
  unpoison(cell, sizeof(FreeCell));
  pool.freeCells = new (cell) FreeCell{pool.freeCells};
  poison(cell, pool.cellSize);
  if (--pool.cellsInUse > 0) return;

  // An emptied pool is reused last.
  pool.unlink();
  // The reset wipes the links, so it can only follow the unlinking.
  pool = {};
  pool.linkAfter(unassigned_.previous);
  emptied_.set(&pool - pools_);
}

void memcell_pools_heap::releaseEmptiedPools() {
  for (std::size_t first = 0; first < poolCount_; ++first) {
    if (!emptied_[first]) continue;
    std::size_t end = first;
    while (end < poolCount_ && emptied_[end]) emptied_.reset(end++);
    // Neighbouring pools go in one call, because pools need not start on a page boundary and
    // separate calls would keep the page that two of them share. Pools 3 to 5 make one stretch of
    // 96 KiB.
    releasePages(pointerTo(area_ + first * kPoolSize), (end - first) * kPoolSize);
    first = end;
  }
}

std::size_t memcell_pools_heap::poolIndex(const void* cell) const {
  return (addressOf(cell) - area_) / kPoolSize;
}

bool memcell_pools_heap::contains(const void* address) const {
  // An address below the area wraps to a huge offset and fails the same test.
  return addressOf(address) - area_ < capacity();
}

std::uint32_t memcell_pools_heap::cellSize(const void* cell) const {
  const std::uint32_t size = pools_[poolIndex(cell)].cellSize;
  // Whoever asks may go on to use all of it.
  unpoison(cell, size);
  return size;
}

std::uint32_t memcell_pools_heap::maxSize() const {
  // An unassigned pool can still become one cell of the largest size.
  if (unassigned_.next != &unassigned_) return kPoolSize;
  std::uint32_t largest = 0;
  for (const Pool& list : classes_) {
    // Sizes rise along the array, so the last match is the largest.
    if (firstWithFreeCell(list)) largest = list.cellSize;
  }
  return largest;
}

std::uint32_t memcell_pools_heap::totalFreeSize() const {
  std::uint32_t total = 0;
  for (const Pool& pool : std::span(pools_, poolCount_)) {
    // A pool without cells is unassigned and counts whole. One of 512 cells of 64 bytes with 12 in
    // use adds 500 * 64 = 32,000.
    total += pool.cells ? pool.cellSize * (pool.cells - pool.cellsInUse) : kPoolSize;
  }
  return total;
}

std::uint32_t memcell_pools_heap::totalSlack() const {
  std::uint32_t total = 0;
  for (const Pool& pool : std::span(pools_, poolCount_)) total += pool.slack();
  return total;
}

// Compares each listed pool's cell size with its list's; the chains of free cells are not walked.
bool memcell_pools_heap::invariant() const {
  for (const Pool& list : classes_) {
    for (const Pool* pool = list.next; pool != &list; pool = pool->next) {
      if (pool->cellSize == list.cellSize) continue;
      err_printf("memcell_pools_heap, cell size %d on the list of %d\n", pool->cellSize,
                 list.cellSize);
      return false;
    }
  }
  return true;
}

void memcell_pools_heap::logReport() const {
  err_printf("memcell_pools_heap info.\n");
  err_printf("  capacity        : %7d(%#6x)\n", capacity(), capacity());
  err_printf("  total use size  : %7d(%#6x)\n", usedSize(), usedSize());
  err_printf("  total free size : %7d(%#6x)\n", totalFreeSize(), totalFreeSize());
  err_printf("  useless size    : %7d(%#6x)\n", totalSlack(), totalSlack());
  err_printf("  max size        : %7d(%#6x)\n", maxSize(), maxSize());
  err_printf("\n");
  err_printf("  pool size       : %7d(%#6x)\n", kPoolSize, kPoolSize);
  err_printf("  pool entry num  : %3d\n", kClasses);
  err_printf("  pool num        : %3d\n", poolCount_);
  err_printf("  pool free num   : %3d\n", length(unassigned_));
  for (int index = 0; index < kClasses; ++index) {
    const Pool& list = classes_[index];
    err_printf("    %2d %5dbyte %5dpool\n", index, list.cellSize, length(list));
    for (const Pool* pool = list.next; pool != &list; pool = pool->next) {
      err_printf("\t[capa=%-4d %4dfree %4duse  useless=%#4x can:%d empty:%d]\n", pool->cells,
                 pool->cells - pool->cellsInUse, pool->cellsInUse, pool->slack(),
                 pool->hasFreeCell(), pool->cellsInUse == 0);
    }
  }
}
