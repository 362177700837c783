/*
 * Checks the matrix functions against results worked out by hand, and the frustum and view
 * matrices against those that OpenGL and GLU form. Matrices are stored column by column, so their
 * elements can be compared directly with what glGetFloatv returns.
 */
#include "engine/math/matrix.h"

#include <GL/glew.h>
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "engine/graphics/ortho_camera.h"
#include "support/devices/gl_fixture.h"

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

auto isAbout(const std::vector<float>& expected) {
  return testing::Pointwise(testing::FloatNear(1e-4f), expected);
}

std::vector<float> column(const CMtx44& matrix, int index) {
  // Two pointers select the vector's range constructor, which copies elements 4 * index to 4 *
  // index + 2 and leaves out the fourth row.
  return {&matrix.m[4 * index], &matrix.m[4 * index + 3]};
}

TEST(Matrix, RotationsAreRightHandedAndApplyLast) {
  CMtx44 m;
  MtxRotZ(&m, &CMtx44::s_IndentityMtx, kQuarterTurn);
  EXPECT_THAT(column(m, 0), isAbout({0, 1, 0}));
  // Source and target may be the same matrix. The x axis, already turned to y, now goes to z; were
  // the new rotation applied first, it would stay at y.
  MtxRotX(&m, &m, kQuarterTurn);
  EXPECT_THAT(column(m, 0), isAbout({0, 0, 1}));
  MtxRotY(&m, &m, kQuarterTurn);
  EXPECT_THAT(column(m, 0), isAbout({1, 0, 0}));
}

TEST(Matrix, PlaneTransformsApplyInTheOrderGiven) {
  Mtx33 m;
  Matrix33MakeRotation2d(&m, kQuarterTurn);
  Matrix33Translation2d(&m, 5, 7);
  Matrix33Scale2d(&m, 2, 3);
  VEC3 v = {1, 0, 1};
  Matrix33Transform(&v, &m, &v);
  // (1, 0) turns to (0, 1), moves to (5, 8) and is scaled to (10, 24). The third component, 1, is
  // what lets the translation act.
  EXPECT_THAT((std::vector{v.x, v.y, v.z}), isAbout({10, 24, 1}));

  Matrix33MakeRotationX(&m, kQuarterTurn);
  Matrix33RotationY(&m, kQuarterTurn);
  EXPECT_THAT(m.m, isAbout({0, 0, -1, 1, 0, 0, 0, -1, 0}));
}

TEST(Matrix, LookAtKeepsItsOwnAxes) {
  const VEC3 eye = {0, 30, -100}, target = {0, 0, 1}, up = {0, 1, 0};
  CMtx44 m;
  m.lookAt(&eye, &target, &up);
  EXPECT_THAT(m.m, isAbout({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, -1, 0, -30, 0, -100, 1}));
}

TEST(Matrix, InvertsWithoutPivoting) {
  CMtx44 m = {{{2, 1, 0, 0, 0, 3, 1, 0, 1, 0, 4, 0, 5, 6, 7, 1}}};
  CMtx44 undo;
  undo.inverse(m);
  MtxMul(&undo, &m, &undo);
  EXPECT_THAT(undo.m, isAbout({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

  // This matrix only swaps x and y and has an inverse, but its first pivot is 0. No rows are
  // exchanged, so the result is not finite.
  undo.inverse({{{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}});
  EXPECT_FALSE(std::isfinite(undo.m[0]));
}

TEST(OrthoCamera, ZoomsAboutTheCentreWithoutAContext) {
  COrthoCamera camera;
  camera.setZoom(2);
  camera.setZoom(0);
  // The limits fit a zoom of 2: half of 480 x 272 is 240 x 136, widened by 16 on every side. The
  // zoom of 0 has changed nothing.
  EXPECT_EQ((std::vector{camera.clipLeft, camera.clipRight, camera.clipTop, camera.clipBottom}),
            (std::vector{-16, 256, -16, 152}));
  camera.scrollX = 10;
  camera.scrollY = 4;
  camera.set();
  float x = 280, y = 150, z = 0;
  camera.transform(x, y, z);
  EXPECT_NEAR(x, 120, 0.01);
  EXPECT_NEAR(y, 40, 0.01);
}

using MatrixAgainstGl = test::GlFixture;

TEST_F(MatrixAgainstGl, FrustumAndViewAreWhatTheLibrariesForm) {
  std::vector<float> theirs(16);
  CMtx44 ours;
  // setParse takes the top before the bottom, glFrustum the bottom before the top.
  ours.setParse(-24, 20, 13.6f, -11, 50, 11600);
  glLoadIdentity();
  glFrustum(-24, 20, -11, 13.6, 50, 11600);
  glGetFloatv(GL_PROJECTION_MATRIX, theirs.data());
  EXPECT_THAT(ours.m, isAbout(theirs));

  glLoadIdentity();
  gluLookAt(30, -40, 50, 1, 2, 3, 0, -1, 0);
  // The matrix mode is not set here, so the projection matrix has to be the current one, and the
  // view is read back from there too.
  glGetFloatv(GL_PROJECTION_MATRIX, theirs.data());
  EXPECT_THAT(MtxViewLookAt({30, -40, 50}, {1, 2, 3}, {0, -1, 0}).m, isAbout(theirs));
}

}  // namespace
