// Issuing the draw list to OpenGL.
#include <iterator>
#include <utility>

#include "engine/graphics/device.h"
#include "engine/graphics/draw_batch.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/shaders.h"

namespace {

using CGraZObj = CGraZObjMgr::CGraZObj;
using Shader = CGraOpenGLShader;

// With 8-bit alpha, 2 / 255 = 0.0078 is thrown away and 3 / 255 = 0.0118 is kept. A fragment
// thrown away here leaves depth and stencil untouched as well.
constexpr float kAlphaCutOff = 0.01f;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

void selectFixedPipeline() { g_graOpenGlShader.setShader(Shader::VP_NONE, Shader::FP_NONE); }

/// Binds an object's texture with the palette, filter and wrap that it had when it was added.
void bindTexture(const CGraZObj& object) {
  CGraTex& view = *object.texture;
  if (CGraTexRes* resource = view.resource.get()) {
    // The resource can be shared with other views, so its own filter and wrap are saved here and
    // put back after loading.
    const ETexFilter filter = resource->filter;
    const ETexWrap wrap = resource->wrap;
    view.clutOfs = object.clutOfsOrColor;
    resource->filter = static_cast<ETexFilter>(object.texFilter);
    // An unset wrap in the object leaves the resource's wrap as it is.
    if (object.texWrap != TEX_WRAP_UNSET) resource->wrap = static_cast<ETexWrap>(object.texWrap);
    view.texLoad();
    resource->filter = filter;
    if (wrap != TEX_WRAP_UNSET) resource->wrap = wrap;
  }
  // Comes after texLoad, which needs the object's offset, and runs even when the view has no
  // resource.
  view.setClutOfs(0);
}

/// By ETexFilter.
constexpr Shader::EFpCg kIndexedPrograms[] = {Shader::FP_INDEXED, Shader::FP_INDEXED_LINEAR,
                                              Shader::FP_INDEXED_BICUBIC};

// Reads the resource and the palette without checking them, so it must be called only for a view
// that looksUpPalette accepts.
void selectIndexedProgram(const CGraZObj& object) {
  const CGraTex& view = *object.texture;
  const CGraTexRes& resource = *view.resource;
  // A filter beyond the table falls back to the first program.
  const unsigned filter = object.texFilter < std::size(kIndexedPrograms) ? object.texFilter : 0;
  g_graOpenGlShader.setShader(Shader::VP_TEXTURED, kIndexedPrograms[filter]);
  // The offset comes from the object because bindTexture has already set the view's to 0.
  g_graOpenGlShader.setPaletteUniforms({
      .offset = static_cast<float>(object.clutOfsOrColor),
      .count = static_cast<float>(view.palette->count),
      .rows = static_cast<float>(view.palette->textureRows()),
      .width = static_cast<float>(resource.uploadWidth),
      .height = static_cast<float>(resource.uploadHeight),
  });
}

void selectTextureProgram(const CGraZObj& object) {
  // Asked first because palette textures have filter programs of their own, bicubic included.
  if (object.texture->looksUpPalette()) return selectIndexedProgram(object);
  const CGraTexRes* resource = object.texture->resource.get();
  if (!resource || object.texFilter != TEX_FILTER_BICUBIC) {
    g_graOpenGlShader.setShader(Shader::VP_TEXTURED, Shader::FP_TEXTURED);
    return;
  }
  g_graOpenGlShader.setShader(Shader::VP_TEXTURED, Shader::FP_BICUBIC);
  g_graOpenGlShader.setShaderBicubicUniform(Shader::VP_TEXTURED, Shader::FP_BICUBIC,
                                            resource->uploadWidth, resource->uploadHeight);
}

void drawTextured(DrawBatch batch) {
  const CGraZObj& first = batch.front();
  grColor(kOpaqueWhite);
  bindTexture(first);
  grEnable(GRA_TEXTURE_2D);
  CGraDraw::setRenderStateVtcDefault(first.blendMode());
  selectTextureProgram(first);
  drawBatchVertices(batch);
  // The fixed-function pipeline must not find the palette on unit 1.
  if (first.texture->looksUpPalette()) CGraClutRes::unbindTexture();
}

void drawColored(DrawBatch batch) {
  grDisable(GRA_TEXTURE_2D);
  g_graOpenGlShader.setShader(Shader::VP_COLOR, Shader::FP_COLOR);
  CGraDraw::setRenderStateVcDefault(batch.front().blendMode());
  drawBatchVertices(batch);
  selectFixedPipeline();
}

void drawDisplayList(const CGraZObj& object) {
  grColor(object.clutOfsOrColor);
  grCallList(object.listName);
  selectFixedPipeline();
  grColor(0);
  // A list can contain state changes of its own, so the remembered render state is forgotten and
  // the next object sets its state in full.
  CGraDraw::s_lastRenderState = CGraDraw::kNoRenderState;
}

void drawBatch(DrawBatch batch) {
  // Looking at the front is enough: leadingBatch does not join display lists, and the rest of a
  // batch shares the first one's texture.
  if (batch.front().isDisplayList()) {
    drawDisplayList(batch.front());
  } else if (batch.front().texture) {
    drawTextured(batch);
  } else {
    drawColored(batch);
  }
}

void applyStencil(const CGraZObj& object) {
  const CGraZObjMgr::EStencilUseType use = object.stencilUse();
  if (use > CGraZObjMgr::STENCIL_TEST_WRITE) return;
  if (use == CGraZObjMgr::STENCIL_NONE) {
    grDisable(GRA_STENCIL_TEST);
    grStencilFunc(GRA_ALWAYS, 0, 0);
  } else {
    grEnable(GRA_STENCIL_TEST);
    // The use works as two bits, 1 to write and 2 to test. With both, a pixel is drawn where its
    // stencil differs from the reference and then takes that reference, so overlapping objects
    // with the same reference cover it once.
    grStencilFunc(use & CGraZObjMgr::STENCIL_TEST ? GRA_NOTEQUAL : GRA_ALWAYS, object.stencilRef,
                  0xFF);
  }
  // The write is in the last place, for fragments that pass both the stencil and the depth test.
  // Hidden ones leave the stencil unchanged.
  grStencilOp(GRA_KEEP, GRA_KEEP, use & CGraZObjMgr::STENCIL_WRITE ? GRA_REPLACE : GRA_KEEP);
}

/// Sets what differs from the object drawn before; everything, when there is none.
void applyDepthAndStencil(const CGraZObj& object, const CGraZObj* last) {
  if (!last || last->stencilUse() != object.stencilUse() || last->stencilRef != object.stencilRef) {
    applyStencil(object);
  }
  if (!last || last->depthTest != object.depthTest) {
    (object.depthTest ? grEnable : grDisable)(GRA_DEPTH_TEST);
  }
  if (!last || last->depthWrite != object.depthWrite) grDepthMask(object.depthWrite);
  if (!last || last->depthOffset != object.depthOffset) grDepthOffset(object.depthOffset);
}

}  // namespace

