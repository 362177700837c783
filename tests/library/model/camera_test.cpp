/*
 * Checks the camera, lights and sine tables by plain numbers, without drawing. Lights are global
 * state, so their test initializes them first.
 */
#include "library/model/camera.h"

#include <gtest/gtest.h>

#include "library/model/lights.h"
#include "library/model/math.h"

namespace {

TEST(CameraBase, EasesAndShakesForTheGivenFrames) {
  clsVelCameraBase camera;
  camera.Initialize();
  // Two frames of 3 each bring the target from 0 to 6, and the five updates after them must leave
  // it there.
  camera.params[clsVelCameraBase::kTargetY] = {0, 3, 2};
  camera.shakeAmplitudeX = 5;
  camera.shakeFramesX = 6;
  for (const float offset : {0.5f, -0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.0f}) {
    camera.Update();
    EXPECT_FLOAT_EQ(camera.eye.x, offset);
  }
  EXPECT_EQ(camera.target.y, 6);
}

TEST(CameraBase, ProjectsToTheLogicalScreen) {
  clsVelCameraBase camera;
  camera.worldScreenMatrix = gaScreenMtx44;
  // After division by w the first point is (-1, 1, -1), the top left corner at the greatest depth.
  // The second gives x 240 + 0.5 * 240 = 360 and y 136 + 0.5 * 136 = 204.
  const stcFVector4 points[] = {{-2, 2, -2, 2}, {0.5f, -0.5f, 0, 1}};
  _ScePspIVector4 screen[2];
  camera.WorldToScreen(screen, points, 2);
  EXPECT_EQ(std::tuple(screen[0].x, screen[0].y, screen[0].z), std::tuple(0, 0, 65535));
  EXPECT_EQ(std::tuple(screen[1].x, screen[1].y, screen[1].z), std::tuple(360, 204, 32767));
}

TEST(Lights, NumbersOutsideThePointLightsMeanTheDirectionalOne) {
  VelLight::Initialize();
  // An active index is the point light's number plus one, with 0 for the directional light: 14
  // gives 15, while 15 is out of range and gives 0.
  VelLight::SetActiveLight(0, 15, true);
  VelLight::SetActiveLight(1, 14, true);
  EXPECT_EQ(VelLight::GetActiveLightIndex(0), 0);
  EXPECT_EQ(VelLight::GetActiveLightIndex(1), 15);
  EXPECT_FALSE(VelLight::IsActiveLight(2));

  const VEC3 along{1, 2, 3};
  VelLight::SetDirectionLight(&along, 0x0000FF, 1);
  VelLight::SetPointLight(15, &along, 0xFF0000, 1, 1);
  EXPECT_EQ(VelLight::masLight[0].vector.y, -2);
  EXPECT_EQ(VelLight::masLight[0].diffuse.x, 1);
  EXPECT_EQ(VelLight::masLight[0].diffuse.z, 0);
}

TEST(SineTable, IsExactAtTheRoundAngles) {
  EXPECT_EQ(gSinTable[30], 0.5f);
  EXPECT_EQ(gSinTable[180], 0);
  EXPECT_EQ(gCosTable[60], 0.5f);
  EXPECT_EQ(gCosTable[360], 1);
}

}  // namespace
