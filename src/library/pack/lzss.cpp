/*
 * Unpacks streams of literal bytes and back-references, which are marked by an escape byte that
 * the header names. LzssDecoder::decode does the work and can stop and go on between tokens; the
 * functions around it call it in slices, for chunked input or with a token budget. A file's header
 * passes through checkedLzsSize before its sizes are used for an allocation. KeptLzsFile holds on
 * to the packed file with resume points, so that a later read need not decode from the start.
 */
#include "library/pack/lzss.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "library/host.h"
#include "platform/log.h"

namespace {

constexpr std::size_t kHeaderSize = sizeof(LZSS_ENCODE_INFO);
constexpr std::size_t kCopyTokenSize = 3;
constexpr std::size_t kLongestCopy = 255;
constexpr std::size_t kAllTokens = SIZE_MAX;

/// Input bytes between two chances for the loading screen to move.
constexpr std::size_t kIndicatorInterval = 51200;

constexpr std::size_t kWord = sizeof(std::uint64_t);
constexpr std::uint64_t kEveryByte = 0x0101010101010101;

/// How many of the word's bytes come before the first escape.
std::size_t literalsIn(std::uint64_t word, std::uint8_t escape) {
  const std::uint64_t differences = word ^ (kEveryByte * escape);
  // Sets the top bit of each zero byte. A borrow can set false bits only above a true one, so the
  // lowest is exact. With the escape as third byte that is bit 23, giving 2; with no escape,
  // countr_zero gives 64 and the result is 8. This needs the first byte in memory to be the
  // lowest, as on little-endian machines.
  const std::uint64_t zeroBytes = (differences - kEveryByte) & ~differences & (kEveryByte << 7);
  return std::countr_zero(zeroBytes) / 8;
}

/// With room to spare the copy goes in whole strides; later tokens overwrite the surplus.
void copyBack(std::uint8_t* to, std::size_t distance, std::size_t length, std::size_t room) {
  constexpr std::size_t kStride = 16;
  const std::uint8_t* const from = to - distance;
  // A copy longer than its distance reads bytes it has just written, so it must go byte by byte:
  // distance 1 and length 5 repeat the last byte five times. Strides can write up to 15 bytes
  // beyond the length, hence the demand for room.
  if (length > distance || room < length + kStride) {
    for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
    return;
  }
  for (std::size_t i = 0; i < length; i += kStride) std::memmove(to + i, from + i, kStride);
}

LZSS_ENCODE_INFO headerAt(const void* stream) {
  return ByteReader(bytesAt(stream, kHeaderSize)).read<LZSS_ENCODE_INFO>();
}

ByteSpan bodyOf(const void* stream) {
  const std::size_t packedSize = std::max<std::size_t>(headerAt(stream).packedSize, kHeaderSize);
  return bytesAt(stream, packedSize).subspan(kHeaderSize);
}

void reportDamage(const char* name) { err_printf("The compressed file %s is damaged.\n", name); }

}  // namespace

LzssDecoder::LzssDecoder(const LZSS_ENCODE_INFO& header, void* output)
    : output_(static_cast<std::uint8_t*>(output), header.rawSize),
      escape_(static_cast<std::uint8_t>(header.escape)) {}

LzssDecoder::LzssDecoder(std::uint8_t escape, std::span<std::uint8_t> output, std::size_t produced)
    : output_(output), produced_(std::min(produced, output.size())), escape_(escape) {}

// Runs until the input reaches `stop`, `tokens` are done or the output reaches `until`. A token
// that begins before a limit is finished, so `position` may pass `stop` and the output may pass
// `until`. Returns the tokens done, which is 0 once damage has been found.
std::size_t LzssDecoder::decode(ByteSpan input, std::size_t& position, std::size_t stop,
                                std::size_t tokens, std::size_t until) {
  if (damaged_) return 0;
  // Locals, because every byte written might otherwise alias the members.
  const std::uint8_t escape = escape_;
  const std::span<std::uint8_t> output = output_;
  const std::size_t end = std::min(stop, input.size());
  std::size_t in = position;
  std::size_t out = produced_;
  std::size_t left = tokens;

  while (in < end && left > 0 && out < until) {
    const std::size_t room = output.size() - out;
    if (input[in] != escape && std::min({end - in, room, left}) >= kWord) {
      std::uint64_t word;
      std::memcpy(&word, &input[in], kWord);
      // All eight bytes are stored, but only those before the escape count; later tokens overwrite
      // the others. The first byte is no escape, so at least one counts and the loop advances.
      std::memcpy(&output[out], &word, kWord);
      const std::size_t literals = literalsIn(word, escape);
      in += literals;
      out += literals;
      left -= literals;
      continue;
    }

    const bool escaped = input[in] == escape;
    const std::size_t available = input.size() - in;
    // A token cut off by the end of the input is left unread and is not damage, since another
    // chunk may complete it.
    if (escaped && available < 2) break;
    if (!escaped || input[in + 1] == escape) {
      if (room == 0) {
        damaged_ = true;
        break;
      }
      output[out++] = input[in];
      in += escaped ? 2 : 1;
    } else {
      if (available < kCopyTokenSize) break;
      // An escape followed by itself is a literal, so stored distances skip that value: with
      // escape 5, a stored 4 means 4 and a stored 6 means 5.
      const std::size_t distance = input[in + 1] - (input[in + 1] > escape ? 1 : 0);
      const std::size_t length = input[in + 2];
      if (distance == 0 || distance > out || length > room) {
        damaged_ = true;
        break;
      }
      copyBack(output.data() + out, distance, length, room);
      out += length;
      in += kCopyTokenSize;
    }
    --left;
  }

  position = in;
  produced_ = out;
  return tokens - left;
}

