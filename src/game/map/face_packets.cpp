// Turning an area's faces into packets.
#include "game/map/cube_faces.h"
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "library/colour.h"
#include "library/draw/txp.h"
#include "shell/draw/system_textures.h"

namespace {

constexpr std::uint8_t kFullColour = 128;
// Shades by side, in the order +x, +z, -x, -z, for areas without a descriptor.
constexpr std::uint8_t s_aColDir[kSideCount] = {100, 110, 128, 110};

// Texels by which a tile is inset, so that filtering does not bleed its neighbours in.
constexpr float kInset = 0.75f;
constexpr float kFineInset = 0.25f;
constexpr int kFirstFineTexture = 6;

// Bits of MF_TX::panelStyle.
constexpr std::uint8_t kLargePanel = 2;
constexpr std::uint8_t kSmallPanel = 4;

// Tops are drawn at full colour; a side and its skirt share one shade, found by the page's
// remainder.
PacketColour pageColour(const M_AR& area, int page) {
  if (page >= kPageTop) return {kFullColour, kFullColour, kFullColour, kOpaque};
  const int side = page % kSideCount;
  if (!area.descriptor) return {s_aColDir[side], s_aColDir[side], s_aColDir[side], kOpaque};
  const mapfile::SideColour& colour = area.descriptor->sideColours[side];
  return {colour.r, colour.g, colour.b, kOpaque};
}

// Works whichever value is greater, which flipped tiles need: 0.5 and 0.25 by 0.01 become 0.49 and
// 0.26.
void drawTogether(float& first, float& second, float by) {
  if (first > second) by = -by;
  first += by;
  second -= by;
}

void textureAsFace(stcCubePacket& packet, const MF_TX& face, const M_AR& area) {
  packet.setTexture(area.resources().texture(face.texture - 1), {});
  // Without a texture there is no size to divide by, so the texel coordinates are left as they
  // are.
  if (!packet.texture) return;
  const float width = packet.texture->width;
  const float height = packet.texture->height;
  DRAW_ARRAY_VTC32* const vertices = packet.vertices;
  for (int corner = 0; corner < 4; ++corner) {
    vertices[corner].u = face.texels[corner].u / width;
    vertices[corner].v = face.texels[corner].v / height;
  }
  // face.texture is one above the resource's number, so the finer inset starts at resource 5, and
  // only in generated areas.
  const float inset = area.generated && face.texture >= kFirstFineTexture ? kFineInset : kInset;
  // Corners 0 and 1, and 2 and 3, share a row and close in on u; 0 and 2, and 1 and 3, share a
  // column and close in on v.
  drawTogether(vertices[0].u, vertices[1].u, inset / width);
  drawTogether(vertices[2].u, vertices[3].u, inset / width);
  drawTogether(vertices[0].v, vertices[2].v, inset / height);
  drawTogether(vertices[1].v, vertices[3].v, inset / height);
}

// The large panel wins when both bits are set; with neither, a tiny spot of the texture is used.
TextureRect panelRect(int style) {
  if (style & kLargePanel) return {0.8769531f, 0.8769531f, 0.9941406f, 0.9941406f};
  if (style & kSmallPanel) return {0.9394531f, 0.0019531f, 0.9941406f, 0.0410156f};
  return {0.9902344f, 0.0019531f, 0.9941406f, 0.0058594f};
}

// Drops the fraction and does not round: 127.9 becomes 127.
PacketColour truncated(const float* colour) {
  const auto channel = [colour](int i) {
    return static_cast<std::uint8_t>(static_cast<int>(colour[i]));
  };
  return {channel(0), channel(1), channel(2), channel(3)};
}

void applyBlend(stcCubePacket& packet, int transform) {
  switch (transform & kFaceBlendMask) {
    case kFaceHalfAlpha: packet.setAlpha(kOpaque / 2); break;
    case kFaceAdditive: packet.kind = kPacketAdd; break;
    case kFaceSubtractive: packet.kind = kPacketSubtract; break;
    default: break;
  }
}

}  // namespace

int M_AR::MakePacketCube_Sub(const MF_TX* face, const float* colour, int panel) {
  // Faces of hidden cubes yield nothing, which is how offGroup takes a cube out of the picture
  // without touching its faces.
  if (face->cube >= cubeCount || cubes[face->cube].offGroup || face->page >= kPageCount) return 0;
  M_CUBE_PACKETS& page = pages[face->page];
  if (page.count >= page.capacity) return 0;
  // The slot is filled in place but belongs to the page only once the count moves on below.
  stcCubePacket& packet = page.packets[page.count];
  packet.kind = kPacketOpaque;

  // The caller's colour counts only for panels; other faces take the shade of their page.
  packet.setColour(panel && colour ? truncated(colour) : pageColour(*this, face->page));
  if (panel) {
    // A panel without a style becomes fully transparent but still goes through as a packet.
    if (face->panelStyle == 0) packet.setAlpha(0);
    packet.setTexture(&Stex1, panelRect(face->panelStyle));
  } else {
    textureAsFace(packet, *face, *this);
    // Follows setColour, whose colour carries an alpha of its own that would undo the halving.
    applyBlend(packet, face->transform);
  }
  RotateTex(&packet, face->transform);
  // SetVertex decides by how much the page grows, so the 1 returned below means that the face was
  // accepted, not that one packet was added.
  page.count += SetVertex(&packet, face, face->page, cubes[face->cube].diagonal);
  return 1;
}

// Appends to the pages; call ResetCntPacket first to start afresh.
int M_AR::MakePacketCube(const MF_TX* faceArray, const float* colour) {
  int packetsMade = 0;
  for (int i = 0; i < faceCount; ++i) packetsMade += MakePacketCube_Sub(faceArray + i, colour, 0);
  return packetsMade;
}

// Makes a passing face for each cube, so the area's own face array is neither read nor changed.
int M_AR::MakePacketCube(const MF_CUBE* cubeArray, const float* colour, int page) {
  int packetsMade = 0;
  for (int i = 0; i < cubeCount; ++i) {
    const MF_CUBE& cube = cubeArray[i];
    MF_TX face{};
    for (int corner = 0; corner < 4; ++corner) {
      face.corners[corner] = cellCorner(cube.x, cube.z, corner ^ 2, 0);
      face.corners[corner].y = cube.heights[corner] - kStepHeight * cube.step;
    }
    face.panelStyle = kSmallPanel;
    face.page = static_cast<std::uint8_t>(page);
    face.cube = static_cast<std::uint16_t>(i);
    packetsMade += MakePacketCube_Sub(&face, colour, 0);
  }
  return packetsMade;
}

// Uses the same counters that MakePacketCube_Sub fills, so they must be reset between counting and
// making, or packets would start behind the counted number.
void M_AR::CntPacket(const MF_TX* faceArray) {
  ResetCntPacket();
  for (int i = 0; i < faceCount; ++i) {
    if (faceArray[i].page < kPageCount) ++pages[faceArray[i].page].count;
  }
}

void M_AR::ResetCntPacket() {
  for (M_CUBE_PACKETS& page : pages) page.count = 0;
}
