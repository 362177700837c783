// The last step of an action: statistics, shared damage, level-ups and bonus points.
#include <algorithm>
#include <array>
#include <numeric>

#include "game/battle/action/action_steps.h"
#include "game/battle/action/execution.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage/chests.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/placement.h"
#include "game/units/results/rewards.h"
#include "game/units/sound.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "shell/debug_switches.h"

namespace {

// A new record in bestDamage is cut off at 2 to the power of 56.
constexpr std::int64_t kMaxBestDamage = std::int64_t{1} << 56;

/// By unit.
using DamageShares = std::array<std::int64_t, kMaxUnits>;

bool hasFallen(const CHARACTER& unit) { return tst_alive(unit.status) == kFallen; }

// Reads flags that clearShowFlags switches off, so it gives the right answer only before that
// call.
bool wasJointAttack() {
  for (int mark = flag::kTeamAttack; mark <= flag::kTeamAttackLast; ++mark) {
    if (f_get(mark)) return true;
  }
  return f_get(flag::kTowerAttack);
}

void refundMiss(const RESULT& action, CHARACTER& actor) {
  // Only the first target's result is looked at.
  if (action.skillId != skill::kPlainAttack || action.hit[0] != kMissed) return;
  if (!tst_skill(actor.status, skill::kActAgainOnMiss)) return;
  // Joint attacks and attackers who are being carried get no second try.
  if (wasJointAttack() || actor.holderIdx >= 0) return;
  // Both the action and the move come back, so the unit has its whole turn again.
  actor.actState = kNotActed;
  actor.moveState = kNotMoved;
}

bool hitsSide(const RESULT& action, int side) {
  return std::ranges::any_of(targetsOf(action), [=](int unit) { return Bchr[unit].side == side; });
}

void recordPlayerAction(const RESULT& action, STATUS& actor) {
  // Any player action other than a tower attack sets the running count of tower attacks back to
  // zero.
  if (!f_get(flag::kTowerAttack)) stageStatistics.StageTowerAtkCont = 0;
  // An action that touches even one of the player's own units adds nothing to the damage records,
  // whatever else it hits.
  if (!hitsSide(action, kSidePlayer)) {
    // The 64-bit start value makes the whole sum run in 64 bits.
    const std::int64_t total =
        std::accumulate(action.amount, action.amount + action.targetCount, std::int64_t{0});
    // A full list takes no more totals, but bestDamage below is still kept up to date.
    if (stageStatistics.LastDamages < kMaxDamageTotals)
      stageStatistics.LastDamage[stageStatistics.LastDamages++] = total;
    actor.bestDamage = std::max(actor.bestDamage, std::min(total, kMaxBestDamage));
  }
  std::uint8_t& count = action.skillId != skill::kPlainAttack ? stageStatistics.StageMagics
                                                              : stageStatistics.StageAtks;
  // From 99 on the count goes up by 2, so it passes from 99 to 101 and never holds 100. The sum is
  // an int, so 255 + 2 is cut back to 255 before it is stored and cannot wrap.
  count = std::min(count + (count >= 99 ? 2 : 1), UINT8_MAX);
}

void recordEnemyAction(const RESULT& action) {
  for (int slot = 0; slot < action.targetCount; ++slot) {
    if (Bchr[action.target[slot]].side == kSidePlayer)
      stageStatistics.StatgeDamaged += action.amount[slot];
  }
}

void clearShowFlags(const RESULT& action, CHARACTER& actor) {
  for (int mark = flag::kTeamAttack; mark <= flag::kSkillInProgress; ++mark) f_off(mark);
  if (!f_get(flag::kTowerAttack)) return;
  if (!MUGEN) actor.restTurns = 1;
  f_off(flag::kTowerAttack);
  // The actor has a place of its own besides the partners: with two partners, places 0, 1 and 2
  // are cleared.
  for (int place = 0; place <= action.partnerCount; ++place) {
    f_off(flag::kTowerAttackMemberFirst + place);
  }
}

/// Auras change with a unit's HP, and end with it.
void refreshAurasAround(CHARACTER& unit) {
  if (hasFallen(unit)) {
    get_Statuss3(unit.cellX, unit.cellZ);
  } else {
    get_Statuss2(&unit, 0);
  }
}

void refreshPartner(CHARACTER& partner, bool inTower) {
  get_eef(&partner, 0);
  // Members of a tower need only the first refresh; the skills and auras below are for partners
  // who stand on their own.
  if (inTower) return;
  learn_EGmagic(&partner, 0);
  refreshAurasAround(partner);
  if (hasFallen(partner)) {
    learn_EGmagics3(partner.cellX, partner.cellZ);
  } else {
    learn_EGmagics2(&partner);
  }
}

// The target itself is left out, so it bears its own damage in full and the others take theirs on
// top.
bool sharesDamageOf(const CHARACTER& unit, const CHARACTER& target) {
  return &unit != &target && standsOnMap(unit) && !hasFallen(unit) && unit.side == target.side &&
         unit.geoNo == target.geoNo && !cls::isStageSymbol(unit.status->classId) &&
         !cls::isGeoSymbol(unit.status->classId);
}

// Returns what each unit owes for damage dealt to others on its geo colour. If a target takes 100
// and three allies share, each owes 33 and the remainder is dropped. Shares from several targets
// add up, so two allies hit by the same action can owe for each other.
DamageShares shareDamage(const RESULT& action) {
  DamageShares shares{};
  for (int slot = 0; slot < action.targetCount; ++slot) {
    const CHARACTER& target = Bchr[action.target[slot]];
    if (!geoEffectCount(target.geoNo, geo::kSharedDamage)) continue;
    const auto sharers = std::ranges::count_if(
        Bchr, [&](const CHARACTER& unit) { return sharesDamageOf(unit, target); });
    for (int i = 0; i < kMaxUnits; ++i) {
      // The division is reached only for a unit that shares, so the number of sharers is at least
      // 1 here.
      if (sharesDamageOf(Bchr[i], target)) shares[i] += action.amount[slot] / sharers;
    }
  }
  return shares;
}

void takeShare(CHARACTER& unit, std::int64_t share) {
  damageDirectly(unit, share, 0);
  refreshAurasAround(unit);
  // When the lowest unit of a stack falls, the unit it carried has its stats worked out again.
  if (hasFallen(unit) && unit.carryIdx >= 0 && unit.holderIdx < 0) {
    CHARACTER& load = Bchr[unit.carryIdx];
    get_eef(&load, 0);
    refreshUnitStats(load);
  }
}

void settleTargets(const RESULT& action) {
  // All shares are fixed before any is taken. Otherwise a unit felled by its share would drop out
  // of the count and raise what the others owe.
  const DamageShares shares = shareDamage(action);
  for (const int index : targetsOf(action)) {
    CHARACTER& target = Bchr[index];
    get_eef(&target, 0);
    learn_EGmagic(&target, 0);
    refreshAurasAround(target);
  }
  actionInProgress.bSubduedInnocent = 0;
  for (int i = 0; i < kMaxUnits; ++i) {
    if (shares[i] != 0) takeShare(Bchr[i], shares[i]);
  }
}

void showLevelUps(const RESULT& action) {
  // Relies on settleAction moving actdatn on only at its very end: at index 2 of 4 queued actions,
  // 3 differs from 4 and more is to come.
  const bool moreToCome = actionQueue.actdatn + 1 != actionQueue.actdats;
  int shown = 0;
  for (int i = 0; i <= action.partnerCount; ++i) {
    CHARACTER& unit = Bchr[action.actors[i]];
    // A fallen unit keeps its pending level-up, as the mark is cleared only after this test.
    if (unit.lvupPending == 0 || hasFallen(unit)) continue;
    unit.lvupPending = 0;
    // The first unit shown gets 1, the second 2. However many rise, the sound below plays once.
    unit.LvupAnm(++shown, moreToCome);
    unit.set_RenderHp(unit.status->hp, 0);
  }
  if (shown > 0) SEplay(se::kLevelUp);
}

int bonusPointsFor(const RESULT& action) {
  const bool felled =
      std::ranges::any_of(targetsOf(action), [](int unit) { return hasFallen(Bchr[unit]); });
  // Without a kill the points grow with the combo and the partners: combo 2 and no partner give 2
  // * 3 * 2 = 12. With a kill only the combo counts: 2 * 5 * 6 = 60.
  int points = 2 * (felled ? (combo.ATcombs + 3) * (combo.ATcombs + 4)
                           : (combo.ATcombs + 1) * (action.partnerCount + 2));
  // One beastfriend among the actor and the partners doubles the points; more of them change
  // nothing.
  if (std::any_of(action.actors, action.actors + 1 + action.partnerCount, [](int unit) {
        return cls::family(Bchr[unit].status->classId) == cls::kBeastfriend;
      })) {
    points *= 2;
  }
  // Hitting anyone on the actor's own side leaves a quarter, rounded down, so 60 becomes 15.
  return hitsSide(action, actorOf(action).side) ? points / 4 : points;
}

void rewardPlayer(const RESULT& action) {
  const stcMagicDat* row =
      action.skillId != skill::kPlainAttack ? MAGICgetAD(action.skillId) : nullptr;
  // Marks the combo so that the bonus below is withheld, for this action and for later ones while
  // the mark stands.
  if (row && isSupportSkill(*row)) combo.ATcombH = 1;
  showLevelUps(action);
  if (!combo.ATcombH) combo.ATcomb_b += bonusPointsFor(action);
  learn_EGmagic(&actorOf(action), 0);
}

}  // namespace

