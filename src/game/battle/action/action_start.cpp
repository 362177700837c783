// The first step of an action: whether it is still possible, its outcome, and the start of its
// show.
#include <algorithm>
#include <string>

#include "game/battle/action/action_steps.h"
#include "game/battle/action/execution.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/spell_list.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/skills.h"
#include "game/script/events.h"
#include "game/units/effects/popups.h"
#include "game/units/results/rewards.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "shell/achievements.h"
#include "shell/debug_switches.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/battle_actions.h"

namespace {

constexpr int kCursorFrames = 15;
// The longest chain's banner repeats its word this many times, however deep the counters go.
constexpr int kMostCounterEchoes = 14;

void showCarriedUnits() {
  // A nonzero mode means the display is already running, and its time is not started again.
  if (stageScene.CCHmode != 0) return;
  stageScene.CCHmode = 1;
  stageScene.CCHtime = kCarryDisplayFrames;
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.holderIdx >= 0) unit.carriedDisplay = 1;
  }
}

void advanceCombo(const RESULT& action) {
  const auto targets = targetsOf(action);
  // This is a view of the stored targets, not a copy, so the comparison has to come before they
  // are overwritten below.
  const std::span before(combo.ATcomb, combo.ATcomb_n);
  // The combo goes on when at least one target was also a target of the previous action. After a
  // hit on units 4 and 7, one on 7 and 9 continues it, and 7 and 9 are remembered next. A skill
  // that takes prizes always ends it.
  if (!takesPrizes(action) && std::ranges::find_first_of(targets, before) != targets.end()) {
    ++combo.ATcombs;
  } else {
    endCombo();
  }
  std::ranges::copy(targets, combo.ATcomb);
  combo.ATcomb_n = action.targetCount;
}

// Every actor must still be standing, while one target that stands and is not carried is enough.
bool hasActorsAndTarget(const RESULT& action) {
  const auto hasFallen = [](int unit) { return tst_alive2(&Bchr[unit]) == kFallen; };
  return std::none_of(action.actors, action.actors + action.actorCount, hasFallen) &&
         std::ranges::any_of(targetsOf(action), [&](int unit) {
           return !hasFallen(unit) && Bchr[unit].holderIdx < 0;
         });
}

/// Such a lift has used the carrier's action, whatever becomes of the queued one.
bool hasJustLifted(const CHARACTER& unit) {
  if (unit.carryIdx < 0) return false;
  const CHARACTER& load = Bchr[unit.carryIdx];
  // Either the load is no longer where it was picked up, or the lift has left its mark.
  return load.pos != load.liftOrigin || load.liftedMark;
}

void giveActionBack(CHARACTER& unit) {
  // An action that is fully spent stays spent; only a partly used one is returned.
  if (unit.actState == kPartlyActed) unit.actState = kNotActed;
}

/// Also works the targets out anew.
bool canStillCast(RESULT& action, const stcMagicDat* row) {
  const CHARACTER& caster = actorOf(action);
  const STATUS& status = *caster.status;
  // The row is checked first because the tests below read it. The planned area holds only for the
  // cell it was planned from, so a caster that has been moved since then cannot cast.
  return row && caster.cellX == caster.planFromX && caster.cellZ == caster.planFromZ &&
         status.sp >= action.spCost && status.conditions[kAilmentAmnesia] <= 0 &&
         (row->weaponType == 0 || row->weaponType == status.weaponType) &&
         use_waza(&action, action.actors[0], action.skillId, caster.planArea, caster.planX,
                  caster.planZ, caster.planRot) == 0;
}

bool knowsSkill(const STATUS& status, int skillId) {
  const int slot = findSkill(&status, skillId);
  // A slot alone does not prove the skill is known, since a negative level rules it out.
  return slot >= 0 && status.skillLevels[slot] >= 0;
}

void spendAction(const RESULT& action, CHARACTER& actor) {
  // A counter costs its unit neither the action nor the move; only the cursor goes to it.
  if (action.counterDepth == 0) {
    if (!MUGEN) {
      actor.actState = kActed;
      // A move made before acting can no longer be taken back.
      if (actor.moveState == kMoved) actor.moveState = kMoveFixed;
    }
    // The unit's own action raises the same number that rollCounter tests, so acting first lowers
    // its chance of countering in return.
    ++actor.counterCount;
  }
  moveCursorTo(actor, kCursorFrames);
}

