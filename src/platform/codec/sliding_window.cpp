// The two sliding-window methods. They share their codes, and differ in what a copy's source field
// means and in whether the window starts out filled.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/codec/compress.h"
#include "platform/codec/container.h"
#include "platform/codec/match_finder.h"

using compressed::Method;

namespace {

/// A copy code of one, two or three bytes: the tag, then length - shortest, then the source field.
struct CopyForm {
  // The bit in the encoder's flags that allows this form.
  unsigned flag;
  unsigned bytes;
  std::uint8_t tag;
  unsigned sourceBits;
  int shortest;
  int longest;

  constexpr std::uint32_t window() const { return 1U << sourceBits; }
};

// The tags leave 6, 13 and 21 bits for length and source. kMiddle splits its 13 into 5 and 8, so
// its lengths run from 2 to 2 + 31 = 33. Control bytes below 0x80 are free for literal counts.
constexpr CopyForm kNear{CCompress::kWindow16, 1, 0x80, 4, 1, 4};
constexpr CopyForm kMiddle{CCompress::kWindow256, 2, 0xC0, 8, 2, 33};
constexpr CopyForm kFar{CCompress::kWindow4096, 3, 0xE0, 12, 3, 514};
constexpr std::uint32_t kMaxLiterals = 127;

/// The preset window holds sixteen of each byte value, in order.
constexpr std::uint8_t presetByte(std::size_t position) { return position / 16; }

// Turns bytes into codes one at a time, with `position_` as the next byte to encode and `room_` as
// the space still free. An instance is good for one encodeInto: when literals do not fit, the
// finder has already looked ahead of `position_` and cannot go back.
class Encoder {
 public:
  /// Encodes `bytes` from `start` on; what lies before is the window's preset content.
  Encoder(ByteSpan bytes, std::uint32_t start, Method method, unsigned flags)
      : bytes_(bytes), finder_(bytes), position_(start), method_(method), flags_(flags) {}

  /// Stops at the first code that does not fit, and returns the bytes written.
  std::size_t encodeInto(std::span<std::uint8_t> payload) {
    room_ = payload;
    while (!finished() && encodeNext()) {
    }
    return payload.size() - room_.size();
  }

  bool finished() const { return position_ == bytes_.size(); }

 private:
  // A form that is switched off reports length -1, which loses every comparison. The window is
  // shorter near the start of the data, where fewer bytes lie behind.
  Match search(const CopyForm& form, std::uint32_t position, int shortest) {
    if ((flags_ & form.flag) == 0) return {};
    return finder_.find(position, std::min(position, form.window()), shortest);
  }

  bool encodeNext() {
    const Match far = search(kFar, position_, kFar.shortest);
    // Longer than the other forms can express, so their searches are skipped.
    if (far.len > kMiddle.longest) return putCopy(kFar, far);
    const Match middle = search(kMiddle, position_, kMiddle.shortest);
    if (far.len >= kFar.shortest && far.len > middle.len) return putCopy(kFar, far);
    const Match near = search(kNear, position_, kNear.shortest);
    // The near length is capped before comparing because its code holds at most 4. If both
    // searches find 10 bytes, kMiddle covers them all in two bytes; if both find 3, the one-byte
    // code wins.
    if (middle.len >= kMiddle.shortest && middle.len > std::min(near.len, kNear.longest)) {
      return putCopy(kMiddle, middle);
    }
    return near.len >= kNear.shortest ? putCopy(kNear, near) : putLiterals();
  }

  bool putCopy(const CopyForm& form, Match match) {
    if (room_.size() < form.bytes) return false;
    const int length = std::min(match.len, form.longest);
    // A match position counts from the start of the window. At position 100 with 16 bytes of
    // window, match position 10 is 16 - 10 = 6 bytes back and is stored as 5.
    const std::uint32_t distanceField = std::min(position_, form.window()) - match.pos - 1;
    const std::uint32_t source = method_ == Method::kWindow ? match.pos : distanceField;
    // Length 5 from source 0x12 in kMiddle is (5 - 2) << 8 | 0x12 = 0x312, written high byte first
    // as C3 12 once the tag is in.
    const std::uint32_t code = (length - form.shortest) << form.sourceBits | source;
    for (unsigned i = 0; i < form.bytes; ++i) room_[i] = code >> (form.bytes - 1 - i) * 8;
    room_[0] |= form.tag;
    room_ = room_.subspan(form.bytes);
    position_ += length;
    return true;
  }