void settleAction(RESULT& action) {
  // Nothing has been changed yet at this point, so the step can be called again until the show is
  // done and the message is closed.
  if (action.done != 1 || MES_HIDE2) return;
  mes_TreasureItems();
  // The call above may itself have opened a message, which must be closed before the settling goes
  // on.
  if (MES_HIDE2) return;

  CHARACTER& actor = actorOf(action);
  const bool byPlayer = actor.side == kSidePlayer;
  // Read now because clearShowFlags switches the flag off before the partners are refreshed.
  const bool byTower = f_get(flag::kTowerAttack);
  refundMiss(action, actor);
  if (byPlayer) {
    recordPlayerAction(action, *actor.status);
  } else {
    recordEnemyAction(action);
  }
  // Stops at 255 instead of wrapping to 0.
  if (actor.comboCount < UINT8_MAX) ++actor.comboCount;
  clearShowFlags(action, actor);

  learn_EGmagics3(actor.cellX, actor.cellZ);
  set_GeoCol();
  for (const int partner : partnersOf(action)) refreshPartner(Bchr[partner], byTower);
  settleTargets(action);
  stageScene.MGname[0] = '\0';
  get_eef(&actor, 0);
  if (byPlayer) rewardPlayer(action);
  // Only now does the queue move on. Every early return above leaves this action as the current
  // one.
  ++actionQueue.actdatn;
}
