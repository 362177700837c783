/*
 * Loads and releases the pictures and animation banks of event scripts, counts down the action
 * timer and decides how figures are shown.
 */
#include "game/script/services.h"

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/world_camera.h"
#include "game/units/objects/anim_object.h"
#include "game/units/portraits.h"
#include "library/anim/bank.h"
#include "library/anim/play_manager_3d.h"
#include "library/pack/streaming_banks.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "shell/draw/background.h"

void DemoMem_Init() {
  for (clsTxp& picture : bg2d) picture.data = nullptr;
}

void DemoMem_Set() { VolatileMem_LoadBustUp(kNamePlateBank, &EVname, "name.txp"); }

void DemoMem_Release() {
  VolatileMem_ReleaseBank(kNamePlateBank);
  EVname.destroyAdapterTexture();
  releaseBG();
  releaseBU();
}

void gReleaseVolatileAnimeAll() {
  constexpr int kLastScriptTable = 18;
  for (int table = 1; table < Anm::kBankTableCount; ++table) {
    // Table 1 lives in streaming bank 15, since the backgrounds and bust-ups come before it.
    VolatileMem_ReleaseBank(table + kAnimationBankOffset);
  }
  for (int table = 1; table <= kLastScriptTable; ++table) g_AnmAdmTbl[table].mRelease();
}

void gUpdateMagicActionFrame() {
  if (gs32MagicActionFrame != 0) --gs32MagicActionFrame;
}

// The tests run in order: a cameraDistance of 1500 gives 97 whatever BWadm.dist is; otherwise a
// dist of 1001 gives 65 and 1000 gives 201.
int figureDepthOffset() { return comd.cameraDistance == 1500 ? 97 : BWadm.dist > 1000 ? 65 : 201; }

void gUpdateCharDepthOffset(AO* ao) {
  if (ao && ao->player) ao->player->SetDepthOffset(figureDepthOffset(), 0);
}

int sCheckMonsterChangeAnime(const RESULT* r, int classId) {
  if (classId == 0) return 0;
  // A missing result ends here, before r is read. The flag overrides the skill exceptions below,
  // but not class 0.
  if (f_get(flag::kForceMonsterAnimation) || !r) return 1;
  const int used = r->skillId;
  if (classId == cls::kBramble) return used < skill::kBrambleFirst || used > skill::kBrambleLast;
  if (classId == cls::kTansy) return used != skill::kTansySpecial && used != skill::kTansyFinale;
  return 1;
}
