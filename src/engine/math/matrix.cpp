/*
 * Builds and combines the 3x3 and 4x4 matrices used for drawing, and loads projections into the
 * graphics state. An Mtx33 is stored by rows and multiplies row vectors; a CMtx44 is stored by
 * columns and multiplies column vectors, with the translation in elements 12-14. In both, the
 * functions that add a rotation, scale or move to a matrix make it act after what the matrix
 * already does. Angles are in radians, except for the field of view in setParse.
 */
#include "engine/math/matrix.h"

#include <cmath>

#include "engine/graphics/device.h"
#include "engine/graphics/gl_state.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kScreenAspect = 1.7647059f;

// The vector must not be zero, as the length is divided by; normalisedOrZero is for when it may
// be.
VEC3 normalised(const VEC3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

VEC3 normalisedOrZero(const VEC3& v) {
  return v.x == 0 && v.y == 0 && v.z == 0 ? v : normalised(v);
}

VEC3 cross(const VEC3& a, const VEC3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The matrix with the given columns, applied after a move by minus `eye`.
CMtx44 axesSeenFrom(const VEC3& x, const VEC3& y, const VEC3& z, const VEC3& eye) {
  // The last column is minus the eye as seen along the new axes, so the eye lands on the origin.
  // With unit axes and an eye at (0, 0, 5), element 14 is -5.
  return {{{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0,
            -(x.x * eye.x + y.x * eye.y + z.x * eye.z), -(x.y * eye.x + y.y * eye.y + z.y * eye.z),
            -(x.z * eye.x + y.z * eye.y + z.z * eye.z), 1}}};
}

/// Turns axis `from` towards axis `to`.
void rotate(CMtx44* out, const CMtx44* in, int from, int to, float angle) {
  CMtx44 rotation = CMtx44::s_IndentityMtx;
  rotation.m[5 * from] = rotation.m[5 * to] = std::cos(angle);
  // Column `from`, row `to`: a quarter turn from 0 to 1 carries the x axis onto the y axis.
  rotation.m[4 * from + to] = std::sin(angle);
  rotation.m[4 * to + from] = -std::sin(angle);
  MtxMul(out, &rotation, in);
}

// The same turn as in rotate. Here row `from` holds the image of that axis, since vectors multiply
// from the left.
void makeRotation(Mtx33* m, int from, int to, float angle) {
  Matrix33Unit(m);
  m->m[4 * from] = m->m[4 * to] = std::cos(angle);
  m->m[3 * from + to] = std::sin(angle);
  m->m[3 * to + from] = -std::sin(angle);
}

// `m` is both input and output, which works because the product is built in a local first.
void append(Mtx33* m, void (*make)(Mtx33*, float), float angle) {
  Mtx33 rotation;
  make(&rotation, angle);
  Matrix33MulMatrix33(m, m, &rotation);
}

CMtx44 frustum(float left, float right, float bottom, float top, float near, float far) {
  // Bounds that would divide by zero or put a plane at or behind the eye give the unit matrix
  // instead.
  if (near <= 0 || far <= 0 || near == far || left == right || bottom == top) {
    return CMtx44::s_IndentityMtx;
  }
  CMtx44 result{};
  result.m[0] = 2 * near / (right - left);
  result.m[5] = 2 * near / (top - bottom);
  result.m[8] = (right + left) / (right - left);
  result.m[9] = (top + bottom) / (top - bottom);
  result.m[10] = -(far + near) / (far - near);
  // Puts -z into w, so the view looks down the negative z axis. With near 1 and far 3, z = -1
  // comes out at depth -1 and z = -3 at depth 1.
  result.m[11] = -1;
  result.m[14] = -(2 * far * near) / (far - near);
  return result;
}

}  // namespace

// constinit has the value set at compile time, so initialisers of other statics can rely on it.
constinit const CMtx44 CMtx44::s_IndentityMtx = {
    {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};

void Matrix33Unit(Mtx33* m) { Matrix33MakeScale2d(m, 1, 1); }

// `out` may be `a` or `b`. For row vectors `a` acts first.
void Matrix33MulMatrix33(Mtx33* out, const Mtx33* a, const Mtx33* b) {
  Mtx33 product;
  for (int row = 0; row < 9; row += 3) {
    for (int column = 0; column < 3; ++column) {
      product.m[row + column] = a->m[row] * b->m[column] + a->m[row + 1] * b->m[3 + column] +
                                a->m[row + 2] * b->m[6 + column];
    }
  }
  *out = product;
}

void Matrix33MakeRotation2d(Mtx33* m, float angle) { makeRotation(m, 0, 1, angle); }
void Matrix33MakeRotationX(Mtx33* m, float angle) { makeRotation(m, 1, 2, angle); }
// The pair is 2, 0 and not 0, 2: z turns towards x, which keeps the same sense of rotation as the
// other two axes.
void Matrix33MakeRotationY(Mtx33* m, float angle) { makeRotation(m, 2, 0, angle); }
void Matrix33MakeScale2d(Mtx33* m, float sx, float sy) { *m = {{sx, 0, 0, 0, sy, 0, 0, 0, 1}}; }

void Matrix33Rotation2d(Mtx33* m, float angle) { append(m, Matrix33MakeRotation2d, angle); }
void Matrix33RotationX(Mtx33* m, float angle) { append(m, Matrix33MakeRotationX, angle); }
void Matrix33RotationY(Mtx33* m, float angle) { append(m, Matrix33MakeRotationY, angle); }

// The product with a scale matrix, written out; the third column would not change.
void Matrix33Scale2d(Mtx33* m, float sx, float sy) {
  for (int row = 0; row < 9; row += 3) {
    m->m[row] *= sx;
    m->m[row + 1] *= sy;
  }
}

// The product with a matrix whose last row is (tx, ty, 1). On a unit matrix it just sets elements
// 6 and 7.
void Matrix33Translation2d(Mtx33* m, float tx, float ty) {
  for (int row = 0; row < 9; row += 3) {
    m->m[row] += m->m[row + 2] * tx;
    m->m[row + 1] += m->m[row + 2] * ty;
  }
}

// `out` may be `v`, as all three sums are taken before the store. A point needs z = 1 to be moved
// by a translation; z = 0 leaves it out.
void Matrix33Transform(VEC3* out, const Mtx33* m, const VEC3* v) {
  const auto column = [&](int c) {
    return v->x * m->m[c] + v->y * m->m[3 + c] + v->z * m->m[6 + c];
  };
  *out = {column(0), column(1), column(2)};
}

// `b` acts first, then `a`. `out` may be either of them.
void MtxMul(CMtx44* out, const CMtx44* a, const CMtx44* b) {
  CMtx44 product;
  for (int column = 0; column < 16; column += 4) {
    for (int row = 0; row < 4; ++row) {
      product.m[column + row] = a->m[row] * b->m[column] + a->m[4 + row] * b->m[column + 1] +
                                a->m[8 + row] * b->m[column + 2] +
                                a->m[12 + row] * b->m[column + 3];
    }
  }
  *out = product;
}

void MtxRotX(CMtx44* out, const CMtx44* in, float angle) { rotate(out, in, 1, 2, angle); }
void MtxRotY(CMtx44* out, const CMtx44* in, float angle) { rotate(out, in, 2, 0, angle); }
void MtxRotZ(CMtx44* out, const CMtx44* in, float angle) { rotate(out, in, 0, 1, angle); }

CMtx44 MtxOrtho(float left, float right, float bottom, float top, float near, float far) {
  CMtx44 result = CMtx44::s_IndentityMtx;
  // An empty range gives the unit matrix. Unlike in a frustum, near and far may be zero or
  // negative.
  if (left == right || bottom == top || near == far) return result;
  // With left 0 and right 4 the factor is 0.5 and element 12 is -1, so x = 0 goes to -1 and x = 4
  // to 1.
  result.m[0] = 2 / (right - left);
  result.m[5] = 2 / (top - bottom);
  result.m[10] = -2 / (far - near);
  result.m[12] = -(right + left) / (right - left);
  result.m[13] = -(top + bottom) / (top - bottom);
  result.m[14] = -(far + near) / (far - near);
  return result;
}

CMtx44 MtxViewLookAt(const VEC3& eye, const VEC3& centre, const VEC3& up) {
  const VEC3 ahead = normalisedOrZero({centre.x - eye.x, centre.y - eye.y, centre.z - eye.z});
  // Zero when `up` runs along the line of sight or the eye is at the centre. It then stays zero
  // instead of becoming a division by zero.
  const VEC3 side = normalisedOrZero(cross(ahead, up));
  // Needs no normalising: it is the cross product of two perpendicular unit vectors.
  const VEC3 above = cross(side, ahead);
  // The calls pass columns, so side, above and minus ahead end up as the rows. The minus puts what
  // lies ahead on the negative z axis.
  return axesSeenFrom({side.x, above.x, -ahead.x}, {side.y, above.y, -ahead.y},
                      {side.z, above.z, -ahead.z}, eye);
}

void CMtx44::lookAt(const VEC3* eye, const VEC3* target, const VEC3* up) {
  // Callers are tuned to these exact expressions: eye->x twice, and no true cross product.
  const VEC3 z = normalised({eye->x - target->x, eye->x - target->y, eye->z - target->z});
  const VEC3 x = normalised({up->x * z.z - z.y, up->y * z.x - z.z, up->z * z.y - z.x});
  *this = axesSeenFrom(x, cross(z, x), z, *eye);
}

// Takes top before bottom, the other way round from frustum. The matrix mode is left at
// projection.
void CMtx44::setParse(float left, float right, float top, float bottom, float near, float far) {
  *this = frustum(left, right, bottom, top, near, far);
  grMatrixMode(GRA_MATRIX_PROJECTION);
  grLoadMatrix(this);
}

void CMtx44::setParse(float fovy, float width, float height, float near, float far) {
  // `fovy` is in degrees, and half of it is used: 90 gives a slope of 1.
  const float slope = std::tan(fovy * 0.5f * kPi / 180);
  // Width and height are measured against the full screen. At 90 degrees and near 1, a full-screen
  // view reaches 1 up and about 1.76 to the side; half the width reaches half as far.
  const float halfWidth = width * slope * near * kScreenAspect / kScreenWidth;
  const float halfHeight = height * slope * near / kScreenHeight;
  setParse(-halfWidth, halfWidth, halfHeight, -halfHeight, near, far);
}

// Gauss-Jordan elimination: the steps that turn `source` into the unit matrix turn the unit matrix
// into the inverse. `source` is a copy that serves as scratch space, so a matrix may be inverted
// into itself. Lines are not exchanged, so each diagonal element must be nonzero when its turn
// comes.
void CMtx44::inverse(CMtx44 source) {
  IndentityMtx();
  for (int pivot = 0; pivot < 4; ++pivot) {
    const float scale = 1 / source.m[5 * pivot];
    for (int i = 0; i < 4; ++i) {
      source.m[4 * pivot + i] *= scale;
      m[4 * pivot + i] *= scale;
    }
    for (int row = 0; row < 4; ++row) {
      if (row == pivot) continue;
      // Read before the loop, which sets this very element to zero when `i` reaches the pivot.
      const float factor = source.m[4 * row + pivot];
      for (int i = 0; i < 4; ++i) {
        source.m[4 * row + i] -= factor * source.m[4 * pivot + i];
        m[4 * row + i] -= factor * m[4 * pivot + i];
      }
    }
  }
}
