/*
 * Gives the model library the current stage and the interface textures, and resets effects, map
 * and the extra field area together.
 */
#include "game/map/map_area.h"
#include "game/map/map_loading.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/effects/effect3d.h"
#include "library/model/host.h"
#include "shell/data/ui_textures.h"

namespace host {

int currentStageNo() { return comd.currentStage.id; }

clsTxp* interfaceTexture(int id) { return uiTexture(id); }

void resetModelUsers() {
  ResetEffectWork();
  VelMap_Reset();
  g_aMapAr[kExtraFieldArea].made = 0;
}

}  // namespace host
