// The files that tell the story: script%02d.dat holds events as byte code (script_operations.h),
// talk%02d.dat holds conversations. Pair 00 is resident; the others are a chapter's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "records/byte_reader.h"

/// An int32 count N, N int32 offsets into the code, N int32 event ids, then the code.
namespace scriptfile {

inline constexpr char kPackName[] = "scriptPack.dat";
inline constexpr char kNameFormat[] = "script%02d.dat";
/// Of a chapter's file.
inline constexpr int kMaxSize = 42'000;

/// A view of a file whose events all start inside its code.
class Events {
 public:
  static std::optional<Events> parse(ByteSpan file) {
    ByteReader reader(file);
    const auto count = reader.read<std::uint32_t>();
    Events events;
    events.offsets_ = reader.take(std::size_t{count} * kEntrySize);
    events.ids_ = reader.take(std::size_t{count} * kEntrySize);
    events.code_ = reader.take(reader.remaining());
    if (!reader.ok()) return std::nullopt;
    for (int i = 0; i < events.count(); ++i) {
      if (events.offset(i) >= events.code_.size()) return std::nullopt;
    }
    return events;
  }

  int count() const { return static_cast<int>(ids_.size() / kEntrySize); }
  int id(int index) const { return static_cast<int>(entry(ids_, index)); }
  std::size_t offset(int index) const { return entry(offsets_, index); }
  ByteSpan code() const { return code_; }

  /// The first event with the id, or -1.
  int find(int eventId) const {
    for (int i = 0; i < count(); ++i) {
      if (id(i) == eventId) return i;
    }
    return -1;
  }

 private:
  static constexpr std::size_t kEntrySize = sizeof(std::int32_t);

  static std::uint32_t entry(ByteSpan table, int index) {
    return ByteReader(table).readAt<std::uint32_t>(static_cast<std::size_t>(index) * kEntrySize);
  }

  ByteSpan offsets_;
  ByteSpan ids_;
  ByteSpan code_;
};

}  // namespace scriptfile

/// A Header, its Records, then the text area.
namespace talkfile {

inline constexpr char kNameFormat[] = "talk%02d.dat";
/// Of a chapter's file.
inline constexpr int kMaxSize = 300'000;
inline constexpr int kMaxConditionFlags = 4;

struct Header {
  std::uint16_t recordCount;
  std::uint16_t reserved;
};

/// Several records may share an id: the first whose keys and flags fit is shown.
struct Record {
  std::int32_t textOffset;  ///< Into the text area.
  std::int32_t id;
  std::uint16_t key2;  ///< For a stage's talks: the stage.
  std::uint16_t key3;  ///< For a stage's talks: 1 before the battle, 2 after it.
  std::uint16_t onCount;
  std::uint16_t offCount;
  std::uint16_t onFlags[kMaxConditionFlags];
  std::uint16_t offFlags[kMaxConditionFlags];
};
static_assert(sizeof(Header) == 4 && sizeof(Record) == 32 && offsetof(Record, offFlags) == 24);

/// The control codes of a text, with their little-endian operands.
enum Code : std::uint8_t {
  kLine = 1,             ///< UTF-8 characters up to the bytes 0, 0.
  kPageWait = 2,         ///< Waits for OK, then clears the page.
  kCloseWait = 3,        ///< Waits for OK, then closes the window.
  kPortraitLeft = 4,     ///< u16 slot (1-5, else hide), u16 motion, u8 PortraitAttribute bits.
  kFace = 5,             ///< i16 class.
  kVoice = 6,            ///< u16 message.
  kWindow = 7,           ///< u8 style (from 1), u8 variant. Shows the window's frame.
  kNamePlate = 8,        ///< u16 plate (1-32; 0 none), u8 column (1-4).
  kFlagOn = 9,           ///< u16 flag.
  kFlagOff = 10,         ///< u16 flag.
  kCallEvent = 11,       ///< u24 event. The talk stands still until it has ended.
  kChain = 12,           ///< u24 talk.
  kPrepareVoice = 13,    ///< u16 message.
  kPortraitCentre = 14,  ///< As kPortraitLeft.
  kSkipTarget = 15,      ///< u24 talk. Allows skipping, which goes on with that talk.
  kChoice = 20,          ///< See below.
  kPortraitRight = 24,   ///< As kPortraitLeft.
  kLoadBustUp = 100,     ///< u24: slot * kBustUpSlotFactor + picture (above 100).
  kTimedWait = 101,      ///< u16 frames with Japanese voices, u16 with English, u8 keep window.
  kSlideWindow = 201,    ///< i8: 0 out, 1 in.
  kUnused = 250,         ///< u8, ignored.
  kEndChoice = 253,      ///< Closes the talk when it is run.
  kReopen = 254,         ///< Starts the first record of the same request that fits now.
  kEnd = 255,
};

// A choice is: kChoice, u8 count, kLine, label, 0, branch; then for each further option kChoice,
// kLine, label, 0, branch; then kEndChoice. The labels are found by searching for those bytes, so a
// branch must not hold the pair kChoice, kLine, nor kEndChoice, not even inside operands. A count
// of 1 is itself never taken for the kLine. A branch ends the talk or chains to another.
inline constexpr int kMaxOptions = 16;
inline constexpr int kBustUpSlotFactor = 10'000;

/// A portrait's motion is speed * kMotionSpeedFactor + Slide; it takes 360 / speed frames.
inline constexpr int kMotionSpeedFactor = 100;
enum Slide {
  kSlideFromLeft = 1,
  kSlideFromRight = 2,
  kSlideFromLeftInner = 3,
  kSlideFromRightInner = 4,
  kSlideFadeIn = 5,
  kSlideFadeOut = 6,
  kSlideFromBelow = 7,
  kSlideToBelow = 8,
  kSlideFromAbove = 9,
  kSlideToAbove = 10,
  kSlideToFarLeft = 11,
  kSlideToFarRight = 12,
  kSlideResetColumn = 20,
};
enum PortraitAttribute { kPortraitMirrored = 1, kPortraitRaised = 4 };

/// A view of a file whose texts all start inside its text area.
class Talks {
 public:
  static std::optional<Talks> parse(ByteSpan file) {
    ByteReader reader(file);
    Talks talks;
    talks.records_ = reader.take(reader.read<Header>().recordCount * sizeof(Record));
    talks.text_ = reader.take(reader.remaining());
    if (!reader.ok()) return std::nullopt;
    for (int i = 0; i < talks.count(); ++i) {
      const Record row = talks.record(i);
      if (static_cast<std::uint32_t>(row.textOffset) >= talks.text_.size() ||
          row.onCount > kMaxConditionFlags || row.offCount > kMaxConditionFlags) {
        return std::nullopt;
      }
    }
    return talks;
  }

  int count() const { return static_cast<int>(records_.size() / sizeof(Record)); }
  ByteSpan recordBytes() const { return records_; }
  Record record(int index) const {
    return ByteReader(records_).readAt<Record>(static_cast<std::size_t>(index) * sizeof(Record));
  }
  /// From the start of a record's text to the end of the file.
  ByteSpan text(int index) const {
    return text_.subspan(static_cast<std::size_t>(record(index).textOffset));
  }

 private:
  ByteSpan records_;
  ByteSpan text_;
};

}  // namespace talkfile