  // Only a copy that covers more bytes than its code takes is worth ending a literal run, hence
  // one more than the shortest.
  bool isWorthCopying(std::uint32_t position) {
    return std::ranges::any_of(std::array{&kNear, &kMiddle, &kFar}, [&](const CopyForm* form) {
      return search(*form, position, form->shortest + 1).len > form->shortest;
    });
  }

  bool putLiterals() {
    const std::size_t most = std::min<std::size_t>(kMaxLiterals, bytes_.size() - position_);
    // The first byte needs no check, as encodeNext has just found no usable copy for it. The loop
    // searches in ascending order and stops at the byte that encodeNext looks at next, so the
    // finder never has to go back.
    std::uint32_t count = 1;
    while (count < most && !isWorthCopying(position_ + count)) ++count;
    if (room_.size() < 1 + count) return false;
    room_[0] = count;
    std::memcpy(&room_[1], &bytes_[position_], count);
    room_ = room_.subspan(1 + count);
    position_ += count;
    return true;
  }

  ByteSpan bytes_;
  MatchFinder finder_;
  std::uint32_t position_;
  Method method_;
  unsigned flags_;
  std::span<std::uint8_t> room_;
};

struct Code {
  const CopyForm* form = nullptr;  ///< Null for literals.
  std::size_t length = 0;
  std::size_t source = 0;
};

Code readCode(ByteReader& reader) {
  const auto control = reader.read<std::uint8_t>();
  if (control < kNear.tag) return {nullptr, control, 0};
  const CopyForm& form = control >= kFar.tag ? kFar : control >= kMiddle.tag ? kMiddle : kNear;
  // Removes the tag, whose bits are known to be set. C3 12 becomes 0x312 again, giving length 3 +
  // 2 = 5 and source 0x12.
  std::uint32_t code = control ^ form.tag;
  for (unsigned i = 1; i < form.bytes; ++i) code = code << 8 | reader.read<std::uint8_t>();
  return {&form, (code >> form.sourceBits) + form.shortest, code % form.window()};
}

/// False when a copy reaches past the end of the window.
bool decodeWithPreset(ByteSpan payload, std::span<std::uint8_t> out) {
  ByteReader reader(payload);
  for (std::size_t written = 0; written < out.size() && reader.remaining() > 0;) {
    const Code code = readCode(reader);
    // A code that is cut off ends the decoding without an error, and the rest of the output stays
    // as the caller prepared it.
    if (!reader.ok()) break;
    std::size_t count = std::min(code.length, out.size() - written);
    if (code.form) {
      // Since a copy must end inside the window, it never reads bytes that it writes itself.
      if (code.source + code.length > code.form->window()) return false;
      // Counted in the preset content followed by the output.
      std::size_t from = written + kFar.window() - code.form->window() + code.source;
      for (std::size_t i = 0; i < count; ++i, ++from) {
        // At the very start, a near copy from source 3 begins at 4096 - 16 + 3 = 4083, still in
        // the preset content, and yields 4083 / 16 = 255.
        out[written + i] = from < kFar.window() ? presetByte(from) : out[from - kFar.window()];
      }
    } else {
      // Literals that are cut short are used as far as they go.
      count = std::min(count, reader.remaining());
      std::ranges::copy(reader.take(count), &out[written]);
    }
    written += count;
  }
  return true;
}

/// The bytes produced, or nothing when a code is cut off or reaches outside the output.
std::optional<std::size_t> decodeOverOutput(ByteSpan payload, std::span<std::uint8_t> out) {
  ByteReader reader(payload);
  std::size_t written = 0;
  while (written < out.size() && reader.remaining() > 0) {
    const Code code = readCode(reader);
    const ByteSpan literals = code.form ? ByteSpan{} : reader.take(code.length);
    // Unlike decodeWithPreset, a code that passes the end of the output is refused, not trimmed.
    if (!reader.ok() || code.length > out.size() - written) return std::nullopt;
    std::uint8_t* const to = &out[written];
    const std::size_t distance = code.source + 1;
    if (!code.form) {
      std::ranges::copy(literals, to);
    } else if (distance > written) {
      return std::nullopt;
    } else if (distance >= code.length) {
      std::memmove(to, to - distance, code.length);
    } else {
      // The source overlaps the target, so bytes must be copied one by one in ascending order.
      // With distance 1 and length 5, one byte is spread over five places.
      for (std::size_t i = 0; i < code.length; ++i) to[i] = (to - distance)[i];
    }
    written += code.length;
  }
  return written;
}

}  // namespace

