// Shots, which are bare animations in ballistic flight. Main thread only.
#pragma once

#include <cstdint>

#include "game/units/objects/anim_object.h"

inline constexpr int kMaxShots = 128;
/// The SO::kind that stays where it is.
inline constexpr int kShotExplosion = 10;

struct SO {
  /// Starts the animation. The position and the velocity are the caller's to set.
  void set(int anime, int sequenceNo);
  void destroy();
  /// One frame of flight, at no more than 8 units along each axis. It ignores its arguments.
  void render(WORLD_ADM* camera, int depth);

  Anm::clsPlayManager3D* player;  ///< Owned.
  WorldPos pos;
  WorldPos velocity;
  WorldPos acceleration;
  WorldPos homingPoint;
  std::int32_t power;
  std::int32_t colour[4];  ///< 128 is neutral.
  std::int16_t active;
  std::int16_t owner;  ///< A unit; above 99 the stage itself.
  std::int16_t target;
  std::int16_t facing;
  std::int16_t life;           ///< Frames left.
  std::int16_t hitCooldown;    ///< Frames before it can hit.
  std::int16_t radiusSquared;  ///< Of what it hits.
  std::int16_t kind;
  std::int16_t homingCount;
  std::int16_t sequence;
  std::int16_t shownSequence;
};

inline SO SHchr[kMaxShots];
