// One-call effects, which end by themselves. Main thread only.
#pragma once

struct WORLD_ADM;

/// Plays a sequence for `life` frames at x, y, z and a depth offset. Scale and speed are percent.
/// Kind 1 lies on the screen, kind 2 in the scene.
void ef_call2D(int anime, int sequence, int life, float scale, float speed, const float* position,
               WORLD_ADM* camera, int kind);

/// Lets 2D effects run again after a cancel.
void ef_call2D_run();
