/*
 * Starts, moves and ends shots: set gives one a player and resets its acceleration and homing
 * count, render advances it each frame while active, and destroy releases the player.
 */
#include "game/units/objects/simple_object.h"

#include <algorithm>

#include "game/units/objects/sprite_player.h"

namespace {

constexpr float kTopSpeed = 8;

// The position uses the old velocity: at 7 with acceleration 3 it moves 7, then 8.
void fly(float& position, float& velocity, float acceleration) {
  position += velocity;
  velocity = std::clamp(velocity + acceleration, -kTopSpeed, kTopSpeed);
}

}  // namespace

void SO::set(int anime, int sequenceNo) {
  sequence = shownSequence = sequenceNo;
  player = startWorldPlayer(anime, sequenceNo);
  active = 1;
  homingCount = 0;
  acceleration = {};
  std::ranges::fill(colour, 128);
}

void SO::destroy() {
  active = 0;
  homingCount = 0;
  releasePlayer(player);
}

void SO::render(WORLD_ADM* /*camera*/, int /*depth*/) {
  if (!active || kind == kShotExplosion) return;
  fly(pos.x, velocity.x, acceleration.x);
  fly(pos.y, velocity.y, acceleration.y);
  fly(pos.z, velocity.z, acceleration.z);
  if (player) player->SetPos(pos.x, pos.y, pos.z, 0);
}
