// The container object with its layers, and the run-length and zlib methods.
#include "platform/codec/compress.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/codec/container.h"
#include "platform/log.h"

using compressed::Method;

namespace {

// Copies are zero-filled up to a multiple of this: 130 bytes get a block of 256, though the
// recorded size stays 130.
constexpr unsigned kDataGranule = 128;
/// A container can be made to decode to itself.
constexpr int kMaxLayers = 64;

// A control byte with this bit is followed by as many literal bytes as its low seven bits say;
// without it, by one byte to repeat that often.
constexpr std::uint8_t kLiteralFlag = 0x80;
constexpr int kMaxCount = 0x7F;
constexpr int kShortestRun = 4;

// Null when there is no source or no memory; callers pass both cases on as an empty result.
HeapBytes paddedCopy(const unsigned char* bytes, unsigned size) {
  HeapBytes copy = bytes ? zeroedBlock(size, kDataGranule) : nullptr;
  if (copy) std::memcpy(copy.get(), bytes, size);
  return copy;
}

// The header is read once here to choose the method, and the chosen decoder reads and checks it
// again.
bool decodeLayer(const void* layer, unsigned size, unsigned char*& out, unsigned& outSize) {
  const auto container = readContainer(layer, size);
  if (!container) return false;
  switch (container->header.method) {
    case Method::kRunLength: return CCompress::rlDec(layer, size, out, outSize);
    case Method::kWindow: return CCompress::slideDec(layer, size, out, outSize);
    case Method::kHuffman: return CCompress::huffmanDec(layer, size, out, outSize);
    case Method::kOutputWindow:
      return CCompress::slideDec2(layer, size, out, outSize, CCompress::kNoDecodeLimit);
    default: return false;
  }
}

/// The innermost layer's bytes, or null.
HeapBytes unwrap(const unsigned char* container, unsigned& size) {
  // Owns the layer decoded last. It is replaced only after the next layer has been decoded from
  // it, and the caller's container is never freed.
  HeapBytes current;
  for (int layer = 0; layer < kMaxLayers; ++layer) {
    unsigned char* output = nullptr;
    if (!decodeLayer(current ? current.get() : container, size, output, size)) return nullptr;
    current.reset(output);
    // The content alone decides whether to go on, so plain data that begins with the container
    // magic is taken for one more layer.
    if (!isContainer(bytesAt(output, size))) return current;
  }
  return nullptr;
}

/// False when the letter names no method.
bool encodeLayer(const char* letter, const unsigned char* src, unsigned size, unsigned char*& out,
                 unsigned& outSize) {
  switch (std::toupper(static_cast<unsigned char>(letter[0]))) {
    case 'H': CCompress::huffmanEnc(src, size, out, outSize); return true;
    case 'R': CCompress::rlEnc(src, size, out, outSize); return true;
    case 'S':
      // The letter points into the whole methods string, so the next character is visible here. On
      // its own turn the '2' names no method and encode skips it.
      if (letter[1] == '2') {
        CCompress::slideEnc2(src, size, out, outSize, CCompress::kNoEncodeLimit,
                             CCompress::kAllWindows);
      } else {
        CCompress::slideEnc(src, size, out, outSize);
      }
      return true;
    default: return false;
  }
}

// Returns the number of bytes written, or SIZE_MAX on failure, so the caller needs a single
// comparison with the expected size.
std::size_t inflateInto(std::uint8_t* out, unsigned size, ByteSpan payload) {
  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(payload.data());
  stream.avail_in = static_cast<uInt>(payload.size());
  stream.next_out = out;
  stream.avail_out = size;
  // The hooks must be set before inflateInit, which already allocates through them.
  stream.zalloc = CCompress::s_zalloc;
  stream.zfree = CCompress::s_zfree;
  if (inflateInit(&stream) != Z_OK) return SIZE_MAX;
  // A single call has to finish the stream. If the output room runs out first, the result is not
  // Z_STREAM_END and counts as failure.
  const bool ended = inflate(&stream, Z_FINISH) == Z_STREAM_END;
  inflateEnd(&stream);
  return ended ? stream.total_out : SIZE_MAX;
}

}  // namespace

CCompress::CCompress(const unsigned char* src, unsigned size) {
  if (size == 0) {
    // containerSize_ stays 0 here, which marks the container as borrowed; src must then outlive
    // its use by this object.
    if (isContainer(bytesAt(src, kContainerHeaderSize))) container_ = src;
    return;
  }
  setData(src, size);
  // A second copy, so that data_ and container_ own separate blocks and can be replaced
  // independently.
  if (isContainer(bytesAt(src, size))) adoptContainer(paddedCopy(src, size).release(), size);
}

CCompress::~CCompress() {
  setData(nullptr, 0);
  adoptContainer(nullptr, 0);
}

void CCompress::setData(const unsigned char* bytes, unsigned size) {
  // The old block goes before the copy is made, so the bytes passed in must not lie inside data_.
  GmemHeap_free(data_);
  handOver(paddedCopy(bytes, size), size, data_, dataSize_);
}

void CCompress::adoptContainer(unsigned char* block, unsigned size) {
  // A size of 0 means borrowed or absent, so only blocks that this object owns are freed.
  if (containerSize_ != 0) GmemHeap_free(const_cast<unsigned char*>(container_));
  container_ = block;
  containerSize_ = block ? size : 0;
}

