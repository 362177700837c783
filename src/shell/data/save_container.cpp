/*
 * Packs a block and masks it with a random word for storage, and reverses both steps. encryptMem
 * compresses first, then writes a header with the mask and both lengths, followed by the masked
 * words. The two ways back share unmask, which checks the outer header against the data and
 * against the compression header inside before anything is decoded. They differ in who provides
 * the memory for the result.
 */
#include "shell/data/save_container.h"

#include <cstring>
#include <span>

#include "library/random.h"
#include "platform/codec/compress.h"
#include "platform/codec/container.h"
#include "records/formats/containers/save_container.h"

namespace {

constexpr std::size_t kWordSize = 4;

// Rounds up: 12 bytes take 3 words, 13 take 4.
std::size_t wordsFor(std::size_t bytes) { return (bytes + kWordSize - 1) / kWordSize; }

/// `count` random bytes below 255, each `spacing` bits above the one before.
std::uint32_t randomWord(int count, int spacing) {
  std::uint32_t word = 0;
  // With a spacing of 8, the bytes 1, 2, 3, 4 give 0x04030201; with 16, the bytes 1, 2 give
  // 0x00020001.
  for (int i = 0; i < count; ++i) word |= static_cast<std::uint32_t>(Frandom(255)) << i * spacing;
  return word;
}

// Exclusive-or undoes itself, so this both masks and unmasks: 0x11223344 with mask 0x01010101
// gives 0x10233245, and the same mask leads back. The size of `words` must be a multiple of four,
// as whole words are copied. memcpy allows for data at any alignment.
void copyMasked(ByteSpan words, std::uint32_t mask, std::uint8_t* out) {
  for (std::size_t at = 0; at < words.size(); at += kWordSize) {
    std::uint32_t word;
    std::memcpy(&word, &words[at], kWordSize);
    word ^= mask;
    std::memcpy(out + at, &word, kWordSize);
  }
}

}  // namespace

int NEncrypt::encryptMem(void*& out, unsigned& outSize, const void* data, unsigned size) {
  out = nullptr;
  outSize = 0;
  unsigned char* packed = nullptr;
  unsigned length = 0;
  const bool whole = CCompress::slideEnc2(data, size, packed, length, CCompress::kNoEncodeLimit,
                                          CCompress::kAllWindows);
  // Frees the packed data on every way out, including the early returns.
  const HeapBytes owner(packed);
  if (!whole) return 0;

  SaveContainerHeader header;
  std::memcpy(header.signature, encryptSig, sizeof encryptSig);
  header.mask = randomWord(4, 8);
  header.filler = randomWord(2, 16);
  // The body is stored in whole words, while `length` keeps the exact number of packed bytes for
  // the decoder.
  header.words = wordsFor(length);
  header.length = length;

  const std::size_t bodySize = header.words * kWordSize;
  auto* const container = static_cast<std::uint8_t*>(GmemHeap_malloc(sizeof header + bodySize));
  if (!container) return 0;
  std::memcpy(container, &header, sizeof header);
  copyMasked({packed, bodySize}, header.mask, container + sizeof header);
  out = container;
  outSize = sizeof header + bodySize;
  return 1;
}

namespace {

/// The unmasked packed data of a whole container, or null. `inner` is its compression header.
HeapBytes unmask(const void* data, unsigned size, compressed::ContainerHeader& inner,
                 unsigned& length) {
  ByteReader reader(bytesAt(data, size));
  const auto header = reader.read<SaveContainerHeader>();
  if (std::memcmp(header.signature, encryptSig, sizeof encryptSig) != 0) return nullptr;
  if (header.length < kContainerHeaderSize || header.words != wordsFor(header.length)) {
    return nullptr;
  }
  const ByteSpan body = reader.take(header.words * kWordSize);
  // Sized for the whole words that copyMasked writes, which can be up to three bytes more than
  // header.length.
  HeapBytes packed = reader.ok() ? alignedBlock(body.size()) : nullptr;
  if (!packed) return nullptr;
  copyMasked(body, header.mask, packed.get());

  const auto container = readContainer(packed.get(), header.length);
  // The packed size is stored twice, once outside the mask and once under it, and the two must
  // agree.
  if (!container || container->header.packedSize != header.length) return nullptr;
  inner = container->header;
  length = header.length;
  return packed;
}

}  // namespace

bool NEncrypt::decryptMem(void*& out, unsigned& outSize, const void* data, unsigned size) {
  out = nullptr;
  outSize = 0;
  compressed::ContainerHeader inner{};
  unsigned length = 0;
  const HeapBytes packed = unmask(data, size, inner, length);
  if (!packed) return false;
  // Goes in as null and comes back as the codec's own block, which then passes to the caller.
  unsigned char* plain = nullptr;
  if (!CCompress::slideDec2(packed.get(), length, plain, outSize, CCompress::kNoDecodeLimit)) {
    return false;
  }
  out = plain;
  return true;
}

bool NEncrypt::decryptInto(std::span<std::uint8_t> out, unsigned& heldSize, const void* data,
                           unsigned size) {
  heldSize = 0;
  compressed::ContainerHeader inner{};
  unsigned length = 0;
  const HeapBytes packed = unmask(data, size, inner, length);
  if (!packed) return false;
  // Set before the comparison, so a caller with 1000 bytes that meets a block of 1200 gets false,
  // reads 1200 here and finds `out` untouched.
  heldSize = inner.unpackedSize;
  // The codec fills as much as the container says, so only a block of this size may be decoded.
  if (heldSize != out.size()) return false;
  unsigned char* plain = out.data();
  unsigned plainSize = 0;
  return CCompress::slideDec2(packed.get(), length, plain, plainSize, CCompress::kNoDecodeLimit) &&
         plainSize == out.size();
}
