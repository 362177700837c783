/*
 * Keeps bytes as a list of shared strands: append copies list entries, and only joined copies the
 * bytes.
 */
#include "datagen/core/rope.h"

namespace datagen {

Rope::Rope(Bytes bytes) : size_(bytes.size()) {
  if (bytes.empty()) return;
  // The span points into the shared vector, so it stays valid when the rope is copied.
  const auto owner = std::make_shared<const Bytes>(std::move(bytes));
  strands_.push_back({owner, *owner});
}

void Rope::append(const Rope& more) {
  strands_.insert(strands_.end(), more.strands_.begin(), more.strands_.end());
  size_ += more.size_;
}

Bytes Rope::joined() const {
  Bytes bytes;
  bytes.reserve(size_);
  for (const Strand& strand : strands_) {
    bytes.insert(bytes.end(), strand.bytes.begin(), strand.bytes.end());
  }
  return bytes;
}

}  // namespace datagen
