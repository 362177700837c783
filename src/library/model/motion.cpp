/*
 * Turns a work's placing and the keys of its scene into a world matrix, scale and opacity for each
 * part. Vel3dWorkUpdateMatrix first builds the work's own matrix, then samples every part's keys
 * into a local pose, then chains each part to its parent, and last applies scales and turns
 * billboard meshes to the camera. The results stay in the work's parts, where the drawing code
 * picks them up. The steps depend on that order, because chaining expects matrices that do not yet
 * contain any scale.
 */
#include "library/model/motion.h"

#include <cmath>

#include "library/model/work_state.h"

namespace {

using Work = stcPsp3dPlayInfo;
using PartState = stcPsp3dPlayMotionInfo;

const CMtx44& ssUnitMatrix = CMtx44::s_IndentityMtx;

CMtx44 operator*(const CMtx44& a, const CMtx44& b) {
  CMtx44 product;
  MtxMul(&product, &a, &b);
  return product;
}

// An angle of exactly 0 skips the call and gives the unit matrix.
CMtx44 rotationBy(void (*rotate)(CMtx44*, const CMtx44*, float), float angle) {
  CMtx44 matrix = ssUnitMatrix;
  if (angle != 0) rotate(&matrix, &matrix, angle);
  return matrix;
}

VEC3 translationOf(const CMtx44& matrix) { return {matrix.m[12], matrix.m[13], matrix.m[14]}; }

void setTranslation(CMtx44& matrix, const VEC3& translation) {
  matrix.m[12] = translation.x;
  matrix.m[13] = translation.y;
  matrix.m[14] = translation.z;
  matrix.m[15] = 1;
}

VEC3 scaled(const VEC3& v, const VEC3& by) { return {v.x * by.x, v.y * by.y, v.z * by.z}; }

// Scales the matrix from the right, so the scale acts along the part's own axes, before its
// rotation. The translation in the fourth column is left alone.
void scaleColumns(CMtx44& matrix, const VEC3& by) {
  for (int row = 0; row < 4; ++row) {
    matrix.m[row] *= by.x;
    matrix.m[4 + row] *= by.y;
    matrix.m[8 + row] *= by.z;
  }
}

/// The factors of a rotation, from left to right.
enum class Axes { kYXZ, kXYZ, kZYX, kYZX, kZXY, kXZY };

CMtx44 rotationOf(Axes axes, float aboutX, float aboutY, float aboutZ) {
  const CMtx44 x = rotationBy(MtxRotX, aboutX);
  const CMtx44 y = rotationBy(MtxRotY, aboutY);
  const CMtx44 z = rotationBy(MtxRotZ, aboutZ);
  switch (axes) {
    case Axes::kXYZ: return x * y * z;
    case Axes::kZYX: return z * y * x;
    case Axes::kYZX: return y * z * x;
    case Axes::kZXY: return z * x * y;
    case Axes::kXZY: return x * z * y;
    default: return y * x * z;
  }
}

/// With `local` the axes are those of the local rotation, and the work's own are kYXZ.
struct RotateOrder {
  Axes axes;
  bool local;
};

// Codes 0-5, 12 and 13 set the order of the work's own rotation; 6-11, 14 and 15 that of the local
// one. Code 8, for example, gives kZYX with `local` set. A code outside the table counts as kYXZ
// with `local`.
RotateOrder rotateOrder(int code) {
  using enum Axes;
  static constexpr RotateOrder kOrders[] = {
      {kYXZ, false}, {kXYZ, false}, {kZYX, false}, {kYZX, false}, {kZYX, false}, {kYZX, false},
      {kYXZ, true},  {kXYZ, true},  {kZYX, true},  {kYZX, true},  {kZYX, true},  {kYZX, true},
      {kZXY, false}, {kXZY, false}, {kZXY, true},  {kXZY, true},
  };
  return code >= 0 && code < std::ssize(kOrders) ? kOrders[code] : RotateOrder{kYXZ, true};
}

CMtx44 freeRotation(const Work& work) {
  const RotateOrder order = rotateOrder(work.rotateOrder);
  // The direction is taken off here and put back by the last line of this function. With no local
  // rotation, a yaw of 50, a direction of 30 and no other angles, lastYaw is 20 and the total turn
  // is 30 + 20 + 20 = 70.
  float lastYaw = work.rotation.y - work.direction;
  CMtx44 matrix =
      rotationOf(order.local ? Axes::kYXZ : order.axes, work.rotation.x, lastYaw, work.rotation.z);
  if (order.local) {
    const VEC4& local = work.localRotation;
    matrix = matrix * rotationOf(order.axes, local.x, local.y, local.z);
    lastYaw = local.y;
  }
  if (work.direction == 0) return matrix;
  // A direction brings in the last yaw a second time; effects are authored with that.
  return rotationBy(MtxRotY, work.direction) * rotationBy(MtxRotY, lastYaw) * matrix;
}

// A work that faces the camera uses only its z rotation, and an upright one x and z. Yaw,
// direction and local rotation count only in the free case.
CMtx44 workRotation(const Work& work, int billboard) {
  switch (billboard) {
    case model::kFacesCamera: return *spsBillBoardMatrix * rotationBy(MtxRotZ, work.rotation.z);
    case model::kTurnsUpright:
      return *spsBillBoardMatrixY * rotationBy(MtxRotX, work.rotation.x) *
             rotationBy(MtxRotZ, work.rotation.z);
    default: return freeRotation(work);
  }
}

/// Where a frame lies: `share` of the way from one key to the next, or on a key that is held.
template <typename Key>
struct KeyPair {
  const Key& from;
  const Key* to;
  float share;
};

// `keys` must not be empty, which both callers check first. Times are expected to ascend: the
// first key later than the frame ends the search. With keys at 0, 10 and 30, frame 15 gives the
// second key, the third and a share of 5 / 20 = 0.25. From the last key's time on, that key is
// held. The result refers into `keys` and must not outlive them.
template <typename Key>
KeyPair<Key> keysAround(std::span<const Key> keys, float frame) {
  for (std::size_t next = 1; next < keys.size(); ++next) {
    if (keys[next].time <= frame) continue;
    const Key& from = keys[next - 1];
    const float length = keys[next].time - from.time;
    return {from, &keys[next], length != 0 ? (frame - from.time) / length : 0};
  }
  return {keys.back(), nullptr, 0};
}

/// `stored` gives a key's value on an axis.
template <typename Stored>
VEC3 sample(const KeyPair<stcPsp3dKey>& pair, model::Interpolated bit, float unit, Stored stored) {
  const auto axis = [&](int i) -> float {
    // The earlier key decides whether its stretch is blended. Without the bit its value holds
    // until the next key, then jumps.
    if (!pair.to || !(pair.from.interpolated & bit)) return stored(pair.from, i) * unit;
    return stored(*pair.to, i) * (pair.share * unit) +
           stored(pair.from, i) * ((1 - pair.share) * unit);
  };
  return {axis(0), axis(1), axis(2)};
}

void poseLocally(PartState& state, std::span<const stcPsp3dKey> keys, float frame) {
  if (keys.empty()) {
    state.matrix = ssUnitMatrix;
    state.angle = 0;
    state.scale = {1, 1, 1};
    return;
  }
  const auto pair = keysAround(keys, frame);
  const VEC3 translation = sample(pair, model::kTranslation, model::kTranslationUnit,
                                  [](const stcPsp3dKey& key, int i) { return key.translation[i]; });
  const VEC3 rotation = sample(pair, model::kRotation, model::kRotationUnit,
                               [](const stcPsp3dKey& key, int i) { return key.rotation[i]; });
  state.scale = sample(pair, model::kScale, model::kScaleUnit,
                       [](const stcPsp3dKey& key, int i) { return key.scale[i]; });
  state.matrix = rotationOf(Axes::kYXZ, rotation.x, rotation.y, rotation.z);
  setTranslation(state.matrix, translation);
  // Kept beside the matrix because turnToCamera discards the rotation and needs this angle to
  // restore the turn within the picture plane.
  state.angle = rotation.z;
}

float opacityAt(std::span<const stcPsp3dAlphaKey> keys, float frame) {
  if (keys.empty()) return 1;
  const auto [from, to, share] = keysAround(keys, frame);
  if (!to || !from.interpolated) return from.opacity * model::kOpacityUnit;
  return (to->opacity * share + from.opacity * (1 - share)) * model::kOpacityUnit;
}

void sVel3dWorkCulculateMotion(Work& work, const BoundModel::Scene& scene, float frame) {
  for (std::size_t i = 0; i < work.parts.size(); ++i) {
    PartState& state = work.parts[i];
    poseLocally(state, scene.parts[i].keys, frame);
    state.alpha = opacityAt(scene.parts[i].alphaKeys, frame);
    // Both flags start afresh with each pose: `chained` for the parent pass below, `queued` so
    // that the part can be drawn again.
    state.chained = false;
    state.queued = false;
  }
}

/// Scales are handed down beside the matrices, so that a parent's never shears its children.
void sVel3dWorkCulculateParentMatrix(Work& work, PartState& part) {
  // Chaining changes the part in place, so a second pass would apply the parent twice. The flag
  // also lets parts be stored in any order, as a child may already have chained its parent. It is
  // set before the recursion, so the recursion ends even if parents form a ring.
  if (part.chained) return;
  part.chained = true;
  if (part.record->parent == model::kNone) {
    part.matrix = work.matrix * part.matrix;
    part.scale = scaled(part.scale, {work.localScale.x, work.localScale.y, work.localScale.z});
    return;
  }
  PartState& parent = work.parts[part.record->parent];
  sVel3dWorkCulculateParentMatrix(work, parent);
  // The parent's matrix holds no scale, so the child's offset has to be stretched here: an offset
  // of 2 under a parent scale of 3 becomes 6, and is then turned by the parent's matrix.
  setTranslation(part.matrix, scaled(translationOf(part.matrix), parent.scale));
  part.matrix = parent.matrix * part.matrix;
  part.angle += parent.angle;
  part.scale = scaled(part.scale, parent.scale);
}

void turnToCamera(PartState& part) {
  // A rotation's columns have length 1, so after scaleColumns the length of a column is the size
  // of the part's scale on that axis. The sign of a negative scale is lost.
  const auto columnLength = [&part](int column) {
    const float* const c = part.matrix.m + 4 * column;
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  };
  CMtx44 inPlane = rotationBy(MtxRotZ, -part.angle);
  scaleColumns(inPlane, {columnLength(0), columnLength(1), columnLength(2)});
  // Saved first, since the product on the next line replaces the whole matrix.
  const VEC3 position = translationOf(part.matrix);
  part.matrix = *spsBillBoardMatrix * inPlane;
  setTranslation(part.matrix, position);
}

}  // namespace

void Vel3dWorkUpdateMatrix(int index) {
  Work* const work = workInUse(index);
  const BoundModel* const bound = work ? work->model() : nullptr;
  if (!bound || !work->visible || work->colour.w <= 0) return;
  const BoundModel::Scene& scene = bound->scenes[work->scene];

  work->matrix = workRotation(*work, scene.record->billboard);
  setTranslation(work->matrix, {work->position.x, work->position.y, work->position.z});
  sVel3dWorkCulculateMotion(*work, scene, work->frame);
  for (PartState& part : work->parts) sVel3dWorkCulculateParentMatrix(*work, part);
  // A second loop, because scaling a part before all its children are chained would pass its scale
  // on through the matrix as well as through `scale`.
  for (PartState& part : work->parts) {
    scaleColumns(part.matrix, part.scale);
    // A part without a mesh holds kNone, which must not be used as an index.
    const std::uint16_t mesh = part.record->mesh;
    if (mesh != model::kNone && bound->meshes[mesh].record->billboard) turnToCamera(part);
  }
}
