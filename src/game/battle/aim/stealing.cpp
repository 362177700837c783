// Choosing what to steal, and the theft.
#include "game/battle/aim/item_use.h"

#include <algorithm>

#include "game/battle/menu/item_menu.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "game/units/menus/item_panels.h"
#include "game/units/menus/name_panels.h"
#include "game/units/results/rewards.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/campaign.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/pad.h"
#include "records/ids/sounds.h"
#include "records/item.h"
#include "records/kinds.h"
#include "records/status.h"
#include "records/tables/items.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/battle_scene.h"
#include "texts/script_events.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

/// The row below the equipment, which only the thief's own family sees.
constexpr int kSecretRow = kEquipmentSlots;
// Values of stcThiefDat::kind besides the stats.
constexpr int kLootExperience = 10;
constexpr int kLootMoney = 11;
constexpr int kPopupFrames = 120;

int rowY(int row) { return 45 + kListRowHeight * row; }

int stealChance(CHARACTER& target, int row) {
  // Reads the hit stat from the tool's bag slot, so the chance has to be worked out before the
  // tool is removed.
  return thiefITEM(&selectedUnit(), &target, row, itemInUse().stats[kStatHit]);
}

// Null unless the selected unit belongs to the kMagpie family and the target still has something.
// thiefIndex counts from 1, so 1 is THIEFdat[0], and 0 means there is nothing to take.
const stcThiefDat* secretOf(const CHARACTER& target) {
  if (cls::family(selectedUnit().status->classId) != cls::kMagpie) return nullptr;
  return target.thiefIndex >= 1 && target.thiefIndex <= std::ssize(gameTables().THIEFdat)
             ? &gameTables().THIEFdat[target.thiefIndex - 1]
             : nullptr;
}

const char* lootName(int kind) {
  // Relies on the loot texts following kLootHp in the order of the stats.
  if (kind < kStatCount) return GetInProgramText(text::kLootHp + kind);
  if (kind == kLootExperience) return GetInProgramText(text::kLootExperience);
  return kind == kLootMoney ? GetInProgramText(text::kMoneyUnit) : "";
}

bool isInUnfriendlyTown() { return f_get(flag::kItemWorldTown) && !f_get(flag::kPeacefulRoom); }

void turnHostile(CHARACTER& target) {
  // The side is kept in the unit and in its status, and both have to change together.
  target.side = kSideEnemy;
  target.status->side = kSideEnemy;
  target.hpBar.shown = 2;
  target.set_RenderHp(target.status->hp, 0);
}

bool rollTheft(int chance) {
  // A chance of 30 passes on the rolls 0 to 29.
  if (Frandom(100) >= chance) return false;
  // In an unfriendly town a chance of exactly 1 is cut further: of the 101 possible second rolls,
  // 25 let the theft succeed.
  const int escapeChance = isInUnfriendlyTown() && chance == 1 ? 25 : 100;
  return Frandom(101) < escapeChance;
}

void takeEquipment(ITEM& piece) {
  // When the bag does not take the piece, it stays with its owner.
  if (AddItem(kListBag, &piece) < 0) return;
  mesIT_call(kAutomatic, 48, kAutomatic, 1, kPopupFrames, MjCol, GetInProgramText(text::kStolen),
             &piece, 0);
  TreasureMapCheck(piece.id, 0);
  EventItemCheck(piece.id, 0);
  // Cleared last, because the popup and both checks above still need the piece.
  piece.id = item::kNone;
}

