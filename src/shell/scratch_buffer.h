// Temporary space that any function may use until it returns. Main thread only.
#pragma once

#include "platform/memory/program_heap.h"

inline void* g_pScratchAddr;

inline void ScratchAddrInit() {
  constexpr unsigned kAlignment = 64;
  constexpr unsigned kBytes = 32768;
  g_pScratchAddr = GmemHeap_memalign(kAlignment, kBytes);
}
