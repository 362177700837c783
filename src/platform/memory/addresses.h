// Address arithmetic for the heaps, and the marks by which AddressSanitizer sees into them.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

inline std::uintptr_t addressOf(const void* pointer) {
  return reinterpret_cast<std::uintptr_t>(pointer);
}

template <typename T = void>
T* pointerTo(std::uintptr_t address) {
  return reinterpret_cast<T*>(address);
}

constexpr std::uintptr_t alignDown(std::uintptr_t value, std::uintptr_t alignment) {
  return value - value % alignment;
}

constexpr std::uintptr_t alignUp(std::uintptr_t value, std::uintptr_t alignment) {
  return alignDown(value + alignment - 1, alignment);
}

/// Makes touching the bytes an error in a sanitizer build.
inline void poison([[maybe_unused]] const void* bytes, [[maybe_unused]] std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
  __asan_poison_memory_region(bytes, size);
#endif
}

inline void unpoison([[maybe_unused]] const void* bytes, [[maybe_unused]] std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
  __asan_unpoison_memory_region(bytes, size);
#endif
}
