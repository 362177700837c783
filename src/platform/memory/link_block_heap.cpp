/*
 * Serves allocations from one block that belongs to the caller, writing into it only a pointer
 * just below each address it returns. Free memory is a list of regions in address order that
 * starts with a record inside the object; further records come from the program heap. Carving cuts
 * a range off a region and gives it a record of its own, which the stored pointer leads back to.
 * Freeing puts that record on the list or passes its range to a record already there, merging
 * ranges that touch.
 */
#include "platform/memory/link_block_heap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/log.h"
#include "platform/memory/addresses.h"
#include "platform/memory/program_heap.h"

namespace {

constexpr std::size_t kSlotSize = sizeof(void*);

/// Where an allocation keeps the address of its record.
void* recordSlot(std::uintptr_t address) { return pointerTo(address - kSlotSize); }

}  // namespace

void CLinkBlockHeap::init(void* block, std::uint32_t length) {
  // The old records hang off head_, so they have to go before the assignment overwrites its next
  // pointer.
  dropFreeRegions();
  head_ = {.start = addressOf(block), .size = length};
  start_ = head_.start;
  end_ = head_.end();
  allocations_ = 0;
}

void CLinkBlockHeap::dropFreeRegions() {
  while (head_.next) GmemHeap_free(std::exchange(head_.next, head_.next->next));
}

void* CLinkBlockHeap::alloc(std::uint64_t size, std::uint32_t alignment) {
  err_printf("[s]CLinkBlockHeap::alloc\n");
  void* address = carve(size, alignment, Side::kTop);
  if (!address) err_printf("[e]CLinkBlockHeap::alloc\n");
  return address;
}

void* CLinkBlockHeap::allocR(std::uint64_t size, std::uint32_t alignment) {
  err_printf("[s]CLinkBlockHeap::allocR\n");
  void* address = carve(size, alignment, Side::kBottom);
  if (!address) err_printf("[e]CLinkBlockHeap::allocR\n");
  return address;
}

void* CLinkBlockHeap::carve(std::uint64_t size, std::uint32_t alignment, Side side) {
  if (size > UINT32_MAX || alignment == 0) return nullptr;
  // The prefix holds the record slot. Size 100 at alignment 16 from the top takes 16 + 112 = 128
  // bytes: in a region ending at 0x1000 the record starts at 0xF80 and the address is 0xF90. A
  // bottom cut may start unaligned, so it takes 16 more, and rounding down still leaves room for
  // the slot: from 0x1008 the address is 0x1020.
  const std::uint64_t prefix = alignUp(kSlotSize, alignment) + (side == Side::kTop ? 0 : alignment);
  const std::uint64_t total = prefix + alignUp(size, alignment);

  Region* region = nullptr;
  for (Region* candidate = &head_; candidate; candidate = candidate->next) {
    if (candidate->size < total) continue;
    region = candidate;
    if (side == Side::kTop) break;
  }
  // The record is obtained before the region changes, so a failure here leaves the free list as it
  // was.
  void* recordMemory = region ? GmemHeap_malloc(sizeof(Region)) : nullptr;
  if (!recordMemory) return nullptr;

  const Region* record =
      new (recordMemory) Region{.start = side == Side::kTop ? region->end() - total : region->start,
                                .size = static_cast<std::uint32_t>(total),
                                .mark = Mark::kInUse};
  region->size -= record->size;
  if (side == Side::kBottom) region->start += total;
  dropIfEmpty(region);
  ++allocations_;

  const std::uintptr_t address = alignDown(record->start + prefix, alignment);
  // Copied as bytes, because an alignment below that of a pointer can leave the slot unaligned.
  std::memcpy(recordSlot(address), &record, kSlotSize);
  return pointerTo(address);
}

void CLinkBlockHeap::dropIfEmpty(Region* region) {
  if (region->size > 0 || region == &head_) return;
  Region* before = &head_;
  while (before->next != region) before = before->next;
  before->next = region->next;
  GmemHeap_free(region);
}

