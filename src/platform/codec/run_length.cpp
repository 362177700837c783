/*
 * Packs bytes into records of a 16-bit control word and an operand, and unpacks them again. The
 * operand is either a stretch of literal bytes or one unit to be repeated. The encoder takes the
 * repeat that covers most at each place and gathers literals until the next repeat begins. Both
 * directions rely on Record for the sizes, so the two stay in step.
 */
#include "platform/codec/run_length.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/memory/program_heap.h"
#include "records/byte_reader.h"
#include "records/formats/containers/compressed.h"

namespace {

using compressed::RunLengthHeader;

// A record's control word holds its operation above its count.
constexpr int kCountBits = 13;
constexpr int kMaxCount = (1 << kCountBits) - 1;
constexpr int kLiteralOp = 0;
constexpr int kLastRepeatOp = 5;
/// Bytes per counted unit, by operation.
constexpr std::array<int, 8> kUnitSize = {1, 1, 2, 3, 4, 8, 0, 0};

// Operation 3 with count 100 is stored as 3 << 13 | 100 = 0x6064. Its operand is one three-byte
// unit and it covers 300 bytes. Operations 6 and 7 have units of zero bytes and so cover nothing.
struct Record {
  int op = kLiteralOp;
  int count = 1;

  std::size_t covered() const { return static_cast<std::size_t>(count) * kUnitSize[op]; }
  std::size_t operandSize() const { return op == kLiteralOp ? count : kUnitSize[op]; }
};

// Taking the array by reference keeps `sizeof magic` at 8; a pointer parameter would give the size
// of a pointer.
bool hasMagic(const RunLengthHeader& header, const char (&magic)[8]) {
  return std::memcmp(header.magic, magic, sizeof magic) == 0;
}

/// The repeat that covers the most bytes, the shortest unit among equals; else one literal byte.
Record bestRepeat(ByteSpan bytes) {
  Record best;
  for (int op = kLiteralOp + 1; op <= kLastRepeatOp; ++op) {
    const Record repeat{op, NRlCnv::compareByes(bytes.data(), kUnitSize[op], bytes.size())};
    // For ababab, unit 2 counts 3 and covers 6 bytes, while the other units count 1 and are passed
    // over. Needing strictly more makes aaaa a run of four single bytes, not of two pairs.
    if (repeat.count > 1 && repeat.covered() > best.covered()) best = repeat;
  }
  return best;
}

Record nextRecord(ByteSpan bytes) {
  Record record = bestRepeat(bytes);
  if (record.op != kLiteralOp) return record;
  const int most = static_cast<int>(std::min<std::size_t>(kMaxCount, bytes.size()));
  // Literals stop where any repeat could start, even a mere pair, or at 8,191.
  while (record.count < most && bestRepeat(bytes.subspan(record.count)).op == kLiteralOp) {
    ++record.count;
  }
  return record;
}

}  // namespace

int NRlCnv::getDecSize(const void* stream, unsigned streamSize) {
  const auto header = ByteReader(bytesAt(stream, streamSize)).read<RunLengthHeader>();
  const bool known = hasMagic(header, compressed::kRunLength16Magic) ||
                     hasMagic(header, compressed::kRunLength8Magic);
  return known ? static_cast<int>(header.decodedSize) : -1;
}

int NRlCnv::decode(const void* stream, void* dst, unsigned streamSize) {
  ByteReader reader(bytesAt(stream, streamSize));
  const auto header = reader.read<RunLengthHeader>();
  if (!hasMagic(header, compressed::kRunLength16Magic)) return 0;

  auto* out = static_cast<std::uint8_t*>(dst);
  for (std::size_t left = header.decodedSize; left > 0;) {
    const auto control = reader.read<std::uint16_t>();
    const Record record{control >> kCountBits, control & kMaxCount};
    const ByteSpan operand = reader.take(record.operandSize());
    if (!reader.ok()) return 0;
    // The last record may cover more than is left, and `dst` has room for the decoded size only.
    const std::size_t size = std::min(record.covered(), left);
    // Literals are done in one pass, as their operand is all they cover. A repeat copies its unit
    // until `size` is reached and cuts the last copy if need be.
    for (std::size_t done = 0; done < size; done += operand.size()) {
      std::memcpy(out + done, operand.data(), std::min(operand.size(), size - done));
    }
    out += size;
    left -= size;
  }
  return 1;
}

int NRlCnv::compareByes(const void* src, int unit, unsigned size) {
  const auto* const first = static_cast<const std::uint8_t*>(src);
  // Fewer bytes than one unit make this 0, yet the result is still 1, which bestRepeat does not
  // take as a repeat.
  const int most = static_cast<int>(std::min<unsigned>(kMaxCount, size / unit));
  int count = 1;
  while (count < most && std::memcmp(first, first + count * unit, unit) == 0) ++count;
  return count;
}

int NRlCnv::encode(const void* src, unsigned size, void*& out, unsigned& outSize) {
  // The worst case is a lone literal before every pair: six bytes for three.
  out = GmemHeap_malloc(std::size_t{size} * 2 + 2 * sizeof(RunLengthHeader));
  outSize = 0;
  if (!out) return 0;
  // `outSize` doubles as the write position. Nothing here checks for room, so the allocation above
  // must cover the worst case of the record format.
  const auto put = [&](const void* bytes, std::size_t count) {
    std::memcpy(static_cast<std::uint8_t*>(out) + outSize, bytes, count);
    outSize += count;
  };

  RunLengthHeader header{.decodedSize = size};
  std::ranges::copy(compressed::kRunLength16Magic, header.magic);
  put(&header, sizeof header);
  for (ByteSpan rest = bytesAt(src, size); !rest.empty();) {
    const Record record = nextRecord(rest);
    const auto control = static_cast<std::uint16_t>(record.op << kCountBits | record.count);
    put(&control, sizeof control);
    put(rest.data(), record.operandSize());
    rest = rest.subspan(record.covered());
  }
  return 1;
}
