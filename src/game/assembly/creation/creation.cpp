#include "game/assembly/creation/creation.h"

#include <algorithm>
#include <cstring>

#include "game/assembly/assembly.h"
#include "game/assembly/bill_kinds.h"
#include "game/assembly/creation/class_choice.h"
#include "game/assembly/creation/class_unlocks.h"
#include "game/assembly/model_view.h"
#include "game/assembly/naming.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/world_camera.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "texts/assembly.h"

using namespace assembly;

namespace {

constexpr int kLastCommonClass = 3000;
constexpr int kMusicFadeFrames = 10;

void listClassesForBill() {
  if (CMws->kind == bill::kAtoneAsServant && MOst->crimes != 0) {
    listUnlockedClasses(cls::kPuffcap, cls::kPuffcap + 9);
  } else {
    listUnlockedClasses();
  }
}

void startInOwnClass() {
  CMkd = &comd.Kdat[0];
  MakeCharacter(&CMst, MOst->classId, 1, kSidePlayer, MOst->generic);
  carryOverIdentity();
  std::ranges::copy(MOst->title, CMst.title);
  CMst.mentor = kNoRosterSlot;
  MCWadm.move(0, -24, 0, 0);
  Dchr[0].destroy_();
  CMmode = assembly_mode::kGradeChoice;
}

}  // namespace

const Grade sos[kGradeCount] = {
    {text::kGradeName + 0, 1, -5, 45},   {text::kGradeName + 1, 10, 1, 55},
    {text::kGradeName + 2, 50, 3, 65},   {text::kGradeName + 3, 200, 6, 75},
    {text::kGradeName + 4, 1000, 8, 85}, {text::kGradeName + 5, 5000, 10, 95},
};

int gradePrice(int classId, int grade) {
  const stcCharacterDat* row = JOBgetAD(classId);
  return row ? row->creationCost * sos[grade].priceFactor / 10 : 0;
}

bool isReincarnation() { return bill::reincarnates(CMws->kind); }

bool keepsOwnClass() {
  return TenNo == 1 && (CMws->kind == bill::kReincarnate || CMws->kind == bill::kAtone);
}

void startCreation() {
  sx = qy = qy_ = 0;
  listClassesForBill();
  CMchr_Init(isReincarnation() ? MOst->classId : -1);
  if (bill::atones(CMws->kind)) BGMplayEx_Set(bgm::kRebirth, kMusicFadeFrames);
  cmn = cmy = CMjcount = 0;
  CMst = {};
  proposeName("");
  lookAtClassList();

  TenLv = MOst->level;
  TenNo = MOst->classId < cls::kGenericFirst || MOst->classId > kLastCommonClass;
  if (keepsOwnClass()) return startInOwnClass();
  CMmode = assembly_mode::kClassChoice;
}

void abandonCreation() {
  CMmode = assembly_mode::kBillList;
  MOst->mana += Cost;
  endCreation();
}

void endCreation() {
  destroyFigures();
  std::ranges::fill(OldKd, -1);
  if (bill::atones(CMws->kind)) BGMplayEx_Set(bgm::kAssembly, kMusicFadeFrames);
}

void carryOverIdentity() {
  std::ranges::copy(MOst->name, CMst.name);
  proposeName(MOst->name);
  cmn = std::strlen(CMname) / 2;
  CMst.mentor = MOst->mentor;
  CMst.rosterSlot = MOst->rosterSlot;
  CMst.reincarnations = MOst->reincarnations;
  CMst.totalLevels = MOst->totalLevels;
}
