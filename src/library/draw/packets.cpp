/*
 * Queues sprites in a fixed pool of packets and turns them into draw objects level by level. Entry
 * takes a packet, copies the caller's record into the current sprite buffer and appends the packet
 * to a level's list; state changes are then pushed onto the packet and come from the same buffer.
 * Drawing walks a list and has each packet apply its changes around the call of its builder.
 * Vel2dInit must run first, since until then no level exists. A full Vel2dReset empties the lists
 * before the pool and buffer are reused.
 */
#include "library/draw/packets.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "engine/compat/system.h"
#include "engine/graphics/gl_state.h"
#include "engine/graphics/primitives.h"
#include "library/draw/frame.h"
#include "library/draw/txp.h"
#include "library/model/lights.h"

namespace Vel2d {

// A node of a packet's opening or closing list. It lives in the sprite buffer and goes when that
// is rewound, so it is never freed by itself.
struct StateChange {
  StateChange* next;
  StateKind kind;
  std::uint32_t value;
};
static_assert(sizeof(StateChange) == 16);

namespace {

/// Bump memory for one frame's record copies and state changes.
class SpriteBuffer {
 public:
  void rewind() { used_ = 0; }

  void* take(std::size_t size) {
    // Sizes round up so that the next block starts aligned: with an alignment of 8, a size of 13
    // takes 16 and 96 stays 96.
    const std::size_t padded = (size + kAlignment - 1) / kAlignment * kAlignment;
    if (padded > kSpriteBufferSize - used_) return nullptr;
    used_ += padded;
    return bytes_ + used_ - padded;
  }

 private:
  static constexpr std::size_t kAlignment = alignof(SpriteStructBase);

