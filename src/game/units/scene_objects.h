// The objects that every scene shares. A scene binds them on entry and releases them on leaving.
#pragma once

#include "game/units/objects/anim_object.h"
#include "records/tables/classes.h"

inline constexpr int kMarkerCount = 8;

/// The map cursor in battle, the walking leader in town.
inline AO Bcp;
/// What the map cursor adds to the depth at which its scene draws it.
inline constexpr int kCursorDepthOffset = 60;
inline AO Base;
inline AO Gate;
inline AO Gate2;
inline AO Gate3;
inline AO Gate4;
inline AO Ship;
/// Target and throw markers.
inline AO Bcur[kMarkerCount];
/// The actors of event scripts.
inline AO Dchr[kMaxActorsInScene];

/// Values of CameraMode. Unit u is followed as u + 1, and actor a as kFirstFollowedActor + a.
inline constexpr int kFollowCursor = 0;
inline constexpr int kFollowNothing = -1;
inline constexpr int kFirstFollowedActor = 1001;
/// What the camera follows.
inline int CameraMode;
/// Frames for which the camera and the cursor have been still.
inline int StopTime;
/// What the scene keeps off the screen: kHideCursor, kHideUnitInfo.
inline int CSmode;
/// The bits of CSmode.
inline constexpr int kHideCursor = 1;  ///< The map cursor, or the walking leader in the town.
inline constexpr int kHideUnitInfo = 2;
/// Frames left of a camera turn, and of a zoom.
inline int MAProtT;
inline int MAPzoomT;
/// The turn's step for each frame, in radians.
inline float MAProtd;
/// 1 while actions execute.
inline std::uint8_t ChrDefMode;
inline int EDITMODE;
