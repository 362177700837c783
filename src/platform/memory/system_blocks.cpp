#include "platform/memory/system_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>

namespace system_blocks {
namespace {

/// The table is filled from inside operator new, so it must not call it.
template <typename T>
struct MallocAllocator {
  using value_type = T;

  MallocAllocator() = default;
  template <typename U>
  explicit MallocAllocator(const MallocAllocator<U>&) {}

  T* allocate(std::size_t count) { return static_cast<T*>(std::malloc(count * sizeof(T))); }
  void deallocate(T* objects, std::size_t) { std::free(objects); }
  bool operator==(const MallocAllocator&) const = default;
};

using Sizes = std::map<const void*, std::size_t, std::less<>,
                       MallocAllocator<std::pair<const void* const, std::size_t>>>;

/// Never destroyed: static objects allocate before it would be built and free after it would go.
Sizes& sizes() {
  alignas(Sizes) static std::byte storage[sizeof(Sizes)];
  static Sizes* table = new (storage) Sizes;
  return *table;
}

}  // namespace

void* allocate(std::size_t alignment, std::size_t size) {
  void* block = nullptr;
  alignment = std::bit_ceil(std::max(alignment, alignof(std::max_align_t)));
  if (size > UINT32_MAX || posix_memalign(&block, alignment, size) != 0) return nullptr;
  sizes()[block] = size;
  return block;
}

std::size_t sizeOf(const void* block) {
  const auto found = sizes().find(block);
  return found == sizes().end() ? 0 : found->second;
}

void free(void* block) {
  if (sizes().erase(block)) std::free(block);
}

}  // namespace system_blocks
