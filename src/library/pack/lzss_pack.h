// A pack of LZSS members that is kept in memory and decoded on demand into numbered slots.
// Main thread only; loading blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "library/pack/heap_block.h"
#include "library/pack/pack_directory.h"

class clsLzsPack {
 public:
  static constexpr unsigned kSlots = 32;

  /// Loads the pack, out of the additional content when that is open. False leaves it empty.
  bool Initialize(const char* name);

  /// Loads the pack that is a member of the additional content into the map's spare memory.
  bool ReadDLData(const char* name);

  /// Decodes a member into `slot`, replacing what that held; an unknown name gives the first
  /// member. Null for a bad slot, an empty pack or a damaged member.
  void* GetFile(unsigned slot, const char* name);

  /// The length of what GetFile last gave for `slot`.
  std::size_t GetFileSize(unsigned slot) const { return slot < kSlots ? slots_[slot].size() : 0; }

  /// Frees a slot; an animation table that is bound to it is emptied.
  void ReleaseFile(unsigned slot);
  void ReleaseAllFile();
  void AllRelease();

  /// Copy the body aside and back, while its memory is needed for something else.
  void TemporarySave();
  void TemporaryLoad();

 private:
  std::size_t bodyLength() const;
  template <typename Read>
  bool readBody(std::span<std::uint8_t> room, const char* name, Read read);

  PackDirectory directory_;
  std::span<std::uint8_t> body_;  ///< In ownBody_ or in the map's spare memory.
  HeapBlock ownBody_;
  HeapBlock savedBody_;
  std::array<HeapBlock, kSlots> slots_;
};

/// The cut-in animations.
extern clsLzsPack gCutinLzsPack;
