/*
 * Appending returns the offset where the data began, which a caller can keep and later pass to
 * `patch`.
 */
#include "datagen/core/byte_writer.h"

#include "datagen/core/error.h"

namespace datagen {

std::size_t ByteWriter::putBytes(ByteSpan bytes) {
  const std::size_t offset = size();
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return offset;
}

std::size_t ByteWriter::putText(std::string_view text) {
  const std::size_t offset = putBytes(bytesAt(text.data(), text.size()));
  putZeros(1);
  return offset;
}

void ByteWriter::patchBytes(std::size_t offset, ByteSpan bytes) {
  // Patching never lengthens the file, so the range is checked before memcpy could write past the
  // vector's end.
  if (!ByteReader(bytes_).holds(offset, bytes.size())) fail("a patch lies outside the file");
  std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
}

}  // namespace datagen
