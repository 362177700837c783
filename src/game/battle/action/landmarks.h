// Where the base panel and the gates lie, and sending the map cursor to a place. Main thread only.
#pragma once

#include "game/rules/campaign/campaign.h"
#include "game/units/grid/geometry.h"

/// The base panel or a gate.
struct Landmark {
  bool present;
  GroundPoint corner;

  bool liesOn(int cellX, int cellZ) const {
    return present && cellAt(corner.x) == cellX && cellAt(corner.z) == cellZ;
  }
  bool liesUnder(const AO& object) const {
    return liesOn(cellAt(object.pos.x), cellAt(object.pos.z));
  }
  GroundPoint centre() const { return {corner.x + kCellSize / 2, corner.z + kCellSize / 2}; }
};

inline Landmark baseLandmark() { return {comd.basePresent != 0, comd.basePos}; }
inline Landmark gateLandmark() { return {comd.gatePresent != 0, comd.gatePos}; }
inline Landmark gate2Landmark() { return {comd.gate2Present != 0, comd.gate2Pos}; }
inline Landmark gate3Landmark() { return {comd.gate3Present != 0, comd.gate3Pos}; }
inline Landmark gate4Landmark() { return {comd.gate4Present != 0, comd.gate4Pos}; }

/// The point on the ground, in whole world units.
WorldPos groundPointAt(GroundPoint point);
/// Glides the map cursor there.
void sendCursorTo(GroundPoint point, int frames);
