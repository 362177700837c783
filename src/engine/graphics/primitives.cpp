/*
 * Builds the vertices of simple shapes and hands them to g_pGraZObjMgr with a depth, a primitive
 * type and a blend mode. The shape functions convert colours with swapRedBlue() on the way, and
 * the shorter overloads end in the ones that take four corner colours. Apart from that, init()
 * records one state list per blend mode for textured and one for untextured drawing. The
 * setRenderState functions replay them, and s_lastRenderState lets them skip a state already in
 * force, so init() must come before them.
 */
#include "engine/graphics/primitives.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/graphics/display_list.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "platform/angle_tables.h"

CDisplayList CGraDraw::s_renderStateVtcDl_[kBlendModes];
CDisplayList CGraDraw::s_renderStateVcDl_[kBlendModes];
// Code that changes blending or texturing by another route has to store kNoRenderState here, or
// the next request for the remembered mode is skipped.
std::int32_t CGraDraw::s_lastRenderState = kNoRenderState;
CGraDraw::EAlphaBlendMode CGraDraw::s_abmDefault = ABM_ALPHA;

namespace {

constexpr unsigned kStateListVertexBytes = 64;
constexpr int kCircleStepDegrees = 2;
// 181 vertices: the last repeats the first, which closes the line strip.
constexpr int kCircleVertices = 360 / kCircleStepDegrees + 1;
constexpr float kRingSpacing = 0.8f;
constexpr int kMostVerticesAveraged = 63;

// Depth for sorting a whole array: the average z, in whole numbers. The sum is cut to an integer
// at every step, so three vertices at 1.6 add up to 1, 2, 3 and give 1. Beyond 63 vertices the
// first one's z stands for all. `count` must not be 0, since it divides; both callers check that.
template <typename Vertex>
float derivedZ(const Vertex* vertices, int count) {
  if (count > kMostVerticesAveraged) return static_cast<float>(static_cast<int>(vertices[0].z));
  int sum = 0;
  for (int i = 0; i < count; ++i) sum = static_cast<int>(static_cast<float>(sum) + vertices[i].z);
  return static_cast<float>(sum / count);
}

}  // namespace

void CGraDraw::init() {
  for (int mode = 0; mode < kBlendModes; ++mode) {
    // The cast relies on the first four _EGraBlend values having the same order as
    // EAlphaBlendMode: alpha, add, subtract, multiply.
    const auto preset = static_cast<_EGraBlend>(mode);
    if (CDisplayList& textured = s_renderStateVtcDl_[mode];
        textured.begin(false, kStateListVertexBytes)) {
      (mode == ABM_MULTIPLY ? grDisable : grEnable)(GRA_TEXTURE_2D);
      grBlend(preset);
      textured.end();
    }
    if (CDisplayList& plain = s_renderStateVcDl_[mode]; plain.begin(false, kStateListVertexBytes)) {
      grDisable(GRA_TEXTURE_2D);
      grDisable(GRA_TEXTURE);
      grBlend(preset);
      plain.end();
    }
  }
}

// Numbers the states 0 to 3 for textured and 4 to 7 for untextured modes, so untextured ABM_ADD is
// 4 + 1 = 5. The same blend mode therefore still counts as a change when texturing differs.
void CGraDraw::applyRenderState(const CDisplayList* lists, int firstState, EAlphaBlendMode mode) {
  if (mode == ABM_DEFAULT) mode = s_abmDefault;
  // The range check comes after the default is resolved, so it also catches a default that is
  // itself ABM_DEFAULT: nothing is applied then.
  if (mode < 0 || mode >= kBlendModes || firstState + mode == s_lastRenderState) return;
  lists[mode].drawDirect();
  s_lastRenderState = firstState + mode;
}

void CGraDraw::setRenderStateVtcDefault(EAlphaBlendMode mode) {
  applyRenderState(s_renderStateVtcDl_, 0, mode);
}

void CGraDraw::setRenderStateVcDefault(EAlphaBlendMode mode) {
  applyRenderState(s_renderStateVcDl_, kBlendModes, mode);
}

void CGraDraw::drawBox(float x, float y, float z, float w, float h, unsigned color,
                       EAlphaBlendMode mode) {
  const std::uint32_t c = swapRedBlue(color);
  // Five points, because a line strip does not close itself.
  const DRAW_ARRAY_VC32 corners[] = {
      {c, x, y, z}, {c, x + w, y, z}, {c, x + w, y + h, z}, {c, x, y + h, z}, {c, x, y, z}};
  g_pGraZObjMgr->add_VC(z, corners, std::size(corners), PRIM_LINE_STRIP, mode);
}

void CGraDraw::drawBoxFill(float x, float y, float z, float w, float h, unsigned color,
                           EAlphaBlendMode mode) {
  const unsigned colors[] = {color, color, color, color};
  drawBoxFill4c(x, y, z, w, h, colors, mode);
}

void CGraDraw::drawBoxFill4c(float x, float y, float z, float w, float h, const unsigned colors[4],
                             EAlphaBlendMode mode) {
  // Strip order, not a walk round the edge: the two triangles share the diagonal from top right to
  // bottom left. Going round the edge would leave part of the box uncovered.
  const DRAW_ARRAY_VC32 corners[] = {{swapRedBlue(colors[0]), x, y, z},
                                     {swapRedBlue(colors[1]), x + w, y, z},
                                     {swapRedBlue(colors[2]), x, y + h, z},
                                     {swapRedBlue(colors[3]), x + w, y + h, z}};
  g_pGraZObjMgr->add_VC(z, corners, std::size(corners), PRIM_TRIANGLE_STRIP, mode);
}

