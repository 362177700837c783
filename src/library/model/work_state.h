// What a work consists of, for the model player's own files.
#pragma once

#include <cstdint>
#include <span>

#include "engine/math/matrix.h"
#include "library/model/bound_model.h"
#include "library/model/works.h"

/// The pose of one part.
struct stcPsp3dPlayMotionInfo {
  CMtx44 matrix;  ///< Local while the pose is being worked out, then the world's.
  const stcPsp3dPart* record;
  float alpha;  ///< 0 until the first pose, so that nothing is drawn before it.
  bool chained;
  bool queued;
  float angle;  ///< About z, summed along the parents.
  VEC3 scale;   ///< Multiplied along the parents.
};

struct stcPsp3dPlayInfo {
  static constexpr int kFree = -1;
  static inline std::int32_t ss32MyArrayNum;

  /// Null once the slot has been emptied or bound again.
  BoundModel* model() const {
    BoundModel* const bound = modelInSlot(slot);
    return bound && bound->serial == modelSerial ? bound : nullptr;
  }

  std::int16_t slot = 0;
  unsigned modelSerial = 0;
  std::int32_t scene = kFree;
  float direction = 0;
  float frame = 0;
  float speed = 1;
  VEC2 scroll{};
  std::int32_t depthOffset = 0;
  std::int8_t depthFlag = 0;
  std::int8_t palette = 0;
  std::uint8_t visible = 1;
  std::int16_t rotateOrder = 0;
  VEC4 colour{1, 1, 1, 1};
  VEC4 position{0, 0, 0, 1};
  VEC4 rotation{0, 0, 0, 1};
  VEC4 scale{1, 1, 1, 1};
  VEC4 localRotation{};
  VEC4 localScale{1, 1, 1, 1};
  CMtx44 matrix{};
  std::span<stcPsp3dPlayMotionInfo> parts;  ///< Owned; in the scene's order.
  std::int32_t textureOverride = kOwnTextures;
};

/// The work, when the index names one that is in use; else null.
stcPsp3dPlayInfo* workInUse(int index);

inline const CMtx44* spsBillBoardMatrix = &CMtx44::s_IndentityMtx;
inline const CMtx44* spsBillBoardMatrixY = &CMtx44::s_IndentityMtx;
