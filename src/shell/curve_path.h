// The quadratic curves along which scripts move actors. The main loop advances every path; whoever
// follows one reads it each frame, decides when it has arrived, and deletes it. Main thread only.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"

inline constexpr int kCurvePaths = 64;

struct CurvePath {
  std::uint8_t taken;
  std::uint8_t owner;  ///< 0 in a free slot.
  float t;             ///< 0 at the start, 1 at the end. Beyond that the path runs straight on.
  float speed;
  float acceleration;
  VEC3 position;
  VEC3 step;  ///< The last frame's movement.
  VEC3 start;
  VEC3 control;
  VEC3 end;
  CMtx44 orientation;
};

extern CurvePath s_aBSpline[kCurvePaths];
extern std::int32_t s_nBSpline;

/// Both clear every slot.
void Init_BSpline();
void Reset_BSpline();

/// Starts a path of `n` frames in the first free slot and returns its index: -1 when none is free,
/// and 0, starting nothing, for n < 1.
///
/// `control` places the control point: x is the fraction along the line, y the angle around it in
/// radians (0 is toward +y), z the distance from it. `profile` 0 keeps one speed, 1 to 99 speed up,
/// and all others slow down.
int Set_BSpline2(int owner, stcFVector4 start, stcFVector4 control, stcFVector4 end, int n,
                 int profile);
void Job_BSpline();
/// Writes the position and returns t; for a free slot, writes nothing and returns -1.
float GetInfo_BSpline(int i, float* x, float* y, float* z);
void Delete_BSpline(int i);
int GetBSplineCnt();

// These three number the slots from 1.
/// Starts a path through an absolute control point. Returns the slot, or 0 when nothing started.
int Set_BSpline(int slot, int owner, stcFVector4 start, stcFVector4 control, stcFVector4 end,
                int n);
/// Takes a slot; 0 when none is free.
int Get_BSpline_Resource();
/// Null unless the slot is taken.
CMtx44* Get_BSpline_Matrix(int slot);
