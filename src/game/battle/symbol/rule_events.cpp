/*
 * Carries out the stage rule in entry 0 of the rule table during the rule symbol's turn.
 * chooseRuleTargets comes first: it surveys the living foes and leaves its choice in symbolTurn.
 * prepareRuleEvent then turns that choice into a RESULT and a script number, creating summoned
 * units on the way, and applyRuleEvent changes the units or the battle afterwards. The stages
 * share symbolTurn, turnFoes and the rule table, so entry 0 has to stay the same from the first
 * stage to the last.
 */
#include "game/battle/symbol/rule_events.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <vector>

#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/floor_events.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/battle/symbol/symbol_turn.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/id_range.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/units/apply_result.h"
#include "game/units/base_and_gates.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/text/program_text.h"
#include "texts/battle_menus.h"

namespace {

constexpr IdRange kMendingEffects{rule::kMendHp, rule::kRestoreSp};
constexpr IdRange kBans{rule::kFirstBan, rule::kLastBan};
// suitsRule accepts no unit for a decree in this range, which sends chooseRuleTargets on to
// actsWithoutTargets.
constexpr IdRange kEffectsWithoutTargets{rule::kSummonChests, rule::kFoesReturn};
/// With this many units alive nothing more is summoned.
constexpr int kCrowd = 24;
constexpr int kSummonRadius = 12;
constexpr int kDoomTurns = 5;
/// The condition overlay's sequence for the first ailment.
constexpr int kPoisonSequence = 13;

/// The foes alive at the start of this turn, whom the summoning rules call up again.
struct TurnFoes {
  // Entries from `mons` on may be left over from an earlier survey and must not be read.
  std::int16_t mon[32];  ///< Their classes; `mons` of them count.
  int mons;
  int monlv;  ///< Their highest level.
};
TurnFoes turnFoes;

int kindInForce() { return ruleTable.SunWeatherTable[0]; }
int effectInForce() { return rule::effectOf(0).id; }
bool isAlive(const CHARACTER& unit) { return tst_alive2(&unit) != kFallen; }

// Lists each class once, so that a class with many foes is no likelier to be drawn by summonFoes.
// Living foes of classes A, B, A at levels 5, 9, 7 give mons 2 and monlv 9. Scenery, stage symbols
// and the player's units are left out.
void surveyFoes() {
  turnFoes.mons = turnFoes.monlv = 0;
  for (const CHARACTER& unit : Bchr) {
    if (!isAlive(unit) || unit.side == kSidePlayer || isScenery(unit)) continue;
    const int classId = unit.status->classId;
    if (cls::isStageSymbol(classId)) continue;
    // A full list drops further classes, but their levels still count towards monlv.
    if (turnFoes.mons < std::ssize(turnFoes.mon) &&
        std::ranges::count(turnFoes.mon, turnFoes.mon + turnFoes.mons, classId) == 0) {
      turnFoes.mon[turnFoes.mons++] = classId;
    }
    turnFoes.monlv = std::max<int>(turnFoes.monlv, unit.status->level);
  }
}

bool suitsRule(const CHARACTER& unit, int kind, int effect) {
  // kBlessFoes works on units that are not the player's, the other kinds on the player's own. A
  // player's unit under kBlessFoes compares true with true and is refused; so is an enemy under
  // kCurse, false with false.
  if ((unit.side == kSidePlayer) == (kind == rule::kBlessFoes)) return false;
  const bool carried = unit.holderIdx >= 0;
  const bool geoSymbol = cls::isGeoSymbol(unit.status->classId);
  switch (kind) {
    case rule::kBless:
    // A carried unit can be blessed, but not with an effect that mends HP or SP.
    case rule::kBlessFoes: return !(carried && kMendingEffects.contains(effect));
    case rule::kCurse: {
      const bool drains =
          effect == rule::kLoseHp || effect == rule::kLoseSp || effect == rule::kDoom;
      return !geoSymbol && !(carried && drains);
    }
    case rule::kStrike: return !carried && !geoSymbol;
    case rule::kChange:
      // The unit must be neither carried nor carrying, since it is to be changed into another
      // class.
      return !carried && unit.carryIdx < 0 && !getChrType2(unit.status) &&
             !unit.status->monsterForm;
    case rule::kVolley: return true;
    case rule::kDecree: return !kEffectsWithoutTargets.contains(effect);
    default: return false;
  }
}

// A saved foe counts as present when a living unit of either side stands on its saved cell, or
// when a living unit that is not the player's bears its name. Of two saved foes with one name,
// neither is absent while one of them lives.
bool isAbsent(const SavedUnit& saved) {
  return std::ranges::none_of(Bchr, [&](const CHARACTER& unit) {
    if (!isAlive(unit)) return false;
    if (cellAt(unit.pos.x) == saved.cellX && cellAt(unit.pos.z) == saved.cellZ) return true;
    return unit.side != kSidePlayer && std::strcmp(unit.status->name, saved.status.name) == 0;
  });
}

// The pointers lead into savedUnits and hold as long as its entries stay in place.
std::vector<const SavedUnit*> absentFoes() {
  std::vector<const SavedUnit*> absent;
  for (const SavedUnit& saved : std::span(savedUnits.save_tk_status, savedUnits.save_tks)) {
    if (isAbsent(saved)) absent.push_back(&saved);
  }
  return absent;
}

bool actsWithoutTargets(int effect) {
  switch (effect) {
    case rule::kSummonChests:
    case rule::kSummonFoes:
    // The crowd is counted here and not again for each summoned unit, so 23 living units can grow
    // to 28 when five are summoned.
    case rule::kSummonMoreFoes: return std::ranges::count_if(Bchr, isAlive) < kCrowd;
    case rule::kDestroyBase: return comd.basePresent;
    case rule::kGameOver: return true;
    case rule::kFoesReturn: return !absentFoes().empty();
    default: return effect >= rule::kNoMoving && effect <= rule::kNoThrowing;
  }
}

void addTarget(RESULT& result, int unit) {
  // Targets beyond kMaxTargets are dropped without notice.
  if (result.targetCount >= kMaxTargets) return;
  result.target[result.targetCount] = result.cellUnit[result.targetCount] = unit;
  ++result.targetCount;
}

// Each call overwrites the facing, so after several units are admitted the symbol's facing comes
// from the last one.
void face(RESULT& result, const CHARACTER& target) {
  const CHARACTER& symbol = Bchr[stageSymbol.Symchr];
  result.facing = getMU(target.cellX, target.cellZ, symbol.cellX, symbol.cellZ);
}

/// SendTarget, then the others.
std::vector<int> chosenUnits() {
  if (symbolTurn.SendTarget == kNoUnit) return {};
  std::vector<int> units{symbolTurn.SendTarget};
  units.insert(units.end(), symbolTurn.SendTarget2,
               symbolTurn.SendTarget2 + symbolTurn.SendTarget2s);
  return units;
}

void targetChosenUnits(RESULT& result) {
  for (const int unit : chosenUnits()) addTarget(result, unit);
  if (symbolTurn.SendTarget != kNoUnit) face(result, Bchr[symbolTurn.SendTarget]);
}

void aimAt(RESULT& result, const CHARACTER& unit) {
  result.aimX = unit.pos.x;
  result.aimZ = unit.pos.z;
}

void targetMainUnit(RESULT& result) {
  addTarget(result, symbolTurn.SendTarget);
  face(result, Bchr[symbolTurn.SendTarget]);
  aimAt(result, Bchr[symbolTurn.SendTarget]);
}

/// A summoned unit stays unseen until it is faded in.
void admit(RESULT& result, CHARACTER& unit, int aiMode) {
  unit.aiMode = aiMode;
  unit.color(0, 0, 0, 0, 0);
  addTarget(result, unit.chrNo);
  face(result, unit);
}

// Places the unit within the radius around the symbol. Callers must expect nullptr, which means
// that no unit was made.
CHARACTER* summon(int classId, int side, int level) {
  const WorldPos& at = Bchr[stageSymbol.Symchr].pos;
  const int index = char_addTK_Random(classId, side, level, at.x, at.z, kSummonRadius, 1);
  return index == kNoUnit ? nullptr : &Bchr[index];
}

void summonChests(RESULT& result) {
  // Makes one to five attempts. One that finds no place is not repeated, so fewer chests may
  // appear.
  for (int left = Frandom(5) + 1; left > 0; --left) {
    CHARACTER* chest = summon(cls::kChest, kSideRival, Bchr[stageSymbol.Symchr].status->level);
    if (chest) admit(result, *chest, kAiPassive);
  }
}

void summonFoes(RESULT& result) {
  // Without a surveyed class there is nothing to draw from, and `result` stays without targets.
  if (turnFoes.mons == 0) return;
  for (int left = Frandom(5) + 1; left > 0; --left) {
    CHARACTER* foe = summon(turnFoes.mon[Frandom(turnFoes.mons)], kSideEnemy, turnFoes.monlv);
    if (!foe) continue;
    foe->poseNo = action::kIdle;
    TKequip(foe->status, 0);
    readyForBattle(*foe, 10);
    admit(result, *foe, kAiActing);
  }
}

void bringBackFoes(RESULT& result) {
  // The list is made once, before the first foe returns. Two fallen foes of the same name
  // therefore both come back, although the first would make the second count as present.
  for (const SavedUnit* saved : absentFoes()) {
    const WorldPos at = groundOfCell(saved->cellX, saved->cellZ);
    const int index = char_addTK2(&saved->status, at.x, at.y, at.z, saved->facing);
    if (index == kNoUnit) continue;
    // admit works out the facing from the unit's cell, so the unit is put on its cell beforehand.
    standOnCell(Bchr[index], saved->cellX, saved->cellZ);
    Bchr[index].poseNo = action::kIdle;
    admit(result, Bchr[index], kAiActing);
  }
}

/// Returns the skill that shows it.
int prepareDecree(RESULT& result, int effect) {
  switch (effect) {
    case rule::kSummonChests: summonChests(result); return skill::kSymbolSummon;
    case rule::kSummonFoes:
    case rule::kSummonMoreFoes: summonFoes(result); return skill::kSymbolSummon;
    case rule::kFoesReturn: bringBackFoes(result); return skill::kSymbolCurse;
    default:
      targetChosenUnits(result);
      // A ban takes hold here, before the script, which is why applyDecree has no branch for it.
      if (kBans.contains(effect)) stageScene.CmdImpossible = effect;
      return skill::kSymbolCurse;
  }
}

void noteRuleClass(int classId) {
  comd.currentStage.symbolValue = classId;
  // The place in the list picks the flag: the third class, at index 2, sets kRuleClassFirst + 2.
  // The list and the flags must keep the same order. A class that is not listed is stored above
  // but sets no flag.
  const int* listed = std::ranges::find(cls::kRuleClasses, classId);
  if (listed != std::end(cls::kRuleClasses))
    f_on(flag::kRuleClassFirst + (listed - cls::kRuleClasses));
}

// Integer division, with at least 1 as the outcome: a stat of 103 gives 20, or 10 for a defending
// unit when `guardable` is set, and a stat of 4 gives 1 instead of 0.
int fifthOf(const CHARACTER& unit, Stat stat, bool guardable) {
  const int fifth = unit.status->stats[stat] / 5;
  return std::max(guardable && unit.defending ? fifth / 2 : fifth, 1);
}

/// A negative amount heals.
void hurt(CHARACTER& unit, int amount) {
  // A reversing geo effect swaps the sign, so mending 20 HP becomes 20 damage and a loss becomes a
  // gain.
  Attack2(nullptr, &unit, geoEffectCount(unit.geoNo, geo::kReverseDamage) ? -amount : amount, 1);
}

void changeSp(CHARACTER& unit, int amount) {
  STATUS& status = *unit.status;
  // The sum is made in 64 bits so that it cannot overflow before it is clamped. With 10 SP, a loss
  // of 30 leaves 0.
  status.sp = std::clamp<std::int64_t>(std::int64_t{status.sp} + amount, 0, status.stats[kStatSp]);
  showNumberOver(unit, kDamageSpGain, amount, 6);
}

void afflict(CHARACTER& unit, int ailment) {
  // Gives a value from 2 to 4. An ailment that is already there is overwritten, not added to.
  unit.status->conditions[kAilmentPoison + ailment] = 2 + Frandom(3);

  unit.cond_obj_set();
  unit.conditionOverlay.sequence = kPoisonSequence + ailment;
}

void applyEffect(CHARACTER& unit) {
  STATUS& status = *unit.status;
  switch (const int effect = status.ruleEffect) {
    case rule::kLoseHp: return hurt(unit, fifthOf(unit, kStatHp, true));
    case rule::kMendHp: return hurt(unit, -fifthOf(unit, kStatHp, false));
    // Goes straight to Attack2, so the reversal in hurt does not apply to a full restore.
    case rule::kRestoreHp: return Attack2(nullptr, &unit, -status.stats[kStatHp], 1);
    case rule::kMendSp: return changeSp(unit, fifthOf(unit, kStatSp, false));
    case rule::kRestoreSp: return changeSp(unit, status.stats[kStatSp]);
    case rule::kLoseSp: return changeSp(unit, -fifthOf(unit, kStatSp, true));
    case rule::kDoom:
      // A doom that is already counting is not started again; otherwise each new curse would put
      // the unit's end off.
      if (unit.doomTurns == 0) unit.doomTurns = status.doomTurns = kDoomTurns;
      return;
    case rule::kCure: std::fill_n(status.conditions + kAilmentPoison, kAilmentCount, 0); return;
    default:
      if (effect >= rule::kFirstAilment && effect <= rule::kLastAilment) {
        afflict(unit, effect - rule::kFirstAilment);
      }
  }
}

void destroyBase() {
  mes_call(kAutomatic, 32, kAutomatic, 2, 90, MjColr, GetInProgramText(text::kDisaster),
           GetInProgramText(text::kBaseDestroyed), 0);
  DestroyBasePanel();
  // With this cleared, actsWithoutTargets no longer accepts kDestroyBase, and the cursor finds no
  // base panel.
  comd.basePresent = 0;
  baseRoster.base_on = 0;
  // Nobody can come out any more, so those inside must not keep a beaten party in the battle.
  comd.unitsInBase = 0;
}

void applyDecree(const RESULT& result, int effect) {
  if (effect == rule::kGameOver) {
    sharedClocks.Btime = 0;
    BGMplay(bgm::kGameOver, BGM_VOL);
    set_Amode(amode::kGameOver);
    mes_call2(kBannerGameOver, 0);
  } else if (effect == rule::kFoesReturn) {
    // Undoes the unseen colour that admit gave these units; they are still listed as targets in
    // `result`.
    for (const int unit : std::span(result.target, result.targetCount)) {
      Bchr[unit].color(128, 128, 128, 128, 30);
    }
  } else if (effect == rule::kDestroyBase) {
    destroyBase();
  }
}

}  // namespace

