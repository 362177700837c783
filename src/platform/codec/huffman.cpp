// The Huffman method: a count for each byte value, then the codes, most significant bit first.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codec/compress.h"
#include "platform/codec/container.h"

using compressed::Method;

namespace {

constexpr int kSymbols = 256;
using Counts = std::array<unsigned, kSymbols>;
// The code bits begin behind the header and the table of counts; the packed size in the header
// counts from the container's start, in bits.
constexpr std::size_t kBitsOffset = kContainerHeaderSize + sizeof(Counts);

// freeNodes releases what lies below the root, then the root itself goes. unique_ptr does not call
// this for null.
struct TreeDeleter {
  void operator()(CHuffmanTree* root) const {
    root->freeNodes();
    delete root;
  }
};
using Tree = std::unique_ptr<CHuffmanTree, TreeDeleter>;

/// The position of the first lightest node other than the one at `except`.
std::size_t lightest(const std::vector<CHuffmanTree*>& nodes, std::size_t except) {
  // Expects at least one node besides the excepted one. The strict comparison lets the earliest
  // win a tie; encoder and decoder build their trees separately from the counts, so changing this
  // would make existing containers unreadable.
  std::size_t best = except == 0 ? 1 : 0;
  for (std::size_t i = best + 1; i < nodes.size(); ++i) {
    if (i != except && nodes[i]->weight < nodes[best]->weight) best = i;
  }
  return best;
}

void decodeBits(const CHuffmanTree& root, ByteSpan bits, std::size_t bitCount,
                std::span<std::uint8_t> out) {
  // A lone symbol has an empty code.
  if (root.symbol >= 0) {
    // The bits cannot say how often the symbol occurs, so the whole output is filled.
    std::ranges::fill(out, root.symbol);
    return;
  }
  const CHuffmanTree* node = &root;
  // The bit count stops the loop before the padding of the last byte, which could otherwise decode
  // as further symbols.
  for (std::size_t bit = 0, written = 0; bit < bitCount && written < out.size(); ++bit) {
    // Bit 0 is the top bit of the first byte. Each inner node has both children, so the step never
    // reaches null.
    node = node->child[bits[bit / 8] >> (7 - bit % 8) & 1];
    if (node->symbol < 0) continue;
    out[written++] = node->symbol;
    node = &root;
  }
}

}  // namespace

// One buffer per thread, overwritten by each search2binStr call; copy the result before asking for
// the next.
thread_local char CHuffmanTree::search2binStrWk[256];

// Joins the two lightest nodes until one is left. Counts A 5, B 2, C 1 join C and B into a node of
// 3, then that node and A, which gives the codes A "0", B "10", C "11".
CHuffmanTree* CHuffmanTree::makeTree(const unsigned* counts, int n) {
  std::vector<CHuffmanTree*> nodes;
  for (int symbol = 0; symbol < n; ++symbol) {
    if (counts[symbol] != 0) nodes.push_back(new CHuffmanTree{symbol, {}, nullptr, counts[symbol]});
  }
  while (nodes.size() > 1) {
    const std::size_t first = lightest(nodes, nodes.size());
    const std::size_t second = lightest(nodes, first);
    auto* const inner = new CHuffmanTree{.child = {nodes[second], nodes[first]},
                                         .weight = nodes[first]->weight + nodes[second]->weight};
    nodes[first]->parent = nodes[second]->parent = inner;
    // The joined node takes the earlier of the two places. Its position decides later ties, so it
    // is part of the format too.
    nodes[std::min(first, second)] = inner;
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(std::max(first, second)));
  }
  return nodes.empty() ? nullptr : nodes.front();
}

CHuffmanTree* CHuffmanTree::search(unsigned wanted) {
  if (symbol >= 0) return static_cast<unsigned>(symbol) == wanted ? this : nullptr;
  for (CHuffmanTree* below : child) {
    if (CHuffmanTree* const leaf = below ? below->search(wanted) : nullptr) return leaf;
  }
  return nullptr;
}

const char* CHuffmanTree::search2binStr() const {
  std::size_t length = 0;
  // Climbs from the leaf to the root, so the digits come out backwards and are reversed below. At
  // most 256 symbols make a code of at most 255 digits, which fits with its terminator.
  for (const CHuffmanTree* node = this; node->parent && length + 1 < sizeof search2binStrWk;
       node = node->parent) {
    search2binStrWk[length++] = node->parent->child[1] == node ? '1' : '0';
  }
  std::reverse(search2binStrWk, search2binStrWk + length);
  search2binStrWk[length] = '\0';
  return search2binStrWk;
}

// Frees everything below this node but not the node itself, and clears the links so that a second
// call finds nothing.
void CHuffmanTree::freeNodes() {
  for (CHuffmanTree*& below : child) {
    if (below) TreeDeleter()(below);
    below = nullptr;
  }
}

void CCompress::huffmanEnc(const void* src, unsigned size, unsigned char*& out, unsigned& outSize) {
  const ByteSpan input = bytesAt(src, size);
  Counts counts{};
  for (const std::uint8_t byte : input) ++counts[byte];

  const Tree tree(CHuffmanTree::makeTree(counts.data(), kSymbols));
  std::array<std::string, kSymbols> codes;
  std::uint64_t totalBits = kBitsOffset * 8;
  for (int symbol = 0; symbol < kSymbols; ++symbol) {
    // A counted symbol has a leaf, so search cannot return null here. The assignment copies the
    // code out of the shared buffer.
    if (counts[symbol] != 0) codes[symbol] = tree->search(symbol)->search2binStr();
    totalBits += counts[symbol] * codes[symbol].size();
  }

  const std::size_t totalBytes = (totalBits + 7) / 8;
  // The header holds the size in 32 bits, so a result of more bits than that is given up and the
  // caller gets null.
  HeapBytes block = totalBits <= UINT32_MAX ? zeroedBlock(totalBytes) : nullptr;
  if (block) {
    writeContainerHeader(block.get(), Method::kHuffman, totalBits, size);
    std::memcpy(&block[kContainerHeaderSize], counts.data(), sizeof counts);
    std::size_t bit = kBitsOffset * 8;
    for (const std::uint8_t byte : input) {
      for (const char digit : codes[byte]) {
        // The block starts as zeros, so only ones need writing: bit 10 sets 0x20 in byte 1.
        if (digit == '1') block[bit / 8] |= 0x80 >> bit % 8;
        ++bit;
      }
    }
  }
  handOver(std::move(block), totalBytes, out, outSize);
}

bool CCompress::huffmanDec(const void* container, unsigned size, unsigned char*& out,
                           unsigned& outSize) {
  const auto source = readContainer(container, size, Method::kHuffman);
  // Without this check the bit count passed to decodeBits would wrap for a container too short to
  // hold the counts.
  if (!source || source->header.packedSize < kBitsOffset * 8) return false;
  const std::size_t total = source->header.unpackedSize;
  HeapBytes block = zeroedBlock(total);
  if (!block) return false;

  ByteReader reader(source->payload);
  const auto counts = reader.read<Counts>();
  const Tree tree{CHuffmanTree::makeTree(counts.data(), kSymbols)};
  // Without a single counted byte there is no code that could fill the output.
  if (!tree && total != 0) return false;
  // No tree is left only for an unpacked size of 0, which succeeds with a small zeroed block and a
  // size of 0.
  if (tree) {
    decodeBits(*tree, reader.take(reader.remaining()), source->header.packedSize - kBitsOffset * 8,
               {block.get(), total});
  }
  return handOver(std::move(block), total, out, outSize);
}
