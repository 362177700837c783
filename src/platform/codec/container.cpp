/*
 * Recognises, reads and writes the container header and allocates the blocks that the methods
 * fill. A decoder calls readContainer first and gets a header copy plus a view of the payload, so
 * the container's memory must outlive that view. Encoders write the header last, when the packed
 * size is known.
 */
#include "platform/codec/container.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/log.h"

using compressed::Method;

namespace {

std::uint64_t roomFor(std::uint64_t size, unsigned granule) {
  // With a granule of 128, 130 becomes 256 and 0 becomes 128. The 64-bit sum cannot wrap for
  // 32-bit sizes.
  return (std::max<std::uint64_t>(size, 1) + granule - 1) / granule * granule;
}

}  // namespace

bool isContainer(ByteSpan bytes) {
  const std::string_view magic = compressed::kContainerMagic;
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

std::optional<Container> readContainer(const void* container, std::size_t size) {
  const ByteSpan bytes = bytesAt(container, size != 0 ? size : UINT32_MAX);
  if (!isContainer(bytes)) return std::nullopt;
  ByteReader reader(bytes);
  const auto header = reader.read<compressed::ContainerHeader>();
  const std::uint64_t packed = header.packedSize;
  // Huffman containers store their size in bits, header included: 8195 bits occupy 1025 bytes.
  const std::uint64_t total = header.method == Method::kHuffman ? (packed + 7) / 8 : packed;
  // Checked first, as the subtraction below would wrap.
  if (total < kContainerHeaderSize) return std::nullopt;
  const ByteSpan payload = reader.take(total - kContainerHeaderSize);
  if (!reader.ok()) return std::nullopt;
  return Container{header, payload};
}

std::optional<Container> readContainer(const void* container, std::size_t size, Method method) {
  const auto found = readContainer(container, size);
  // Bytes that are no container at all return empty here without a message.
  if (!found || found->header.method == method) return found;
  if (method == Method::kZlib) {
    err_printf("エンコードタイプが違う\n");
  } else {
    std::puts("エンコードタイプが違う");
  }
  return std::nullopt;
}

void writeContainerHeader(std::uint8_t* out, Method method, std::uint32_t packedSize,
                          std::uint32_t unpackedSize) {
  compressed::ContainerHeader header{{}, method, packedSize, unpackedSize};
  compressed::kContainerMagic.copy(header.magic, sizeof header.magic);
  std::memcpy(out, &header, sizeof header);
}

HeapBytes zeroedBlock(std::uint64_t size, unsigned granule) {
  return HeapBytes(static_cast<std::uint8_t*>(GmemHeap_calloc(1, roomFor(size, granule))));
}

HeapBytes alignedBlock(std::uint64_t size) {
  return HeapBytes(static_cast<std::uint8_t*>(GmemHeap_memalign(64, roomFor(size, 4))));
}
