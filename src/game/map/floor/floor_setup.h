// The steps that battle floors and town floors have in common.
#pragma once

#include "game/map/floor/built_floor.h"

inline constexpr int kCubeBudget = 300;

BossType bossTypeOf(int floor);
/// Sets s_Boss. All but the last boss floor draw their arena.
void chooseArena(BossType type);

/// Clears the map, and notes whose floor comes next.
void beginFloor(ITEM* item, int floor, int cameraDistance);
/// Draws the spell chance and the level of the prizes, and seeds the second random stream.
void drawFloorStrength(int enemyLevel);
/// Draws the textures and the objects, and sets the background.
void drawFloorLook();
/// Loads the textures and prepares the empty main area.
void loadFloorGround(int cubeRoom, int objectRoom, int faceFactor);

/// What the random blocks of one floor are like.
struct BlockStyle {
  /// Draws the ranges. The height is the caller's to draw next.
  static BlockStyle draw();
  /// Adds a block at a height that is drawn, and returns how many of its cells were free.
  int addBlock(int x, int z, int width, int depth, int heightStep, int record) const;

  int widthRange;
  int depthRange;
  int baseHeight;
};

/// Gives the cubes their faces and shows the area.
void finishGround();
/// Angles are radians; the cursor's place is in world units.
void aimCamera(float pitch, float yaw, float roll, float cursorX, float cursorZ);
