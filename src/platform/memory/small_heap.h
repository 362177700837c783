// The program heap's allocator for small objects: 32 KiB pools, each cut into cells of one
// power-of-two size for as long as any of them is in use. The caller does the locking.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

class memcell_pools_heap {
 public:
  static constexpr std::uint32_t kSmallestCell = 16;
  static constexpr std::uint32_t kPoolSize = 32768;
  static constexpr std::uint32_t kMaxPools = 3072;
  static constexpr int kClasses = 12;

  void init(void* area, std::size_t length);
  /// Forgets every pool.
  void term() { init(nullptr, 0); }

  /// A cell of the smallest class that holds `size`, not cleared. Null, with a log line, when
  /// there is none.
  void* allocate(std::uint32_t size);
  void free(void* cell);

  /// Gives the pages of the pools emptied since the last call back to the system. A pool is
  /// filled with zeros when it is next assigned, so none of its content is lost.
  void releaseEmptiedPools();

  bool contains(const void* address) const;
  std::uint32_t cellSize(const void* cell) const;

  /// The largest request that can be served now.
  std::uint32_t maxSize() const;
  std::uint32_t capacity() const { return poolCount_ * kPoolSize; }
  std::uint32_t totalFreeSize() const;
  std::uint32_t totalSlack() const;
  std::uint32_t usedSize() const { return capacity() - totalSlack() - totalFreeSize(); }

  /// False, with a log line, when a pool lies on another class's list.
  bool invariant() const;
  void logReport() const;

 private:
  struct FreeCell {
    FreeCell* next;
  };

  /// A pool's descriptor. The head of each circular list is one too.
  struct Pool {
    Pool* previous = nullptr;
    Pool* next = nullptr;
    FreeCell* freeCells = nullptr;
    std::uint16_t cellSize = 0;  ///< 0 while the pool is unassigned.
    std::uint16_t cells = 0;
    std::uint16_t cellsInUse = 0;

    bool hasFreeCell() const { return cellsInUse < cells; }
    std::uint32_t slack() const { return cells ? kPoolSize - cells * cellSize : 0; }
    void linkAfter(Pool* before);
    void unlink() const;
  };

  static Pool* firstWithFreeCell(const Pool& list);
  static int length(const Pool& list);
  Pool* assignPool(Pool& list);
  std::size_t poolIndex(const void* cell) const;

  std::uintptr_t area_ = 0;
  std::uint32_t poolCount_ = 0;
  Pool pools_[kMaxPools];
  Pool unassigned_;
  Pool classes_[kClasses];
  std::bitset<kMaxPools> emptied_;  ///< Pools whose pages are still held, by index.
};