/// After the experience that the action has earned.
void refreshActor(CHARACTER& actor) {
  refreshUnitStats(actor);
  learn_EGmagic(&actor, 0);
}

// Staffs and arms follow separate rules. A staff learns from the listed spells and from staff
// skills. Any weapon from fist to axe learns from a skill tied to any weapon in that range, so the
// two types need not match.
bool trainsWeapon(const stcMagicDat& row, int weaponType) {
  if (weaponType == kWeaponStaff) {
    return (row.id >= kFirstListedSpell && row.id <= kLastListedSpell) ||
           row.weaponType == kWeaponStaff;
  }
  const auto isArms = [](int type) { return type >= kWeaponFist && type <= kWeaponAxe; };
  return isArms(weaponType) && (isArms(row.teachingWeapon) || isArms(row.weaponType));
}

void payAndTrain(const RESULT& action, const stcMagicDat& row) {
  CHARACTER& caster = actorOf(action);
  STATUS& status = *caster.status;
  status.sp -= action.spCost;
  // The last digit of the charge is what counts. With an addedSkill of 1, a charge of 23 drops to
  // 22, while 21 drops to 20 and is then cleared to 0 altogether.
  status.elementCharge -= action.addedSkill;
  if (status.elementCharge % 10 == 0) status.elementCharge = 0;
  mgxp_get(&status, action.skillId);
  if (trainsWeapon(row, status.weaponType)) wxp_get(firstTargetOf(action).status, &status);
  // Comes after the skill and weapon experience so that the refreshed stats include both.
  refreshActor(caster);
  if (combo.ATcombs != 0) countFeat(status.combos);
}

bool isGreatestSpell(int skillId) {
  return skillId == skill::kGreatestElement1Spell || skillId == skill::kGreatestElement2Spell ||
         skillId == skill::kGreatestElement3Spell || skillId == skill::kGreatestPlainSpell;
}

void showSkill(RESULT& action, int side) {
  const int skillId = action.skillId;
  // This one skill, when not used by the player's side, follows fastEffects directly instead of
  // the general choice for the side.
  const bool hasOwnOption = side != kSidePlayer && skillId == skill::kBecomeWeapon;
  if (hasOwnOption ? comd.fastEffects != 0 : usesShortScripts(side)) {
    // A negative result means that no script ran. For skill 123 the short scripts are tried at
    // 123, then at 120 for its group of ten, and then the common fallback is used. The full
    // scripts below have no group step.
    if (ev_call(event::kShortActionBase + skillId, &action) < 0 &&
        ev_call(event::kShortActionBase + skillId - skillId % 10, &action) < 0) {
      presentOrFinish(event::kShortFallbackAction, &action);
    }
  } else if (ev_call(event::kActionBase + skillId, &action) < 0) {
    presentOrFinish(event::kFallbackAction, &action);
  }
  action.step = kActionShowing;
}

bool startSkill(RESULT& action, int side) {
  CHARACTER& caster = actorOf(action);
  const stcMagicDat* row = MAGICgetAD(action.skillId);
  // This check also renews the target list, so the loops below run over the targets as they are
  // now.
  if (!canStillCast(action, row)) {
    giveActionBack(caster);
    // advanceCombo has already counted this action, so a cast that fails takes its step back. A
    // chain of 0 means that there was none to take back.
    if (action.chain != 0) --combo.ATcombs;
    return false;
  }
  // An added skill comes with the action and need not be among those the caster has learned.
  if (!action.addedSkill && !knowsSkill(*caster.status, action.skillId)) {
    giveActionBack(caster);
    return false;
  }

  spendAction(action, caster);
  // Stays on through the show; clearShowFlags switches it off when the action is settled.
  f_on(flag::kSkillInProgress);
  for (int slot = 0; slot < action.targetCount; ++slot) {
    const CHARACTER& target = Bchr[action.target[slot]];
    get_backAT(&action, &caster, &target, caster.cellX, caster.cellZ, slot);
    Bmagic_1(slot, &action, &caster, &target);
  }
  // The name goes in as an argument, so a percent sign in it is not read as a format. settleAction
  // empties the text again.
  formatText(stageScene.MGname, "%s", row->name);
  // Follows the loop above, so each target's outcome is worked out before the caster pays and
  // gains experience.
  payAndTrain(action, *row);
  if (side == kSidePlayer && isGreatestSpell(action.skillId)) {
    STEAM::reportEvent(STEAM::kCastGreatestSpell);
  }
  showSkill(action, side);
  return true;
}