void CGraDraw::drawCircle(float centreX, float centreY, float z, float radius, unsigned color,
                          int rings, EAlphaBlendMode mode) {
  // A ring count of 0 or less still draws one ring, but a radius below 1 draws none. Radius 2 with
  // 5 rings gives only two, at 2 and 1.2, as the next would be 0.4.
  for (int left = std::max(rings, 1); left > 0 && radius >= 1; --left, radius -= kRingSpacing) {
    DRAW_ARRAY_VC32 ring[kCircleVertices];
    for (int i = 0; i < kCircleVertices; ++i) {
      // The remainder turns the last step, 360, back into 0, so the ring ends exactly where it
      // began. Degree 0 is at the top, and the angle runs clockwise on screen.
      const int degrees = i * kCircleStepDegrees % 360;
      ring[i] = {swapRedBlue(color), centreX + radius * NMisc::g_tblSin[degrees],
                 centreY - radius * NMisc::g_tblCos[degrees], z};
    }
    g_pGraZObjMgr->add_VC(z, ring, kCircleVertices, PRIM_LINE_STRIP, mode);
  }
}

void CGraDraw::drawVC(DRAW_ARRAY_VC32* vertices, int count, EPrimitiveType primitive,
                      EAlphaBlendMode mode) {
  // The vertices go in as they are, without swapRedBlue(), so their colours must already be in the
  // order it produces. The same holds for drawVTC().
  if (count > 0) g_pGraZObjMgr->add_VC(derivedZ(vertices, count), vertices, count, primitive, mode);
}

void CGraDraw::drawVTC(intrusive_ptr<CGraTex> texture, DRAW_ARRAY_VTC32* vertices, int count,
                       EPrimitiveType primitive, EAlphaBlendMode mode, float depthOffset,
                       bool extra) {
  if (count <= 0) return;
  g_pGraZObjMgr->add_VTC(derivedZ(vertices, count), std::move(texture), vertices, count, primitive,
                         mode, nullptr, false, false, depthOffset, CGraZObjMgr::STENCIL_NONE, 0,
                         extra);
}

void CGraDraw::drawTexToZObj(const intrusive_ptr<CGraTex>& texture, float x, float y, float z,
                             float w, float h, float ua, float va, float ub, float vb,
                             const unsigned* colors, EAlphaBlendMode mode) {
  // (ua, va) belongs to the top left corner and (ub, vb) to the bottom right, so swapping ua and
  // ub mirrors the picture. `colors` must hold four entries.
  const DRAW_ARRAY_VTC32 corners[] = {{ua, va, swapRedBlue(colors[0]), x, y, z},
                                      {ub, va, swapRedBlue(colors[1]), x + w, y, z},
                                      {ua, vb, swapRedBlue(colors[2]), x, y + h, z},
                                      {ub, vb, swapRedBlue(colors[3]), x + w, y + h, z}};
  g_pGraZObjMgr->add_VTC(z, texture, corners, std::size(corners), PRIM_TRIANGLE_STRIP, mode);
}

void CGraDraw::drawTexToZObj(const intrusive_ptr<CGraTex>& texture, float x, float y, float z,
                             float w, float h, float ua, float va, float ub, float vb,
                             unsigned color, EAlphaBlendMode mode) {
  const unsigned colors[] = {color, color, color, color};
  drawTexToZObj(texture, x, y, z, w, h, ua, va, ub, vb, colors, mode);
}

void CGraDraw::drawTex4c(const intrusive_ptr<CGraTex>& texture, float x, float y, float z, float w,
                         float h, const unsigned* colors, EAlphaBlendMode mode) {
  drawTexToZObj(texture, x, y, z, w, h, 0, 0, 1, 1, colors, mode);
}

void CGraDraw::drawTex4c(const intrusive_ptr<CGraTex>& texture, float x, float y, float z, float w,
                         float h, float ua, float va, float ub, float vb, const unsigned* colors,
                         EAlphaBlendMode mode) {
  drawTexToZObj(texture, x, y, z, w, h, ua, va, ub, vb, colors, mode);
}

void CGraDraw::drawTex(const intrusive_ptr<CGraTex>& texture, float x, float y, float z, float w,
                       float h, unsigned color, EAlphaBlendMode mode) {
  // The image's size is read below, so a missing texture or resource draws nothing.
  if (!texture || !texture->resource) return;
  // Each side is replaced on its own: for a 64 x 32 image, a `w` of 128 and an `h` of 0 give 128 x
  // 32.
  if (w == 0) w = texture->resource->width;
  if (h == 0) h = texture->resource->height;
  drawTexToZObj(texture, x, y, z, w, h, 0, 0, 1, 1, color, mode);
}

// Takes `w` and `h` literally: here 0 does not stand for the image's size.
void CGraDraw::drawTex(const intrusive_ptr<CGraTex>& texture, float x, float y, float z, float w,
                       float h, float ua, float va, float ub, float vb, unsigned color,
                       EAlphaBlendMode mode) {
  drawTexToZObj(texture, x, y, z, w, h, ua, va, ub, vb, color, mode);
}
