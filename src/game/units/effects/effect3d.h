// Playing 3D effects. Main thread only.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"

struct WORK;
struct WORLD_ADM;

inline constexpr int kMaxEffects = 80;
inline constexpr int kEffectLists = 5;
inline constexpr int kDefaultEffectList = 3;
/// As stcEffectWork::life.
inline constexpr int kUnlimitedLife = -2;

/// The values of stcEffectWork::captureMode.
enum ViewCapture { kCaptureNever, kCaptureWanted, kCaptureTaken };

/// Only a playing effect is drawn. A held one ages, but keeps its frame.
enum EffectState { kEffectIdle, kEffectPlaying, kEffectHeld, kEffectEnding };

/// One playing scene of the effect model. Its job's `mem` points at it.
struct stcEffectWork {
  float position[3];
  float rotation[3];  ///< Radians.
  float localRotation[3];
  float localScale[3];
  float colour[4];      ///< Factors; an alpha of 0 hides it.
  std::int32_t workId;  ///< In the 3D player; -1 marks a free record.
  std::int16_t loops;   ///< Plays left; negative for ever.
  std::uint8_t state;
  std::uint8_t freeAtEnd;  ///< Otherwise it falls idle when its loops run out.
  std::int32_t priority;   ///< The list, 0-4, that decides when in the frame it is drawn.
  const float* followed;   ///< When not null, x, y and z are taken from here at every draw.
  CMtx44 capturedView;
  float frame;
  std::int16_t startFrame;
  std::int16_t endFrame;
  std::int16_t holdFrame;
  std::int16_t holdCount;  ///< Frames for which it stays at holdFrame.
  float frameStep;         ///< Negative plays backward.
  std::int32_t spare[2];
  std::int32_t life;  ///< Frames left; -2 for no limit.
  std::int32_t scene;
  std::int32_t index;
  std::int32_t captureMode;  ///< The view matrix is taken at the next start or draw.
};

/// Draws the effects that belong to one point of the frame.
void VelEffect_Render(int type);

/// Releases every effect's work and empties the lists. The jobs are left alone.
void ResetEffectWork();

/// The job of a new, idle instance, or null when there is no room. Only `effect` is read.
WORK* VelEffect_Set(int effect, int = 0, WORLD_ADM* = nullptr, int = 0);

/// The scene of VelEffect_Start that keeps the one the instance has.
inline constexpr int kSameScene = -1;
/// Starts or restarts the instance.
void VelEffect_Start(WORK* slot, int scene, int state);

/// The job of every instance.
void VelEffect_CallBack(void* slot);

/// Ends the instance at once and frees its job. Null is ignored.
void Effect_WorkFreeWork(WORK* slot);
inline void VelEffect_Delete(WORK* slot) { Effect_WorkFreeWork(slot); }

/// Moves the instance to the end of another list. A number that names no list is ignored.
void VelEffect_SetPriority(stcEffectWork* record, int list);

/// Clears every instance, at boot.
void EffectInit();
