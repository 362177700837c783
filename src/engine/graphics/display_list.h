// GL display lists, recorded once and called many times. A double-buffered list has two halves, so
// that one can be recorded anew while the other may still be drawn. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class CDisplayList {
 public:
  static constexpr std::uint8_t kRecording = 0x10;
  static constexpr std::uint8_t kSecondHalf = 0x20;
  static constexpr std::uint8_t kBuilt = 0x40;

  /// Opens the pool of list names.
  static void sInit();

  /// Deletes every GL list. Objects that outlive this are left empty.
  static void sTerm();

  CDisplayList() = default;
  ~CDisplayList() { release(); }
  CDisplayList(const CDisplayList&) = delete;
  CDisplayList& operator=(const CDisplayList&) = delete;

  /// Starts recording; grGetVertexMemory then serves up to `vertexBytes`. False without a free
  /// name.
  bool begin(bool doubleBuffered, unsigned vertexBytes);

  /// Ends recording. Returns the flags as they were while it was still marked as recording.
  std::uint8_t end();

  /// Adds the list to this frame's draw list.
  void draw(float z) const;

  /// Calls the list at once. Returns OpenGL's error flag.
  int drawDirect() const;

  /// Gives the names back and queues the rest for deferred release.
  void release();

  /// A buffer object that lives as long as the list.
  unsigned genBuffer();

  /// The GL name of the current half, or 0.
  unsigned name() const { return halves_[currentHalf()].name; }

  /// 32-byte aligned memory of the current half, or null when it has no room.
  void* takeVertexMemory(unsigned bytes);

 private:
  struct NamePool;
  struct Half {
    std::uint32_t used = 0;
    std::uint32_t capacity = 0;
    std::uint8_t* memory = nullptr;
    unsigned name = 0;
  };

  int currentHalf() const { return flags_ & kSecondHalf ? 1 : 0; }
  bool equip(Half& half, unsigned namesNeeded, unsigned vertexBytes);
  void forget();

  static NamePool* s_pGlIndexList_;
  static unsigned s_listStart_;  ///< The first name that was handed out.
  static int s_makers_;          ///< Lists being recorded.

  Half halves_[2];
  std::uint8_t flags_ = 0;
  std::vector<unsigned> bufferNames_;
};
