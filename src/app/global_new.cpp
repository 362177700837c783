// Sends every new and delete of the executable to the program heap.
#include <cstddef>
#include <new>

#include "platform/memory/program_heap.h"

// A sanitizer brings its own operators, which check more, and with its runtime linked these could
// not be hidden from the GL driver.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

/// A full heap ends the game through the handler of a lack of memory, rather than handing a null
/// object on.
void* allocateOrThrow(std::size_t size) {
  void* const object = allocateObject(size);
  if (!object) throw std::bad_alloc();
  return object;
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }

void operator delete(void* object) noexcept { freeObject(object); }
void operator delete[](void* object) noexcept { freeObject(object); }
void operator delete(void* object, std::size_t) noexcept { freeObject(object); }
void operator delete[](void* object, std::size_t) noexcept { freeObject(object); }

#endif