int takeStat(CHARACTER& thief, STATUS& victim, int stat) {
  STATUS& gainer = *thief.status;
  // Luck adds 0 to 3, and 3 comes from the single roll of 30.
  const int luck = Frandom(31) / 10;
  // Levels 60 and 90 with a luck of 1 give 20 + 2 + 1 = 23; a thief whose growth in the stat is 10
  // is capped at 15.
  const int amount =
      std::min(std::min(victim.level, gainer.level) / 3 + 2 + luck, gainer.statGrowth[stat] + 5);
  // The victim keeps at least 1. The thief still gains the full amount, even if the victim had
  // less to lose.
  victim.baseStats[stat] = std::max(victim.baseStats[stat] - amount, 1);
  // The old value is lowered first where needed, so the addition cannot pass INT32_MAX.
  gainer.baseStats[stat] = std::min(gainer.baseStats[stat], INT32_MAX - amount) + amount;
  refreshUnitStats(thief);
  return amount;
}

// The thief gains half of what xp_get gives for the victim, and the victim loses nothing. At
// kMaxLevel nothing is added, but the amount is still returned for the popup.
std::int64_t takeExperience(CHARACTER& thief, const STATUS& victim) {
  STATUS& gainer = *thief.status;
  const std::int64_t amount = xp_get(&victim) / 2;
  if (gainer.level < kMaxLevel) {
    if (gainer.exp + amount >= get_xp(gainer.classRow, gainer.level + 1)) thief.LvupAnm(0, false);
    gainer.exp = std::min(gainer.exp + amount, kMaxExperience);
  }
  refreshUnitStats(thief);
  return amount;
}

void takeSecret(CHARACTER& thief, CHARACTER& target, const stcThiefDat& secret) {
  STATUS& victim = *target.status;
  // Marks the secret as taken, so secretOf finds nothing here next time. The secret parameter
  // stays valid because it refers to the table, not to the target.
  target.thiefIndex = 0;
  const char* possessive = GetInProgramText(text::kPossessive);
  char theft[256];
  char gain[256];
  formatText(theft, "%s%s%s%s", victim.name, possessive, secret.name,
             GetInProgramText(text::kStolen));
  if (secret.kind < kStatCount) {
    const int amount = takeStat(thief, victim, secret.kind);
    formatText(gain, "%s%s%s%s%d", thief.status->name, possessive, lootName(secret.kind),
               GetInProgramText(text::kRisesBy), amount);
  } else if (secret.kind == kLootExperience) {
    formatText(gain, "%s%d", GetInProgramText(text::kExperienceStolen),
               takeExperience(thief, victim));
  } else if (secret.kind == kLootMoney) {
    const std::int64_t amount = ino_get(&victim) / 2;
    gainMoney(amount);
    // The text itself is the format string, so every translation has to hold a placeholder that
    // fits a 64-bit amount.
    formatText(gain, GetInProgramText(text::kMoneyStolen), amount);
  } else {
    return;
  }
  mes_call(kAutomatic, 48, kAutomatic, 2, kPopupFrames, MjCol, theft, gain, 0);
}

void showTheft(CHARACTER& thief, CHARACTER& target) {
  // The target has lost equipment or a base stat, and its stats have not been refreshed until now.
  refreshEquippedUnit(target);
  playEffectOver(target, effect::kSteal, 6, 30);
  SEplay(se::kGain);
  target.poseNo = action::kStartled;
  target.poseTime = 60;
  target.muki(&BWadm);
  restartSequence(thief);
}

void steal(CHARACTER& thief, CHARACTER& target) {
  // Comes before the roll, so even a failed attempt turns a neutral unit hostile.
  if (isInUnfriendlyTown() && target.side == kSideNeutral) turnHostile(target);
  commitAction(thief);
  if (!rollTheft(stealChance(target, listCursor.sy))) {
    showNumberOver(target, kDamageMiss, 0, 5);
    SEplay(se::kMiss);
    // A miss costs the action but not the tool.
    return;
  }
  // The chance has already been worked out from the tool, so it can go now, and its place in the
  // bag is free before the loot is added.
  SubItem(kListBag, aimedSkill.MGno);
  if (listCursor.sy == kSecretRow) {
    // The pointer is not null here: the cursor reaches kSecretRow only when runStealChoice counted
    // a row for the secret.
    takeSecret(thief, target, *secretOf(target));
  } else {
    takeEquipment(target.status->equipment[listCursor.sy]);
  }
  showTheft(thief, target);
}