  alignas(kAlignment) std::byte bytes_[kSpriteBufferSize] = {};
  std::size_t used_ = 0;
};

using Levels = std::array<clsDrawLevelControl, kDrawLevels>;

Levels gpcDrawPacket2D;
Levels gpcDrawPacket2DNotSort;
int s32DrawLevelMax2D = 0;

std::array<DrawPacket, kPacketsPerFrame> sacPacket;
std::array<SpriteBuffer, 2> scSpriteStructBufferTable;

/// Keeps each packet's texture alive, even if its clsTxp lets go before the level is drawn.
std::array<intrusive_ptr<CGraTex>, kPacketsPerFrame> packetTextures;

SpriteBuffer& spriteBuffer() {
  return scSpriteStructBufferTable[clsDrawLevelControl::ss32BufferId];
}

bool isLevel(int level) { return level >= 0 && level < s32DrawLevelMax2D; }

SpriteStructBase* takeRecordSpace(int length) {
  // A negative length stops here too; as an unsigned size it would become huge.
  if (length < static_cast<int>(sizeof(SpriteStructBase))) return nullptr;
  return static_cast<SpriteStructBase*>(spriteBuffer().take(length));
}

std::uint32_t lowBits(const void* address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

void describeTexture(SpriteStructBase& record, const clsTxp& texture) {
  record.textureAddress = lowBits(texture.pixels);
  record.paletteAddress = lowBits(texture.palette);
  record.textureWidth = texture.width;
  record.textureHeight = texture.height;
  record.paletteBlocks = static_cast<std::uint8_t>(texture.paletteBlocks);
  record.format = static_cast<std::uint8_t>(texture.tag << 4 | (texture.mode & 0xF));
  record.log2Width = texture.log2Width;
  record.log2Height = texture.log2Height;
  record.texture = texture.adapter.get();
  record.flags |= kSpriteTextured;
}

int pushChange(StateChange*& list, StateKind kind, unsigned value) {
  void* const room = spriteBuffer().take(sizeof(StateChange));
  if (!room) return 0;
  // Pushing at the front means that of two changes of one kind, the one added first is applied
  // last and wins.
  list = new (room) StateChange{list, kind, value};
  return 1;
}

void apply(const StateChange& change, stcDrawObjectData& drawData) {
  const int value = static_cast<int>(change.value);
  // Blending and depth writes change the packet's draw data, which the builder reads. The other
  // kinds reach outside the packet, and of those sent to VelGraphicsSetEnable only the depth test
  // has an effect.
  switch (change.kind) {
    case StateKind::kAlphaBlend: Vel2dSetPixelBlendingMode(value, &drawData); break;
    case StateKind::kTexFilter:
      grTexFilter(static_cast<_EGraTexFilter>(value), static_cast<_EGraTexFilter>(value));
      break;
    case StateKind::kTexFunction:
      grTexFunc(static_cast<_EGraTexFunc>(change.value & 0xFFFF),
                static_cast<_EGraTexComponent>(change.value >> 16));
      break;
    case StateKind::kTexMapping: VelGraphicsSetEnable(GRA_TEXTURE, value); break;
    case StateKind::kColorDouble: VelGraphicsSetEnable(kColourDoublingState, value); break;
    case StateKind::kDepthTest: VelGraphicsSetEnable(GRA_DEPTH_TEST, value); break;
    case StateKind::kDepthWrite: drawData.depthWriteMask = value == 1; break;
    case StateKind::kLogicalOperation: VelGraphicsSetEnable(GRA_COLOR_LOGIC_OP, value); break;
  }
}

void applyAll(const StateChange* list, stcDrawObjectData& drawData) {
  for (; list; list = list->next) apply(*list, drawData);
}

void emptyLevel(int level) {
  gpcDrawPacket2D[level].Reset();
  gpcDrawPacket2DNotSort[level].Reset();
}

void drawLevel(int level) {
  gpcDrawPacket2D[level].Draw();
  gpcDrawPacket2DNotSort[level].DrawNotSort();
}

}  // namespace

int DrawPacket::change(StateKind kind, unsigned value) {
  return clsDrawLevelControl::SetExData(this, kind, value);
}

int DrawPacket::reset(StateKind kind, unsigned value) {
  return clsDrawLevelControl::SetExDataR(this, kind, value);
}

int DrawPacket::CreateDisplayList() {
  applyAll(opening, drawData);
  record->builder(this);
  applyAll(closing, drawData);
  return 1;
}

void setBlend(DrawPacket* packet, int type) {
  if (!packet || type < 0) return;
  packet->ChangeAlphaBlend(type);
  packet->ResetAlphaBlend(kBlendAlpha);
}

int clsDrawLevelControl::ss32PacketNum = 0;
int clsDrawLevelControl::ss32BufferId = 0;
clsVelCameraBase* clsDrawLevelControl::spcCameraManager = nullptr;

void clsDrawLevelControl::StaticInit() {
  for (DrawPacket& packet : sacPacket) {
    packet = {};
    // Alpha is the resting blend mode. GetNewPacket does not set it again, so closing changes have
    // to bring it back.
    packet.drawData.blendMode = CGraDraw::ABM_ALPHA;
  }
  StaticReset();
}

void clsDrawLevelControl::StaticReset() {
  // Runs before the count is cleared, because the count tells which slots may hold a texture.
  std::fill_n(packetTextures.begin(), ss32PacketNum, nullptr);
  ss32PacketNum = 0;
  // Rewinds the buffer being left before switching, so a buffer is empty whenever it becomes
  // current. Its bytes stay readable until records are written to it again.
  spriteBuffer().rewind();
  ss32BufferId = static_cast<int>(gu32GameCnt & 1);
}

int clsDrawLevelControl::SetExData(DrawPacket* packet, StateKind kind, unsigned value) {
  return packet ? pushChange(packet->opening, kind, value) : 0;
}

int clsDrawLevelControl::SetExDataR(DrawPacket* packet, StateKind kind, unsigned value) {
  return packet ? pushChange(packet->closing, kind, value) : 0;
}

DrawPacket* clsDrawLevelControl::GetNewPacket(int length) {
  if (ss32PacketNum == kPacketsPerFrame) return nullptr;
  DrawPacket* const packet = &sacPacket[ss32PacketNum];
  packet->record = takeRecordSpace(length);
  // A refused record leaves the count and the list as they were.
  if (!packet->record) return nullptr;

  packet->next = nullptr;
  packet->opening = packet->closing = nullptr;
  (last_ ? last_->next : first_) = packet;
  last_ = packet;
  ++ss32PacketNum;
  return packet;
}

DrawPacket* clsDrawLevelControl::Entry(clsTxp* texture, SpriteStructBase* record) {
  DrawPacket* const packet = GetNewPacket(record->length);
  if (!packet) return nullptr;
  if (texture) {
    // Has to come before the copy, as it writes the texture fields and flag into the caller's
    // record.
    describeTexture(*record, *texture);
  } else {
    packet->ChangeTexMapping(0);
    packet->ResetTexMapping(1);
  }
  std::memcpy(packet->record, record, record->length);
  packetTextures[ss32PacketNum - 1] = record->texture;
  return packet;
}

void clsDrawLevelControl::RenderImmediate(clsTxp* texture, SpriteStructBase* record) {
  DrawPacket packet;
  packet.record = takeRecordSpace(record->length);
  if (!packet.record) return;
  if (texture) describeTexture(*record, *texture);
  std::memcpy(packet.record, record, record->length);

  if (!texture) grDisable(GRA_TEXTURE);
  record->builder(&packet);
  if (!texture) grEnable(GRA_TEXTURE);
}

DrawPacket* clsDrawLevelControl::MergeList(DrawPacket* front, DrawPacket* back) {
  DrawPacket* merged = nullptr;
  DrawPacket** link = &merged;
  while (front && back) {
    // A tie takes from the front list, which keeps queueing order for equal keys: 1, 3 and 3, 4
    // merge with the first list's 3 ahead. The name refers to front or back itself, so the last
    // step of the loop advances that list.
    DrawPacket*& taken = front->record->depthKey <= back->record->depthKey ? front : back;
    *link = taken;
    link = &taken->next;
    taken = taken->next;
  }
  *link = front ? front : back;
  return merged;
}

DrawPacket* clsDrawLevelControl::MergeSort(DrawPacket* list) {
  if (!list || !list->next) return list;
  DrawPacket* middle = list;
  // This pointer moves two packets for each one of middle, so five packets split into three and
  // two, and four into two and two.
  for (DrawPacket* ahead = list->next; ahead && ahead->next; ahead = ahead->next->next) {
    middle = middle->next;
  }
  DrawPacket* const back = middle->next;
  middle->next = nullptr;
  return MergeList(MergeSort(list), MergeSort(back));
}

void clsDrawLevelControl::Draw() {
  // Sorting changes first_ but not last_, so the list must be reset before more is queued on it.
  first_ = MergeSort(first_);
  DrawNotSort();
}

void clsDrawLevelControl::DrawNotSort() {
  for (DrawPacket* packet = first_; packet; packet = packet->next) packet->CreateDisplayList();
}

}  // namespace Vel2d

using namespace Vel2d;

void Vel2dInit(int levelCount) {
  s32DrawLevelMax2D = std::clamp(levelCount, 0, kDrawLevels);
  for (int level = 0; level < kDrawLevels; ++level) emptyLevel(level);
  clsDrawLevelControl::StaticInit();
}

void Vel2dReset(int level) {
  if (level > 0) {
    // Emptying one level returns no packets or buffer space; those come back with a full reset.
    if (isLevel(level)) emptyLevel(level);
    return;
  }
  for (int each = 0; each < s32DrawLevelMax2D; ++each) emptyLevel(each);
  clsDrawLevelControl::StaticReset();
}

void Vel2dDrawLevel(int level) {
  VelLight::SetAmbientColor(1.0f, 1.0f, 1.0f, 1.0f);
  VelLight::Apply();
  // Level 0 is drawn alone here, whereas Vel2dReset takes it to mean all levels.
  if (level >= 0) {
    if (isLevel(level)) drawLevel(level);
    return;
  }
  for (int each = 0; each < s32DrawLevelMax2D; ++each) drawLevel(each);
}

void Vel2dSetCamera(clsVelCameraBase* camera) { clsDrawLevelControl::spcCameraManager = camera; }

void Vel2dSetPixelBlendingMode(int type, stcDrawObjectData* drawData) {
  constexpr std::array kModes = {
      CGraDraw::ABM_ALPHA,    CGraDraw::ABM_ALPHA, CGraDraw::ABM_ADD,  CGraDraw::ABM_SUBTRACT,
      CGraDraw::ABM_MULTIPLY, CGraDraw::ABM_ALPHA, CGraDraw::ABM_ALPHA};
  // Types 0, 5 and 6 give alpha as type 1 does; 7 or -1 is out of range and keeps the mode.
  if (type >= 0 && type < std::ssize(kModes)) drawData->blendMode = kModes[type];
}

DrawPacket* gEntrySprite(clsTxp* texture, SpriteStructBase* record, int level) {
  return isLevel(level) ? gpcDrawPacket2D[level].Entry(texture, record) : nullptr;
}

DrawPacket* gEntrySpriteNotSort(clsTxp* texture, SpriteStructBase* record, int level) {
  return isLevel(level) ? gpcDrawPacket2DNotSort[level].Entry(texture, record) : nullptr;
}

void gRenderSpriteImmediate(clsTxp* texture, SpriteStructBase* record) {
  clsDrawLevelControl::RenderImmediate(texture, record);
}
