// Decoding LZSS streams: whole, in chunks as a file is read, or a few tokens at a time. No decoder
// writes past the raw size or reads before the start of its output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "library/pack/heap_block.h"
#include "records/byte_reader.h"
#include "records/formats/containers/lzss.h"

/// Compresses into `destination`, or only measures when that is null. Returns the packed size.
int LZSS_Encode(const void* source, int length, void* destination);

/// Decodes a stream whose packed size is trusted and returns the raw size, or -1 when its tokens
/// are damaged. With a null destination it only returns the raw size.
int LZSS_Decode(const void* stream, void* destination);

/// The raw size of a .lzs file or pack member, prefix included; -1, with a log line for `name`,
/// when its header does not agree with its length. Otherwise LZSS_Decode may be given its stream.
int checkedLzsSize(ByteSpan file, const char* name);

/// The decoded bytes of a .lzs file or pack member; empty, with a log line, when it is damaged.
HeapBlock decodeLzsFile(ByteSpan file, const char* name);

/// The state of one stream being decoded into a buffer of its raw size.
class LzssDecoder {
 public:
  LzssDecoder() = default;
  LzssDecoder(const LZSS_ENCODE_INFO& header, void* output);
  /// Goes on with a stream whose first `produced` bytes of `output` are already decoded; copies
  /// reach back into them.
  LzssDecoder(std::uint8_t escape, std::span<std::uint8_t> output, std::size_t produced);

  /// Decodes at most `tokens` tokens that start before `stop`, and none once `until` bytes are
  /// produced. Ends early at a token that `input` cuts off, and for good at one that does not fit
  /// the output. Returns how many it decoded.
  std::size_t decode(ByteSpan input, std::size_t& position, std::size_t stop, std::size_t tokens,
                     std::size_t until = SIZE_MAX);

  std::size_t produced() const { return produced_; }
  bool isComplete() const { return !damaged_ && produced_ == output_.size(); }
  bool isDamaged() const { return damaged_; }

 private:
  std::span<std::uint8_t> output_;
  std::size_t produced_ = 0;
  std::uint8_t escape_ = 0;
  bool damaged_ = false;
};

/// A .lzs file kept compressed after it was decoded, from which any run of its raw bytes can be
/// decoded again without the rest.
class KeptLzsFile {
 public:
  /// Decodes `file` whole and keeps it. Empty, with a log line for `name`, when it is damaged.
  HeapBlock decode(HeapBlock file, const char* name);
  /// Gives back what only raw bytes before `offset` need.
  void keepFrom(std::size_t offset);
  /// The `size` raw bytes at `offset`; empty when they lie before what was kept, or past the end.
  std::vector<std::uint8_t> read(std::size_t offset, std::size_t size) const;

  std::size_t keptBytes() const { return file_.size(); }

 private:
  /// A token boundary, with the raw bytes just before it that later copies may reach.
  struct ResumePoint {
    std::size_t input = 0;   ///< Into the tokens.
    std::size_t output = 0;  ///< Raw bytes produced before it.
    std::array<std::uint8_t, lzss::kWindow> window{};
  };

  HeapBlock file_;
  ByteSpan tokens_;
  std::size_t rawSize_ = 0;
  std::uint8_t escape_ = 0;
  std::vector<ResumePoint> points_;  ///< By position.
};

/// Decodes the tokens that lie wholly in the `size` bytes at `chunk` and returns the number of
/// bytes produced. The next chunk must start `consumed` bytes into this one.
int LZSS_Decode_StartLzs(int size, int& consumed, const void* chunk, LzssDecoder& decoder);

/// A .lzs file being decoded a slice at a time.
struct AnimeDataDecode {
  ByteSpan body;
  std::size_t position = 0;
  HeapBlock output;
  LzssDecoder decoder;
};

/// Prepares to decode `file`, which must stay in place. False, with a log line, for a bad header.
bool DecodeAnimeData_Init(AnimeDataDecode& state, ByteSpan file, const char* name);

/// Decodes at most `tokens` tokens. True when it ran out of tokens to decode first; whether the
/// stream was sound is then `state.decoder.isComplete()`.
bool DecodeAnimeData_Main(AnimeDataDecode& state, int tokens);
