// The game's 3D camera: an eye that circles a focus point, with every change eased over some
// frames. Main thread only. Angles are radians and y points down. A change over 0 frames happens at
// once. The cameras share the matrices below, so the last job() of a frame decides what is drawn.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "library/model/camera.h"

/// Indices into the camera's points, and into its angles.
enum CameraAxis { kAxisX, kAxisY, kAxisZ };
enum CameraAngle { kPitch, kYaw, kRoll };

/// Values of WORLD_ADM::followMode. The last three orbit until the focus has arrived, then leave
/// the eye where it is and turn toward followPoint.
enum FollowMode { kFollowOrbit, kFollowFromFocus, kFollowYaw, kFollowPitch, kFollowYawAndPitch };

/// How many frames the camera takes to catch up with a unit that it follows.
inline constexpr int kFollowFrames = 5;

/// The pitch that set() gives, 30 degrees down.
inline constexpr float kStandardPitch = -0.5235988f;

struct WORLD_ADM {
  /// Takes the standard lens, distance and angles. The focus and its move stay as they are.
  void set();

  void move(float x, float y, float z, float frames);
  /// A move that speeds up (or, with a negative `accel`, slows down) every `period` frames.
  void move2(float x, float y, float z, float frames, float accel, int period);
  /// Turns to the angles by the shorter way.
  void rot(float ax, float ay, float az, float frames);
  /// Turns by the angles, over at least one frame.
  void rot2(float dx, float dy, float dz, float frames);
  void zoom(float distance, float frames);
  void lensset(float value, float frames);
  /// Goes back to the standard view.
  void normal(int frames);

  /// Shakes the picture for `time` frames.
  void setvib(int power, int time);
  int get_viby() const;

  /// Advances every ease by one frame and rebuilds the matrices. Does nothing during a pause.
  void job();
  /// Places the eye on its orbit.
  void set_mode0();
  /// Applies the follow mode without easing.
  void set_xyz();

  float focus[3];
  float ang[3];
  float dist;
  std::uint16_t followMode;
  std::int16_t easeOut;  ///< 1: moves and zooms end by closing a sixth of the gap in each frame.
  VEC4 eye;
  VEC4 refDir;
  VEC4 refUp;
  VEC4 angCopy;
  CMtx44 rotMtx;
  CMtx44 yawMtx;
  float lookAt[3];
  CMtx44 projScreen;

  float focusTarget[3];
  float focusStep[3];
  float moveFrames;
  float distTarget;
  float distStep;
  float distFrames;
  float angTarget[3];
  float angStep[3];
  float angFrames;

  float shake[3];
  float followPoint[3];
  std::int16_t shakePower;
  std::int16_t shakeTime;
  std::int16_t shakeFlip;

  float accelFactor;
  float accelMul[3];
  std::int32_t accelLength;  ///< 0 in a plain move.
  std::int16_t accelPeriod;
  std::int16_t accelMode;

  float yawDeg;
  float lensTarget;
  float lens;  ///< Sixteen times the near plane.
  float lensStep;
  float lensFrames;
  float normalDist;
  clsVelCameraBase camera;  ///< Kept in step, for the sprite renderer.

  // The projection's vertical offset, kept while a shake changes it.
  std::uint8_t projSaved;
  float projBase;
  float projOrig;
};

/// The camera of battles, towns and scripts.
extern WORLD_ADM BWadm;
/// The camera of the assembly and of character creation.
extern WORLD_ADM MCWadm;

extern CMtx44 gaPerspectiveMtx44;
extern CMtx44 gaViewMtx44;
extern CMtx44 gaWorldScreenMtx44;
/// gaWorldScreenMtx44 as of the last rotsprite_set.
extern CMtx44 Rsp_screen;
/// The camera matrix by the eye and the angles.
extern CMtx44 world_view;

/// Rebuilds gaPerspectiveMtx44 for a near plane that is the logical screen times `scale`.
void gSetPerspectiveMtx44(float scale, float lens, float far);

/// The engine's camera matrix for `eye`, with `dir` and `up` turned by `angles`.
void sceVu0RotCameraMatrix(CMtx44* out, const VEC4* eye, const VEC4* dir, const VEC4* up,
                           const VEC4* angles);

/// Hands the world-to-screen matrix to the sprite renderer. Scenes call it after job().
void rotsprite_set(WORLD_ADM* world);
