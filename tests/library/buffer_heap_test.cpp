/*
 * Drives a heap laid over a 256-byte array and checks exact addresses, which can be foretold
 * because a 16-byte header precedes each block and the array is aligned to 64.
 */
#include "library/buffer_heap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct BufferHeap : testing::Test {
  alignas(64) char buffer[256] = {};
  Vel::Util::clsHeapMemory heap{buffer, sizeof buffer};
};

TEST_F(BufferHeap, FitsBlocksIntoTheFirstGap) {
  void* const first = heap.mAllocate(32, 16);
  EXPECT_EQ(first, buffer + 16);
  EXPECT_EQ(heap.mAllocate(32, 16), buffer + 64);
  EXPECT_EQ(heap.mAllocate(0, 4), nullptr);
  // Past byte 96, data aligned to 64 starts at 128 and leaves 128 bytes; aligned to 16 it starts
  // at 112, so 144 bytes would fit and 145 do not.
  EXPECT_EQ(heap.mGetLargestFreeBlockSize(64), 128);
  EXPECT_EQ(heap.mAllocate(145, 16), nullptr);

  EXPECT_EQ(heap.mFree(buffer + 20), -1);
  EXPECT_EQ(heap.mFree(first), 0);
  EXPECT_EQ(heap.bytesInUse(), 32u);
  EXPECT_EQ(heap.mAllocate(20, 4), first);
}

TEST_F(BufferHeap, GivesUpOnGapsOf32Bytes) {
  heap.mAllocate(256 - 16 - 32, 1);
  EXPECT_EQ(heap.mAllocate(1, 1), nullptr);
  heap.mPurgeAll();
  heap.mAllocate(256 - 16 - 33, 1);
  EXPECT_EQ(heap.mAllocate(17, 1), buffer + 239);
}

TEST_F(BufferHeap, GrowsInPlaceUntilTheNextBlock) {
  void* const block = std::strcpy(static_cast<char*>(heap.mAllocate(8, 16)), "kept");
  heap.mAllocate(8, 64);
  // The next block's header starts at 48, and the 32 bytes before it take 31 but not 32.
  EXPECT_EQ(heap.mReallocate(block, 31, 16), block);
  void* const moved = heap.mReallocate(block, 32, 16);
  EXPECT_EQ(moved, buffer + 96);
  EXPECT_STREQ(static_cast<char*>(moved), "kept");
  EXPECT_FALSE(heap.mHasFragment(block));
}

}  // namespace
