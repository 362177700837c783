// What the methods of the compression container share: its header and their output blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/memory/program_heap.h"
#include "records/byte_reader.h"
#include "records/formats/containers/compressed.h"

inline constexpr unsigned kContainerHeaderSize = sizeof(compressed::ContainerHeader);

using HeapBytes = std::unique_ptr<std::uint8_t[], GmemHeapDeleter>;

struct Container {
  compressed::ContainerHeader header;
  ByteSpan payload;
};

bool isContainer(ByteSpan bytes);

/// Empty unless a whole container lies within `size` bytes; a `size` of 0 trusts the header.
std::optional<Container> readContainer(const void* container, std::size_t size);
/// The same, but also empty (and reported) for a container of another method.
std::optional<Container> readContainer(const void* container, std::size_t size,
                                       compressed::Method method);

void writeContainerHeader(std::uint8_t* out, compressed::Method method, std::uint32_t packedSize,
                          std::uint32_t unpackedSize);

/// A block of zeros, rounded up to `granule` bytes and never empty. Null without memory.
HeapBytes zeroedBlock(std::uint64_t size, unsigned granule = 4);
/// An unfilled, 64-byte-aligned block, rounded up to 4 bytes and never empty. Null without memory.
HeapBytes alignedBlock(std::uint64_t size);

/// Passes a finished block to a method's caller.
inline bool handOver(HeapBytes block, std::size_t size, unsigned char*& out, unsigned& outSize) {
  out = block.release();
  outSize = out ? static_cast<unsigned>(size) : 0;
  return out != nullptr;
}
