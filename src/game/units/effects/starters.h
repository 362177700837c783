// One-call effects, which end by themselves. Each does nothing when there is no room for it.
// Main thread only.
#pragma once

#include <cstdint>

struct WORLD_ADM;

// Arguments of ef_call that change nothing.
inline constexpr int kNoRotation[3] = {0, 0, 0};
inline constexpr int kFullColour[4] = {100, 100, 100, 100};
inline constexpr int kFullScale[3] = {100, 100, 100};

/// Plays a 3D effect once at x, y, z. Colour, scale and speed are percent. It stays on its first
/// frame for `holdCount` frames. Without a `life` above 0 it keeps its slot after it has played.
void ef_call(int effect, const float* position, const int* rotation, const int* colour, int palette,
             const int* scale, int speed, int depthOffset, int holdCount, int life);

/// The kinds of ef_call2D.
enum Effect2dKind { kEffect2dPlain, kEffect2dOnScreen, kEffect2dInScene };
// Lives of a 2D effect that are no number of frames.
inline constexpr int kUntilCancelled = -1;
inline constexpr int kUntilLoopEnds = 0;

/// Plays a sequence for `life` frames at x, y, z; kEffect2dInScene also reads a fourth float, the
/// depth offset. Scale and speed are percent.
void ef_call2D(int anime, int sequence, int life, float scale, float speed, const float* position,
               WORLD_ADM* camera, int kind);

/// While it is set, every 2D effect ends at its next run.
inline std::uint8_t cancel_job2d;
inline void ef_call2D_cancel() { cancel_job2d = 1; }
inline void ef_call2D_run() { cancel_job2d = 0; }

/// Shows a sequence as an object of the scene, for `life` frames after `delay`.
void ChrAnm_call(int anime, int sequence, const float* position, int delay, int life, int extra);

// The jobs.
void ef_job2D(void* slot);
void ChrAnm_job(void* slot);
inline void ef_job(void* /*slot*/) {}
