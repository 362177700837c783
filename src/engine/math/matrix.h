// Vectors and matrices. Angles are radians, and nothing here needs a GL context.
// Two conventions live side by side: 3 x 3 matrices are row-major and multiply row vectors; 4 x 4
// matrices are column-major, as OpenGL stores them, and multiply column vectors.
#pragma once

#include <cstdint>

struct VEC2 {
  float x, y;
};

struct VEC3 {
  float x, y, z;
};

struct VEC4 {
  float x, y, z, w;
};

/// Row r, column c is m[3 * r + c]; the translation is m[6], m[7].
struct Mtx33 {
  float m[9];
};

/// Row r, column c is m[4 * c + r]; the translation is m[12], m[13], m[14].
struct Mtx44 {
  float m[16];
};

/// A Mtx44 with operations. Degenerate input gives non-finite entries, not an error.
struct CMtx44 : Mtx44 {
  static const CMtx44 s_IndentityMtx;

  void IndentityMtx() { *this = s_IndentityMtx; }

  /// The engine's own camera matrix. It is not the textbook one: see MtxViewLookAt for that.
  void lookAt(const VEC3* eye, const VEC3* target, const VEC3* up);

  /// The perspective frustum, or the identity for planes that enclose nothing. It is also left
  /// loaded as OpenGL's projection.
  void setParse(float left, float right, float top, float bottom, float near, float far);

  /// A frustum scaled to the logical screen; `fovy` is in degrees.
  void setParse(float fovy, float width, float height, float near, float far);

  /// Becomes the inverse of `source`. There is no pivoting: a zero on the diagonal spoils it.
  void inverse(CMtx44 source);
};
static_assert(sizeof(CMtx44) == 64);

struct _ScePspFMatrix2 {
  float m[4];
};

struct _ScePspIVector4 {
  std::int32_t x, y, z, w;
};

// The render library's plain records. Their rotation members do nothing on this platform.

struct stcFVector3 {
  float x, y, z;
};

struct stcFVector4 {
  float x, y, z, w;
};

struct stcFMatrix3 {
  float m[9];

  void SetRotation(const VEC3*) {}
  void SetRotationYawPitchRoll(float, float, float) {}
  void Rotation(const VEC3*) {}
  void RotationYawPitchRoll(float, float, float) {}
};

struct stcFMatrix4 : CMtx44 {
  void SetRotation(const VEC4*) {}
  void SetRotationYawPitchRoll(float, float, float) {}
  void Rotation(const VEC4*) {}
  void RotationYawPitchRoll(float, float, float) {}
};

void Matrix33Unit(Mtx33* m);

/// out = a x b; `out` may be either input.
void Matrix33MulMatrix33(Mtx33* out, const Mtx33* a, const Mtx33* b);

void Matrix33MakeRotation2d(Mtx33* m, float angle);
void Matrix33MakeRotationX(Mtx33* m, float angle);
void Matrix33MakeRotationY(Mtx33* m, float angle);
void Matrix33MakeScale2d(Mtx33* m, float sx, float sy);

// Each of these applies after the transform that `m` already holds.
void Matrix33Rotation2d(Mtx33* m, float angle);
void Matrix33RotationX(Mtx33* m, float angle);
void Matrix33RotationY(Mtx33* m, float angle);
void Matrix33Scale2d(Mtx33* m, float sx, float sy);
void Matrix33Translation2d(Mtx33* m, float tx, float ty);

/// out = v x m; `out` may be `v`.
void Matrix33Transform(VEC3* out, const Mtx33* m, const VEC3* v);

/// out = a x b, which applies `b` first; `out` may be either input.
void MtxMul(CMtx44* out, const CMtx44* a, const CMtx44* b);

// out = a right-handed rotation x in; `out` may be `in`.
void MtxRotX(CMtx44* out, const CMtx44* in, float angle);
void MtxRotY(CMtx44* out, const CMtx44* in, float angle);
void MtxRotZ(CMtx44* out, const CMtx44* in, float angle);

/// What glOrtho forms; the identity for planes that enclose nothing.
CMtx44 MtxOrtho(float left, float right, float bottom, float top, float near, float far);

/// The view matrix that gluLookAt forms.
CMtx44 MtxViewLookAt(const VEC3& eye, const VEC3& centre, const VEC3& up);
