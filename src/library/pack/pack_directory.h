// The header and entries of a VELPACK archive, checked once as they are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "library/pack/heap_block.h"
#include "records/formats/containers/pack.h"

class PackDirectory {
 public:
  /// Reads the directory of a pack of `packSize` bytes through `read(offset, destination, size)`.
  /// When it is damaged, or a member lies outside the pack: logs `name`, stays empty, gives false.
  template <typename Read>
  bool load(const char* name, std::size_t packSize, Read read) {
    pack::Header header{};
    const bool good = packSize >= sizeof header && read(0, &header, sizeof header) &&
                      allocate(header, packSize) && read(0, block_.data(), block_.size()) &&
                      membersFit(packSize);
    if (!good) refuse(name);
    return good;
  }

  void clear() { block_.reset(); }
  const void* bytes() const { return block_.data(); }
  std::span<const pack::Entry> entries() const;

  /// The first entry whose name is a beginning of `name`, or null.
  const pack::Entry* find(const char* name) const;

 private:
  bool allocate(const pack::Header& header, std::size_t packSize);
  bool membersFit(std::size_t packSize) const;
  void refuse(const char* name);

  HeapBlock block_;
};
