// Bytes that are joined without being moved. The game's data is hundreds of megabytes in containers
// within containers, and copying it at each level would take far longer than writing it.
#pragma once

#include <memory>
#include <vector>

#include "datagen/core/byte_writer.h"

namespace datagen {

class Rope {
 public:
  struct Strand {
    std::shared_ptr<const void> owner;  ///< Keeps the bytes alive.
    ByteSpan bytes;
  };

  Rope() = default;
  Rope(Bytes bytes);  // Implicit: plain bytes are a rope of one strand.
  explicit Rope(Strand strand) : strands_{strand}, size_(strand.bytes.size()) {}

  std::size_t size() const { return size_; }
  const std::vector<Strand>& strands() const { return strands_; }

  void append(const Rope& more);
  /// Appends zeros.
  void alignTo(std::size_t alignment) { append(Bytes(alignUp(size_, alignment) - size_)); }

  Bytes joined() const;

 private:
  std::vector<Strand> strands_;
  std::size_t size_ = 0;
};

}  // namespace datagen
