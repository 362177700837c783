/*
 * Queues the posed parts of a work as textured triangles for the frame's draw list. Each part goes
 * through queuePart, which settles the order and prevents repeats, and then queueMesh, which picks
 * blend and texture strip by strip and converts the vertices into frame memory. The pose has to be
 * up to date, since matrices, opacities and the `queued` flags come from the posing step. A few
 * stages get special texture treatment, chosen by the current stage number.
 */
#include "library/model/render.h"

#include <algorithm>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_state.h"
#include "library/colour.h"
#include "library/model/container.h"
#include "library/model/host.h"
#include "library/model/lights.h"
#include "library/model/math.h"
#include "library/model/work_state.h"
#include "library/model/world_objects.h"
#include "records/ids/sprites.h"

namespace {

using Work = stcPsp3dPlayInfo;
using PartState = stcPsp3dPlayMotionInfo;

constexpr int kEveryPriority = -1;

// On one stage the first map model shows an interface texture, upside down.
constexpr int kScreenStage = 3201;
constexpr int kScreenSlot = kFirstMapModelSlot;

// On some stages one texture of the third map model is moved up by a texel, which hides its seam.
constexpr int kSeamStage = 2301;
constexpr int kSeamSlot = kFirstMapModelSlot + 2;
constexpr int kSeamTextureWidth = 128;
constexpr int kSeamTextureHeight = 64;

/// What a strip leaves for the next one of its part.
struct StripState {
  CGraDraw::EAlphaBlendMode blend = CGraDraw::ABM_DEFAULT;
  bool noDepthWrite = false;
  float vOffset = 0;
  float vSign = 1;
};

void takeBlend(StripState& state, int code, const Work& work) {
  // A code above kMultiply changes nothing, so the strip goes on with the blend and depth setting
  // of the one before it.
  if (code > model::kMultiply) return;
  const bool plain = code == model::kAlphaBlend;
  state.blend = plain ? CGraDraw::ABM_DEFAULT : static_cast<CGraDraw::EAlphaBlendMode>(code);
  state.noDepthWrite = !plain || work.depthFlag == 1;
}

clsTxp& textureAtFrame(BoundModel& bound, std::size_t first, float frame) {
  const auto cycle =
      std::span(bound.textures).subspan(first, bound.textures[first].record->animationLength);
  if (cycle.empty()) return bound.textures[first].image;
  // The cycle lasts one frame more than its last endFrame. With end frames 4 and 9 it is 10 long:
  // frame 23 gives time 3 and the first texture, frame 27 gives 7 and the second. End frames must
  // ascend for the search to find the right one.
  const int time = truncateToInt(frame) % (cycle.back().record->endFrame + 1);
  return std::ranges::find_if(cycle,
                              [time](const BoundModel::Texture& texture) {
                                return texture.record->endFrame >= time;
                              })
      ->image;
}

/// Null when there is nothing to draw with.
const clsTxp* chooseTexture(StripState& state, const stcPsp3dStrip& strip, const Work& work) {
  const clsTxp* texture = &textureAtFrame(*work.model(), strip.texture, work.frame);
  // Done before any replacement below, so the palette is set on the model's own texture and not on
  // one of the interface.
  if (texture->adapter) texture->adapter->changeClutIndex(work.palette);
  if (work.slot == kScreenSlot && isChangeTexte(kScreenStage)) {
    texture = host::interfaceTexture(ui_texture::kSaveBackground);
    state.vSign = -1;
  }
  // Comes after the screen case and so wins over it, though the flip set there remains.
  if (work.textureOverride >= 0) texture = host::interfaceTexture(work.textureOverride);
  if (!texture || !texture->adapter) return nullptr;
  if (work.slot == kSeamSlot && texture->width == kSeamTextureWidth &&
      texture->height == kSeamTextureHeight && isSpecialTreatment_UV(kSeamStage)) {
    state.vOffset = -1.0f / kSeamTextureHeight;
  }
  return texture;
}

/// In this frame's memory; null without room.
const DRAW_ARRAY_VTC32* convertVertices(std::span<const stcPsp3dVertex> stored, float vertexScale,
                                        const StripState& state, const Work& work, float alpha) {
  auto* const vertices = frameMemory<DRAW_ARRAY_VTC32>(stored.size());
  if (!vertices) return nullptr;
  // Dividing by this multiplies a stored coordinate by vertexScale / kVertexOne.
  const float stepsPerUnit = model::kVertexOne * (1 / vertexScale);
  std::ranges::transform(stored, vertices, [&](const stcPsp3dVertex& vertex) {
    return DRAW_ARRAY_VTC32{
        vertex.u / model::kVertexOne + work.scroll.x,
        (vertex.v / model::kVertexOne + work.scroll.y + state.vOffset) * state.vSign,
        Conversion::colMul(vertex.colour, work.colour.x, work.colour.y, work.colour.z, alpha),
        vertex.x / stepsPerUnit,
        vertex.y / stepsPerUnit,
        vertex.z / stepsPerUnit};
  });
  return vertices;
}

void queueMesh(const Work& work, const PartState& part, int priority) {
  // A part's opacity multiplies the work's, but is not handed down to child parts.
  const float alpha = work.colour.w * part.alpha;
  VelLight::SetAmbientColor(work.colour.x * 0.5f, work.colour.y * 0.5f, work.colour.z * 0.5f,
                            alpha);
  VelLight::Apply();

  const BoundModel::Mesh& mesh = work.model()->meshes[part.record->mesh];
  StripState state;
  CMtx44* matrix = nullptr;
  for (const BoundModel::Strip& strip : mesh.strips) {
    // A strip passed over here does not reach takeBlend, so a later strip inherits only from
    // strips of the priority being drawn.
    if (priority != kEveryPriority && strip.record->priority != priority) continue;
    takeBlend(state, strip.record->blend, work);
    const clsTxp* const texture = chooseTexture(state, *strip.record, work);
    // The blend has already been taken over by now, so even a strip that is not drawn passes it
    // on.
    if (!texture || strip.vertices.empty()) continue;

    // The list keeps a copy, since the work may be released before the frame is drawn.
    if (!matrix && (matrix = frameMemory<CMtx44>(1))) *matrix = part.matrix;
    const DRAW_ARRAY_VTC32* const vertices =
        convertVertices(strip.vertices, mesh.record->vertexScale, state, work, alpha);
    // Without frame memory this strip is dropped. The next one tries again, and a matrix once
    // copied is shared by all strips of the mesh.
    if (!matrix || !vertices) continue;
    // The first vertex's tinted colour stands for the whole strip in worldObjectZ.
    g_pGraZObjMgr->add_VTC(worldObjectZ(vertices->color, state.blend), texture->adapter, vertices,
                           static_cast<int>(strip.vertices.size()), CGraDraw::PRIM_TRIANGLES,
                           state.blend, matrix, true, state.noDepthWrite,
                           static_cast<float>(work.depthOffset));
  }
}

void queuePart(const Work& work, std::size_t index, int priority) {
  PartState& part = work.parts[index];
  if (part.queued) return;
  // Set before the children are visited, so the recursion ends even if parents form a ring, and
  // the outer loop skips parts already reached through their parent.
  part.queued = true;
  for (std::size_t child = 0; part.record->drawFirst && child < work.parts.size(); ++child) {
    const stcPsp3dPart& record = *work.parts[child].record;
    // When parent and child are both marked drawFirst, the child is queued ahead of the parent.
    // Other parts keep their stored order.
    if (record.parent == index && record.drawFirst) queuePart(work, child, priority);
  }
  // An opacity of 0 hides only this part's mesh; its children have been handled above and are
  // judged by their own.
  if (part.record->mesh != model::kNone && part.alpha > 0) queueMesh(work, part, priority);
}

void queueParts(const Work* work, int priority) {
  if (!work || !work->model()) return;
  for (std::size_t part = 0; part < work->parts.size(); ++part) queuePart(*work, part, priority);
}

}  // namespace

// Leaves the `queued` flags set, so a second call before the next pose adds nothing.
void Vel3dWorkRender(int work) { queueParts(workInUse(work), kEveryPriority); }

void Vel3dWorkRenderPriority(int index, int priority) {
  const Work* const work = workInUse(index);
  if (!work) return;
  queueParts(work, priority);
  // Cleared so that a pass for another priority can visit the same parts without a new pose.
  for (PartState& part : work->parts) part.queued = false;
}

// True only for the id kSeamStage, on a listed stage or on any from 3300 to 3399: stage 2402 or
// 3350 passes, 2403 does not.
bool isSpecialTreatment_UV(int id) {
  static constexpr int kStages[] = {2301, 2302, 2401, 2402, 2501, 2502};
  const int stage = host::currentStageNo();
  return id == kSeamStage &&
         (std::ranges::count(kStages, stage) || (stage >= 3300 && stage <= 3399));
}

bool isChangeTexte(int id) { return id == kScreenStage && host::currentStageNo() == kScreenStage; }
