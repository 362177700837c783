/*
 * Carries one slot of an action's result over to its target: HP and conditions first, then a
 * change of side, defeat or survival, and the attacker's share. Attack packs attacker, target and
 * slot into a Hit, and the helpers change the target's STATUS in place through it. Their order
 * therefore counts: defeat is judged on the HP that changeHpAndSp and the provoke helpers leave
 * behind. Attack2 wraps a bare amount in a one-slot result and sends it the same way.
 */
#include "game/units/apply_result.h"

#include <algorithm>
#include <limits>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/results/defeat.h"
#include "game/units/results/rewards.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "records/ids/stages.h"

namespace {

constexpr int kHpBarFrames = 60;

/// One target slot of a result, on its way to the target.
struct Hit {
  CHARACTER* attacker;  ///< May be null.
  CHARACTER& target;
  STATUS& status;  ///< The target's.
  const RESULT& result;
  int slot;
  // Positive for damage, negative for healing.
  std::int64_t amount;
  int skillCategory;  ///< 0 for a plain attack.

  bool isFriendly() const { return skillCategory == kSkillHeal || skillCategory == kSkillBoost; }
};

int categoryOf(int skillId) {
  const stcMagicDat* const row = skillId != 0 ? MAGICgetAD(skillId) : nullptr;
  return row ? row->category : 0;
}

bool isSheltered(const CHARACTER& unit) { return geoEffectCount(unit.geoNo, geo::kInvincible) > 0; }

void showNumber(int style, long long value, const CHARACTER& unit) {
  const float position[] = {unit.pos.x, unit.pos.y, unit.pos.z, 1};
  damage(style, value, position, 0, &BWadm);
}

// Healing stops at the maximum, but damage may take HP below 0; Attack treats anything at or below
// 0 as defeat.
void changeHpAndSp(const Hit& hit) {
  STATUS& status = hit.status;
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  // Keeps the subtraction below from overflowing 64 bits. The bounds are 2^33 either way, more
  // than the whole range of a 32-bit HP, so the clamp does not alter the outcome.
  const std::int64_t amount = std::clamp(hit.amount, 4 * kLowest, -4 * kLowest);
  status.hp = std::min<std::int64_t>(std::max(status.hp - amount, kLowest), status.stats[kStatHp]);
  if (!hit.attacker || hit.result.special[hit.slot] != skill::kMarkedBlow) return;
  // A marked blow also drains a fifth of the damage from SP, and at least 1: damage of 250 takes
  // 50, damage of 3 takes 1.
  const std::int64_t left = status.sp - std::max<std::int64_t>(1, hit.amount / 5);
  status.sp = std::min<std::int64_t>(std::max<std::int64_t>(left, 0), status.stats[kStatSp]);
}

// The index alone decides the range: 0 to 3 below kConditionHp, -50 to 50 from there to
// kConditionResistance, -100 to 100 beyond. All of them fit the signed byte that the result is
// stored in.
int clampCondition(int condition, int value) {
  if (condition < kConditionHp) return std::clamp(value, 0, 3);
  return std::clamp(value, condition < kConditionResistance ? -50 : -100, 100);
}

void changeConditions(const Hit& hit) {
  const std::int8_t* const changes = hit.result.effect[hit.slot];
  std::int8_t* const conditions = hit.status.conditions;
  const bool sheltered = isSheltered(hit.target);
  for (int k = 0; k < kConditionCharge; ++k) {
    // The sign reads differently by index: below kConditionHp a rise is harmful, from there on a
    // fall is. A protecting panel drops the harmful changes and lets the helpful ones through.
    const bool harmful = k < kConditionHp ? changes[k] > 0 : changes[k] < 0;
    conditions[k] = clampCondition(k, conditions[k] + (sheltered && harmful ? 0 : changes[k]));
  }
  for (int element = 1; element <= kElementCount; ++element) {
    const int casts = changes[kConditionCharge + element - 1];
    if (casts <= 0) continue;
    // Element and casts share one number: element 2 with 3 casts is stored as 23. The first
    // element with casts wins, and it replaces an earlier charge.
    hit.status.elementCharge = 10 * element + casts;
    break;
  }
  for (const int k : {kConditionExpBonus, kConditionMoneyBonus, kConditionManaBonus}) {
    // These bonuses are replaced instead of added to, and a change of 0 or less leaves the old one
    // standing.
    if (changes[k] > 0) conditions[k] = changes[k];
  }
}

void turnHostile(CHARACTER& unit) {
  unit.side = kSideEnemy;
  unit.aiMode = kAiActing;
  unit.set_RenderHp(unit.status->hp, 0);
}

/// In the chamber a neutral unit that is hurt or hexed joins the fight, whoever did it.
void provokeInChamber(const Hit& hit) {
  if (comd.mapKind != kMapAssembly && comd.currentStage.id != stage::kTownBrawl) return;
  if (hit.target.side != kSideNeutral || hit.target.objectKind != kObjectNone) return;
  if (cls::isGeoSymbol(hit.status.classId) || cls::isTreasure(hit.status.classId)) return;
  if (hit.amount <= 0 && hit.skillCategory != kSkillHex) return;
  hit.target.actState = kNotActed;
  // Before turnHostile, which hands this HP to set_RenderHp. A unit brought down by the blow stays
  // at 0 and still counts as defeated in Attack.
  hit.status.hp = std::max(hit.status.hp, 0);
  turnHostile(hit.target);
}

void provokeInItemTown(const Hit& hit) {
  if (!f_get(flag::kItemWorldTown) || f_get(flag::kPeacefulRoom)) return;
  if (hit.target.side != kSideNeutral || !isPlayerUnit(hit.attacker)) return;
  // An amount of 0 provokes here, unlike in the chamber, where a plain attack has to do damage.
  if (cls::isTreasure(hit.status.classId) || hit.isFriendly() || hit.amount < 0) return;
  hit.status.side = kSideEnemy;
  turnHostile(hit.target);
}

void removeAilmentMark(CHARACTER& unit) {
  if (Anm::clsPlayManager3D* const player = unit.conditionOverlay.player) {
    player->RenderStop();
    player->SetView(false);
  }
  unit.cond_obj_destroy();
  unit.conditionOverlay.sequence = 0;
}

void creditSupport(const Hit& hit) {
  if (!hit.attacker) return;
  const bool isSupport = hit.isFriendly() || hit.skillCategory == kSkillHex;
  // Slots are applied one by one, so tying the experience to the first target keeps a skill on
  // several units from paying once for each.
  if (isSupport && hit.target.chrNo == hit.result.target[0]) {
    giveSupportExperience(*hit.attacker, hit.target);
  }
  if (hit.result.skillId == skill::kCure) removeAilmentMark(hit.target);
}

void restoreVictor(const Hit& hit) {
  if (!hit.attacker || hit.result.skillId != 0) return;
  // Attack drops an attacker without a STATUS, so this pointer can be followed once the attacker
  // is known.
  STATUS& victor = *hit.attacker->status;
  if (!tst_skill(&victor, skill::kRestoreOnKill)) return;
  // Kept for the number and the bar: a victor going from 120 to 500 HP shows 380.
  const int before = victor.hp;
  victor.hp = victor.stats[kStatHp];
  victor.sp = victor.stats[kStatSp];
  showNumber(kDamageHeal, std::int64_t{victor.hp} - before, *hit.attacker);
  hit.attacker->set_RenderHp(before, kHpBarFrames);
}

void settleSurvivor(const Hit& hit) {
  if (hit.status.classId == cls::kUsurper && hit.status.hp <= hit.status.stats[kStatHp] / 2) {
    f_on(flag::kUsurperWounded);
  }
  refreshUnitStats(hit.target);
  // An unfriendly action rouses a unit that holds its place, even when it did no damage.
  if (!hit.isFriendly() && hit.target.side != kSidePlayer && hit.target.aiMode == kAiFixed) {
    hit.target.aiMode = kAiActing;
  }
}

}  // namespace