// There is no capacity for dst: it must hold the whole unpacked size. With dst, data() becomes
// null while dataSize() still reports the bytes written; if unwrapping fails, both are empty and
// dst is untouched.
void CCompress::decode(void* dst, int) {
  if (!container_) return;
  // For a borrowed container this is 0, which makes the first layer's decoder rely on the header's
  // size.
  unsigned size = containerSize_;
  const HeapBytes output = unwrap(container_, size);
  setData(dst ? nullptr : output.get(), size);
  if (!dst || !output) return;
  std::memcpy(dst, output.get(), size);
  dataSize_ = size;
}

// The first letter makes the innermost layer: "RH" run-length encodes data() and then Huffman
// encodes that container. A string that names no method drops the current container and leaves
// none.
void CCompress::encode(const char* methods) {
  HeapBytes result;
  unsigned size = data_ ? dataSize_ : 0;
  for (; *methods; ++methods) {
    unsigned char* layer = nullptr;
    unsigned layerSize = 0;
    if (!encodeLayer(methods, result ? result.get() : data_, size, layer, layerSize)) continue;
    result.reset(layer);
    size = layerSize;
    // Out of memory: result is already null, so the object ends up without a container rather than
    // with half of the layers.
    if (!layer) break;
  }
  adoptContainer(result.release(), size);
}

int CCompress::runCount(const unsigned char* p, const unsigned char* end) {
  if (p >= end) return 0;
  return static_cast<int>(std::find_if(p, end, [&](unsigned char byte) { return byte != *p; }) - p);
}

// In "abbc" the count is 2: the literal takes the first b, and what follows is looked at afresh as
// a possible run.
int CCompress::noRunCount(const unsigned char* p, const unsigned char* end) {
  if (p >= end) return 0;
  const unsigned char* const pair = std::adjacent_find(p, end);
  return static_cast<int>(pair == end ? end - p : pair - p + 1);
}

void CCompress::rlEnc(const void* src, unsigned size, unsigned char*& out, unsigned& outSize) {
  // Twice the input is enough: a literal costs one byte more than its at least one byte, and a run
  // costs two bytes for four or more.
  HeapBytes block = zeroedBlock(kContainerHeaderSize + std::uint64_t{size} * 2);
  std::size_t written = kContainerHeaderSize;
  for (ByteSpan rest = bytesAt(src, size); block && !rest.empty();) {
    // Looking at most 127 bytes ahead keeps the count within the seven bits of the control byte.
    const std::uint8_t* const reach = rest.data() + std::min<std::size_t>(rest.size(), kMaxCount);
    int count = runCount(rest.data(), reach);
    if (count >= kShortestRun) {
      block[written++] = count;
      block[written++] = rest[0];
    } else {
      count = noRunCount(rest.data(), reach);
      block[written++] = kLiteralFlag | count;
      std::memcpy(&block[written], rest.data(), count);
      written += count;
    }
    rest = rest.subspan(count);
  }
  if (block) writeContainerHeader(block.get(), Method::kRunLength, written, size);
  handOver(std::move(block), written, out, outSize);
}

bool CCompress::rlDec(const void* container, unsigned size, unsigned char*& out,
                      unsigned& outSize) {
  const auto source = readContainer(container, size, Method::kRunLength);
  HeapBytes block = source ? zeroedBlock(source->header.unpackedSize) : nullptr;
  if (!block) return false;

  const std::size_t total = source->header.unpackedSize;
  ByteReader reader(source->payload);
  for (std::size_t written = 0; written < total && reader.remaining() > 0;) {
    const auto control = reader.read<std::uint8_t>();
    // Clamping to the room left keeps a damaged count from writing past the block. A count of 0
    // still uses up payload, so the loop ends.
    std::size_t count = std::min<std::size_t>(control & kMaxCount, total - written);
    if (control & kLiteralFlag) {
      count = std::min(count, reader.remaining());
      std::ranges::copy(reader.take(count), &block[written]);
    } else {
      std::memset(&block[written], reader.read<std::uint8_t>(), count);
    }
    written += count;
  }
  return handOver(std::move(block), total, out, outSize);
}

void* CCompress::s_zalloc(void*, unsigned items, unsigned size) {
  // Widened before multiplying, so the product is not cut to 32 bits.
  return GmemHeap_malloc(std::size_t{items} * size);
}

void CCompress::s_zfree(void*, void* block) { GmemHeap_free(block); }

// A buffer passed in must have room for the header's unpacked size; the limit is ignored.
bool CCompress::zlibDec(const void* container, unsigned size, unsigned char*& out,
                        unsigned& outSize, unsigned) {
  const auto source = readContainer(container, size, Method::kZlib);
  if (!source) return false;
  const unsigned total = source->header.unpackedSize;
  HeapBytes block = out ? nullptr : alignedBlock(total);
  if (!out && !block) return false;
  // Both a broken stream and one that ends short are refused. A new block is then freed, but a
  // caller's buffer may already be partly written.
  if (inflateInto(out ? out : block.get(), total, source->payload) != total) {
    err_printf("サイズが予想と違う\n");
    return false;
  }
  return out || handOver(std::move(block), total, out, outSize);
}

// The limit only matters for kOutputWindow: slideDec takes none and zlibDec ignores it.
bool CCompress::autoDec(const void* container, unsigned size, unsigned char*& out,
                        unsigned& outSize, unsigned limit) {
  const auto source = readContainer(container, size);
  switch (source ? source->header.method : Method{}) {
    case Method::kWindow: return slideDec(container, size, out, outSize);
    case Method::kOutputWindow: return slideDec2(container, size, out, outSize, limit);
    case Method::kZlib: return zlibDec(container, size, out, outSize, limit);
    default: err_printf("自動識別に対応しない圧縮形式\n"); return false;
  }
}