bool chooseRuleTargets() {
  // Comes before the choice because summonFoes, called later from prepareRuleEvent, draws on this
  // survey.
  surveyFoes();
  std::vector<int> candidates;
  for (const CHARACTER& unit : Bchr) {
    if (isAlive(unit) && suitsRule(unit, kindInForce(), effectInForce()) &&
        SendRuleCheck(&unit, ruleTable.SunWeatherTableCon[0])) {
      candidates.push_back(unit.chrNo);
    }
  }
  // A rule that suits no unit can still act through its effect alone, as with kGameOver.
  if (candidates.empty()) return actsWithoutTargets(effectInForce());

  // One candidate is drawn as the main target and the others keep their order. From 3, 7, 9 with 7
  // drawn, SendTarget is 7, SendTarget2 holds 3 and 9, and SendTarget2s is 2.
  symbolTurn.SendTarget = candidates[Frandom(candidates.size())];
  symbolTurn.SendTarget2s =
      std::ranges::remove_copy(candidates, symbolTurn.SendTarget2, symbolTurn.SendTarget).out -
      symbolTurn.SendTarget2;
  return true;
}

int prepareRuleEvent(RESULT& result) {
  const int kind = kindInForce();
  // The aim starts at the symbol itself; targetMainUnit moves it to the target for kStrike and
  // kChange.
  aimAt(result, Bchr[stageSymbol.Symchr]);
  switch (kind) {
    case rule::kBless:
    case rule::kCurse:
    case rule::kBlessFoes:
      targetChosenUnits(result);
      result.skillId = kind == rule::kCurse ? skill::kSymbolCurse : skill::kSymbolBless;
      f_on(flag::kStageRuleEffectBase + effectInForce());
      for (const int unit : chosenUnits()) SendRuleEfSet(&Bchr[unit]);
      break;
    case rule::kStrike:
      targetMainUnit(result);
      result.skillId = skill::kSymbolStrike;
      result.hit[0] = kHit;
      // Half of the HP stat, whatever HP the unit has left: a stat of 301 gives 150.
      result.amount[0] = Bchr[symbolTurn.SendTarget].status->stats[kStatHp] / 2;
      break;
    case rule::kChange:
      targetMainUnit(result);
      result.skillId = skill::kSymbolChange;
      noteRuleClass(rule::effectOf(0).value);
      break;
    case rule::kDecree:
      result.skillId = prepareDecree(result, effectInForce());
      f_on(flag::kStageRuleEffectBase + effectInForce());
      break;
    default: return 0;
  }
  return event::kActionBase + result.skillId;
}

void applyRuleEvent(const RESULT& result) {
  if (kindInForce() == rule::kDecree) return applyDecree(result, effectInForce());
  for (CHARACTER& unit : Bchr) {
    // The units are found by the ruleEffect in their status, not by the chosen list or the targets
    // in `result`.
    if (!isAlive(unit) || unit.status->ruleEffect == 0) continue;
    applyEffect(unit);
    get_Statuss2(&unit, 0);
    learn_EGmagics2(&unit);
  }
}
