// Choosing the grade, which sets the price, the bonus points and what a reincarnation keeps.
#include <algorithm>

#include "game/assembly/assembly.h"
#include "game/assembly/creation/class_choice.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/creation/inheritance.h"
#include "game/assembly/model_view.h"
#include "game/assembly/naming.h"
#include "game/assembly/panels.h"
#include "records/ids/classes.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/input/pad.h"
#include "shell/text/program_text.h"
#include "texts/assembly.h"
#include "texts/item_world.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"
#include "ui/widgets/widgets.h"

using namespace assembly;

namespace {

constexpr int kList = mouse_list::kCreationGrades;
constexpr int kDevotionPoints = 10;

// The class that is priced and shown: the sponsor's own where the creation keeps it, otherwise the
// one picked in CMkd.
int chosenClass() {
  return keepsOwnClass() ? sponsorship.MOst->classId : unitInMaking.CMkd->classId;
}

// A reincarnation adds what its stored levels are worth to the grade's own points. With 100 stored
// levels that is 4 more, for the totals 1, 30, 60 and 100.
int bonusPoints(int grade) {
  return sos[grade].bonusPoints +
         (isReincarnation() ? reincarnationBonus(sponsorship.MOst->totalLevels) : 0);
}

void followCursor() {
  // The mouse list is made on the first frame here. goBack and chooseGrade both reset it, so that
  // it is made anew on the next visit.
  if (!TOUCH_EVENT::isCreateList(kList)) {
    TOUCH_EVENT::createList(kList, 19, 17, 166, menu::kRow, kGradeCount, kGradeCount);
  }
  stepCursor(creationCursors.soy, kGradeCount);
  int top = 0;
  TOUCH_EVENT::selectCom(kList, creationCursors.soy, top);
}

// Nothing has been paid at this point, so there is no mana to give back.
void goBack() {
  answerInput(se::kCancel);
  TOUCH_EVENT::resetList(kList);
  if (keepsOwnClass()) return abandonCreation();
  returnToClassChoice();
}

// There are three ways on. A unit that keeps its class skips the naming and goes to the bonus
// points; a new unit whose grade needs a vote goes to the chamber; the others go to the name
// entry.
void goOn() {
  if (keepsOwnClass()) {
    // The name entry is skipped on this path, so the sponsor's name is carried over here.
    std::ranges::copy(sponsorship.MOst->name, unitInMaking.CMst.name);
    return openBonusPoints();
  }
  if (!isReincarnation()) {
    proposeName("");
    // A session that passes it goes on to the name entry.
    if (needsVote(creationCursors.soy)) return go_MO(stage::kChamber, 0);
  }
  nameBeingEntered.cmn = 0;
  assemblyState.visit.CMmode = assembly_mode::kNameEntry;
}

// The price is checked before anything is changed. It is then taken from the sponsor and
// remembered in MOmana, which lets the naming screen give it back: 500 mana and a price of 200
// leave 300, with 200 remembered.
void chooseGrade() {
  const int price = gradePrice(chosenClass(), creationCursors.soy);
  if (sponsorship.MOst->mana < price) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  unitInMaking.MOmana = price;
  sponsorship.MOst->mana -= price;
  unitInMaking.CMjs = creationCursors.soy;
  unitInMaking.CMbns = bonusPoints(creationCursors.soy);
  if (isReincarnation()) {
    // The last argument is 0, so skills peculiar to a class pass on only within the limits of
    // passesOn's class and family test.
    addOYAwaza(&unitInMaking.CMst, sponsorship.MOst, sos[creationCursors.soy].inheritedPercent, 0);
    if (isDevotedToClass(*sponsorship.MOst)) unitInMaking.CMbns += kDevotionPoints;
  }
  // Copied after the devotion points are in, so both counters start from the same total.
  unitInMaking.CMbns2 = unitInMaking.CMbns;
  TOUCH_EVENT::resetList(kList);
  goOn();
}

void drawGrades() {
  draw_window(19, 12, kWindowDepth, 166, menu::kRow * kGradeCount + 6, kMenuLevel);
  for (int grade = 0; grade < kGradeCount; ++grade) {
    // The same comparison as in chooseGrade, so a grade in the dim colour is one that would be
    // refused.
    const bool affordable = sponsorship.MOst->mana >= gradePrice(chosenClass(), grade);
    menu::write(27, 17 + menu::kRow * grade, sos[grade].name, affordable ? MjCol : MjColh);
  }
  yubi(27, 17 + menu::kRow * creationCursors.soy, kTextDepth);
}

void drawTerms() {
  const bool reborn = isReincarnation();
  draw_window(291, 12, kWindowDepth, 170, reborn ? 161 : 127, kMenuLevel);
  Ledger ledger{299, 17, 154};
  ledger.line(sos[creationCursors.soy].name);
  drawDefeats(ledger, *unitInMaking.CMkd, unitInMaking.CMkd->classId >= cls::kMonsterFirst);
  // The limit is one below kMaxMana, so a sponsor with exactly kMaxMana already gets the words
  // instead of the number.
  ledger.mana(text::kSponsorMana, sponsorship.MOst->mana, kMaxMana - 1);
  ledger.formatted(text::kGradePrice, text::kGradePriceFormat,
                   gradePrice(chosenClass(), creationCursors.soy));
  ledger.number(text::kGradePoints, bonusPoints(creationCursors.soy));
  if (reborn) {
    ledger.formatted(text::kSkillsKept, text::kVisitPercent,
                     sos[creationCursors.soy].inheritedPercent);
  } else {
    ledger.line(text::kSkillsKept, GetInProgramText(text::kNothingKept), MjColh);
  }
  // A reincarnation is never put to the vote, whatever its grade.
  const bool voted = !reborn && needsVote(creationCursors.soy);
  ledger.line(voted ? text::kVoteNeeded : text::kNoVoteNeeded, voted ? MjColr : MjColb);
  if (!reborn) return;
  ledger.number(text::kPastLives, sponsorship.MOst->reincarnations);
  ledger.number(text::kStoredLevels, sponsorship.MOst->totalLevels);
}

}  // namespace

// The cursor moves first, so a confirmation takes the grade under it in this same frame. Going
// back returns before drawing, while a choice still draws the panels once more, with the mana
// already paid.
void CM_job11() {
  followCursor();
  if (cancelPressed()) return goBack();
  if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(kList)) chooseGrade();

  drawGrades();
  drawTerms();
  pr_help(GetInProgramText(text::kGradeHelp));
  render_chr(chosenClass(), kViewCentred);
}
