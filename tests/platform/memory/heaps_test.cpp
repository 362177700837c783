/*
 * Exercises the heaps one by one on memory the tests own, then the program heap that chooses
 * between cells and larger units, and last the deferred free and the task manager. Exact addresses
 * and sizes pin down the layout, while churn() mixes random sizes and lifetimes and leaves the
 * heap empty, so a test can check that the free memory has merged again. Tests about returned
 * pages ask the kernel through mincore() which pages are still resident.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "platform/memory/addresses.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/large_heap.h"
#include "platform/memory/link_block_heap.h"
#include "platform/memory/program_heap.h"
#include "platform/memory/small_heap.h"

namespace {

/// Memory for a heap under test, aligned to 64.
struct Area {
  // The size must be a multiple of 64, as aligned_alloc() is asked for that alignment.
  explicit Area(std::size_t bytes) : size(bytes) {}
  ~Area() { std::free(start); }

  // Has to stay above start, whose initializer reads it.
  std::size_t size;
  char* start = static_cast<char*>(std::aligned_alloc(64, size));
};

/// Allocates and frees at random, and checks that no block is misaligned or overwritten.
void churn(unsigned seed, std::size_t largest, auto allocate, auto release) {
  std::mt19937 random(seed);
  std::string_view blocks[24];
  const auto drop = [&](std::string_view& block) {
    if (block.empty()) return;
    // A block is filled with the low byte of its own size, so a stray write by a neighbour shows
    // up here. A block of 300 bytes holds the value 44 throughout.
    EXPECT_EQ(block.find_first_not_of(static_cast<char>(block.size())), block.npos);
    release(const_cast<char*>(block.data()));
    block = {};
  };
  for (int round = 0; round < 400; ++round) {
    std::string_view& block = blocks[random() % std::size(blocks)];
    // Empties the slot before asking again, so its old memory is already back in the heap.
    drop(block);
    // At least 1, because an empty view marks a slot without a block.
    const std::size_t size = 1 + random() % largest;
    void* data = allocate(size, random());
    // A full heap may return null. The slot then stays empty and the round goes on.
    if (data) block = {static_cast<char*>(std::memset(data, static_cast<char>(size), size)), size};
  }
  // Frees what is left, which lets the caller expect a heap in one piece afterwards.
  std::ranges::for_each(blocks, drop);
}

class LargeHeap : public testing::Test {
 protected:
  LargeHeap() { heap.init(area.start, area.size); }

  // Counts the free blocks and, on the way, expects the heap's own consistency check to pass.
  std::uint32_t freeBlocks() {
    std::uint32_t count = 0;
    EXPECT_TRUE(heap.checkEmptySize(nullptr, nullptr, nullptr, nullptr, nullptr, &count));
    return count;
  }

  Area area{1 << 16};
  heap_dual heap;
};

TEST_F(LargeHeap, PlacesFreshBlocksFromBothEnds) {
  auto* top = static_cast<char*>(heap.malloc(40));
  auto* bottom = static_cast<char*>(heap.mallocR(41));
  // 40 usable bytes fit the smallest block at the very top. Sizes then grow by 64, so 41 bytes get
  // 40 + 64 = 104.
  EXPECT_EQ(top, area.start + area.size - 64);
  EXPECT_EQ(bottom, area.start + 64);
  EXPECT_EQ(std::string(top, 40) + std::string(bottom, 41), std::string(81, '\xBB'));
  EXPECT_EQ(heap_dual::usableSize(bottom), 104U);

  heap.free(top);
  // Freeing the same block again must change nothing: one free block remains between the bottom
  // block and the end.
  heap.free(top);
  EXPECT_EQ(freeBlocks(), 1U);
}

TEST_F(LargeHeap, MergesBackIntoOneBlockAfterAnyUse) {
  const std::uint32_t whole = heap.largestFreeSize();
  const auto allocate = [&](std::size_t size, unsigned choice) {
    // Gives 16 to 1024 in powers of two, while bit 256 of the same number picks the end of the
    // heap to allocate from.
    const std::size_t alignment = 16U << choice % 7;
    void* data = choice & 256 ? heap.memalign(alignment, size) : heap.memalignR(alignment, size);
    EXPECT_EQ(addressOf(data) % alignment, 0U);
    return data;
  };
  churn(1, 6000, allocate, [&](void* data) { heap.free(data); });
  EXPECT_EQ(freeBlocks(), 1U);
  EXPECT_EQ(heap.largestFreeSize(), whole);
}

TEST_F(LargeHeap, ShrinksInPlaceAndKeepsTheContentWhenItGrows) {
  void* block = std::strcpy(static_cast<char*>(heap.malloc(1000)), "kept");
  EXPECT_EQ(heap.realloc(block, 10), block);
  // The block sits at the top, so the cut-off tail is a second free block beside the large one
  // below.
  EXPECT_EQ(freeBlocks(), 2U);
  // A request that cannot fit returns null and leaves the old block valid, which the next line
  // relies on.
  EXPECT_EQ(heap.realloc(block, area.size), nullptr);
  EXPECT_STREQ(static_cast<char*>(heap.realloc(block, 5000)), "kept");
}

TEST_F(LargeHeap, SearchesAgainWhenTheCallbackFreesMemory) {
  heap.settings.noMemoryUser = heap.malloc(60000);
  // 60000 of the 65536 bytes are taken and no callback is set yet, so this fails at once.
  EXPECT_EQ(heap.malloc(30000), nullptr);
  // Frees the block handed over as user data and returns 1, which makes the heap search again.
  heap.settings.noMemory = [](void* block, heap_dual* full) { return full->free(block), 1; };
  EXPECT_NE(heap.malloc(30000), nullptr);
}

TEST(LargeHeapPages, AFreeBlockGivesBackItsPagesAndStaysUsable) {
  constexpr std::size_t kSize = 1 << 18, kBlock = 100 << 10, kPage = 4096;
  void* const mapped =
      mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  heap_dual heap;
  heap.init(mapped, kSize);
  auto* freed = static_cast<char*>(heap.malloc(kBlock));
  auto* kept = static_cast<char*>(heap.malloc(40));
  // Touches the whole block, so that its pages are resident and their release can be seen.
  std::memset(freed, 1, kBlock);
  std::strcpy(kept, "kept");
  heap.free(freed);
  heap.releaseFreePages();

  // Rounds up to the first page that lies wholly inside the freed block. A page shared with a
  // neighbour or a header cannot be given back.
  auto* const firstPage = pointerTo<char>(alignUp(addressOf(freed), kPage));
  unsigned char pages[kBlock / kPage];
  // Whole pages only, at most 25, which is the length of the array above.
  const std::size_t count = (freed + kBlock - firstPage) / kPage;
  ASSERT_EQ(mincore(firstPage, count * kPage, pages), 0);
  EXPECT_EQ(std::count_if(pages, pages + count, [](unsigned char page) { return page & 1; }), 0);
  EXPECT_STREQ(kept, "kept");
  EXPECT_TRUE(heap.checkEmptySize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_NE(heap.malloc(kBlock), nullptr);
  munmap(mapped, kSize);
}

TEST(SmallHeap, ReusesAnEmptiedPoolLastAndFailsWithoutOne) {
  const Area area(3 * 32768);
  const auto heap = std::make_unique<memcell_pools_heap>();
  heap->init(area.start, area.size);
  heap->free(heap->allocate(16));
  // Pool 0 has been used and emptied, so the untouched pool 1 is taken first. 17 bytes need a
  // 32-byte cell, and the next request shares that pool.
  EXPECT_EQ(heap->allocate(17), area.start + 32768);
  EXPECT_EQ(heap->allocate(32), area.start + 32768 + 32);
  EXPECT_EQ(heap->allocate(32768), area.start + 65536);
  // No untouched pool is left, so the emptied pool 0 is taken and cut into 16-byte cells.
  EXPECT_EQ(heap->allocate(1), area.start);
  // 40 bytes need a larger cell than either open pool has, and there is no pool left to assign. 32
  // is the largest size that can still be served.
  EXPECT_EQ(heap->allocate(40), nullptr);
  EXPECT_EQ(heap->maxSize(), 32U);
  EXPECT_EQ(heap->usedSize(), 32768U + 32 + 32 + 16);
}

TEST(SmallHeap, GivesBackThePagesOfEmptiedPoolsOnly) {
  constexpr std::size_t kPool = memcell_pools_heap::kPoolSize;
  void* const mapped =
      mmap(nullptr, 3 * kPool, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* const area = static_cast<char*>(mapped);
  const auto resident = [area](int pool) {
    unsigned char pages[kPool / 4096];
    mincore(area + pool * kPool, kPool, pages);
    return std::ranges::count_if(pages, [](unsigned char page) { return page & 1; });
  };
  const auto heap = std::make_unique<memcell_pools_heap>();
  heap->init(area, 3 * kPool);
  void* small = heap->allocate(16);
  void* whole = heap->allocate(kPool);
  auto* kept = static_cast<char*>(heap->allocate(32));
  std::strcpy(kept, "kept");
  heap->free(small);
  heap->free(whole);
  heap->releaseEmptiedPools();
  EXPECT_EQ(resident(0), 0);
  EXPECT_EQ(resident(1), 0);
  // All 8 pages of the pool in use stay, although the test itself writes just 5 bytes there.
  EXPECT_EQ(resident(2), static_cast<long>(kPool / 4096));
  EXPECT_STREQ(kept, "kept");

  // A released pool is assigned again like any other.
  EXPECT_EQ(heap->allocate(16), area);
  munmap(mapped, 3 * kPool);
}

TEST(LinkBlockHeap, CarvesFromTheTopAndMergesBackAfterAnyUse) {
  const Area area(1024);
  CLinkBlockHeap heap;
  heap.init(area.start, 1024);
  void* first = heap.alloc(100, 16);
  void* second = heap.alloc(100, 16);
  // 100 is rounded up to 112, and 1024 - 112 = 912. The next block lies 112 bytes plus a 16-byte
  // header lower, at 784.
  EXPECT_EQ(first, area.start + 912);
  EXPECT_EQ(second, area.start + 784);
  heap.free(first);
  heap.free(second);

  const auto allocate = [&](std::size_t size, unsigned choice) {
    return choice & 1 ? heap.alloc(size, 16) : heap.allocR(size, 16);
  };
  churn(2, 60, allocate, [&](void* data) { heap.free(data); });
  // 1008 bytes and the 16-byte header make up the full 1024, so this succeeds only if the free
  // memory is one region again.
  void* whole = heap.alloc(1008, 16);
  EXPECT_EQ(whole, area.start + 16);
  heap.free(whole);
  std::uint32_t freeBytes = 0, usedBytes = 0, regions = 0, allocations = 0;
  heap.getStatus(&freeBytes, &usedBytes, &regions, &allocations);
  EXPECT_EQ(std::tuple(freeBytes, usedBytes, regions, allocations), std::tuple(1024U, 0U, 1U, 0U));
}

TEST(LinkBlockHeap, KeepsTheRegionTheHeadGaveUpUntilMemoryReturnsToIt) {
  const Area area(1024);
  CLinkBlockHeap heap;
  heap.init(area.start, 1024);
  const auto status = [&] {
    std::uint32_t freeBytes = 0, usedBytes = 0, regions = 0, allocations = 0;
    heap.getStatus(&freeBytes, &usedBytes, &regions, &allocations);
    // Used bytes are left out, as the tests below compare free bytes, regions and allocations.
    return std::tuple(freeBytes, regions, allocations);
  };
  // R blocks carry one more alignment step in front: 32 + 224 bytes each, from the bottom.
  void* low = heap.allocR(224, 16);
  void* middle = heap.allocR(224, 16);
  void* high = heap.alloc(496, 16);
  EXPECT_EQ(std::tuple(low, middle, high),
            std::tuple(area.start + 32, area.start + 288, area.start + 528));
  // No byte is free, yet one region is counted: the empty one the head still holds.
  EXPECT_EQ(status(), std::tuple(0U, 1U, 3U));

  // The head moves down to the freed block; the empty region it held stays listed behind it.
  heap.free(low);
  EXPECT_EQ(status(), std::tuple(256U, 2U, 2U));
  heap.free(high);
  // The 512 bytes of the high block go into the listed empty region, so the count stays at 2.
  // Freeing the middle block then joins both.
  EXPECT_EQ(status(), std::tuple(768U, 2U, 1U));
  heap.free(middle);
  EXPECT_EQ(status(), std::tuple(1024U, 1U, 0U));
  EXPECT_EQ(heap.alloc(1008, 16), area.start + 16);
}

class ProgramHeap : public testing::Test {
 protected:
  ProgramHeap() { GmemHeap_init(); }
  ~ProgramHeap() override { GmemHeap_term(); }
};

TEST_F(ProgramHeap, ChoosesCellsOrUnitsBySize) {
  for (const auto& [size, usable] :
       {std::pair{1U, 16U}, {16, 16}, {17, 32}, {32768, 32768}, {32769, 32808}}) {
    EXPECT_EQ(GmemHeap_msize(GmemHeap_malloc(size)), usable) << size;
  }
  // An aligned request goes to the large heap even for a single byte.
  EXPECT_TRUE(GmemHeap_on_large_heap(GmemHeap_memalign(16, 1)));
}

TEST_F(ProgramHeap, RefusesSizesThatDoNotFitButGivesEmptyObjectsAnAddress) {
  // The product is 0x100010000, which cut to 32 bits would be a harmless-looking 0x10000. The
  // object size below would likewise shrink to 16.
  EXPECT_EQ(GmemHeap_calloc(0x10000, 0x10001), nullptr);
  EXPECT_EQ(GmemHeap_malloc(0xFFFFFFF0), nullptr);
  EXPECT_EQ(allocateObject(0x100000010), nullptr);
  EXPECT_EQ(GmemHeap_malloc(0), nullptr);
  EXPECT_NE(allocateObject(0), nullptr);
}

TEST_F(ProgramHeap, ALargeBlockCutShortStaysInPlaceAndGivesBackTheCutPages) {
  constexpr std::size_t kWhole = 8 << 20, kKept = 1 << 20, kPage = 4096;
  auto* const block = static_cast<char*>(GmemHeap_malloc(kWhole));
  ASSERT_NE(block, nullptr);
  std::memset(block, 7, kWhole);
  // No release call follows: the shrinking realloc itself has to give the pages back.
  EXPECT_EQ(GmemHeap_realloc(block, kKept), block);
  EXPECT_EQ(std::count(block, block + kKept, 7), static_cast<std::ptrdiff_t>(kKept));

  // The first page after the kept bytes holds the freed block's header.
  auto* const firstPage = pointerTo<char>(alignUp(addressOf(block + kKept), kPage) + kPage);
  // 7 MB are 1792 pages. Two are left out, for the rounding and the header page at the front, so
  // the range ends inside the old block.
  constexpr std::size_t kCount = (kWhole - kKept) / kPage - 2;
  std::vector<unsigned char> pages(kCount);
  ASSERT_EQ(mincore(firstPage, kCount * kPage, pages.data()), 0);
  EXPECT_EQ(std::ranges::count_if(pages, [](unsigned char page) { return page & 1; }), 0);

  void* const next = GmemHeap_malloc(kWhole / 2);
  ASSERT_NE(next, nullptr);
  std::memset(next, 1, kWhole / 2);
  GmemHeap_free(next);
  GmemHeap_free(block);
  EXPECT_TRUE(GmemHeap1_checkEmptySize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(ProgramHeap, AZeroFilledObjectThatDoesNotFitIsRefusedByThrowing) {
  struct Huge : CZeroFillNew {
    char bytes[std::size_t{1} << 30];
  };
  // 1 GB is more than the heap can give, and new must throw here rather than hand back null.
  EXPECT_THROW(delete new Huge, std::bad_alloc);
  struct Small : CZeroFillNew {
    int value;
  };
  // Without parentheses new leaves value uninitialized, so the 0 has to come from the class's own
  // allocation.
  const std::unique_ptr<Small> small(new Small);
  EXPECT_EQ(small->value, 0);
}

TEST_F(ProgramHeap, StaticObjectsMayStillReadFreeAndAllocateAfterItsEnd) {
  char* old = std::strcpy(static_cast<char*>(allocateObject(8)), "node");
  // The fixture's destructor calls this once more, so a second call must be harmless.
  GmemHeap_term();
  EXPECT_STREQ(old, "node");
  freeObject(old);
  void* late = allocateObject(8);
  // The running heap would report a 16-byte cell. 8 shows that the late object comes from
  // elsewhere.
  EXPECT_EQ(GmemHeap_msize(late), 8U);
  freeObject(late);
}

TEST_F(ProgramHeap, ServesSeveralThreadsAtOnce) {
  const std::uint32_t whole = GmemHeap_max_size();
  std::vector<std::jthread> threads;
  for (unsigned seed = 0; seed < 4; ++seed) {
    threads.emplace_back([seed] {
      const auto allocate = [](std::size_t size, unsigned choice) {
        return choice & 1 ? GmemHeap_malloc(size) : GmemHeap_mallocR(size);
      };
      // Sizes up to 60000 lie on both sides of the 32768 limit, so the threads compete for cells
      // and units alike.
      churn(seed, 60000, allocate, GmemHeap_free);
    });
  }
  // Destroying a jthread joins it, so the checks below run with no other user of the heap.
  threads.clear();
  EXPECT_TRUE(GmemHeap_invariant());
  EXPECT_EQ(GmemHeap_max_size(), whole);
}

#ifdef __SANITIZE_ADDRESS__
TEST_F(ProgramHeap, LetsTheSanitizerSeeOverrunsAndUseAfterFree) {
  for (const std::size_t size : {20, 40000}) {
    auto* block = static_cast<char*>(GmemHeap_malloc(size));
    EXPECT_FALSE(__asan_region_is_poisoned(block, size));
    // The poison begins right after the requested size, not after the rounded one: byte 20 is
    // already off limits in a 32-byte cell.
    EXPECT_TRUE(__asan_address_is_poisoned(block + size));
    GmemHeap_free(block);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
  }
}
#endif

TEST_F(ProgramHeap, ADeferredBlockIsFreedByTheSecondRun) {
  const auto manager = std::make_unique<CDelayFreeMgr>();
  const std::uint32_t whole = GmemHeap_max_size();
  manager->add(GmemHeap_malloc(40000));
  manager->run();
  // The first run must leave the block allocated, so that whoever still uses it in this round can
  // finish.
  EXPECT_LT(GmemHeap_max_size(), whole);
  manager->run();
  EXPECT_EQ(GmemHeap_max_size(), whole);
}

TEST(TaskManager, RunsByPriorityWhileTasksDeleteThemselves) {
  struct Task : CTask {
    Task(std::uint16_t priority, std::vector<int>& ran) : CTask(priority), order(ran) {}
    void exec() override {
      order.push_back(priority_);
      // Nothing may touch the task after this, so the manager has to know the next task before it
      // calls exec().
      delete this;
    }
    std::vector<int>& order;
  };
  std::vector<int> order;
  CTaskMgr::create();
  for (const std::uint16_t priority : {5, 1, 3}) g_pTaskMgr->add(new Task(priority, order));
  // A task that was not added can be deleted too. It leaves the list alone, and its 0 is missing
  // from the order below.
  delete new Task(0, order);
  g_pTaskMgr->run();
  EXPECT_EQ(order, std::vector({1, 3, 5}));
  EXPECT_EQ(g_pTaskMgr->count(), 0U);
  CTaskMgr::release();
}

}  // namespace