bool reaches(const CHARACTER& attacker, const CHARACTER& target) {
  const int distance = panelDistance(attacker, target);
  short tower[kMaxUnits];
  if (const int carried = getTW(&attacker, tower); carried >= 1) {
    // An attacker carrying others reaches one panel further than their number: 3 panels with 2
    // carried. Under kShortTowerReach it is 2 panels for up to 3 carried and 3 panels beyond that.
    // The weapon's own reach plays no part.
    if (!f_get(flag::kShortTowerReach)) return distance <= carried + 1;
    return distance <= (carried > 3 ? 3 : 2);
  }
  // A gun hits only along a row or column; other weapons need nothing but the distance.
  const bool inLine = attacker.cellX == target.cellX || attacker.cellZ == target.cellZ;
  return distance <= attacker.status->reach &&
         (inLine || attacker.status->weaponType != kWeaponGun);
}

void announceCounter(const RESULT& counter) {
  std::string banner;
  if (counter.counterDepth == 1) {
    banner = GetInProgramText(counter.counterBanner ? text::kRiposte : text::kCounter);
  } else {
    banner =
        GetInProgramText(counter.counterBanner ? text::kChainedRiposte : text::kChainedCounter);
    // The word is added once per step after the first: depth 3 gives two, and from depth 15 on it
    // stays at 14.
    for (int i = 0; i < std::min(counter.counterDepth - 1, kMostCounterEchoes); ++i) {
      banner += GetInProgramText(text::kCounterAgain);
    }
    banner += GetInProgramText(text::kCounterEnd);
  }
  mes_call3(12, 0, banner.c_str(), kStripFirstLine);
  SndSe_Play(se::kStrike, SE_VOL, 35000);
}

bool canCounter(const CHARACTER& defender, const CHARACTER& attacker) {
  const int distance = panelDistance(attacker, defender);
  const int reach = defender.status->reach;
  // Signed: positive when the two heights differ in the attacker's favour numerically, so swapping
  // the cells would change what weaponBridges is asked.
  const int height =
      get_hyq(attacker.cellX, attacker.cellZ) - get_hyq(defender.cellX, defender.cellZ);
  // A defender who carries someone, or is not able to act, never counters.
  return distance <= reach && defender.objectKind == kObjectNone && defender.carryIdx < 0 &&
         tst_alive(defender.status) == kAbleToAct && weaponBridges(reach, height) &&
         !geoForbidsStrike(defender.geoNo, distance);
}

void rollCounter(const RESULT& attack) {
  CHARACTER& defender = firstTargetOf(attack);
  if (!canCounter(defender, actorOf(attack))) return;
  // Each action or counter already counted lowers the limit by 10: at a count of 0 only a roll
  // above 99 fails, at 3 any roll above 69 does. The roll is made before the fixed limit below, so
  // it is drawn even by a unit that has used up its counters.
  if (Frandom(100) > 99 - 10 * defender.counterCount) return;
  if (defender.counterCount >= defender.status->counters) return;
  RESULT* counter = queueAction();
  if (!counter) return;
  // Counted only once the queue has given a place, so a full queue costs the defender nothing.
  ++defender.counterCount;
  // The roles are swapped: the attack's first target becomes the actor and its attacker the only
  // target.
  counter->actors[counter->actorCount++] = attack.target[0];
  counter->target[counter->targetCount++] = attack.actors[0];
  // One deeper than the attack it answers, so a counter can be countered in turn and the banner
  // shows how long the chain is.
  counter->counterDepth = attack.counterDepth + 1;
}

