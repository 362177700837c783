#include "library/pack/heap_block.h"

#include "engine/compat/file_io.h"
#include "platform/memory/program_heap.h"

HeapBlock::HeapBlock(std::size_t size) {
  if (size > INT32_MAX) return;
  // The heap has no empty blocks, but an empty file is not a failure.
  void* const block = glMallocHiAlign64(size == 0 ? 1 : static_cast<unsigned>(size));
  if (block) bytes_ = {static_cast<std::uint8_t*>(block), size};
}

void HeapBlock::reset() {
  if (data()) _glFreeHi(data());
  bytes_ = {};
}

void HeapBlock::shrink(std::size_t size) {
  if (size == 0 || size >= this->size() || !GmemHeap_on_large_heap(data())) return;
  if (GmemHeap_realloc(data(), size) == data()) bytes_ = bytes_.first(size);
}
