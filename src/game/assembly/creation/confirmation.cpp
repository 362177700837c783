// The last look at the new unit, and its entry into the roster.
#include <algorithm>

#include "game/assembly/assembly.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/creation/inheritance.h"
#include "game/assembly/model_view.h"
#include "game/assembly/panels.h"
#include "game/rules/item/bag.h"
#include "game/rules/unit/joining.h"
#include "game/units/effects/popups.h"
#include "game/units/menus/status/status_screen.h"
#include "records/ids/sounds.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/assembly.h"
#include "texts/battle_scene.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/menu_parts.h"

namespace {

constexpr int kMessageFrames = 150;
// Longer than kMessageFrames, so the announcement has its time before the screen closes.
constexpr int kClosingFrames = 180;

void registerMouseAreas() {
  using namespace TOUCH_EVENT;
  // The confirm area stands for the skill list and its scroll bar too, so all three must be
  // removed together.
  if (isMouseEvent(mouse_area::kCreationConfirm)) return;
  addMouseEvent(mouse_area::kCreationConfirm, screen_pos::kCreationConfirm, Touch::kLeftButton);
  const int x = isJapanese() ? 19 : 5;
  const int width = isJapanese() ? 298 : widthOf(text::kSkillListWidestLabel) + 178;
  createMagicList(x, 113, width, menu::kRow, kSkillRows, &unitInMaking.CMst, nullptr);
  createMagicScroll(x + width, 99, 16, kSkillRows);
}

void removeMouseAreas() {
  TOUCH_EVENT::resetMouseEvent(mouse_area::kCreationConfirm);
  TOUCH_EVENT::resetList(mouse_list::kSkills);
  TOUCH_EVENT::resetScroll(mouse_scroll::kSkills);
}

void announce(int y, const int* colour, const char* first, int second) {
  mes_call(kAutomatic, y, 0, 2, kMessageFrames, colour, first, GetInProgramText(second), 0);
}

// Tries the bag, then the warehouse, and falls back on the shop with a message. It reads the
// weapon from the sponsor, so it has to run before replaceSponsor.
void stowOldWeapon() {
  const ITEM* weapon = &sponsorship.MOst->equipment[kWeaponSlot];
  if (AddItem(kListBag, weapon) >= 0 || AddItem(kListWarehouse, weapon) >= 0) return;
  AddItem(kListShop, weapon);
  announce(160, MjColr, GetInProgramText(text::kStorageFull), text::kWeaponLeftAtShop);
}

void accept() {
  answerInput(se::kAccept);
  removeMouseAreas();
  // Starts the closing count and at the same time stops awaitAnswer, so a unit cannot be accepted
  // twice.
  unitInMaking.CMEMode = 1;
  if (assemblyState.CMaddeqitem) stowOldWeapon();
  announce(112, MjCol, unitInMaking.CMst.name,
           isReincarnation() ? text::kIsReborn : text::kHasJoined);
  if (isReincarnation()) {
    replaceSponsor();
  } else if (addCharacterST(&unitInMaking.CMst) >= 0 &&
             sponsorship.MOst->pupilsCreated < UINT16_MAX) {
    ++sponsorship.MOst->pupilsCreated;
  }
}

void goBack() {
  answerInput(se::kCancel);
  removeMouseAreas();
  // Set directly and not through openBonusPoints, which would take the spent growth as the new
  // starting point in CMab.
  assemblyState.visit.CMmode = assembly_mode::kBonusPoints;
  // finishUnit has added the inherited growth by now. Without this it would be added a second time
  // on the next confirmation.
  if (isReincarnation()) std::ranges::copy(assemblyState.OldCMab, unitInMaking.CMst.statGrowth);
}

void awaitAnswer() {
  registerMouseAreas();
  // While two skills are being swapped, the keys are the status screen's.
  if (Specialmode) return;
  if (pressed(pad::kConfirm) || clicked(mouse_area::kCreationConfirm)) {
    accept();
  } else if (cancelPressed()) {
    goBack();
  }
}

}  // namespace

void CM_job15() {
  if (unitInMaking.CMEMode == 0) awaitAnswer();

  assembly::drawHint(181, text::kCreationDone);
  RenderStatus(15, 12, kWindowDepth, &unitInMaking.CMst, &unitInMaking.CMst, status_page::kChosen,
               0, nullptr);
  render_chr(unitInMaking.CMst.classId, kViewCentred);

  // While the count is 0 the first test keeps it from moving. After accepting it runs from 1, and
  // the screen stays up until it passes kClosingFrames.
  if (unitInMaking.CMEMode == 0 || ++unitInMaking.CMEMode <= kClosingFrames) return;
  endCreation();
  returnToSponsorList();
}
