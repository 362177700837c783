// The quads that a map area prepares once and draws every frame.
#pragma once

#include <cstdint>
#include <span>

#include "engine/graphics/vertex.h"
#include "records/formats/map.h"

class clsTxp;

/// Values of stcCubePacket::kind. Any other is drawn as the packet before it.
enum PacketKind { kPacketOpaque, kPacketAdd, kPacketSubtract, kPacketMultiply };

/// Red, green and blue on the scale where 128 is full; alpha up to 255.
struct PacketColour {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
  std::uint8_t a;
};

/// The part of a texture that a quad shows, from its corner 0 to its corner 3.
struct TextureRect {
  float left;
  float top;
  float right;
  float bottom;
};

struct stcCubePacket {
  void setTexture(clsTxp* image, const TextureRect& rect);
  void setColour(PacketColour colour);
  void setAlpha(int alpha);
  /// Lays it over a cell at one height. Corners 0 and 2 get the lower x only with `diagonal`.
  void coverCell(int x, int z, float y, bool diagonal);
  /// Lays it over a cube's top; a negative offset lifts it.
  void coverCube(const MF_CUBE& cube, float offset);

  std::int32_t kind;
  clsTxp* texture;               ///< Null for a plain quad.
  DRAW_ARRAY_VTC32 vertices[4];  ///< A triangle strip, with the colours of a PacketColour.
};

/// The packets of one page.
struct M_CUBE_PACKETS {
  std::span<stcCubePacket> used() const { return {packets, static_cast<std::size_t>(count)}; }

  // A geo-effect or target panel, flat at height 0 or over a cube. Null when the page is full.
  stcCubePacket* AddPanel(int x, int z, PacketColour colour, bool diagonal, bool target);
  stcCubePacket* AddPanel(const MF_CUBE* cube, PacketColour colour, float offset, bool target);

  /// Gives every packet the current skin's geo-effect panel.
  void ChangeTexture();

  /// Makes it the group of the cursor's packet alone.
  void InitCs();

  std::int32_t kind;  ///< 1 for the cursor's group.
  std::int32_t count;
  std::int32_t capacity;
  stcCubePacket* packets;
};

/// Makes the packets opaque.
void InitPacketCube(stcCubePacket* packets, int count);

/// Turns and flips the texture by the FaceTransform bits.
void RotateTex(stcCubePacket* packet, int transform);

/// Takes the face's corners. Returns 0 for a page that does not exist, else 1.
int SetVertex(stcCubePacket* packet, const MF_TX* face, int page, int diagonal);

/// Turns the texture of a top (kinds 8-12) back by 1-3 quarter turns.
void FlgEffectiveTex(stcCubePacket* packet, int kind, int turn);
