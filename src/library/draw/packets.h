// The 2D packet renderer. Sprite records are queued on 13 draw levels, and the main loop draws each
// level at its own point of the frame: first the sorted list by ascending depth key, then the
// unsorted list in queueing order. All memory is fixed and rewound every frame. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class CGraTex;
class clsTxp;
class clsVelCameraBase;

namespace Vel2d {

inline constexpr int kDrawLevels = 13;
inline constexpr int kAllLevels = -1;
inline constexpr int kPacketsPerFrame = 900;
inline constexpr std::size_t kSpriteBufferSize = 0x20000;

/// Blend types.
inline constexpr int kBlendUnchanged = -1;
inline constexpr int kBlendAlpha = 1;
inline constexpr int kBlendAdd = 2;
inline constexpr int kBlendSubtract = 3;
inline constexpr int kBlendMultiply = 4;

/// Bits of SpriteStructBase::flags.
inline constexpr std::uint16_t kSpriteTextured = 1;
inline constexpr std::uint16_t kSpriteSplit = 2;

struct DrawPacket;
using Builder = int (*)(DrawPacket* packet);

/// The head of every sprite record. Records are copied as `length` plain bytes. Queueing with a
/// texture fills in everything up to `texture`, and keeps that alive until the next full reset.
struct SpriteStructBase {
  std::uint32_t textureAddress = 0;
  std::uint32_t paletteAddress = 0;
  std::uint16_t textureWidth = 0;
  std::uint16_t textureHeight = 0;
  std::uint8_t paletteBlocks = 0;
  std::uint8_t format = 0;
  std::uint8_t log2Width = 0;
  std::uint8_t log2Height = 0;
  CGraTex* texture = nullptr;
  Builder builder = nullptr;
  std::int16_t length = 0;
  std::uint16_t flags = 0;
  std::int32_t depthKey = 0;
};
static_assert(sizeof(SpriteStructBase) == 40 && offsetof(SpriteStructBase, length) == 32);

struct stcDrawObjectData {
  std::int32_t blendMode = -1;  ///< A blend mode of the draw-object list.
  bool depthWriteMask = false;  ///< Set: the sprite does not write depth.
};

enum class StateKind : std::int32_t {
  kAlphaBlend,
  kTexFilter,
  kTexFunction,
  kTexMapping,
  kColorDouble,
  kDepthTest,
  kDepthWrite,
  kLogicalOperation,
};

struct StateChange;

/// A queued sprite. Change... applies before it is built and Reset... after, the last added first;
/// each returns 0 when the sprite buffer is full. A pool slot keeps its draw data from use to use,
/// so every Change needs a Reset that restores the resting value.
struct DrawPacket {
  int ChangeAlphaBlend(unsigned type) { return change(StateKind::kAlphaBlend, type); }
  int ResetAlphaBlend(unsigned type) { return reset(StateKind::kAlphaBlend, type); }
  int ChangeTexFilter(unsigned filter) { return change(StateKind::kTexFilter, filter); }
  int ResetTexFilter(unsigned filter) { return reset(StateKind::kTexFilter, filter); }
  int ChangeTexFunction(unsigned function, unsigned component) {
    return change(StateKind::kTexFunction, component << 16 | (function & 0xFFFF));
  }
  int ResetTexFunction(unsigned function, unsigned component) {
    return reset(StateKind::kTexFunction, component << 16 | (function & 0xFFFF));
  }
  int ChangeTexMapping(unsigned on) { return change(StateKind::kTexMapping, on); }
  int ResetTexMapping(unsigned on) { return reset(StateKind::kTexMapping, on); }
  int ChangeColorDouble(unsigned on) { return change(StateKind::kColorDouble, on); }
  int ResetColorDouble(unsigned on) { return reset(StateKind::kColorDouble, on); }
  /// The depth test stays as set for every later draw object too.
  int ChangeDepthTest(unsigned on) { return change(StateKind::kDepthTest, on); }
  int ResetDepthTest(unsigned on) { return reset(StateKind::kDepthTest, on); }
  /// 1 masks depth writes.
  int ChangeDepthWrite(unsigned mask) { return change(StateKind::kDepthWrite, mask); }
  int ResetDepthWrite(unsigned mask) { return reset(StateKind::kDepthWrite, mask); }
  int ChangeLogicalOperation(unsigned on) { return change(StateKind::kLogicalOperation, on); }
  int ResetLogicalOperation(unsigned on) { return reset(StateKind::kLogicalOperation, on); }

  /// Applies the opening changes, calls the record's builder, applies the closing ones. Returns 1.
  int CreateDisplayList();

  SpriteStructBase* record = nullptr;
  DrawPacket* next = nullptr;
  StateChange* opening = nullptr;
  StateChange* closing = nullptr;
  stcDrawObjectData drawData;

 private:
  int change(StateKind kind, unsigned value);
  int reset(StateKind kind, unsigned value);
};

/// Draws `packet` with a blend type and restores alpha blending afterwards. A null packet, as a
/// failed queueing gives, and a negative type are ignored.
void setBlend(DrawPacket* packet, int type);

/// One list of one draw level.
class clsDrawLevelControl {
 public:
  static void StaticInit();
  /// Rewinds the packet pool and the sprite buffer.
  static void StaticReset();

  /// Adds an opening state change; 0 for a null packet or without room.
  static int SetExData(DrawPacket* packet, StateKind kind, unsigned value);
  /// Adds a closing state change.
  static int SetExDataR(DrawPacket* packet, StateKind kind, unsigned value);

  static void RenderImmediate(clsTxp* texture, SpriteStructBase* record);

  void Init() { Reset(); }
  void Reset() { first_ = last_ = nullptr; }
  DrawPacket* Entry(clsTxp* texture, SpriteStructBase* record);
  void Draw();
  void DrawNotSort();

  static int ss32PacketNum;  ///< Packets handed out since the last full reset.
  static int ss32BufferId;
  static clsVelCameraBase* spcCameraManager;

 private:
  DrawPacket* GetNewPacket(int length);
  static DrawPacket* MergeList(DrawPacket* front, DrawPacket* back);
  static DrawPacket* MergeSort(DrawPacket* list);

  DrawPacket* first_ = nullptr;
  DrawPacket* last_ = nullptr;
};

}  // namespace Vel2d

void Vel2dInit(int levelCount);

/// Empties one level from 1 up; 0 or less empties them all and frees every packet.
void Vel2dReset(int level);

/// Hands a level's sprites to the draw-object list; a negative level draws them all in order.
void Vel2dDrawLevel(int level);

void Vel2dSetCamera(clsVelCameraBase* camera);
inline void Vel2dDcacheWriteBack() {}

/// Sets the blend mode that a blend type stands for; an unknown type changes nothing.
void Vel2dSetPixelBlendingMode(int type, Vel2d::stcDrawObjectData* drawData);

/// Queues a copy of `record` on the level's sorted list; a null texture draws it untextured.
/// Null when the frame's packets or sprite buffer are used up, or there is no such level.
Vel2d::DrawPacket* gEntrySprite(clsTxp* texture, Vel2d::SpriteStructBase* record, int level);
Vel2d::DrawPacket* gEntrySpriteNotSort(clsTxp* texture, Vel2d::SpriteStructBase* record, int level);

/// Builds the record at once, outside the levels.
void gRenderSpriteImmediate(clsTxp* texture, Vel2d::SpriteStructBase* record);
