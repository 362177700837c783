/*
 * Runs the shared name editor for a new unit, an existing unit and an item. Each screen calls
 * editName once a frame, which works on the text in nameBeingEntered and reports editing,
 * confirmed or cancelled. A confirmed text is then copied to whatever is being named, and CMmode
 * moves to the next screen. proposeName sets the text that the editor starts from, so it has to
 * run before the editor opens.
 */
#include "game/assembly/naming.h"

#include "game/assembly/assembly.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/model_view.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/result.h"
#include "game/units/sound.h"
#include "records/ids/sounds.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/encoding.h"
#include "ui/name_language.h"
#include "ui/screens/name_entry.h"

using namespace assembly;
using LANGUAGE_CONVERSION::getNameLanguage_Chara;
using LANGUAGE_CONVERSION::getNameLanguage_Item;

namespace {

/// One frame of the editor, which is opened if need be and closed once it has an answer.
int editName(STATUS* unit, clsNameEdit::Mode mode, int nameLanguage) {
  clsNameEdit& editor = *clsNameEdit::s_singleton;
  if (!editor.active) {
    editor.initialize();
    editor.setMode(mode);
    editor.setStatus(unit);
    editor.setName(nameBeingEntered.CMname);
    editor.setDiathesisNo(creationCursors.soy);
    editor.setTouchEvent();
    // The grid has no letters of the other language.
    if (nameLanguage != textLanguage()) editor.resetName();
  }
  const int result = editor.update();
  // The text is fetched while the editor is still open, before finalize. Cancelling leaves
  // nameBeingEntered as it was.
  if (result == clsNameEdit::kConfirmed) editor.getName(nameBeingEntered.CMname);
  if (result != clsNameEdit::kEditing) editor.finalize();
  return result;
}

// Draws the figure on each frame, including the one that brings the answer; callers that leave the
// screen destroy it afterwards.
int editUnitName(STATUS& unit) {
  const int result = editName(&unit, clsNameEdit::kWithRandomName, getNameLanguage_Chara(&unit));
  render_chr(unit.classId, kViewBesideNameGrid);
  return result;
}

/// An empty entry keeps the old name.
void giveEnteredName(auto& named) {
  named.nameLanguage = textLanguage();
  if (nameBeingEntered.CMname[0] != '\0')
    copyWholeCharacters(named.name, sizeof named.name, nameBeingEntered.CMname);
}

// Returns to the grade choice and undoes the payment made there. It is refused for a fallen
// sponsor and for a new unit whose grade went through a vote; CMmode then stays, and the naming
// goes on.
void backOutOfNaming() {
  const bool reborn = isReincarnation();
  // The senate's vote cannot be taken back.
  if (tst_alive(sponsorship.MOst) == kFallen || (!reborn && needsVote(creationCursors.soy)))
    return SEplay(se::kRefuse);
  proposeName(reborn ? sponsorship.MOst->name : "");
  // Gives back the price that chooseGrade remembered: 300 mana left and 200 paid make 500 again.
  if (reborn || !needsVote(unitInMaking.CMjs)) sponsorship.MOst->mana += unitInMaking.MOmana;
  assemblyState.visit.CMmode = assembly_mode::kGradeChoice;
}

}  // namespace

void proposeName(const char* name) {
  copyWholeCharacters(nameBeingEntered.CMname, sizeof nameBeingEntered.CMname, name);
  VelFont_Han2Zen(nameBeingEntered.CMname);
}

void runNewUnitNaming() {
  const int result = editUnitName(unitInMaking.CMst);
  if (result == clsNameEdit::kCancelled) backOutOfNaming();
  // A cancelled entry stops here too, after backOutOfNaming has chosen the screen.
  if (result != clsNameEdit::kConfirmed) return;
  giveEnteredName(unitInMaking.CMst);
  openBonusPoints();
}

void runUnitRenaming() {
  const int result = editUnitName(*sponsorship.MOst);
  if (result == clsNameEdit::kEditing) return;
  if (result == clsNameEdit::kConfirmed) giveEnteredName(*sponsorship.MOst);
  destroyFigures();
  // render_chr moved the camera to make room for the name grid, and cancelling puts it back to the
  // usual view.
  if (result == clsNameEdit::kCancelled) resetCamera();
  assemblyState.visit.CMmode = assembly_mode::kBillList;
}

void runItemRenaming() {
  ITEM& item = comd.exploredItem;
  const int result =
      editName(sponsorship.MOst, clsNameEdit::kWithoutRandomName, getNameLanguage_Item(&item));
  if (result == clsNameEdit::kEditing) return;
  if (result == clsNameEdit::kConfirmed) {
    giveEnteredName(item);
    item.keepsName = 1;
  }
  assemblyState.visit.CMmode = assembly_mode::kBillList;
}
