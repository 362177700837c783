/*
 * Gives a block's whole pages back to the kernel, and clears it by hand when it has none or
 * madvise fails.
 */
#include "platform/memory/zero_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/memory/addresses.h"

void zeroAndRelease(void* block, std::size_t size) {
  const std::size_t pageSize = sysconf(_SC_PAGESIZE);
  const std::uintptr_t start = addressOf(block);
  const std::uintptr_t end = start + size;
  const std::uintptr_t pagesStart = alignUp(start, pageSize);
  const std::uintptr_t pagesEnd = alignDown(end, pageSize);
  if (pagesStart < pagesEnd &&
      madvise(pointerTo(pagesStart), pagesEnd - pagesStart, MADV_DONTNEED) == 0) {
    // With 4096-byte pages, a block from 0x1800 to 0x4200 drops 0x2000 to 0x4000 and clears 0x800
    // bytes before and 0x200 after.
    std::memset(block, 0, pagesStart - start);
    std::memset(pointerTo(pagesEnd), 0, end - pagesEnd);
  } else if (size > 0) {
    std::memset(block, 0, size);
  }
}
