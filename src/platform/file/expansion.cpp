// Expanding ranges of chunked compressed entries.
#include "platform/file/expansion.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/codec/compress.h"
#include "platform/codec/container.h"
#include "platform/codec/imy.h"
#include "platform/codec/run_length.h"
#include "platform/log.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/program_heap.h"
#include "records/byte_reader.h"

namespace {

// Shared by all decoders. Each holds expandBufLock for its whole life, so a span into this buffer
// cannot be overwritten from another thread while it is being copied.
std::uint8_t s_gzipExpandBuf[GZ_MAX_DIV_SIZE];
/// The file cache expands on its caller's thread, outside the file manager's lock.
std::mutex expandBufLock;

/// Decodes one stream at a time. What it returns is empty for a damaged stream, and valid until
/// the next call.
class StreamDecoder {
 public:
  /// Only a stream that holds a whole file may outgrow the chunk buffer.
  explicit StreamDecoder(bool mayBeLarge) : mayBeLarge_(mayBeLarge) {}

  // Run lengths are the fallback and have no recognition test of their own; a stream of no known
  // kind has to be turned down by the size or decoding check in decodeRuns().
  ByteSpan decode(ByteSpan stream) {
    const auto size = static_cast<unsigned>(stream.size());
    if (imy_isSupported(stream.data(), size)) return decodeImage(stream.data(), size);
    if (isContainer(stream)) return decodeContainer(stream);
    return decodeRuns(stream.data(), size);
  }

 private:
  // Null when the size exceeds the chunk buffer and large streams are not allowed, because
  // `large_` is then never set, and also when the heap has no room.
  std::uint8_t* roomFor(std::uint64_t size) {
    if (size <= GZ_MAX_DIV_SIZE) return s_gzipExpandBuf;
    if (mayBeLarge_) large_.reset(static_cast<std::uint8_t*>(GmemHeap_mallocR(size)));
    return large_.get();
  }

  ByteSpan decodeImage(const std::uint8_t* stream, unsigned size) {
    unsigned width = 0;
    unsigned height = 0;
    unsigned depth = 0;
    if (!imy_getHdr(stream, &width, &height, &depth, nullptr, size)) return {};
    // Depths of 1 and 2 stay, 3 and 4 take 4 bits, and higher ones round up to whole bytes: 5
    // becomes 8 and 15 becomes 16.
    const unsigned storedBits = depth <= 2 ? depth : depth <= 4 ? 4 : (depth + 7) / 8 * 8;
    // Rows end on a byte boundary: 5 pixels of 4 bits are 20 bits and take 3 bytes.
    const unsigned rowBytes = (storedBits * width + 7) / 8;
    // Widened before multiplying, so a damaged header cannot wrap the total to a small size that
    // roomFor() would grant.
    const std::uint64_t total = std::uint64_t{rowBytes} * height;
    std::uint8_t* const room = roomFor(total);
    return room && imy_decode(room, stream, rowBytes, height, size) ? bytesAt(room, total)
                                                                    : ByteSpan{};
  }

  ByteSpan decodeContainer(ByteSpan stream) {
    if (!readContainer(stream.data(), stream.size())) return {};
    // Kept as a member because the returned span points into its data; the next container replaces
    // it.
    container_ = std::make_unique<CCompress>(stream.data(), 0);
    container_->decode(nullptr, 0);
    if (!mayBeLarge_ && container_->dataSize() > GZ_MAX_DIV_SIZE) return {};
    return bytesAt(container_->data(), container_->dataSize());
  }

  ByteSpan decodeRuns(const std::uint8_t* stream, unsigned size) {
    const int total = NRlCnv::getDecSize(stream, size);
    std::uint8_t* const room = total > 0 ? roomFor(total) : nullptr;
    return room && NRlCnv::decode(stream, room, size) ? bytesAt(room, total) : ByteSpan{};
  }

