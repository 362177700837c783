// The render library's small mathematics: matrix times vector, shared constants, the sine table.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/matrix.h"

inline constexpr VEC3 gsZeroVector3{0, 0, 0};
inline constexpr VEC3 gsOneVector3{1, 1, 1};
inline constexpr VEC4 gsZeroVector4{0, 0, 0, 0};
inline constexpr VEC4 gsOneVector4{1, 1, 1, 1};
inline constexpr VEC4 gsMinColor4{0, 0, 0, 0};
inline constexpr VEC4 gsMaxColor4{255, 255, 255, 255};

/// x, y and z.
inline constexpr int kAxes = 3;
/// Rounded as the game has always rounded them.
inline constexpr float kRadiansPerDegree = 0.017453f;
inline constexpr float kFullTurn = 6.283186f;

/// The sines of 0-450 whole degrees, to six decimal places.
extern const std::array<float, 451> gSinCosCommonTable;
/// Both take 0-360 degrees.
extern const float* const gSinTable;
extern const float* const gCosTable;

/// Cuts towards zero. What does not fit, or is no number, gives the lowest value.
inline std::int32_t truncateToInt(float value) {
  constexpr float kLimit = 2147483648.0f;
  return value >= -kLimit && value < kLimit ? static_cast<std::int32_t>(value) : INT32_MIN;
}

/// m x v, with v as a column.
VEC4 getCalcVec2(const Mtx44& m, const VEC4& v);
/// *out = m x v; `out` may be `v`. Returns `out`.
VEC4* giVelMatrix4Transform2(VEC4* out, const VEC4* v, const Mtx44* m);

// These compute nothing on this platform.
inline _ScePspFMatrix2* VelMatrix2MulRow(_ScePspFMatrix2* out, const _ScePspFMatrix2* /*a*/,
                                         const _ScePspFMatrix2* /*b*/) {
  return out;
}
inline Mtx33* VelMatrix3MulRow(Mtx33* out, const Mtx33* /*a*/, const Mtx33* /*b*/) { return out; }
inline Mtx44* VelMatrix4MulRow(Mtx44* out, const Mtx44* /*a*/, const Mtx44* /*b*/) { return out; }