void CCompress::slideEnc(const void* src, unsigned size, unsigned char*& out, unsigned& outSize) {
  // The preset content is put before the data as real bytes, so that the encoder can match against
  // it and each window is full from the first byte.
  std::vector<std::uint8_t> history(kFar.window() + std::size_t{size});
  for (std::size_t i = 0; i < kFar.window(); ++i) history[i] = presetByte(i);
  std::ranges::copy(bytesAt(src, size), history.begin() + kFar.window());

  // No code takes more than two bytes per byte it covers, the worst being a lone literal. The
  // encoder therefore always finishes here and finished() need not be asked.
  const std::size_t room = std::size_t{size} * 3;
  HeapBytes block = zeroedBlock(kContainerHeaderSize + room);
  std::size_t written = kContainerHeaderSize;
  if (block) {
    Encoder encoder(history, kFar.window(), Method::kWindow, kAllWindows);
    written += encoder.encodeInto({block.get() + kContainerHeaderSize, room});
    writeContainerHeader(block.get(), Method::kWindow, written, size);
  }
  handOver(std::move(block), written, out, outSize);
}

bool CCompress::slideDec(const void* container, unsigned size, unsigned char*& out,
                         unsigned& outSize) {
  const auto source = readContainer(container, size, Method::kWindow);
  // Zeroed, because decodeWithPreset also succeeds when the payload ends early and leaves the tail
  // untouched.
  HeapBytes block = source ? zeroedBlock(source->header.unpackedSize) : nullptr;
  if (!block) return false;
  const std::size_t total = source->header.unpackedSize;
  return decodeWithPreset(source->payload, {block.get(), total}) &&
         handOver(std::move(block), total, out, outSize);
}

// `outSize` is read first: 0 asks for a new block, which is the caller's even if the call then
// returns false. Any other value is the size of the buffer at `out`, which must not be null.
// `limit` caps the container including its header, and a negative one counts as 0.
bool CCompress::slideEnc2(const void* src, unsigned size, unsigned char*& out, unsigned& outSize,
                          int limit, unsigned flags) {
  std::size_t capacity = outSize;
  if (capacity == 0) {
    capacity = std::size_t{size} * 4 + kContainerHeaderSize;
    out = zeroedBlock(capacity).release();
  } else {
    std::memset(out, 0, capacity);
  }
  outSize = 0;
  capacity = std::min<std::size_t>(capacity, std::max(limit, 0));
  if (!out || capacity < kContainerHeaderSize) return false;

  Encoder encoder(bytesAt(src, size), 0, Method::kOutputWindow, flags);
  outSize = kContainerHeaderSize +
            encoder.encodeInto({out + kContainerHeaderSize, capacity - kContainerHeaderSize});
  writeContainerHeader(out, Method::kOutputWindow, outSize, size);
  // False means that the codes did not all fit. The header and the codes up to there are written
  // nevertheless, and `outSize` counts them.
  return encoder.finished();
}

// A null `out` asks for a new block; otherwise the buffer must hold the full unpacked size, even
// under a smaller `limit`. The limit sets how many bytes must come out and are reported, but
// decoding goes on past it, and damage found there still fails the call.
bool CCompress::slideDec2(const void* container, unsigned size, unsigned char*& out,
                          unsigned& outSize, unsigned limit) {
  const auto source = readContainer(container, size, Method::kOutputWindow);
  if (!source) return false;
  const unsigned total = source->header.unpackedSize;
  const unsigned wanted = std::min(limit, total);
  // A damaged size must not decide how much is allocated.
  if (wanted > (source->payload.size() / kFar.bytes + 1) * kFar.longest) return false;
  HeapBytes block = out ? nullptr : alignedBlock(total);
  if (!out && !block) return false;

  const auto produced = decodeOverOutput(source->payload, {out ? out : block.get(), total});
  if (!produced || *produced < wanted) return false;
  // Handed over only on success, so a failed call leaves `out` as it was and the block is freed
  // here.
  if (block) out = block.release();
  outSize = wanted;
  return true;
}
