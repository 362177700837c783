/*
 * Turns queued sprite records into draw objects on g_pGraZObjMgr. A sprite builder casts the
 * packet's record to its own type, widens the corners into a Quad of floats, and passes it to
 * addPlain or, when the record's textured flag is set, to the textured path. Blend mode and depth
 * mask come from the packet's draw data, so the opening state changes must already be applied.
 * When the draw list has no room, the sprite is dropped and the builder still returns 1.
 */
#include "library/draw/packet_builders.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/graphics/draw_list.h"

namespace Vel2d {
namespace {

constexpr int kCorners = 4;
// Depth offset of a screen quad. A point-4 screen record adds its own offset to it, while a world
// quad uses its own alone.
constexpr int kScreenDepthOffset = 300;

/// A record's vertices in one form: texels, 0xAARRGGBB and position.
using Quad = std::array<clsSprite3dPoint4::Vertex, kCorners>;

struct Placement {
  float depthOffset = kScreenDepthOffset;
  const CMtx44* worldMatrix = nullptr;  ///< Null for a quad on the screen.
};

// The cast is unchecked, so a record's builder must be the one for its type.
template <typename Record>
const Record& recordOf(const DrawPacket* packet) {
  return *static_cast<const Record*>(packet->record);
}

bool isTextured(const SpriteStructBase& record) { return record.flags & kSpriteTextured; }

CGraDraw::EAlphaBlendMode blendOf(const DrawPacket* packet) {
  return static_cast<CGraDraw::EAlphaBlendMode>(packet->drawData.blendMode);
}

template <typename Vertex>
Quad::value_type widened(const Vertex& vertex, std::uint32_t colour) {
  return {static_cast<float>(vertex.u), static_cast<float>(vertex.v), colour,
          static_cast<float>(vertex.x), static_cast<float>(vertex.y), static_cast<float>(vertex.z)};
}

Quad quadOf(const clsSprite2dStandard& record) {
  Quad quad;
  for (int i = 0; i < kCorners; ++i) quad[i] = widened(record.vertices[i], record.colour);
  return quad;
}

template <typename Point4>
Quad quadOf(const Point4& record) {
  Quad quad;
  for (int i = 0; i < kCorners; ++i)
    quad[i] = widened(record.vertices[i], record.vertices[i].colour);
  return quad;
}

// Lifts a z below 1 to 1 and keeps larger ones: 0 becomes 1, 5 stays 5.
Quad atLeastDepthOne(Quad quad) {
  for (auto& vertex : quad) vertex.z = std::max(vertex.z, 1.0f);
  return quad;
}

void addPlain(const DrawPacket* packet, const Quad& quad, const Placement& placement) {
  auto* const vertices = g_pGraZObjMgr->allocVertices<DRAW_ARRAY_VC32>(kCorners);
  if (!vertices) return;
  for (int i = 0; i < kCorners; ++i) {
    vertices[i] = {swapRedBlue(quad[i].colour), quad[i].x, quad[i].y, quad[i].z};
  }
  // One pointer decides both arguments: null gives a screen quad, non-null one placed by the
  // matrix.
  g_pGraZObjMgr->add_VC(0.0f, vertices, kCorners, CGraDraw::PRIM_TRIANGLE_STRIP, blendOf(packet),
                        placement.worldMatrix, placement.worldMatrix != nullptr,
                        packet->drawData.depthWriteMask, placement.depthOffset);
}

void addTextured(const DrawPacket* packet, const Quad& quad, const Placement& placement) {
  const SpriteStructBase& record = *packet->record;
  // A set textured flag does not guarantee a texture object; without one the sprite is skipped.
  if (!record.texture) return;
  auto* const vertices = g_pGraZObjMgr->allocVertices<DRAW_ARRAY_VTC32>(kCorners);
  if (!vertices) return;
  const float width = record.textureWidth;
  const float height = record.textureHeight;
  for (int i = 0; i < kCorners; ++i) {
    const auto& from = quad[i];
    // Texels become fractions of the texture's size: texel 32 of a 128-wide texture gives 0.25.
    vertices[i] = {from.u / width, from.v / height, swapRedBlue(from.colour),
                   from.x,         from.y,          from.z};
  }
  g_pGraZObjMgr->add_VTC(0.0f, record.texture, vertices, kCorners, CGraDraw::PRIM_TRIANGLE_STRIP,
                         blendOf(packet), placement.worldMatrix, placement.worldMatrix != nullptr,
                         packet->drawData.depthWriteMask, placement.depthOffset);
}

void addWithPalette(const DrawPacket* packet, const Quad& quad, unsigned palette,
                    const Placement& placement) {
  CGraTex* const texture = packet->record->texture;
  if (!texture) return;
  // The palette choice is state of the texture, which other sprites may share, so it goes back to
  // 0 for builders that choose none, such as the font one.
  texture->changeClutIndex(palette);
  addTextured(packet, quad, placement);
  texture->changeClutIndex(0);
}

}  // namespace

void clsSprite2dStandard::setBox(int left, int top, int right, int bottom, int z) {
  depthKey = z;
  // Bit 0 of the index picks the side and bit 1 the row: a box from 10, 20 to 50, 40 gives (10,
  // 20), (50, 20), (10, 40), (50, 40). Positions are cut to 16 bits.
  for (int i = 0; i < kCorners; ++i) {
    vertices[i].x = static_cast<std::int16_t>(i % 2 == 0 ? left : right);
    vertices[i].y = static_cast<std::int16_t>(i < 2 ? top : bottom);
    vertices[i].z = z;
  }
}

void clsSprite2dStandard::setTexels(int left, int top, int right, int bottom) {
  for (int i = 0; i < kCorners; ++i) {
    vertices[i].u = static_cast<std::uint16_t>(i % 2 == 0 ? left : right);
    vertices[i].v = static_cast<std::uint16_t>(i < 2 ? top : bottom);
  }
}

int gCreateDisplayList2dStandard(DrawPacket* packet) {
  const auto& record = recordOf<clsSprite2dStandard>(packet);
  if (isTextured(record)) {
    addWithPalette(packet, atLeastDepthOne(quadOf(record)), record.paletteIndex, {});
  } else {
    addPlain(packet, quadOf(record), {});
  }
  return 1;
}

int gCreateDisplayList2dStandard_Old(DrawPacket* packet) {
  const auto& record = recordOf<clsSprite2dStandard>(packet);
  if (!isTextured(record)) {
    addPlain(packet, quadOf(record), {});
  } else if (record.texture) {
    // The filter belongs to the texture's resource, so linear is set once this quad is added,
    // whatever was in force before.
    record.texture->resource->setTexFilter(TEX_FILTER_NEAREST);
    addWithPalette(packet, quadOf(record), record.paletteIndex, {});
    record.texture->resource->setTexFilter(TEX_FILTER_LINEAR);
  }
  return 1;
}

int gCreateDisplayList2dFont(DrawPacket* packet) {
  const auto& record = recordOf<clsSprite2dStandard>(packet);
  if (isTextured(record)) addTextured(packet, quadOf(record), {});
  return 1;
}

int gCreateDisplayList2dFont_Old(DrawPacket* packet) { return gCreateDisplayList2dFont(packet); }

int gCreateDisplayList2dPoint4(DrawPacket* packet) {
  const auto& record = recordOf<clsSprite2dPoint4>(packet);
  const Quad quad = atLeastDepthOne(quadOf(record));
  // Adding in 64 bits keeps a large record offset from overflowing; an offset of -300 gives 0.
  const Placement placement{
      static_cast<float>(std::int64_t{record.depthOffset} + kScreenDepthOffset)};
  if (isTextured(record)) {
    addWithPalette(packet, quad, record.paletteIndex, placement);
  } else {
    addPlain(packet, quad, placement);
  }
  return 1;
}

int gCreateDisplayList3dPoint4(DrawPacket* packet) {
  const auto& record = recordOf<clsSprite3dPoint4>(packet);
  // The draw list keeps only a pointer to the matrix, and may outlast the sprite buffer's contents.
  void* const room = g_pGraZObjMgr->alloc(sizeof(CMtx44));
  if (!room) return 1;
  const Placement placement{static_cast<float>(record.depthOffset),
                            new (room) CMtx44{record.matrix}};
  if (isTextured(record)) {
    addWithPalette(packet, quadOf(record), record.paletteIndex, placement);
  } else {
    addPlain(packet, atLeastDepthOne(quadOf(record)), placement);
  }
  return 1;
}

int gCreateDisplayList2dLine(DrawPacket*) { return 1; }
int gCreateDisplayList2dCircle(DrawPacket*) { return 1; }

}  // namespace Vel2d
