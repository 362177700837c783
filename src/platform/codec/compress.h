// The layered compression container RWCMP_V1 (records/formats/containers/compressed.h).
//
// Outputs are blocks of the program heap, which the caller frees. A decoder's `size` is the number
// of bytes at `container`, or 0 to trust the size in its header. A decoder that returns false has
// left `out` as it was: the container is damaged or of another method, or there is no memory.
#pragma once

#include <cstdint>

class CCompress {
 public:
  /// The codes that slideEnc2 may use, by the window that they reach into.
  static constexpr unsigned kWindow16 = 1;
  static constexpr unsigned kWindow256 = 2;
  static constexpr unsigned kWindow4096 = 4;
  static constexpr unsigned kAllWindows = kWindow16 | kWindow256 | kWindow4096;
  static constexpr int kNoEncodeLimit = 0x7FFFFFFF;
  static constexpr unsigned kNoDecodeLimit = 0xFFFFFFFF;

  /// Copies `src`; with `size` 0, borrows the container at `src` instead.
  CCompress(const unsigned char* src, unsigned size);
  ~CCompress();
  CCompress(const CCompress&) = delete;
  CCompress& operator=(const CCompress&) = delete;

  /// Unwraps every layer, into `dst` or else into data(). A zlib layer or a damaged one leaves no
  /// output.
  void decode(void* dst, int = 0);
  /// Wraps data() into container(), one layer for each of "R", "S", "S2" and "H" in `methods`.
  void encode(const char* methods);

  const unsigned char* data() const { return data_; }
  unsigned dataSize() const { return dataSize_; }
  const unsigned char* container() const { return container_; }
  unsigned containerSize() const { return containerSize_; }

  // When the payload of these three methods ends early, the rest of the output is zero.
  static void rlEnc(const void* src, unsigned size, unsigned char*& out, unsigned& outSize);
  static bool rlDec(const void* container, unsigned size, unsigned char*& out, unsigned& outSize);
  static void slideEnc(const void* src, unsigned size, unsigned char*& out, unsigned& outSize);
  static bool slideDec(const void* container, unsigned size, unsigned char*& out,
                       unsigned& outSize);
  static void huffmanEnc(const void* src, unsigned size, unsigned char*& out, unsigned& outSize);
  /// Refuses counts that are all 0 unless the unpacked size is 0 too.
  static bool huffmanDec(const void* container, unsigned size, unsigned char*& out,
                         unsigned& outSize);

  /// Encodes into `out` when `outSize` gives its capacity, and into a new block of 4 * size + 20
  /// bytes when `outSize` is 0; the room behind the container is zero. Returns false when the
  /// container had to stop at `limit` bytes, or when there is no memory (`out` is then null).
  static bool slideEnc2(const void* src, unsigned size, unsigned char*& out, unsigned& outSize,
                        int limit, unsigned flags);
  /// Decodes into `out`, or into a new 64-byte-aligned block when that is null. `outSize` is the
  /// unpacked size, but at most `limit`; a stream that ends before that is refused.
  static bool slideDec2(const void* container, unsigned size, unsigned char*& out,
                        unsigned& outSize, unsigned limit);
  /// Chooses its output like slideDec2, but sets `outSize` only for a new block.
  static bool zlibDec(const void* container, unsigned size, unsigned char*& out, unsigned& outSize,
                      unsigned limit);
  /// Decodes one layer of either window method or of zlib.
  static bool autoDec(const void* container, unsigned size, unsigned char*& out, unsigned& outSize,
                      unsigned limit);

  /// The first longest match of the bytes at `p` in the region, or -1 and -1. The scan resumes
  /// behind each match, so it can miss a longer one; the encoded bytes depend on that.
  static void bufSearch(const unsigned char* p, const unsigned char* pEnd,
                        const unsigned char* region, int regionSize, int& pos, int& len);
  /// The length of the run of equal bytes at `p`.
  static int runCount(const unsigned char* p, const unsigned char* end);
  /// The bytes from `p` up to and including the first one that equals the next.
  static int noRunCount(const unsigned char* p, const unsigned char* end);

  /// zlib's allocator hooks, over the program heap.
  static void* s_zalloc(void* opaque, unsigned items, unsigned size);
  static void s_zfree(void* opaque, void* block);

 private:
  void setData(const unsigned char* bytes, unsigned size);
  void adoptContainer(unsigned char* block, unsigned size);

  unsigned dataSize_ = 0;
  unsigned char* data_ = nullptr;
  unsigned containerSize_ = 0;  ///< 0 while the container is borrowed.
  const unsigned char* container_ = nullptr;
};

/// A node of the code tree of the Huffman method.
class CHuffmanTree {
 public:
  /// The root over the symbols whose count is not 0, or null without any. The caller calls
  /// freeNodes on it and deletes it.
  static CHuffmanTree* makeTree(const unsigned* counts, int n);
  /// The leaf of a symbol below this node, or null.
  CHuffmanTree* search(unsigned wanted);
  /// This leaf's code as "0" and "1" characters, in search2binStrWk.
  const char* search2binStr() const;
  void freeNodes();

  static thread_local char search2binStrWk[256];

  int symbol = -1;  ///< -1 for an inner node.
  CHuffmanTree* child[2] = {};
  CHuffmanTree* parent = nullptr;
  std::uint32_t weight = 0;
};
