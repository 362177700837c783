/*
 * Works out what a defeat or a support action earns and pays it out. Each reward starts from the
 * defeated unit or, for support, from the user, is raised by percentages and is capped when
 * stored. Mana and experience are split by the number of receivers, and a receiver's own bonuses
 * then raise its share. Paying only adds to the totals; growReceivers has to run afterwards for
 * the experience to show as levels.
 */
#include "game/units/results/rewards.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/stats.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"

namespace {

// The kinds of stage rule that raise a reward.
constexpr int kRuleMoreExperience = 8;
constexpr int kRuleMoreMoney = 9;
constexpr int kRuleMoreMana = 10;

/// Saturates far above every reward's limit, where it can still be tripled and added.
std::int64_t raisedBy(std::int64_t value, int percent) {
  std::int64_t product;
  // 150 raised by 50 percent is 150 * 150 / 100 = 225; fractions are dropped, so 7 gives 10.
  if (__builtin_mul_overflow(value, percent + 100, &product)) return 2 * kMaxExperience;
  return product / 100;
}

int geoBonus(const CHARACTER& unit, int effect) { return 50 * geoEffectCount(unit.geoNo, effect); }

bool isDazed(const STATUS& status) { return status.conditions[kAilmentDaze] != 0; }

// Asking uses the flag up, so this is called once for a whole reward, before it is shared out.
std::int64_t takeTripling(std::int64_t experience) {
  if (!f_get(flag::kTripleExperience)) return experience;
  f_off(flag::kTripleExperience);
  return 3 * experience;
}

int receiverCount(const RESULT& result) {
  // The lower bound keeps shareOf from dividing by zero; the upper one keeps the loop over the
  // actors within kMaxActors.
  return std::clamp(result.partnerCount + 1, 1, kMaxActors);
}

void forEachReceiver(CHARACTER& attacker, const RESULT& result, auto visit) {
  const int count = receiverCount(result);
  if (count == 1) return visit(attacker);
  for (int i = 0; i < count; ++i) {
    const int unit = result.actors[i];
    // A place without a usable unit is passed over but still counts in the split: 90 among 3 with
    // one missing pays 30 to each of the other two.
    if (unit >= 0 && unit < kMaxUnits && Bchr[unit].status) visit(Bchr[unit]);
  }
}

void forEachPartner(const STATUS& wielder, auto visit) {
  if (wielder.side != kSidePlayer) return;
  for (STATUS* const partner : {firstPartnerOf(&wielder), secondPartnerOf(&wielder)}) {
    if (partner) visit(*partner);
  }
}

std::int64_t shareOf(std::int64_t total, const RESULT& result) {
  // Each receiver gets at least 1: 2 among 3 would otherwise round down to 0.
  return std::max<std::int64_t>(total / receiverCount(result), 1);
}

void giveMana(CHARACTER& unit, std::int64_t share) {
  STATUS& status = *unit.status;
  const std::int64_t gain = raisedBy(share, status.habitTotals[kTotalManaPercent] +
                                                status.conditions[kConditionManaBonus] +
                                                get_sun_boost(&unit, kRuleMoreMana));
  // Partners get the wielder's computed gain in full, not a part of it, and each total is capped
  // on its own.
  const auto add = [gain](STATUS& to) {
    to.mana = std::min<std::int64_t>(to.mana + gain, kMaxMana);
  };
  add(status);
  forEachPartner(status, add);
}

void giveExperience(CHARACTER& unit, std::int64_t share) {
  STATUS& status = *unit.status;
  if (isDazed(status)) return;
  const std::int64_t gain = raisedBy(
      share, status.habitTotals[kTotalExpPercent] + status.convictions +
                 status.conditions[kConditionExpBonus] + get_sun_boost(&unit, kRuleMoreExperience));
  const auto add = [gain](STATUS& to) { to.exp = std::min(to.exp + gain, kMaxExperience); };
  add(status);
  forEachPartner(status, add);
}

}  // namespace

void giveMoney(const CHARACTER& attacker, const CHARACTER& defeated) {
  const STATUS& status = *attacker.status;
  std::int64_t money = ino_get(defeated.status) * XPGET[kGainMoney];
  // The percentages are applied in turn, so they multiply: 1000 with 50, 20 and 10 percent goes to
  // 1500, 1800 and 1980.
  money = raisedBy(money,
                   geoBonus(defeated, geo::kMoreMoney) + status.conditions[kConditionMoneyBonus]);
  money = raisedBy(money, status.habitTotals[kTotalMoneyPercent]);
  const int extra =
      tst_skill_val(&status, skill::kMoreMoney) + get_sun_boost(&attacker, kRuleMoreMoney);
  if (extra > 0) money = raisedBy(money, extra);
  if (f_get(flag::kNoSpoilsBattle) && defeated.status->classId == cls::kHollowRegent) money = 0;
  comd.battleMoney = std::min(comd.battleMoney + money, kMaxMoney);
}

void giveManaAndExperience(CHARACTER& attacker, const CHARACTER& defeated, const RESULT& result,
                           int expDivisor) {
  // The attacker's daze cancels the mana of all receivers; for experience, daze is judged receiver
  // by receiver.
  if (!isDazed(*attacker.status)) {
    const std::int64_t mana = raisedBy(std::int64_t{defeated.status->level} * XPGET[kGainMana],
                                       geoBonus(defeated, geo::kMoreMana));
    forEachReceiver(attacker, result,
                    [&](CHARACTER& unit) { giveMana(unit, shareOf(mana, result)); });
  }
  // With 100 points and one geo effect, the bonus makes 150, a divisor of 4 leaves 37, tripling
  // makes 111, and two receivers get 55 each before their own bonuses.
  const std::int64_t experience = takeTripling(
      raisedBy(xp_get(defeated.status), geoBonus(defeated, geo::kMoreExperience)) / expDivisor);
  forEachReceiver(attacker, result,
                  [&](CHARACTER& unit) { giveExperience(unit, shareOf(experience, result)); });
}

void giveSupportExperience(CHARACTER& user, const CHARACTER& target) {
  STATUS& status = *user.status;
  const int percent = status.conditions[kConditionExpBonus] +
                      geoBonus(target, geo::kMoreExperience) + status.convictions + comd.devilPower;
  // The base is a fifth of the user's own worth, not the target's, held between 1 and 100: 900
  // gives 100, and 3 gives 1.
  const std::int64_t gain =
      takeTripling(raisedBy(std::clamp<std::int64_t>(xp_get(&status) / 5, 1, 100), percent));
  if (isDazed(status)) return;
  status.exp =
      std::min(status.exp + raisedBy(gain, status.habitTotals[kTotalExpPercent]), kMaxExperience);
}

void refreshUnitStats(CHARACTER& unit) {
  unit.statBoost = get_status_boost(&unit);
  makestatus(unit.status, unit.statBoost, 1);
  get_status_mvboost(&unit);
}

void growReceivers(CHARACTER& attacker, const RESULT& result) {
  forEachReceiver(attacker, result, [](CHARACTER& unit) {
    const int levelBefore = unit.status->level;
    refreshUnitStats(unit);
    // New levels are added to those still pending: a rise from 10 to 12 adds 2.
    unit.lvupPending += std::max(unit.status->level - levelBefore, 0);
    forEachPartner(*unit.status, [](STATUS& partner) { makestatus(&partner, 0, 0); });
  });
}