// Not stepCursor: the step leaves the frame's keys, and up and down together stand still.
void moveRow(int rows) {
  const int step = pushed(pad::kDown) - pushed(pad::kUp);
  if (step != 0) SEplay(se::kCursor);
  // Adding rows first keeps the value from going negative: with 5 rows, up from row 0 gives (0 - 1
  // + 5) % 5 = 4.
  listCursor.sy = (listCursor.sy + step + rows) % rows;
  int top = 0;
  TOUCH_EVENT::selectCom(mouse_list::kStealTargets, listCursor.sy, top);
}

void drawChance(CHARACTER& target, int row) {
  char chance[32];
  formatText(chance, GetInProgramText(text::kPercentValue), stealChance(target, row));
  draw_mj(169, rowY(row), kTextDepth, MjCol, chance, kMenuLevel);
}

void drawRowHelp(CHARACTER& target, const stcThiefDat* secret) {
  STATUS& status = *target.status;
  char help[256];
  // secret may be null on the other rows, so it is read in this branch alone.
  if (listCursor.sy == kSecretRow) {
    formatText(help, GetInProgramText(text::kStealSecretHelp), status.name, secret->name,
               lootName(secret->kind));
    RenderName(15, 177, &target, 0, 0);
  } else if (ITEM& piece = status.equipment[listCursor.sy]; piece.id != item::kNone) {
    formatText(help, GetInProgramText(text::kStealItemHelp), status.name, piece.name);
    RenderItemStatus(&piece, 15, 159, kPointerDepth);
    item_help(&piece, -1, kWindowDepth);
  } else {
    formatText(help, "%s", GetInProgramText(text::kNothingToSteal));
  }
  pr_help2(help);
}

}  // namespace

// The equipment is all that is drawn here. With a larger `rows` the window leaves space below,
// which the caller has to fill; runStealChoice puts the secret there.
void drawStealChances(CHARACTER& target, int rows) {
  draw_window(19, 40, kWindowDepth, 203, kListRowHeight * rows + 6, kMenuLevel);
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    ITEM& piece = target.status->equipment[slot];
    item_name(&piece, 27, rowY(slot), kTextDepth, 0, target.side);
    if (piece.id != item::kNone) drawChance(target, slot);
  }
}

void runStealChoice() {
  // Without a target there is nothing to list, and the index into Bchr below would be invalid.
  if (unitSelection.Achr == kNoUnit) {
    TOUCH_EVENT::resetMouseEventStealList();
    ret_Amode();
    return;
  }
  CHARACTER& target = Bchr[unitSelection.Achr];
  const stcThiefDat* secret = secretOf(target);
  const int rows = kEquipmentSlots + (secret != nullptr);
  TOUCH_EVENT::setMouseEventStealList(rows);
  moveRow(rows);

  drawRowHelp(target, secret);
  drawStealChances(target, rows);
  if (secret) {
    draw_mj(37, rowY(kSecretRow), kTextDepth, MjColb, secret->name, kMenuLevel);
    drawChance(target, kSecretRow);
  }
  yubi(27, rowY(listCursor.sy), kTextDepth);

  if (PAD::isCancel()) {
    SEplay(se::kCancel);
    ret_Amode();
    TOUCH_EVENT::resetMouseEventStealList();
  } else if (pressed(pad::kConfirm) || TOUCH_EVENT::isListClick(mouse_list::kStealTargets)) {
    // An empty slot is refused and the list stays open. The secret row needs no such test, because
    // it exists only while there is a secret.
    if (listCursor.sy != kSecretRow && target.status->equipment[listCursor.sy].id == item::kNone) {
      return SEplay(se::kRefuse);
    }
    steal(selectedUnit(), target);
    TOUCH_EVENT::resetMouseEventStealList();
    set_Amode(amode::kField);
  }
}
