/*
 * Sets up, abandons and ends the making of a unit. startCreation resets the shared cursors and
 * CMst, lists the classes that the bill allows and notes what kind of unit the sponsor is, then
 * sets the mode for the class choice or, if the sponsor keeps its class, the grade choice. Both
 * ways out, giving up and finishing, pass through endCreation.
 */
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
  // A sponsor with crimes may come back only as one of the ten class ids that start at kPuffcap.
  if (sponsorship.CMws->kind == bill::kAtoneAsServant && sponsorship.MOst->crimes != 0) {
    listUnlockedClasses(cls::kPuffcap, cls::kPuffcap + 9);
  } else {
    listUnlockedClasses();
  }
}

void startInOwnClass() {
  unitInMaking.CMkd = &comd.Kdat[0];
  MakeCharacter(&unitInMaking.CMst, sponsorship.MOst->classId, 1, kSidePlayer,
                sponsorship.MOst->generic);
  carryOverIdentity();
  std::ranges::copy(sponsorship.MOst->title, unitInMaking.CMst.title);
  // Must follow carryOverIdentity, which copies the sponsor's own mentor.
  unitInMaking.CMst.mentor = kNoRosterSlot;
  MCWadm.move(0, -24, 0, 0);
  sceneObjects.Dchr[0].destroy_();
  assemblyState.visit.CMmode = assembly_mode::kGradeChoice;
}

}  // namespace

const Grade sos[kGradeCount] = {
    {text::kGradeName + 0, 1, -5, 45},   {text::kGradeName + 1, 10, 1, 55},
    {text::kGradeName + 2, 50, 3, 65},   {text::kGradeName + 3, 200, 6, 75},
    {text::kGradeName + 4, 1000, 8, 85}, {text::kGradeName + 5, 5000, 10, 95},
};

// Multiplies before dividing, so little is lost to rounding: a creation cost of 200 at grade 2
// gives 200 * 50 / 10 = 1000. An unknown class costs 0; the grade must be a valid index into sos.
int gradePrice(int classId, int grade) {
  const stcCharacterDat* row = JOBgetAD(classId);
  return row ? row->creationCost * sos[grade].priceFactor / 10 : 0;
}

bool isReincarnation() { return bill::reincarnates(sponsorship.CMws->kind); }

bool keepsOwnClass() {
  return sponsorAtBill.TenNo == 1 &&
         (sponsorship.CMws->kind == bill::kReincarnate || sponsorship.CMws->kind == bill::kAtone);
}

void startCreation() {
  creationCursors.sx = keptCursors.qy = keptCursors.qy_ = 0;
  listClassesForBill();
  CMchr_Init(isReincarnation() ? sponsorship.MOst->classId : -1);
  if (bill::atones(sponsorship.CMws->kind)) BGMplayEx_Set(bgm::kRebirth, kMusicFadeFrames);
  nameBeingEntered.cmn = creationCursors.cmy = assemblyState.CMjcount = 0;
  unitInMaking.CMst = {};
  proposeName("");
  lookAtClassList();

  sponsorAtBill.TenLv = sponsorship.MOst->level;
  // Class ids from kGenericFirst to 3000 inclusive are common; those on either side belong to
  // named characters.
  sponsorAtBill.TenNo = sponsorship.MOst->classId < cls::kGenericFirst ||
                        sponsorship.MOst->classId > kLastCommonClass;
  // Asked only now because keepsOwnClass reads the TenNo set just above.
  if (keepsOwnClass()) return startInOwnClass();
  assemblyState.visit.CMmode = assembly_mode::kClassChoice;
}

void abandonCreation() {
  assemblyState.visit.CMmode = assembly_mode::kBillList;
  // Returns the price of the bill only; mana paid for a grade is handed back by the step that
  // undoes the grade.
  sponsorship.MOst->mana += sponsorship.Cost;
  endCreation();
}

void endCreation() {
  destroyFigures();
  // The figures are gone, so the record of what each slot has loaded must go as well.
  std::ranges::fill(assemblyState.OldKd, -1);
  if (bill::atones(sponsorship.CMws->kind)) BGMplayEx_Set(bgm::kAssembly, kMusicFadeFrames);
}

void carryOverIdentity() {
  std::ranges::copy(sponsorship.MOst->name, unitInMaking.CMst.name);
  proposeName(sponsorship.MOst->name);
  // Counts two bytes to a character: a name of 8 bytes gives 4. It reads CMname, so the name has
  // to be proposed first.
  nameBeingEntered.cmn = std::strlen(nameBeingEntered.CMname) / 2;
  unitInMaking.CMst.mentor = sponsorship.MOst->mentor;
  unitInMaking.CMst.rosterSlot = sponsorship.MOst->rosterSlot;
  unitInMaking.CMst.reincarnations = sponsorship.MOst->reincarnations;
  unitInMaking.CMst.totalLevels = sponsorship.MOst->totalLevels;
}
