/*
 * Fills in the four-vertex quads of the map, with separate functions for texture, colour and
 * position. The position functions use two vertex orders, so that the edge shared by the strip's
 * triangles, between vertices 1 and 2, follows the cell's chosen diagonal. RotateTex and SetVertex
 * rearrange texture coordinates that are already present, so setTexture has to come first.
 */
#include "game/map/packets.h"

#include <bit>
#include <utility>

#include "game/map/map_area.h"
#include "game/units/objects/anim_object.h"

namespace {

void swapTexels(stcCubePacket& packet, int a, int b) {
  std::swap(packet.vertices[a].u, packet.vertices[b].u);
  std::swap(packet.vertices[a].v, packet.vertices[b].v);
}

}  // namespace

void stcCubePacket::setTexture(clsTxp* image, const TextureRect& rect) {
  texture = image;
  for (int corner = 0; corner < 4; ++corner) {
    vertices[corner].u = corner & 1 ? rect.right : rect.left;
    vertices[corner].v = corner & 2 ? rect.bottom : rect.top;
  }
}

void stcCubePacket::setColour(PacketColour colour) {
  for (DRAW_ARRAY_VTC32& vertex : vertices) vertex.color = std::bit_cast<std::uint32_t>(colour);
}

void stcCubePacket::setAlpha(int alpha) {
  for (DRAW_ARRAY_VTC32& vertex : vertices) {
    // Alpha is the top byte and the colour below it stays; a value over 255 loses its high bits,
    // so 256 becomes 0.
    vertex.color = (vertex.color & 0x00FFFFFF) | static_cast<std::uint32_t>(alpha) << 24;
  }
}

void stcCubePacket::coverCell(int x, int z, float y, bool diagonal) {
  for (int vertex = 0; vertex < 4; ++vertex) {
    // With `diagonal` the vertices are corners 0, 1, 2, 3 and the cell splits from corner 1 to 2;
    // otherwise they are 1, 0, 3, 2 and it splits from 0 to 3.
    const int corner = diagonal ? vertex : vertex ^ 1;
    vertices[vertex].x = (static_cast<float>(x) + (corner & 1)) * kCellSize;
    vertices[vertex].y = y;
    vertices[vertex].z = (static_cast<float>(z) + (corner >> 1)) * kCellSize;
  }
}

void stcCubePacket::coverCube(const MF_CUBE& cube, float offset) {
  coverCell(cube.x, cube.z, offset - kStepHeight * cube.step, cube.diagonal);
  for (int vertex = 0; vertex < 4; ++vertex) {
    vertices[vertex].y += cube.heights[cube.diagonal ? vertex : vertex ^ 1];
  }
}

void InitPacketCube(stcCubePacket* packets, int count) {
  for (int i = 0; i < count; ++i) packets[i].kind = kPacketOpaque;
}

// One turn gives vertices 0, 1, 2, 3 the texels of 1, 3, 0, 2. Flips come after the turns, because
// a flip and a quarter turn do not commute.
void RotateTex(stcCubePacket* packet, int transform) {
  for (int turn = 0; turn < (transform & kFaceTurnsMask); ++turn) {
    swapTexels(*packet, 0, 1);
    swapTexels(*packet, 1, 3);
    swapTexels(*packet, 3, 2);
  }
  if (transform & kFaceFlipU) {
    swapTexels(*packet, 0, 1);
    swapTexels(*packet, 2, 3);
  }
  if (transform & kFaceFlipV) {
    swapTexels(*packet, 0, 2);
    swapTexels(*packet, 1, 3);
  }
}

int SetVertex(stcCubePacket* packet, const MF_TX* face, int page, int diagonal) {
  if (page < 0 || page >= kPageCount) return 0;
  const bool mirrored = page >= kPageTop && diagonal;
  DRAW_ARRAY_VTC32* const vertices = packet->vertices;
  for (int vertex = 0; vertex < 4; ++vertex) {
    const MF_TX::Corner& corner = face->corners[mirrored ? vertex ^ 1 : vertex];
    vertices[vertex].x = corner.x;
    vertices[vertex].y = corner.y;
    vertices[vertex].z = corner.z;
  }
  if (mirrored) {
    // On an unturned texture vertices 0 and 1 share v, as do 2 and 3, so swapping u alone keeps
    // each texel on its corner.
    std::swap(vertices[0].u, vertices[1].u);
    std::swap(vertices[2].u, vertices[3].u);
  }
  return 1;
}

void FlgEffectiveTex(stcCubePacket* packet, int kind, int turn) {
  // After 1 turn, 3 more complete the circle and bring the texture back.
  if (kind >= kPageTop && kind <= kPageCount && turn >= 1 && turn <= 3) RotateTex(packet, 4 - turn);
}