int LZSS_Encode(const void* source, int length, void* destination) {
  const std::vector<std::uint8_t> stream = lzss::encode(bytesAt(source, std::max(length, 0)));
  if (destination) std::memcpy(destination, stream.data(), stream.size());
  return static_cast<int>(stream.size());
}

int LZSS_Decode(const void* stream, void* destination) {
  const LZSS_ENCODE_INFO header = headerAt(stream);
  if (!destination) return static_cast<int>(header.rawSize);

  const ByteSpan body = bodyOf(stream);
  LzssDecoder decoder(header, destination);
  for (std::size_t position = 0; position < body.size();) {
    const std::size_t sinceMark = position % kIndicatorInterval;
    if (sinceMark == 0 && host::isLoadingScreenUp()) host::drawLoadingIndicator();
    const std::size_t nextMark = position - sinceMark + kIndicatorInterval;
    // No progress before the end means damage or a cut-off token, and the loop would otherwise
    // never finish.
    if (decoder.decode(body, position, nextMark, kAllTokens) == 0) return -1;
  }
  return decoder.isComplete() ? static_cast<int>(header.rawSize) : -1;
}

int checkedLzsSize(ByteSpan file, const char* name) {
  ByteReader reader(file);
  const auto header = reader.readAt<LZSS_ENCODE_INFO>(lzss::kFilePrefix);
  // Three input bytes yield at most 255, so a packed size of 300 admits at most 25500 raw bytes.
  // This bounds the allocation that a damaged header can ask for.
  const std::size_t mostRaw = header.packedSize / kCopyTokenSize * kLongestCopy;
  if (reader.ok() && header.packedSize >= kHeaderSize && header.escape <= UINT8_MAX &&
      reader.holds(lzss::kFilePrefix, header.packedSize) &&
      header.rawSize <= std::min<std::size_t>(mostRaw, INT32_MAX)) {
    return static_cast<int>(header.rawSize);
  }
  reportDamage(name);
  return -1;
}

HeapBlock decodeLzsFile(ByteSpan file, const char* name) {
  const int rawSize = checkedLzsSize(file, name);
  if (rawSize < 0) return {};
  HeapBlock raw(rawSize);
  if (raw && LZSS_Decode(file.data() + lzss::kFilePrefix, raw.data()) >= 0) return raw;
  reportDamage(name);
  return {};
}

// Up to two bytes of a cut-off token can stay unconsumed; the caller must put them before the next
// chunk and pass the same decoder, whose earlier output the copies refer to.
int LZSS_Decode_StartLzs(int size, int& consumed, const void* chunk, LzssDecoder& decoder) {
  const ByteSpan input = bytesAt(chunk, std::max(size, 0));
  const std::size_t before = decoder.produced();
  std::size_t position = 0;
  decoder.decode(input, position, input.size(), kAllTokens);
  consumed = static_cast<int>(position);
  return static_cast<int>(decoder.produced() - before);
}

bool DecodeAnimeData_Init(AnimeDataDecode& state, ByteSpan file, const char* name) {
  state = {};
  const int rawSize = checkedLzsSize(file, name);
  if (rawSize < 0) return false;
  state.output = HeapBlock(rawSize);
  if (!state.output) return false;
  const std::uint8_t* const stream = file.data() + lzss::kFilePrefix;
  // A view into the caller's file, which must therefore stay in memory until decoding ends.
  state.body = bodyOf(stream);
  state.decoder = LzssDecoder(headerAt(stream), state.output.data());
  return true;
}

// True once fewer tokens were done than allowed, whether through the end, a cut-off token or
// damage. A body of 200 tokens in steps of 100 takes a third call, which does none and gives true.
bool DecodeAnimeData_Main(AnimeDataDecode& state, int tokens) {
  const auto allowed = static_cast<std::size_t>(tokens);
  return state.decoder.decode(state.body, state.position, state.body.size(), allowed) < allowed;
}

