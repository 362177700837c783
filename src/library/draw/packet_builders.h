// The three kinds of sprite record, and the builders that turn one into a draw object. A new record
// already has its length and its usual builder. Vertices go top-left, top-right, bottom-left,
// bottom-right; u and v are texels; colours are 0xAARRGGBB with 255 as full intensity.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "library/draw/packets.h"

namespace Vel2d {

// Every builder returns 1.
int gCreateDisplayList2dStandard(DrawPacket* packet);
/// With nearest filtering, for the classic skin.
int gCreateDisplayList2dStandard_Old(DrawPacket* packet);
/// Glyphs: standard records that are always textured and never choose a palette.
int gCreateDisplayList2dFont(DrawPacket* packet);
int gCreateDisplayList2dFont_Old(DrawPacket* packet);
int gCreateDisplayList2dPoint4(DrawPacket* packet);
int gCreateDisplayList3dPoint4(DrawPacket* packet);
/// Lines and circles add nothing.
int gCreateDisplayList2dLine(DrawPacket* packet);
int gCreateDisplayList2dCircle(DrawPacket* packet);

/// A screen quad in one colour.
struct clsSprite2dStandard : SpriteStructBase {
  struct Vertex {
    std::uint16_t u, v;
    std::int16_t x, y;
    std::int32_t z;
  };

  clsSprite2dStandard()
      : SpriteStructBase{.builder = gCreateDisplayList2dStandard, .length = sizeof(*this)} {}

  /// Places the corners, each at depth `z`, which also becomes the depth key.
  void setBox(int left, int top, int right, int bottom, int z);
  void setTexels(int left, int top, int right, int bottom);

  Vertex vertices[4] = {};
  std::uint32_t colour = 0;
  std::uint32_t paletteIndex = 0;
};
static_assert(sizeof(clsSprite2dStandard) == 96);

/// A screen quad with a colour for each vertex.
struct clsSprite2dPoint4 : SpriteStructBase {
  struct [[gnu::packed]] Vertex {
    std::uint16_t u, v;
    std::uint32_t colour;
    std::int16_t x, y;
    std::int32_t z;
    std::uint16_t reserved;
  };

  clsSprite2dPoint4()
      : SpriteStructBase{.builder = gCreateDisplayList2dPoint4, .length = sizeof(*this)} {}

  Vertex vertices[4] = {};
  std::uint32_t paletteIndex = 0;
  std::int32_t depthOffset = 0;
};
static_assert(sizeof(clsSprite2dPoint4) == 120);

/// A quad in the world, placed by `matrix` and seen through the world camera.
struct clsSprite3dPoint4 : SpriteStructBase {
  struct Vertex {
    float u, v;
    std::uint32_t colour;
    float x, y, z;
  };

  clsSprite3dPoint4()
      : SpriteStructBase{.builder = gCreateDisplayList3dPoint4, .length = sizeof(*this)} {}

  std::int32_t depthOffset = 0;
  Vertex vertices[4] = {};
  Mtx44 matrix{};
  std::uint32_t paletteIndex = 0;
};
static_assert(sizeof(clsSprite3dPoint4) == 208);

}  // namespace Vel2d
