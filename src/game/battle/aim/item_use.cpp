/*
 * Aims a bag item at a unit on the map, applies it, and asks before an item that leads out of the
 * item world. runItemTarget runs once a frame; on a confirm, confirmTarget checks category, range
 * and target, then either opens amode::kStealChoice or spends the action, applies the item and
 * returns to amode::kField. The effects find their bag slot through aimedSkill.MGno, so that index
 * must stay valid until SubItem has run.
 */
#include "game/battle/aim/item_use.h"

#include <algorithm>

#include "game/battle/action/partners.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/scene/question.h"
#include "game/map/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/collection.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/name_panels.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/sounds.h"
#include "records/item.h"
#include "records/kinds.h"
#include "records/status.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/user_buttons.h"
#include "texts/battle_scene.h"
#include "texts/results.h"
#include "texts/script_events.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kSupportVolume = 128;

// Adds in 64 bits so that the sum cannot overflow before the cap applies: 90 points plus 30 with a
// maximum of 100 gives 100.
void restore(std::int32_t& points, std::int32_t amount, std::int32_t maximum) {
  points = std::min<std::int64_t>(std::int64_t{points} + amount, maximum);
}

void useRestorative(ITEM& food, CHARACTER& target) {
  STATUS& status = *target.status;
  const int hpBefore = status.hp;
  restore(status.hp, food.stats[kStatHp], status.stats[kStatHp]);
  get_Statuss2(&target, 1);
  // The popup shows the item's full value, not the points gained: a 30 HP item on a unit with 90
  // of 100 HP shows 30.
  if (food.stats[kStatHp] > 0) showNumberOver(target, kDamageHeal, food.stats[kStatHp], 5);
  restore(status.sp, food.stats[kStatSp], status.stats[kStatSp]);
  if (food.stats[kStatSp] > 0) showNumberOver(target, kDamageSpGain, food.stats[kStatSp], 5);
  target.set_RenderHp(hpBefore, 60);
  playEffectOver(target, effect::kHeal, 1, 120);
  SEplay(se::kHeal);

  const stcItemDat* row = MITEMgetAD(food.id);
  if (row && row->leftoverId != item::kNone) {
    // food refers to the bag slot itself, so the leftover replaces the eaten item in place. The
    // return then skips SubItem, which would remove the leftover, and also the ailment cure below.
    MakeItem(&food, row->leftoverId, kExactRarity + food.rarity, 0);
    gSetItemCollectionData(&food);
    return;
  }
  if (row && row->curesAilments) {
    std::fill_n(&status.conditions[kAilmentPoison], kAilmentCount, 0);
  }
  SubItem(kListBag, aimedSkill.MGno);
}

void useManaSnack(const ITEM& snack, CHARACTER& target) {
  // For a snack the HP stat holds the amount of mana.
  const int amount = snack.stats[kStatHp];
  restore(target.status->mana, amount, kMaxMana);
  playEffectOver(target, effect::kManaGain, 1, 60, 200, 50);
  SEplay(se::kHeal);
  char line[128];
  formatText(line, "%s +%d", GetInProgramText(text::kManaUnit), amount);
  mes_call(kAutomatic, 48, 2, 2, 180, MjColb, line, GetInProgramText(text::kPutInBag), 10);
  SubItem(kListBag, aimedSkill.MGno);
}

void confirmTarget(CHARACTER& user, ITEM& used) {
  const bool thieving = used.category == kCategoryThiefTool;
  if (!thieving && used.category != kCategoryUsable) return;
  // The kNoUnit test must come first, because the later ones index Bchr with Achr. A thief tool
  // may not be aimed at its own user; a restorative may.
  if (unitSelection.Achr == kNoUnit || cellDistance(user, sceneObjects.Bcp) > aimedSkill.MGlen ||
      isScenery(Bchr[unitSelection.Achr]) ||
      (thieving && unitSelection.Achr == unitSelection.Schr)) {
    return SEplay(se::kRefuse);
  }
  if (thieving) {
    // Neither the action nor the tool is spent yet; steal does that once a row is confirmed.
    listCursor.sy = 0;
    go_Amode(amode::kStealChoice);
    return SEplay(se::kAccept);
  }

  commitAction(user);
  SndVoice_RandomPlay(user.status->classId, kSupportVolume, voice::kKindSupport);
  const stcItemDat* row = MITEMgetAD(used.id);
  if (row && row->restoresMana) {
    useManaSnack(used, Bchr[unitSelection.Achr]);
  } else {
    useRestorative(used, Bchr[unitSelection.Achr]);
  }
  set_Amode(amode::kField);
}

}  // namespace

ITEM& itemInUse() { return comd.bag[aimedSkill.MGno]; }

void runItemTarget() {
  CHARACTER& user = selectedUnit();
  // Read before confirmTarget, which can remove the item or put a leftover in its slot; the
  // drawing below still needs the old category.
  const int category = itemInUse().category;
  if (unitSelection.Achr != kNoUnit) RenderName(15, 177, &Bchr[unitSelection.Achr], 0, 0);
  pr_help2(GetInProgramText(text::kChooseTarget));
  rotjob(&BWadm, 1);
  MovePoint(&BWadm, &sceneObjects.Bcp, 0);
  markRange(user, aimedSkill.MGlen, false, kPanelRed);

  if (PAD::isOK()) {
    keyreset();
    sceneObjects.Bcp.center();
    confirmTarget(user, itemInUse());
  }
  if (category == kCategoryThiefTool) {
    if (unitSelection.Achr != kNoUnit && !isScenery(Bchr[unitSelection.Achr]))
      drawStealChances(Bchr[unitSelection.Achr], kEquipmentSlots);
  } else if (category != kCategoryUsable) {
    pr_DF(40);
  }

  if (!PAD::isCancel()) return B_FassOff();
  SEplay(se::kCancel);
  ret_Amode();
  moveCursorTo(user, 15);
  sceneObjects.StopTime = -20;
}

void runExitItemQuestion() {
  item_help(&itemInUse(), -1, kWindowDepth);
  const Answer answer = ask({mouse_area::kExitQuestion, text::kLeaveItemWorldQuestion});
  if (answer == Answer::kNo) ret_Amode();
  // While the question is unanswered the mode stays as it is, and the same question is asked again
  // in the next frame.
  if (answer != Answer::kYes) return;
  SEplay(se::kAccept);
  SubItem(kListBag, aimedSkill.MGno);
  set_Amode(amode::kVisitResultsStart);
}
