/*
 * Pays the points of ATcomb_b into the bonus gauge or out of the devil gauge, and shows the list
 * of prizes. Both payments go through takeStep, one step per frame, until ATcomb_b is no longer
 * positive. GSpeed sets the step; the end of a geo chain chooses it by the amount owed.
 */
#include "game/battle/action/gauges.h"

#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/battle/menu/menu_steps.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/sound.h"
#include "game/units/stage_bonus.h"
#include "library/sound/front_end.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/input/pad.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"

namespace {

constexpr int kTopBonusLevel = kBonusPrizes - 1;
constexpr int kPointsPerLevel = 100;

/// The last step is a whole one too, even when fewer points were left.
int takeStep() {
  // Tested before the subtraction, so the sound depends on the step: from 12 points at speed 5 the
  // values are 12, 7 and 2, and it stays silent.
  if (combo.ATcomb_b % 5 == 0) SndSe_Play(se::kTally, 48, 25000);
  // A speed of 0 would never finish the payment.
  victoryGauge.GSpeed = std::max(victoryGauge.GSpeed, 1);
  // May go below zero: 3 points at speed 5 leave -2, which is why callers test for <= 0.
  combo.ATcomb_b -= victoryGauge.GSpeed;
  return victoryGauge.GSpeed;
}

}  // namespace

int add_bonus() {
  // At the top level the points still owed are dropped.
  if (comd.bonusLevel >= kTopBonusLevel) combo.ATcomb_b = 0;
  if (combo.ATcomb_b <= 0) return 1;

  comd.bonusPoints += takeStep();
  // The surplus carries over: 98 points plus 5 give one level and 3 points.
  if (comd.bonusPoints >= kPointsPerLevel) {
    comd.bonusPoints -= kPointsPerLevel;
    ++comd.bonusLevel;
    SEplay(se::kClear);
  }
  return 0;
}

int add_DevilGauge() {
  if (combo.ATcomb_b <= 0) return 1;
  // An empty devil gauge does not stop the payment; ATcomb_b still runs down.
  comd.devilPoints = std::max(comd.devilPoints - takeStep(), 0);
  return 0;
}

void B_bonus(int x, int y, int view, int count, int left) {
  using namespace battle_menu;
  constexpr int kWidth = 225;

  if (!view && (PAD::isCancel() || pressed(pad::kConfirm) || clicked(mouse_area::kLeftButton))) {
    keyreset();
    SEplay(se::kCancel);
    ret_Amode();
  }

  drawWindow(x, y, kWidth, 195);
  draw_window_line(x, y + 17, kInsetDepth, kWidth, kMenuLevel);
  if (left == 1) {
    drawText(x + 8, y + 3, text::kBonusListTitle);
  } else {
    DrawStrWinCenter(x, y + 3, kTextDepth, kWidth, MjCol, GetInProgramText(text::kBonusListTitle));
  }

  // Levels count from 0, so level 2 lights rows 0 to 2.
  const int litRows = view ? count : comd.bonusLevel + 1;
  for (int i = 0; i < kBonusPrizes; ++i) {
    const int rowY = y + 24 + kRowHeight * i;
    char number[8];
    drawLine(x + 8, rowY, formatText(number, "%d", i), inkFor(i < litRows));
    pr_bonus(&bonus[i], x + 38, rowY, kTextDepth, i >= litRows);
  }
}
