/*
 * Gives the whole pages inside a block back with madvise and clears by hand what zeroing callers
 * still need cleared.
 */
#include "platform/memory/pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/memory/addresses.h"

namespace {

struct Stretch {
  std::uintptr_t start;
  std::uintptr_t end;
};

/// Returns the part that now reads as zeros, which may be empty.
Stretch releaseWholePages(Stretch block) {
  const std::size_t pageSize = sysconf(_SC_PAGESIZE);
  // Rounding inwards spares neighbours on shared pages: with 4096-byte pages, 0x1800 to 0x4400
  // gives up 0x2000 to 0x4000.
  const Stretch pages{alignUp(block.start, pageSize), alignDown(block.end, pageSize)};
  const bool released =
      pages.start < pages.end &&
      madvise(pointerTo(pages.start), pages.end - pages.start, MADV_DONTNEED) == 0;
  // An empty stretch at the block's end makes the first memset in zeroAndRelease cover everything.
  return released ? pages : Stretch{block.end, block.end};
}

}  // namespace

void releasePages(void* block, std::size_t size) {
  releaseWholePages({addressOf(block), addressOf(block) + size});
}

void zeroAndRelease(void* block, std::size_t size) {
  if (size == 0) return;
  const Stretch whole{addressOf(block), addressOf(block) + size};
  const Stretch zeroed = releaseWholePages(whole);
  std::memset(block, 0, zeroed.start - whole.start);
  std::memset(pointerTo(zeroed.end), 0, whole.end - zeroed.end);
}

void releaseFreeSystemPages() { malloc_trim(0); }