  // Declared first, so the lock is taken before the other members are set up and let go after they
  // are destroyed. The mutex is not recursive: one thread must not have two decoders at a time.
  const std::lock_guard<std::mutex> hold_{expandBufLock};
  const bool mayBeLarge_;
  std::unique_ptr<std::uint8_t, GmemHeapDeleter> large_;
  std::unique_ptr<CCompress> container_;
};

/// From the start of a chunk's stream to the end of the image; empty when it lies outside.
ByteSpan streamOf(const GZ_EXPAND_CB_PARAM& param, std::uint64_t chunk) {
  // An image too short for a header reads as zeros, so its chunk count is 0 and every chunk is
  // refused here.
  if (chunk >= chunkedHeaderOf(param).divCnt) return {};
  ByteReader reader(bytesAt(param.cmpSrc, param.cmpSize));
  // The offsets follow the header, four bytes each, and count from the start of the image; that of
  // chunk 3 lies 12 bytes behind the header.
  const auto offset =
      reader.readAt<std::int32_t>(sizeof(data_index::ChunkedHeader) + chunk * sizeof(std::int32_t));
  if (offset < 0) return {};
  reader.seek(offset);
  return reader.take(reader.remaining());
}

// Copies the wanted range chunk by chunk. With chunks of 4096, offset 5000 and size 6000, the
// first pass takes 3192 bytes from position 904 of chunk 1 and the second takes 2808 from the
// start of chunk 2. A size of 0 decodes nothing and succeeds.
bool expandChunks(const GZ_EXPAND_CB_PARAM& param, std::uint32_t divSize) {
  StreamDecoder decoder(divSize == data_index::kSingleStream);
  for (std::uint64_t written = 0; written < param.size;) {
    const std::uint64_t position = param.ofs + written;
    const std::uint64_t start = position % divSize;
    const std::uint64_t count = std::min(param.size - written, divSize - start);
    const ByteSpan chunk = decoder.decode(streamOf(param, position / divSize));
    // `count` is at least 1 here, so the empty span of a damaged stream fails this test too,
    // before anything is copied from it.
    if (start + count > chunk.size()) {
      err_printf("ERROR, CFile::s_gzExpand, chunk %u is damaged or too large\n",
                 static_cast<unsigned>(position / divSize));
      return false;
    }
    std::memcpy(static_cast<std::uint8_t*>(param.dst) + written, chunk.data() + start, count);
    written += count;
  }
  return true;
}

}  // namespace

data_index::ChunkedHeader chunkedHeaderOf(const GZ_EXPAND_CB_PARAM& param) {
  return ByteReader(bytesAt(param.cmpSrc, param.cmpSize)).read<data_index::ChunkedHeader>();
}

// The image goes first, since its address is read from the block.
void discardExpansion(GZ_EXPAND_CB_PARAM* param) {
  g_delayFreeMgr.add(param->cmpSrc);
  g_delayFreeMgr.add(param);
}

bool CFile::s_gzExpand(GZ_EXPAND_CB_PARAM* param) {
  if (!param->cmpSrc) return false;
  const std::uint32_t divSize = chunkedHeaderOf(*param).divSize;
  if (divSize > GZ_MAX_DIV_SIZE && divSize != data_index::kSingleStream) {
    err_printf("ERROR, CFile::s_gzExpand, divSize!=0xffffffff && divSize>GZ_MAX_DIV_SIZE");
    return false;
  }
  // Also catches an image too short for a header, which reads as zeros. Going on would divide by
  // zero in expandChunks().
  if (divSize == 0) {
    err_printf("ERROR, CFile::s_gzExpand, divSize:0\n");
    err_printf("       CFile::s_gzExpand, ofs:%d, size:%d\n", param->ofs, param->size);
    return false;
  }
  return expandChunks(*param, divSize);
}

// Runs when the stored image has been read, and takes over the block and the image. On failure the
// whole destination is zeroed, so no partly expanded data remains.
void CFile::s_gzExpandCallback(void* param) {
  auto* const expansion = static_cast<GZ_EXPAND_CB_PARAM*>(param);
  if (!s_gzExpand(expansion)) {
    err_printf("Cannot expand %.200s\n", expansion->name);
    if (expansion->size > 0) std::memset(expansion->dst, 0, expansion->size);
  }
  if (expansion->cmpSrc) {
    err_printf("CDelayFreeMgr::free(pParam->cmpSrc:0x%llx), \n", loggedAddress(expansion->cmpSrc));
  }
  // The log lines come before the hand-over, after which the block must no longer be used.
  err_printf("CDelayFreeMgr::free(pParam:0x%llx), \n", loggedAddress(expansion));
  discardExpansion(expansion);
}
