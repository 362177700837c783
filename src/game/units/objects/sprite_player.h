// What objects, overlays and shots all do with their animation players.
#pragma once

#include "game/units/objects/anim_object.h"
#include "library/anim/anim.h"
#include "library/anim/play_manager_3d.h"

inline constexpr int kUnitDrawLevel = 5;
inline constexpr float kStandardGravity = 0.163f;
/// The offset of the animations that are shown large, in front of the scene.
inline constexpr int kCutInOffset = 3;

/// The animation group of each of a sprite's slots.
inline constexpr int groupid[] = {1, 10, 11, 12, 13, 14, 15, 16, 20, 21, 30};
inline constexpr int kBodySlot = 0;
/// Holds the extra layer of the two characters that have one.
inline constexpr int kExtraLayerSlot = 9;
/// As a group: the whole sprite.
inline constexpr int kWholeSprite = 0;

/// A player on the world camera that has not been started. Null when the pool is empty.
Anm::clsPlayManager3D* newWorldPlayer(int anime, int sequence);
/// The same, playing and shown on the units' draw level.
Anm::clsPlayManager3D* startWorldPlayer(int anime, int sequence);
/// Gives the player back to the pool and clears the pointer.
void releasePlayer(Anm::clsPlayManager3D*& player);

// These do nothing for an object without a player.
/// Colours one group of the sprite; -1 leaves the choice to the sprite as a whole.
void applyPalette(const AO& object, int palette, int group = kWholeSprite);
/// Switches the player to the sequence that the object wants.
void showWantedSequence(AO& object, bool keepFrame, int delay);

/// What every binding has in common: the object becomes active, visible and motionless. Its
/// position, home, status and facing stay.
void resetBinding(AO& object, BoundVisual kind, int anime, int palette, int sequence);

/// Gives a new sprite the body of a class: its own animation, or the shared humanoid's dress.
void bindClassSprite(AO& object, int anime, bool ownAnimation, int offset);
