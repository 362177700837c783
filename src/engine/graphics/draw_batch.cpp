/*
 * Joins neighbouring objects of the draw list into one indexed triangle draw. leadingBatch
 * measures how many objects from the front can share a draw, and drawBatchVertices then packs
 * their vertices and corner numbers into two static arrays and sends them. The arrays are
 * overwritten by the next batch, and leadingBatch's vertex limit is what keeps a joined batch
 * inside them. Both functions read the front object, so the span must not be empty.
 */
#include "engine/graphics/draw_batch.h"

#include <cstring>
#include <iterator>

#include "engine/graphics/gl_state.h"

namespace {

using CGraZObj = CGraZObjMgr::CGraZObj;

/// By CGraDraw::EPrimitiveType.
constexpr _EGraPrimitive kPrimitives[] = {GRA_POINTS,    GRA_LINES,          GRA_LINE_STRIP,
                                          GRA_TRIANGLES, GRA_TRIANGLE_STRIP, GRA_TRIANGLE_FAN,
                                          GRA_QUADS};

// 4 * 4096 = 16384 vertices, enough for a full list of single quads.
constexpr std::uint32_t kMaxBatchVertices = 4 * CGraZObjMgr::kMaxObjects;

// No primitive gives more than one triangle for each vertex.
alignas(DRAW_ARRAY_VTC32) std::uint8_t batchVertices[kMaxBatchVertices * sizeof(DRAW_ARRAY_VTC32)];
// The worst case is one long strip: 16384 vertices give 16382 triangles, or 49146 of the 49152
// indices.
std::uint32_t batchIndices[kMaxBatchVertices * 3];

bool isMadeOfTriangles(const CGraZObj& object) {
  return !object.isDisplayList() && object.primitive >= CGraDraw::PRIM_TRIANGLES &&
         object.primitive <= CGraDraw::PRIM_QUADS;
}

// Compares contents, so objects with separate copies of one matrix still join. Null matches only
// null, even against an identity matrix.
bool isSameMatrix(const CMtx44* a, const CMtx44* b) {
  return a == b || (a && b && std::memcmp(a, b, sizeof(CMtx44)) == 0);
}

// Must cover what drawing takes from a batch's first object, or later ones are drawn with its
// value. The primitive may differ because triangulate handles each object by itself.
bool hasSameState(const CGraZObj& a, const CGraZObj& b) {
  return a.texture == b.texture && a.clutOfsOrColor == b.clutOfsOrColor &&
         a.texFilter == b.texFilter && a.texWrap == b.texWrap && a.modeBits == b.modeBits &&
         a.stencilRef == b.stencilRef && a.world == b.world && a.depthTest == b.depthTest &&
         a.depthWrite == b.depthWrite && a.depthOffset == b.depthOffset &&
         isSameMatrix(a.modelMtx, b.modelMtx) && isSameMatrix(a.projMtx, b.projMtx);
}

/// Writes the triangles that OpenGL would make of an object whose vertices start at `first`, with
/// their winding. Returns the end of what it wrote.
std::uint32_t* triangulate(const CGraZObj& object, std::uint32_t first, std::uint32_t* out) {
  const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    for (const std::uint32_t corner : {a, b, c}) *out++ = first + corner;
  };
  const std::uint32_t count = object.vertexCount;
  switch (object.primitive) {
    case CGraDraw::PRIM_TRIANGLES:
      // Written as i + 2 < count because count - 2 would wrap for short objects. Leftover vertices
      // are dropped: 7 give two triangles.
      for (std::uint32_t i = 0; i + 2 < count; i += 3) triangle(i, i + 1, i + 2);
      break;
    case CGraDraw::PRIM_TRIANGLE_STRIP:
      // Odd triangles swap their first two corners to keep the winding: 0 1 2, then 2 1 3, then 2
      // 3 4.
      for (std::uint32_t i = 0; i + 2 < count; ++i) triangle(i + i % 2, i + 1 - i % 2, i + 2);
      break;
    case CGraDraw::PRIM_TRIANGLE_FAN:
      for (std::uint32_t i = 1; i + 1 < count; ++i) triangle(0, i, i + 1);
      break;
    case CGraDraw::PRIM_QUADS:
      for (std::uint32_t i = 0; i + 3 < count; i += 4) {
        triangle(i, i + 1, i + 2);
        triangle(i, i + 2, i + 3);
      }
      break;
  }
  return out;
}

}  // namespace

DrawBatch leadingBatch(DrawBatch objects) {
  const CGraZObj& first = objects.front();
  if (!isMadeOfTriangles(first)) return objects.first(1);
  std::size_t length = 1;
  // The first object's own count is not tested. One above the limit stays alone, and
  // drawBatchVertices sends it without copying.
  for (std::uint32_t vertices = first.vertexCount; length < objects.size(); ++length) {
    const CGraZObj& next = objects[length];
    vertices += next.vertexCount;
    // Stops at the first misfit instead of searching past it, which preserves the drawing order.
    if (vertices > kMaxBatchVertices || !isMadeOfTriangles(next) || !hasSameState(first, next))
      break;
  }
  return objects.first(length);
}

void drawBatchVertices(DrawBatch batch) {
  const CGraZObj& first = batch.front();
  const unsigned format = first.texture ? kVertexFormatVTC : kVertexFormatVC;
  // Drivers differ in which way they halve a quad, so a lone one is halved here too.
  const bool needsHalving =
      first.primitive == CGraDraw::PRIM_QUADS && first.vertexCount <= kMaxBatchVertices;
  if (batch.size() == 1 && !needsHalving) {
    if (first.primitive == 0 || first.primitive >= std::size(kPrimitives)) return;
    grDrawArray(kPrimitives[first.primitive], format, first.vertexCount, first.vertices);
    return;
  }

  const std::size_t stride = first.texture ? sizeof(DRAW_ARRAY_VTC32) : sizeof(DRAW_ARRAY_VC32);
  std::uint32_t vertexCount = 0;
  std::uint32_t* indicesEnd = batchIndices;
  for (const CGraZObj& object : batch) {
    std::memcpy(batchVertices + vertexCount * stride, object.vertices, object.vertexCount * stride);
    // Needs the count from before this object is added: a second quad starts at 4 and writes 4 5
    // 6, 4 6 7.
    indicesEnd = triangulate(object, vertexCount, indicesEnd);
    vertexCount += object.vertexCount;
  }
  grDrawTriangles(format, indicesEnd - batchIndices, batchVertices, batchIndices);
}
