/*
 * Launches shots into the SHchr pool from a table of kinds. set_SHOT finds a free record and the
 * kind's row first, so a failure changes nothing; it then dresses the sprite, turns the velocity
 * by the facing and copies the row's numbers. The explosion kind also shows a blast.
 */
#include "game/units/shots.h"

#include <algorithm>

#include "game/units/effects/starters.h"
#include "game/units/grid/geometry.h"
#include "game/units/objects/simple_object.h"
#include "game/units/objects/sprite_player.h"
#include "records/ids/animations.h"

namespace {

constexpr int kCannonballAnime = 9005;
constexpr int kGrowthFrames = 45;

struct ShotKind {
  int kind;
  int anime;
  int sequence;
  int startFrame;
  float firstScale;
  float lastScale;
  float drop;  ///< How far below the given point it starts.
  int radiusSquared;
  int hitCooldown;
  int life;
};

// Radii are stored squared: 900 stands for a reach of 30.
constexpr ShotKind kShotKinds[] = {
    {1, kCannonballAnime, 2, 0, 1, 2, 0, 90, 0, 180},
    {2, kCannonballAnime, 2, 0, 1, 2, 0, 90, 0, 180},
    {kShotExplosion, anm::kConditions, 6, 0, 1, 1, 0, 900, 45, 90},
    {100, anm::kConditions, 6, 5, 0.75f, 1.5f, 0, 90, 0, 180},
    {101, anm::kConditions, 8, 5, 0.2f, 0.75f, 3, 60, 0, 180},
    {102, anm::kConditions, 8, 5, 0.25f, 1, 3, 60, 0, 180},
};

void dress(SO& shot, const ShotKind& look) {
  shot.set(look.anime, look.sequence);
  // Without a player the look is skipped, but the shot is still launched.
  if (!shot.player) return;
  if (look.startFrame != 0) shot.player->SetFrame(look.startFrame);
  if (look.firstScale == look.lastScale) return;
  // The first scale is set at once and the last is reached over 45 frames, so the shot grows in
  // flight.
  shot.player->SetScreenScale(look.firstScale, look.firstScale, 0);
  shot.player->SetScreenScale(look.lastScale, look.lastScale, kGrowthFrames);
}

void showBlast(const WorldPos& at) {
  constexpr int kScale[] = {225, 225, 225};
  const float position[] = {at.x, at.y - 2, at.z};
  ef_call(effect::kExplosion, position, kNoRotation, kFullColour, 0, kScale, 250, 10000, 0, 20);
}

}  // namespace

int set_SHOT(int owner, int kind, int power, float x, float y, float z, float dx, float dy,
             float dz, int facing) {
  SO* const shot = std::ranges::find(SHchr, 0, &SO::active);
  const ShotKind* const look = std::ranges::find(kShotKinds, kind, &ShotKind::kind);
  if (shot == std::end(SHchr) || look == std::end(kShotKinds)) return -1;

  dress(*shot, *look);
  // turnOffset leaves its result in STX and STY, which are read below before another turn can
  // overwrite them; dy is not turned.
  turnOffset(dx, dz, static_cast<float>(facing + 180));
  // Larger y is lower: a drop of 3 at y 10 starts the shot at 13.
  shot->pos = {x, y + look->drop, z};
  shot->velocity = {STX, dy, -STY};
  shot->owner = owner;
  shot->kind = kind;
  shot->facing = facing;
  shot->power = power;
  shot->life = look->life;
  shot->hitCooldown = look->hitCooldown;
  shot->radiusSquared = look->radiusSquared;
  if (kind == kShotExplosion) showBlast(shot->pos);
  return static_cast<int>(shot - SHchr);
}
