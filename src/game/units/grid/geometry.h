// Between cells and world units, and between degrees and the camera's radians.
#pragma once

#include "game/units/objects/anim_object.h"
#include "records/formats/map.h"

/// The middle of the map along either axis, in world units: the corner of four cells.
inline constexpr int kMapMiddleUnits = kMapCells * kCellSize / 2;

// Not exactly each other's inverse: positions and facings that scripts rely on follow from these.
inline constexpr float kDegreesToRadians = 0.017453f;
inline constexpr float kRadiansToDegrees = 57.29674f;

/// The cell, along one axis, that a world coordinate lies in.
constexpr int cellAt(float coordinate) { return static_cast<int>(coordinate / kCellSize); }
constexpr float middleOfCell(int cell) {
  return static_cast<float>(cell * kCellSize + kCellSize / 2);
}

/// Brings degrees into -180..180 by whole turns.
constexpr int wrapDegrees(int degrees) {
  if (degrees < -180) return degrees + (180 - degrees) / 360 * 360;
  if (degrees > 180) return degrees - (degrees + 180) / 360 * 360;
  return degrees;
}

/// The offset that turnOffset last worked out.
inline float STX;
inline float STY;

/// Turns (x, y) by an angle of -360 to 720 degrees, into STX and STY.
void turnOffset(float x, float y, float degrees);