// A batch of one joins nothing, but a lone quad is still split into triangles.
void CGraZObj::draw() const { drawBatch({this, 1}); }

// The object's own projection comes first, then worldProj for world objects, then that of the
// camera noted when it was added.
const CMtx44& CGraZObjMgr::projectionOf(const CGraZObj& drawn) const {
  if (drawn.projMtx) return *drawn.projMtx;
  if (drawn.world && worldProj) return *worldProj;
  return g_pOrthoCameraMgr->cameras[drawn.camera()].projection;
}

void CGraZObjMgr::drawObjects() const {
  const CGraZObj* last = nullptr;
  for (DrawBatch rest(buffers[current].drawOrder, objectCount()); !rest.empty();) {
    const DrawBatch batch = leadingBatch(rest);
    // Moved on before the early continue below, which would otherwise repeat the same batch
    // without end. A batch holds at least one object, so the loop ends.
    rest = rest.subspan(batch.size());
    const CGraZObj& first = batch.front();
    g_pOrthoCameraMgr->transform(first.camera());

    // Uploads and the views' palette offsets go on as ever while nothing is shown.
    if (g_pGraMgr->outputOff_) {
      if (first.texture) bindTexture(first);
      continue;
    }
    grMatrixMode(GRA_MATRIX_PROJECTION);
    grLoadMatrix(&projectionOf(first));
    grMatrixMode(GRA_MATRIX_MODELVIEW);
    grLoadMatrix(first.world ? &worldView : &CMtx44::s_IndentityMtx);
    // Multiplied after the view is loaded, so vertices pass through the model matrix first and the
    // view second.
    if (first.modelMtx) grMultMatrix(first.modelMtx);
    // The exchange hands over the previous object and stores this one. Objects skipped while
    // output is off are not stored, because their states were not set.
    applyDepthAndStencil(first, std::exchange(last, &first));
    drawBatch(batch);
  }
}

void CGraZObjMgr::draw() {
  if (!isDrawAccepted()) return;
  // Other code may have changed OpenGL's state since the last draw, so nothing remembered is
  // relied on.
  CGraDraw::s_lastRenderState = CGraDraw::kNoRenderState;
  grEnable(GRA_ALPHA_TEST);
  grAlphaFunc(GRA_GREATER, kAlphaCutOff);
  selectFixedPipeline();
  g_pOrthoCameraMgr->forceReload = true;
  g_pOrthoCameraMgr->drawing = true;

  drawObjects();

  g_pOrthoCameraMgr->drawing = false;
  grMatrixMode(GRA_MATRIX_MODELVIEW);
  grLoadIdentity();
}

void CGraZObjMgr::setAlphaBlendForDl(CGraDraw::EAlphaBlendMode mode) {
  // The default mode means alpha blending here. Modes outside the range leave blending as it is,
  // and the cast needs both enumerations to number the presets alike.
  if (mode == CGraDraw::ABM_DEFAULT) mode = CGraDraw::ABM_ALPHA;
  if (mode >= CGraDraw::ABM_ALPHA && mode <= CGraDraw::ABM_SUBTRACT) {
    grBlend(static_cast<_EGraBlend>(mode));
  }
}
