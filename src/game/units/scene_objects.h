// The objects that every scene shares. A scene binds them on entry and releases them on leaving.
#pragma once

#include "game/units/objects/anim_object.h"
#include "records/tables/classes.h"

inline constexpr int kMarkerCount = 8;

/// Values of SceneObjects::CameraMode. Unit u is followed as u + 1, and actor a as
/// kFirstFollowedActor + a.
inline constexpr int kFollowCursor = 0;
inline constexpr int kFollowNothing = -1;
inline constexpr int kFirstFollowedActor = 1001;
/// The bits of SceneObjects::CSmode.
inline constexpr int kHideCursor = 1;  ///< The map cursor, or the walking leader in the town.
inline constexpr int kHideUnitInfo = 2;
/// What the map cursor adds to the depth at which its scene draws it.
inline constexpr int kCursorDepthOffset = 60;

/// What the battle, the town and the assembly share of the scene. Each field is set where its
/// scene begins it; nothing resets the record whole.
struct SceneObjects {
  /// The map cursor in battle, the walking leader in town.
  AO Bcp;
  AO Base;
  AO Gate;
  AO Gate2;
  AO Gate3;
  AO Gate4;
  AO Ship;
  /// Target and throw markers.
  AO Bcur[kMarkerCount];
  /// The actors of event scripts.
  AO Dchr[kMaxActorsInScene];

  /// What the camera follows.
  int CameraMode = kFollowCursor;
  /// Frames for which the camera and the cursor have been still.
  int StopTime = 0;
  /// What the scene keeps off the screen: kHideCursor, kHideUnitInfo.
  int CSmode = 0;
  /// Frames left of a camera turn, and of a zoom.
  int MAProtT = 0;
  int MAPzoomT = 0;
  /// The turn's step for each frame, in radians.
  float MAProtd = 0;
  /// 1 while actions execute.
  std::uint8_t ChrDefMode = 0;
  int EDITMODE = 0;
};
inline constinit SceneObjects sceneObjects{};