void CLinkBlockHeap::free(void* address) {
  if (!address) return;
  // An empty allocation at the very top has the end as its address, so test the slot.
  if (!onHeap(recordSlot(addressOf(address)))) return err_printf(" fail.\n");
  Region* record = nullptr;
  std::memcpy(&record, recordSlot(addressOf(address)), kSlotSize);
  record->mark = Mark::kFree;
  insertFree(record);
  --allocations_;
}

void CLinkBlockHeap::insertFree(Region* record) {
  // The head record has to stay first, so it trades places with a region below it. The region it
  // gave up stays listed right after it, even when it is empty.
  if (record->start < head_.start) {
    if (record->end() == head_.start) {
      head_.start = record->start;
      head_.size += record->size;
      GmemHeap_free(record);
      return;
    }
    // With the head at 200 to 1000, freeing 0 to 100 makes that the head and turns the record into
    // 200 to 1000. Freeing 100 to 200 later joins all three.
    std::swap(record->start, head_.start);
    std::swap(record->size, head_.size);
    record->next = std::exchange(head_.next, record);
    return;
  }
  Region* before = &head_;
  while (before->next && before->next->start < record->start) before = before->next;

  // An emptied region that was kept in place takes the memory back.
  if (Region* kept = before->start == record->start ? before : before->next;
      kept && kept->start == record->start) {
    // Ranges do not overlap, so a region that shares the record's start is empty and can take its
    // size whole.
    kept->size = record->size;
    GmemHeap_free(record);
    mergeWithNext(kept);
    return;
  }
  record->next = std::exchange(before->next, record);
  if (before->end() == record->start) {
    // This merge frees record, so the next one has to work from the region that absorbed it.
    mergeWithNext(before);
    record = before;
  }
  mergeWithNext(record);
}

void CLinkBlockHeap::mergeWithNext(Region* region) {
  Region* next = region->next;
  if (!next || region->end() != next->start) return;
  region->size += next->size;
  region->next = next->next;
  GmemHeap_free(next);
}

bool CLinkBlockHeap::onHeap(const void* address) const {
  return addressOf(address) >= start_ && addressOf(address) < end_;
}

CLinkBlockHeap::FreeSpace CLinkBlockHeap::freeSpace() const {
  FreeSpace space;
  for (const Region* region = &head_; region; region = region->next) {
    space.largest = std::max(space.largest, region->size);
    space.total += region->size;
    // An empty head counts too, so a fully used heap still reports at least one region.
    ++space.count;
  }
  return space;
}

void CLinkBlockHeap::getStatus(std::uint32_t* freeBytes, std::uint32_t* usedBytes,
                               std::uint32_t* freeRegions, std::uint32_t* allocations) const {
  // Used bytes are whatever is not free, so slots and alignment padding count as used.
  const FreeSpace space = freeSpace();
  *freeBytes = space.total;
  *usedBytes = static_cast<std::uint32_t>(end_ - start_) - space.total;
  *freeRegions = space.count;
  *allocations = allocations_;
}

void CLinkBlockHeap::invariant() {
  const FreeSpace space = freeSpace();
  worst_.largest = std::min(worst_.largest, space.largest);
  worst_.total = std::min(worst_.total, space.total);
  worst_.count = std::max(worst_.count, space.count);
}

void CLinkBlockHeap::checkEmptySize(std::uint32_t* lowestLargest, std::uint32_t* lowestTotal,
                                    std::uint32_t* highestCount, std::uint32_t* largest,
                                    std::uint32_t* total, std::uint32_t* count) {
  invariant();
  const FreeSpace space = freeSpace();
  *lowestLargest = worst_.largest;
  *lowestTotal = worst_.total;
  *highestCount = worst_.count;
  *largest = space.largest;
  *total = space.total;
  *count = space.count;
}
