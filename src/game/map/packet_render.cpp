// Sending packets to the draw list. Neighbours that look alike go as one object, which spares the
// list's slots and the driver's calls.
#include <algorithm>
#include <type_traits>

#include "engine/graphics/draw_list.h"
#include "game/map/map_render.h"
#include "game/map/packets.h"
#include "library/colour.h"
#include "library/draw/txp.h"
#include "library/model/world_objects.h"

namespace {

using Packets = std::span<const stcCubePacket>;

/// The map whose translucent faces write depth.
constexpr int kDepthWritingMap = 12;
// Four vertices a packet make at most 4,096 vertices in one object.
constexpr std::size_t kLongestRun = 1024;
/// A strip's vertices in the order of a quad that is halved along the same diagonal.
constexpr int kQuadOrder[] = {2, 0, 1, 3};

// Kept in the order of the packed colour's components, not in that of the caller's colour.
float sMapCol[4] = {1, 1, 1, 1};
VEC2 sMapUV_Offset;
int sMapNo_1;
int sMapNo_2;

std::uint32_t shownColour(std::uint32_t colour) {
  return Conversion::colMul(Conversion::rgbChange128to255(colour), sMapCol[0], sMapCol[1],
                            sMapCol[2], sMapCol[3]);
}

// Needs at least one packet. The first always matches itself, so a run is never empty. Kinds A A B
// A give runs of 2, 1 and 1: only neighbours are joined, and the order stays.
Packets leadingRun(Packets packets) {
  const stcCubePacket& first = packets.front();
  packets = packets.first(std::min(packets.size(), kLongestRun));
  const auto other = std::ranges::find_if(packets, [&first](const stcCubePacket& packet) {
    // Alpha has to match because addRun picks the depth of a textured run from its first vertex
    // alone.
    return packet.kind != first.kind || packet.texture != first.texture ||
           packet.vertices[0].color >> 24 != first.vertices[0].color >> 24;
  });
  return {packets.begin(), other};
}

/// In this frame's memory; null without room.
template <typename Vertex>
const Vertex* quadsOf(Packets run) {
  Vertex* const vertices = frameMemory<Vertex>(4 * run.size());
  if (!vertices) return nullptr;
  Vertex* out = vertices;
  std::uint32_t stored = 0;
  std::uint32_t shown = 0;
  for (const stcCubePacket& packet : run) {
    // The strip's two triangles share the edge from 1 to 2. In the order 2, 0, 1, 3 those corners
    // are first and third, so the quad folds along the same line.
    for (const int corner : kQuadOrder) {
      const DRAW_ARRAY_VTC32& in = packet.vertices[corner];
      // Converts only when the colour differs from the corner before, as neighbours often share
      // one. The pair starts as 0 and 0, so a colour of 0 stays 0 without conversion.
      if (in.color != stored) shown = shownColour(stored = in.color);
      if constexpr (std::is_same_v<Vertex, DRAW_ARRAY_VC32>) {
        *out++ = {shown, in.x, in.y, in.z};
      } else {
        *out++ = {in.u + sMapUV_Offset.x, in.v + sMapUV_Offset.y, shown, in.x, in.y, in.z};
      }
    }
  }
  return vertices;
}

void addRun(Packets run, CGraDraw::EAlphaBlendMode blend, const CMtx44* matrix) {
  // Blended faces are depth-tested without hiding what is drawn after them, except on the one map.
  // The number is that of the last SetRenderInfo, so the cursor follows the area drawn before it.
  const bool noDepthWrite = blend != CGraDraw::ABM_DEFAULT && sMapNo_1 != kDepthWritingMap;
  const int count = static_cast<int>(4 * run.size());
  if (const clsTxp* const texture = run.front().texture) {
    const auto* const vertices = quadsOf<DRAW_ARRAY_VTC32>(run);
    // When the frame's memory is used up, the run is left out and the others are still tried.
    if (!vertices) return;
    g_pGraZObjMgr->add_VTC(worldObjectZ(vertices->color, blend), texture->adapter, vertices, count,
                           CGraDraw::PRIM_QUADS, blend, matrix, true, noDepthWrite);
  } else if (const auto* const vertices = quadsOf<DRAW_ARRAY_VC32>(run)) {
    g_pGraZObjMgr->add_VC(kSolidObjectZ, vertices, count, CGraDraw::PRIM_QUADS, blend, matrix, true,
                          noDepthWrite);
  }
}

}  // namespace

void SetRenderInfo(int map, int sub) {
  sMapNo_1 = map;
  sMapNo_2 = sub;
}

bool IsMapNo(int map, int sub) { return sMapNo_1 == map && sMapNo_2 == sub; }

void Render_Start_MapCube(const float* colour, int, float u, float v) {
  sMapUV_Offset = {u, v};
  // Swaps the first and third components: a colour of {64, 128, 128, 128} becomes {1, 1, 0.5, 1}.
  // The values hold until the next call, so this must come before the packets it is meant for.
  for (int i = 0; const int component : {2, 1, 0, 3}) sMapCol[i++] = colour[component] / 128;
}

void Render_Main_MapCube(const stcCubePacket* packets, int count, const float* position) {
  // All runs of the call share this matrix by address, so it is taken from the frame's memory and
  // not from the stack.
  CMtx44* const matrix = count > 0 ? frameMemory<CMtx44>(1) : nullptr;
  if (!matrix) return;
  matrix->IndentityMtx();
  // Elements 12 to 14 are the translation.
  if (position) std::copy_n(position, 3, matrix->m + 12);

  // Declared outside the loop, so a run of some other kind keeps the blend of the run before it,
  // or the default if it is first.
  CGraDraw::EAlphaBlendMode blend = CGraDraw::ABM_DEFAULT;
  for (Packets rest(packets, count); !rest.empty();) {
    const Packets run = leadingRun(rest);
    // Each run has at least one packet, so the rest shrinks every time and the loop ends.
    rest = rest.subspan(run.size());
    switch (run.front().kind) {
      case kPacketOpaque: blend = CGraDraw::ABM_DEFAULT; break;
      case kPacketAdd: blend = CGraDraw::ABM_ADD; break;
      case kPacketSubtract: blend = CGraDraw::ABM_SUBTRACT; break;
      case kPacketMultiply: blend = CGraDraw::ABM_MULTIPLY; break;
      default: break;
    }
    addRun(run, blend, matrix);
  }
}