int Attack(CHARACTER* attacker, CHARACTER* target, RESULT* result, int index, int force,
           int noChain) {
  if (!target->status || target->status->hp <= 0) return 0;
  // From here on a null test on the attacker covers its status as well.
  if (attacker && !attacker->status) attacker = nullptr;
  STATUS& status = *target->status;
  const Hit hit{attacker,
                *target,
                status,
                *result,
                index,
                result->amount[index],
                categoryOf(result->skillId)};
  // Taken before any change, as the bar is set from it at the end.
  const int hpBefore = status.hp;

  // Protection stops damage but not healing, and force overrides it.
  if (force || hit.amount < 0 || !isSheltered(*target)) changeHpAndSp(hit);
  if (result->hit[index] != kMissed) changeConditions(hit);
  provokeInChamber(hit);
  provokeInItemTown(hit);

  const bool defeated = status.hp <= 0;
  if (defeated) {
    defeatUnit(attacker, *target, *result);
    if (!noChain) addGEOchr(target->chrNo, target->defeatedBy);
  }
  creditSupport(hit);
  if (attacker) growReceivers(*attacker, *result);

  status.hp = std::min(status.hp, status.stats[kStatHp]);
  // HP is read again instead of `defeated`. Should a call above have raised it over 0, the target
  // is settled as a survivor while the return value still reports the fall.
  if (status.hp <= 0) {
    restoreVictor(hit);
  } else {
    settleSurvivor(hit);
  }
  if (hit.amount != 0) target->set_RenderHp(hpBefore, kHpBarFrames);
  return defeated;
}

void Attack2(CHARACTER* attacker, CHARACTER* target, int amount, int force) {
  if (!target->status || target->status->hp <= 0) return;
  RESULT result{};
  result.reset();
  result.amount[0] = amount;
  Attack(attacker, target, &result, 0, force, 0);
  // The sign picks the style, and damage() drops it from the digits: -40 shows as a healing number
  // of 40.
  showNumber(amount < 0 ? kDamageHeal : kDamageHit, amount, *target);
}
