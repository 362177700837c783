// The combo count, the total damage and the number of attackers, at the foot of the screen.
#include "game/battle/action/action_steps.h"
#include "game/battle/battle_state.h"
#include "records/ids/classes.h"
#include "records/ids/sprites.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/script_operands.h"

namespace {

constexpr int kDigitWidth = 20;
/// Percent; it gives digits of that width, as high as the labels.
constexpr int kDigitSize = 135;

void drawLabel(int id, int classicId, int x, int y, int width) {
  drawSkinSprite(id, classicId, &Stex5, x, y, kComboDepth, width, 24, COL_W, kMenuLevel);
}

/// The number starts at x and grows to the right.
void drawCount(std::int64_t count, int x, int y) {
  print4(x + kDigitWidth * get_place(count), y, kComboDepth, COL_W, count, kDigitSize, kMenuLevel);
}

}  // namespace

void drawComboOverlay(const RESULT& action) {
  if (takesPrizes(action) || cls::isStageSymbol(actorOf(action).status->classId)) return;
  if (combo.ATcombs > 0) {
    drawLabel(sprite::kComboLabel, classic_sprite::kComboLabel, 26, 210, 102);
    drawCount(combo.ATcombs, 235, 211);
  }

  drawLabel(sprite::kTotalLabel, classic_sprite::kTotalLabel, 24, 236, 90);
  drawLabel(sprite::kDamageLabel, classic_sprite::kDamageLabel, 114, 236, 120);
  drawCount(((combo.total.Tdamage_tmax - combo.total.Tdamage_t) * combo.total.Tdamage +
             combo.total.Tdamage_t * combo.total.Tdamage_old) /
                combo.total.Tdamage_tmax,
            234, 236);
  if (combo.total.Tdamage_t > 0) --combo.total.Tdamage_t;

  if (action.partnerCount > 0) {
    const int y = combo.ATcombs > 0 ? 211 - 27 : 211;
    drawLabel(sprite::kTeamAttackLabel, classic_sprite::kTeamAttackLabel, 26, y, 132);
    drawCount(action.partnerCount + 1, 235, y);
  }
}
