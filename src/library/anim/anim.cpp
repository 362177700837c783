/*
 * Forwards the game's animation calls to the one shared gAnimePlayControl and looks after the bank
 * tables beside it. The pause is held in a flag here and passed to the play control anew before
 * each draw and each step.
 */
#include "library/anim/anim.h"

#include "library/anim/bank.h"
#include "library/anim/tree/pools.h"
#include "library/draw/txp.h"

using Anm::gAnimePlayControl;

clsTxp gcAnmShadowTexture;

namespace {

bool sbPauseFlag = false;
ANM_FILTER_TYPE seAnimeTextureFilterType = ANM_FILTER_NEAREST;

/// A spare texture; the player never fills it.
clsTxp gcTxp;

void emptyBankTables() {
  for (Anm::clsAnimeFileTable& table : g_AnmAdmTbl) table.mInitialize();
}

}  // namespace

void Anm::ReleaseAnimeTexture() {
  gcTxp.destroyAdapterTexture();
  // Tasks and tables hold heap memory, which must go back before the heap does.
  gAnimePlayControl.ResetAll();
  // Comes after ResetAll, so that no animation is still playing when the tables drop their files.
  emptyBankTables();
}

void VelAnmInit() {
  emptyBankTables();
  gAnimePlayControl.Init();
  gAnimePlayControl.ResetAll();
  Anm::clsInheritData::StaticInit();
}

void VelAnmPacketEntry() {
  // Applies the pause flag again, which ends any freeze set since the last frame.
  VelAnmFreezeMode(sbPauseFlag);
  gAnimePlayControl.Draw();
}

void VelAnmNextFrame() {
  VelAnmFreezeMode(sbPauseFlag);
  gAnimePlayControl.NextFrame();
}

void VelAnmSetPause(bool pause) { sbPauseFlag = pause; }

bool VelAnmCheckPause() { return sbPauseFlag; }

void VelAnmFreezeMode(bool freeze) {
  // Works through the speed mask shared by all animations, so objects cannot be frozen singly.
  Anm::clsPlayControl::sSetSpeedMask(freeze ? 0 : Anm::kRunningMask);
}

void VelAnmResetAll() { gAnimePlayControl.ResetAll(); }

void VelAnmResetHitArea() { gAnimePlayControl.ResetHitArea(); }

Anm::clsPlayManager3D* VelAnm_NewObject() { return gAnimePlayControl.NewAnmObj(); }

Anm::clsPlayManager3D* VelAnmNewObject() { return VelAnm_NewObject(); }

void VelAnm_DelObject(Anm::clsPlayManager3D* object) { VelAnmDeleteObject(object); }

void VelAnmDeleteObject(Anm::clsPlayManager3D* object) {
  if (object) gAnimePlayControl.DelAnmObj(object);
}

void VelAnmSetTextureFilterType(ANM_FILTER_TYPE type) { seAnimeTextureFilterType = type; }

ANM_FILTER_TYPE VelAnmGetTextureFilterType() { return seAnimeTextureFilterType; }