int attackScriptOf(const CHARACTER& attacker) {
  const STATUS& status = *attacker.status;
  if (!getChrType(&status)) return event::kActionBase + weaponScriptOffset(attacker);
  if (status.monsterForm != 0) return event::kMonsterAttackBase + status.monsterForm;
  // The first monster id itself is outside the range and uses its class id as it stands; the later
  // ones share a script per family.
  const bool hasFamily = status.classId > cls::kMonsterFirst && status.classId <= cls::kMonsterLast;
  return event::kMonsterAttackBase + (hasFamily ? cls::family(status.classId) : status.classId);
}

void showLoneAttack(RESULT& attack, int side) {
  const int offset = usesShortScripts(side) ? event::kShortOffset : 0;
  // The outcome is fixed before the script is called, since the script is handed the finished
  // action to show.
  Battack_1(&attack, &actorOf(attack), &firstTargetOf(attack));
  if (ev_call(attackScriptOf(actorOf(attack)) + offset, &attack) < 0) {
    presentOrFinish(event::kFallbackAction + offset, &attack);
  }
  attack.step = kActionShowing;
}

bool startAttack(RESULT& attack, int side) {
  CHARACTER& attacker = actorOf(attack);
  const CHARACTER& target = firstTargetOf(attack);
  // Runs even when the reach test below fails, because the action is marked as spent first and
  // given back there.
  spendAction(attack, attacker);
  if (!reaches(attacker, target)) {
    // Set directly because giveActionBack returns only a partly used action, and spendAction may
    // already have marked this one as fully used.
    attacker.actState = kNotActed;
    return false;
  }

  attacker.facing = attack.facing = facingToward(target, attacker);
  if (attack.counterDepth != 0) announceCounter(attack);
  // Has to come before the choice below, which goes by the number of partners found.
  gatherPartners(attack);
  wxp_get(target.status, attacker.status);
  refreshActor(attacker);
  // Rolled before the attack's damage is worked out, so a defender may queue a counter and then
  // fall. hasActorsAndTarget drops that counter when its turn comes.
  rollCounter(attack);
  if (attack.partnerCount > 0) {
    openJointAttack(attack, side);
  } else {
    showLoneAttack(attack, side);
  }
  return true;
}

}  // namespace

bool takesPrizes(const RESULT& action) {
  return action.skillId == skill::kPlayerPrizeSkill || action.skillId == skill::kEnemyPrizeSkill;
}

// True means that the action has begun or must wait, false that it cannot take place. The waiting
// checks come before advanceCombo, so calling this again each frame does not count the same action
// twice in the combo.
bool startAction(RESULT& action, int side) {
  if (MES_HIDE2) return true;
  actionInProgress.bSubduedInnocent = 0;
  CHARACTER& actor = actorOf(action);
  if (!actor.status) return false;
  // The pose of a unit that has left the map no longer runs out.
  if (actor.active && actor.poseTime > 0) return true;
  // Objects take their own path and leave the combo and the carried display untouched.
  if (actor.objectKind != kObjectNone) return startShooting(action);

  showCarriedUnits();
  advanceCombo(action);
  actionInProgress.s32NowAtkChrNpc = actor.side;
  // With none of the player's units left on the map or in the base, there is nothing more to act
  // out.
  if (sideCounts.Npcs[kSidePlayer] + comd.unitsInBase == 0 ||
      cls::isTreasure(actor.status->classId)) {
    return false;
  }

  set_hxz();
  // Recorded after advanceCombo, so it includes this action; startSkill uses it to undo the count.
  action.chain = combo.ATcombs;
  if (!hasActorsAndTarget(action)) {
    // A carrier that has just lifted someone has used its action on that, so it gets nothing back
    // when the queued one fails.
    if (!hasJustLifted(actor)) giveActionBack(actor);
    return false;
  }
  get_backAT(&action, &actor, &firstTargetOf(action), actor.cellX, actor.cellZ, 0);
  return action.skillId != skill::kPlainAttack ? startSkill(action, side)
                                               : startAttack(action, side);
}
