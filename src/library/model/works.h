// Works: playing instances of the scenes of bound models. A scene takes a work, sets it up, and
// each frame updates and then renders it (library/model/render.h). Main thread only. Angles are
// radians. Any operation on a free work, or on an index that names none, does nothing.
#pragma once

struct CMtx44;

inline constexpr int kNoWork = -1;
/// As a work's texture: the model's own.
inline constexpr int kOwnTextures = -1;

void Vel3dInitialize(int workCount);
void Vel3dFinalize();

/// The camera's rotation, and its turn about the vertical alone. They are read at every update.
void Vel3dSetBillBoardMatrix(const CMtx44* full, const CMtx44* vertical);

/// The lowest free work, or kNoWork when there is no room or the slot is empty. A scene number that
/// the model lacks means its first scene.
int Vel3dGetWork(int slot, int scene);
void Vel3dReleaseWork(int work);

/// Starts another scene of the same model, keeping the work's placing, colour and speed.
void Vel3dChangeWorkScene(int work, int scene);

void Vel3dSetWorkPosition(int work, float x, float y, float z);
void Vel3dSetWorkRotation(int work, float x, float y, float z);
/// A second rotation, applied first, under the rotate orders that have one.
void Vel3dSetWorkRotationLocal(int work, float x, float y, float z);
/// Only stored: Vel3dSetWorkScaleLocal is what sizes a model.
void Vel3dSetWorkScale(int work, float x, float y, float z);
void Vel3dSetWorkScaleLocal(int work, float x, float y, float z);
/// 0-5, 12 and 13 order the rotation's axes; every other order brings in the local rotation.
void Vel3dSetWorkRotateOrder(int work, int order);
/// A further heading about the vertical.
void Vel3dSetWorkDirection(int work, float direction);

/// Multipliers: 1 leaves a channel as it is.
void Vel3dSetWorkColor(int work, float r, float g, float b, float a);
void Vel3dSetWorkVisible(int work, int visible);
void Vel3dSetWorkTexScrollUV(int work, float u, float v);
void Vel3dSetWorkDepthOffset(int work, int offset);
/// 1 keeps even the solid strips out of the depth buffer.
void Vel3dSetWorkDepthFlag(int work, char flag);
void Vel3dSetWorkPaletteIndex(int work, int palette);
/// Draws every strip with an interface texture, or with kOwnTextures.
void Vel3dSetWorkTexture(int work, int texture);

void Vel3dSetWorkPlayFrame(int work, float frame);
/// Frames for each update.
void Vel3dSetWorkPlaySpeed(int work, float speed);
// Both give 0 for a free work.
float Vel3dGetWorkPlayFrame(int work);
float Vel3dGetWorkEndFrame(int work);

/// Poses the work at its frame, then advances the frame and the texture scroll.
void Vel3dWorkUpdate(int work);

/// Between scenes: releases every effect's work, unloads the map and puts the extra field away.
void Vel3D_Reset();

// Debugging hooks, without effect on this platform.
inline void dbg3d_Init() {}
CMtx44* dbg3d_Ctrl();
inline void Vel3d_DebugView(int, int) {}
inline void Vel3d_DebugView2(int, int) {}
inline void Vel_Assert(int, const char*, int, const char*, int) {}
