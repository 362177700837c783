// Choosing the grade, which sets the price, the bonus points and what a reincarnation keeps.
#include <algorithm>

#include "game/assembly/assembly.h"
#include "game/assembly/creation/class_choice.h"
#include "game/assembly/creation/creation.h"
#include "game/assembly/creation/inheritance.h"
#include "game/assembly/model_view.h"
#include "game/assembly/naming.h"
#include "game/assembly/panels.h"
#include "game/units/menus/list_cursor.h"
#include "game/units/menus/menu_parts.h"
#include "game/units/menus/widgets.h"
#include "records/ids/classes.h"
#include "records/ids/sounds.h"
#include "records/ids/stages.h"
#include "shell/text/program_text.h"
#include "texts/assembly.h"
#include "texts/item_world.h"
#include "ui/input/mouse_areas.h"
#include "ui/input/pad.h"
#include "ui/menu_steps.h"

using namespace assembly;

namespace {

constexpr int kList = mouse_list::kCreationGrades;
constexpr int kDevotionPoints = 10;

int chosenClass() { return keepsOwnClass() ? MOst->classId : CMkd->classId; }

int bonusPoints(int grade) {
  return sos[grade].bonusPoints + (isReincarnation() ? reincarnationBonus(MOst->totalLevels) : 0);
}

void followCursor() {
  if (!TOUCH_EVENT::isCreateList(kList)) {
    TOUCH_EVENT::createList(kList, 19, 17, 166, menu::kRow, kGradeCount, kGradeCount);
  }
  stepCursor(soy, kGradeCount);
  int top = 0;
  TOUCH_EVENT::selectCom(kList, soy, top);
}

void goBack() {
  answerInput(se::kCancel);
  TOUCH_EVENT::resetList(kList);
  if (keepsOwnClass()) return abandonCreation();
  returnToClassChoice();
}

void goOn() {
  if (keepsOwnClass()) {
    std::ranges::copy(MOst->name, CMst.name);
    return openBonusPoints();
  }
  if (!isReincarnation()) {
    proposeName("");
    // A session that passes it goes on to the name entry.
    if (needsVote(soy)) return go_MO(stage::kChamber, 0);
  }
  cmn = 0;
  CMmode = assembly_mode::kNameEntry;
}

void chooseGrade() {
  const int price = gradePrice(chosenClass(), soy);
  if (MOst->mana < price) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  MOmana = price;
  MOst->mana -= price;
  CMjs = soy;
  CMbns = bonusPoints(soy);
  if (isReincarnation()) {
    addOYAwaza(&CMst, MOst, sos[soy].inheritedPercent, 0);
    if (isDevotedToClass(*MOst)) CMbns += kDevotionPoints;
  }
  CMbns2 = CMbns;
  TOUCH_EVENT::resetList(kList);
  goOn();
}

void drawGrades() {
  draw_window(19, 12, kWindowDepth, 166, menu::kRow * kGradeCount + 6, kMenuLevel);
  for (int grade = 0; grade < kGradeCount; ++grade) {
    const bool affordable = MOst->mana >= gradePrice(chosenClass(), grade);
    menu::write(27, 17 + menu::kRow * grade, sos[grade].name, affordable ? MjCol : MjColh);
  }
  yubi(27, 17 + menu::kRow * soy, kTextDepth);
}

void drawTerms() {
  const bool reborn = isReincarnation();
  draw_window(291, 12, kWindowDepth, 170, reborn ? 161 : 127, kMenuLevel);
  Ledger ledger{299, 17, 154};
  ledger.line(sos[soy].name);
  drawDefeats(ledger, *CMkd, CMkd->classId >= cls::kMonsterFirst);
  ledger.mana(text::kSponsorMana, MOst->mana, kMaxMana - 1);
  ledger.formatted(text::kGradePrice, text::kGradePriceFormat, gradePrice(chosenClass(), soy));
  ledger.number(text::kGradePoints, bonusPoints(soy));
  if (reborn) {
    ledger.formatted(text::kSkillsKept, text::kVisitPercent, sos[soy].inheritedPercent);
  } else {
    ledger.line(text::kSkillsKept, GetInProgramText(text::kNothingKept), MjColh);
  }
  const bool voted = !reborn && needsVote(soy);
  ledger.line(voted ? text::kVoteNeeded : text::kNoVoteNeeded, voted ? MjColr : MjColb);
  if (!reborn) return;
  ledger.number(text::kPastLives, MOst->reincarnations);
  ledger.number(text::kStoredLevels, MOst->totalLevels);
}

}  // namespace

void CM_job11() {
  followCursor();
  if (cancelPressed()) return goBack();
  if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(kList)) chooseGrade();

  drawGrades();
  drawTerms();
  pr_help(GetInProgramText(text::kGradeHelp));
  render_chr(chosenClass(), kViewCentred);
}
