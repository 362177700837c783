// What is seen of the town besides its map: the camera, the sky, and everything that moves.
#pragma once

/// Moves the camera after whoever CameraMode names.
void followCameraTarget();

void drawSky();

/// One frame of the leader, the residents, the scene's actors and the shots.
void runFigures(int depth);
