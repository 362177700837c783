/*
 * Moves points along quadratic curves held in a fixed array of slots. Set_BSpline2 finds a slot
 * and starts a path in one call; the other way is to take a slot with Get_BSpline_Resource and
 * fill it with Set_BSpline. Job_BSpline advances the paths that have an owner by one frame, and
 * they keep moving until Delete_BSpline or a reset frees them.
 */
#include "shell/curve_path.h"

#include <cmath>
#include <initializer_list>

CurvePath s_aBSpline[kCurvePaths];
std::int32_t s_nBSpline;

namespace {

bool isSlot(int index) { return index >= 0 && index < kCurvePaths; }

VEC3 pointOf(const stcFVector4& v) { return {v.x, v.y, v.z}; }

VEC3 controlPoint(const VEC3& start, const VEC3& end, const stcFVector4& control) {
  const VEC3 d = {end.x - start.x, end.y - start.y, end.z - start.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const VEC3 u = length > 0 ? VEC3{d.x / length, d.y / length, d.z / length} : VEC3{};
  // The offset combines two directions square to the line: (u.z, 0, -u.x), and +y less its part
  // along u. Both shrink with the line's slope, so a vertical line, or one of no length, gets no
  // offset.
  const float beside = std::sin(control.y);
  const float above = std::cos(control.y);
  return {start.x + control.x * d.x + control.z * (beside * u.z - above * u.x * u.y),
          start.y + control.x * d.y + control.z * (above * (u.x * u.x + u.z * u.z)),
          start.z + control.x * d.z + control.z * (-beside * u.x - above * u.y * u.z)};
}

void setSpeedProfile(CurvePath& path, int frames, int profile) {
  const float mean = 1.0f / frames;
  // The speed reaches the mean half-way along.
  float gain = 0;
  if (profile == 0) {
    path.speed = mean;
  } else if (profile > 0 && profile < 100) {
    path.speed = (100 - profile) / 100.0f * mean;
    gain = mean - path.speed;
  } else {
    // Profile -30 gives a ratio of -0.7 and a start at 1.3 times the mean; -100 starts at twice
    // the mean.
    const float ratio = profile < 0 && profile >= -100 ? (-100 - profile) / 100.0f : 0;
    gain = -(ratio * mean + mean);
    path.speed = mean - gain;
  }
  // For 21 frames and profile 50, the speed starts at half the mean, reaches it after 10 gains,
  // and the 21 steps add up to 1. One or two frames would divide by zero, so they get no
  // acceleration.
  const int halfWay = (frames - 1) >> 1;
  path.acceleration = halfWay > 0 ? gain / halfWay : 0;
}

void begin(CurvePath& path, int owner, const VEC3& start, const VEC3& control, const VEC3& end) {
  path.taken = 1;
  // Stored in a byte, so pass 1 to 255: Job_BSpline passes over a path whose owner is 0.
  path.owner = owner;
  path.t = 0;
  path.position = path.start = start;
  path.control = control;
  path.end = end;
  path.orientation = {};
  ++s_nBSpline;
}

void advance(CurvePath& path) {
  path.t += path.speed;
  path.speed += path.acceleration;
  const float t = path.t;
  const float rest = 1 - t;
  for (float VEC3::*axis : {&VEC3::x, &VEC3::y, &VEC3::z}) {
    if (t > 1) {
      path.position.*axis += path.step.*axis;
      continue;
    }
    const float next = path.start.*axis * (rest * rest) + path.control.*axis * (2 * t * rest) +
                       path.end.*axis * (t * t);
    path.step.*axis = next - path.position.*axis;
    path.position.*axis = next;
  }
}

}  // namespace

void Init_BSpline() { Reset_BSpline(); }

void Reset_BSpline() {
  for (CurvePath& path : s_aBSpline) path = {};
  s_nBSpline = 0;
}

int Set_BSpline2(int owner, stcFVector4 start, stcFVector4 control, stcFVector4 end, int n,
                 int profile) {
  if (n < 1) return 0;
  for (int i = 0; i < kCurvePaths; ++i) {
    CurvePath& path = s_aBSpline[i];
    if (path.owner != 0) continue;
    const VEC3 from = pointOf(start);
    const VEC3 to = pointOf(end);
    begin(path, owner, from, controlPoint(from, to, control), to);
    setSpeedProfile(path, n, profile);
    return i;
  }
  return -1;
}

void Job_BSpline() {
  for (CurvePath& path : s_aBSpline) {
    if (path.owner != 0) advance(path);
  }
}

float GetInfo_BSpline(int i, float* x, float* y, float* z) {
  if (!isSlot(i) || s_aBSpline[i].owner == 0) return -1;
  const CurvePath& path = s_aBSpline[i];
  *x = path.position.x;
  *y = path.position.y;
  *z = path.position.z;
  return path.t;
}

// Counts from 0, so a slot number from Set_BSpline or Get_BSpline_Resource must be lowered by 1
// first.
void Delete_BSpline(int i) {
  if (!isSlot(i)) return;
  s_aBSpline[i].taken = 0;
  s_aBSpline[i].owner = 0;
  --s_nBSpline;
}

int GetBSplineCnt() { return s_nBSpline; }

int Set_BSpline(int slot, int owner, stcFVector4 start, stcFVector4 control, stcFVector4 end,
                int n) {
  if (n <= 0 || !isSlot(slot - 1)) return 0;
  CurvePath& path = s_aBSpline[slot - 1];
  begin(path, owner, pointOf(start), pointOf(control), pointOf(end));
  // The acceleration is not set here; it is 0 because Get_BSpline_Resource cleared the slot.
  path.speed = 1.0f / n;
  return slot;
}

int Get_BSpline_Resource() {
  for (int i = 0; i < kCurvePaths; ++i) {
    if (s_aBSpline[i].taken) continue;
    s_aBSpline[i] = {};
    s_aBSpline[i].taken = 1;
    return i + 1;
  }
  return 0;
}

CMtx44* Get_BSpline_Matrix(int slot) {
  return isSlot(slot - 1) && s_aBSpline[slot - 1].taken ? &s_aBSpline[slot - 1].orientation
                                                        : nullptr;
}