namespace {

/// Raw bytes between two points where a kept file can be decoded again: at most this much more
/// than was asked for is decoded.
constexpr std::size_t kResumeInterval = 65536;

}  // namespace

HeapBlock KeptLzsFile::decode(HeapBlock file, const char* name) {
  *this = {};
  const int rawSize = checkedLzsSize(file.bytes(), name);
  if (rawSize < 0) return {};
  HeapBlock raw(rawSize);
  if (!raw) {
    reportDamage(name);
    return {};
  }
  const std::uint8_t* const stream = file.data() + lzss::kFilePrefix;
  const LZSS_ENCODE_INFO header = headerAt(stream);
  const ByteSpan body = bodyOf(stream);
  LzssDecoder decoder(header, raw.data());
  std::vector<ResumePoint> points;
  std::size_t nextPoint = 0;
  // The loading indicator moves at the same input marks as for LZSS_Decode.
  for (std::size_t position = 0; position < body.size();) {
    const std::size_t sinceMark = position % kIndicatorInterval;
    if (sinceMark == 0 && host::isLoadingScreenUp()) host::drawLoadingIndicator();
    const std::size_t nextMark = std::min(position - sinceMark + kIndicatorInterval, body.size());
    do {
      const std::size_t produced = decoder.produced();
      // The first point is at output 0, and each later one lies at least 65536 bytes after the one
      // before, between two tokens.
      if (produced >= nextPoint) {
        ResumePoint& point =
            points.emplace_back(ResumePoint{.input = position, .output = produced});
        const std::size_t window = std::min(lzss::kWindow, produced);
        std::memcpy(point.window.data(), raw.data() + produced - window, window);
        nextPoint = produced + kResumeInterval;
      }
      if (decoder.decode(body, position, nextMark, kAllTokens, nextPoint) == 0) {
        reportDamage(name);
        return {};
      }
    } while (position < nextMark);
  }
  if (!decoder.isComplete()) {
    reportDamage(name);
    return {};
  }
  // Moving the block leaves its bytes where they are, so `body` still points at them.
  file_ = std::move(file);
  tokens_ = body;
  rawSize_ = header.rawSize;
  escape_ = static_cast<std::uint8_t>(header.escape);
  points_ = std::move(points);
  return raw;
}

void KeptLzsFile::keepFrom(std::size_t offset) {
  // Looks for the last point at or before the offset. With points at 0, 65536 and 131072, offset
  // 100000 selects 65536, and reads before that point then give nothing.
  const auto after = std::ranges::upper_bound(points_, offset, {}, &ResumePoint::output);
  if (after == points_.begin() || after - 1 == points_.begin()) return;
  const std::size_t start = (after - 1)->input;
  HeapBlock kept(tokens_.size() - start);
  if (!kept) return;
  std::memcpy(kept.data(), tokens_.data() + start, kept.size());
  points_.erase(points_.begin(), after - 1);
  // Input positions now count from the new start, while output positions still count from the
  // start of the raw file.
  for (ResumePoint& point : points_) point.input -= start;
  // Frees the old block, which `tokens_` viewed until now, so the copy has to come first.
  file_ = std::move(kept);
  tokens_ = file_.bytes();
}

std::vector<std::uint8_t> KeptLzsFile::read(std::size_t offset, std::size_t size) const {
  if (size > rawSize_ || offset > rawSize_ - size) return {};
  const auto after = std::ranges::upper_bound(points_, offset, {}, &ResumePoint::output);
  if (after == points_.begin()) return {};
  const ResumePoint& point = *(after - 1);
  const std::size_t window = std::min(lzss::kWindow, point.output);
  // Counts from the point, not from the offset: with a point at 65536, offset 70000 and size 100
  // it is 4564, of which the first 4464 bytes are dropped at the end.
  const std::size_t wanted = offset + size - point.output;
  // Room for the token that crosses the end, which would otherwise not fit.
  std::vector<std::uint8_t> decoded(window +
                                    std::min(rawSize_ - point.output, wanted + kLongestCopy));
  std::memcpy(decoded.data(), point.window.data(), window);
  LzssDecoder decoder(escape_, decoded, window);
  std::size_t position = point.input;
  decoder.decode(tokens_, position, tokens_.size(), kAllTokens, window + wanted);
  if (decoder.isDamaged() || decoder.produced() < window + wanted) return {};
  const auto first = decoded.begin() + static_cast<std::ptrdiff_t>(window + offset - point.output);
  return {first, first + static_cast<std::ptrdiff_t>(size)};
}
