// The layered animation player as the game sees it. Main thread only.
//
// An object from VelAnm_NewObject is given `animeNo`, `sequenceNo`, a draw level and either a
// `camera` or a 2D mode; RenderPlay(0), SetView(true) and UpdateGroup() then start it. From there
// on the player draws and advances it every frame until VelAnm_DelObject.
#pragma once

class clsTxp;

namespace Anm {

class clsPlayManager3D;

/// Teardown: stops every animation and lets go of every bank and texture that the player holds.
void ReleaseAnimeTexture();

}  // namespace Anm

enum ANM_FILTER_TYPE { ANM_FILTER_NEAREST = 0, ANM_FILTER_LINEAR = 1 };

/// The 32 x 32 ground shadow. The shell loads it.
extern clsTxp gcAnmShadowTexture;

/// Empties the bank tables and builds the pools.
void VelAnmInit();
/// Places every object and queues its sprites.
void VelAnmPacketEntry();
/// Advances every playing animation by its speed.
void VelAnmNextFrame();

/// While paused, animations and timed events stand still but are drawn.
void VelAnmSetPause(bool pause);
bool VelAnmCheckPause();
/// Holds the animations only until the next packet entry or next frame.
void VelAnmFreezeMode(bool freeze);

/// Deletes every object: all earlier object pointers become invalid.
void VelAnmResetAll();
void VelAnmResetHitArea();

/// Null when all 256 objects are in use.
Anm::clsPlayManager3D* VelAnm_NewObject();
Anm::clsPlayManager3D* VelAnmNewObject();
/// Deletes the object with its child objects. Null is ignored.
void VelAnm_DelObject(Anm::clsPlayManager3D* object);
void VelAnmDeleteObject(Anm::clsPlayManager3D* object);

/// Only remembered: the settings choose the filter.
void VelAnmSetTextureFilterType(ANM_FILTER_TYPE type);
ANM_FILTER_TYPE VelAnmGetTextureFilterType();

// These have nothing to do on this platform.
inline void VelAnmBasicSetting() {}
inline void gVel2dBasicSetting() {}
inline void VelAnm_DebugPrintAnimeObjNum(int /*x*/, int /*y*/) {}
inline void VelAnm_DebugPrintPlayTaskNum(int /*x*/, int /*y*/) {}
inline void VelAnm_DebugPrintPlayThreadNum(int /*x*/, int /*y*/) {}
