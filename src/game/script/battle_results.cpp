/*
 * Carries out an action's computed result for the presenting script: applies it to the units, or
 * shows a percentage of it as numbers, messages and sounds. Battle() picks the step from its mode,
 * and both steps go through forEachHit, which hands each target over as a Hit. Progress is kept
 * outside the functions: the result remembers how much of each amount has been shown, and the
 * event counts the shares per target, so that extras come only with the first one.
 */
#include "game/script/battle_results.h"

#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/script/operands.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "library/sound/front_end.h"
#include "records/ids/classes.h"
#include "records/ids/sounds.h"
#include "shell/curve_path.h"
#include "shell/text/program_text.h"
#include "texts/script.h"

namespace {

constexpr std::int64_t kMaxDamageRecord = 9'999'999'999;
constexpr int kMaxSpellsTaken = 20;
constexpr int kStrikeFrequency = 35000;
constexpr int kPopupInterval = 20;
constexpr int kTotalCountFrames = 10;
constexpr int kDrainBarFrames = 60;
/// The stat changes of a result that get a popup: attack up to the last resistance.
constexpr int kFirstShownChange = kConditionAtk;
constexpr int kShownChanges = 9;

/// The styles of `damage` that a presentation uses.
enum NumberStyle { kDamage, kHealing, kNoEffect, kOutright, kStatRaised = 5, kStatLowered };

struct PassiveMessage {
  int passive;
  int text;
};

constexpr PassiveMessage kPassiveMessages[] = {
    {87, text::kMarkedBlowStrikes}, {104, text::kFinishingBlow}, {84, text::kNumbingBlow}};

/// One target's part in the action.
struct Hit {
  EVWK& event;
  RESULT& result;
  CHARACTER& attacker;
  CHARACTER& target;
  int index;
  bool alone;  ///< The script named this target, not all of them.

  // Holds during the whole of a target's first share, because showShare raises the count as its
  // last step.
  bool isFirst() const { return event.hitCounts[index] == 0; }
  std::span<const std::int8_t> statChanges() const {
    return {result.effect[index] + kFirstShownChange, kShownChanges};
  }
};

// Calls `step` for the named target or for every active one. The index leads into the arrays of
// the result, so it has to match the target's place in the action.
template <typename Step>
void forEachHit(EVWK& event, CHARACTER& attacker, int who, Step step) {
  if (who != actor::kAllTargets) {
    CHARACTER* target = get_Bchar(who, &event);
    const int index = get_Bno(who, &event);
    if (target && index >= 0) step(Hit{event, *event.result, attacker, *target, index, true});
    return;
  }
  int index = 0;
  for (const int unit : targetsOf(event)) {
    CHARACTER* target = get_Achar2(unit);
    if (target && target->active) step(Hit{event, *event.result, attacker, *target, index, false});
    // Counts skipped targets too. If the second of three is inactive, the third still gets index 2
    // and so its own entries in the result.
    ++index;
  }
}

// Applying the outcome.

void noteSkillTaken(STATUS& target, int skillId) {
  const stcMagicDat* skill = MAGICgetAD(skillId);
  if (!skill) return;
  // The counter stops at 20.
  if (skill->category == kSkillSpell && target.spellsTaken < kMaxSpellsTaken) ++target.spellsTaken;
  const int row = MAGICgetNo(skillId);
  if (target.classId == cls::kTyrant && row < std::ssize(sceneMarks.invincible_magic))
    sceneMarks.invincible_magic[row] = 1;
}

// Attack comes first. The critical counter stays at its highest value instead of wrapping to 0.
void apply(const Hit& hit) {
  if (!hit.target.status) return;
  RESULT& result = hit.result;
  Attack(&hit.attacker, &hit.target, &result, hit.index, 0, 0);
  STATUS* attacker = hit.attacker.status;
  if (attacker && result.critical[hit.index] == 1 && attacker->criticalHits != UINT8_MAX) {
    ++attacker->criticalHits;
  }
  hit.target.lastDamage = result.amount[hit.index];
  if (result.skillId && hit.target.status) noteSkillTaken(*hit.target.status, result.skillId);
  // The amount is all the hp that the attacker has at this moment. In drain() a negative amount
  // heals, a positive one takes hp away.
  if (attacker && result.codeValue104) Attack2(nullptr, &hit.attacker, attacker->hp, 1);
}

// Heals the attacker by a percentage of the summed amounts. Each target's part is rounded by
// itself: 30 percent of 55 and 55 gives 16 + 16 = 32, not 33.
void drain(const EVWK& event, CHARACTER& attacker) {
  const RESULT& result = *event.result;
  if (result.codeValue102 == 0 || !attacker.status) return;
  std::int64_t drained = 0;
  for (const std::int64_t amount : std::span(result.amount, targetsOf(event).size())) {
    drained += result.codeValue102 * amount / 100;
  }
  // Read before Attack2 changes it, since the bar moves from the old hp to the new.
  const int before = attacker.status->hp;
  // The lower bound is -INT32_MAX, not INT32_MIN, so that the negated value still fits an int.
  const std::int64_t healing = std::clamp<std::int64_t>(drained, -INT32_MAX, INT32_MAX);
  Attack2(nullptr, &attacker, static_cast<int>(-healing), 0);
  attacker.set_RenderHp(before, kDrainBarFrames);
}

// Showing a share of it.

void showNumber(NumberStyle style, std::int64_t value, const WorldPos& place, int delay = 0) {
  const float position[4] = {place.x, place.y, place.z, 1};
  damage(style, value, position, delay, &BWadm);
}

/// The last share makes up for what rounding has lost.
std::int64_t takeShare(const Hit& hit, int percent) {
  const std::int64_t amount = hit.result.amount[hit.index];
  std::uint8_t& shownPercent = hit.result.shownPercent[hit.index];
  std::int64_t& shown = hit.result.shownAmount[hit.index];
  // Rounds toward zero. An amount of 10 shown as 33, 33 and 34 percent gives 3, 3 and 3; the last
  // call finds 9 shown and returns 3 + 10 - 9 = 4. This needs percentages that add up to exactly
  // 100: three times 33 never gets the correction.
  const auto share =
      static_cast<std::int64_t>(static_cast<float>(amount) * (static_cast<float>(percent) / 100));
  shownPercent = static_cast<std::uint8_t>(shownPercent + percent);
  shown += share;
  return shownPercent == 100 && shown < amount ? share + amount - shown : share;
}

// The number passed on is the stat's index, not the size of the change. The index moves on for
// unchanged stats, the delay does not: with only the first and fourth changed and a first delay of
// 20, the popups come at 20 and 40.
void showStatChanges(const Hit& hit, const WorldPos& place, int firstDelay) {
  int delay = firstDelay;
  int stat = kStatAtk;
  for (const int change : hit.statChanges()) {
    if (change != 0) {
      showNumber(change > 0 ? kStatRaised : kStatLowered, stat, place, delay);
      delay += kPopupInterval;
    }
    ++stat;
  }
}

// True for a hex by its category, and for the listed ids whatever their category is.
bool onlyChangesConditions(int skillId) {
  const stcMagicDat* skill = MAGICgetAD(skillId);
  return (skill && skill->category == kSkillHex) || (skillId >= 811 && skillId <= 816) ||
         (skillId >= 924 && skillId <= 929) || skillId == 942;
}

void showSideEffects(const Hit& hit, const WorldPos& place, int firstDelay) {
  showStatChanges(hit, place, firstDelay);
  if (hit.result.skillId == 0 || !onlyChangesConditions(hit.result.skillId)) return;
  const std::span ailments(hit.result.effect[hit.index] + kAilmentPoison, kAilmentCount);
  // Such a skill shows no effect when no stat moved and no ailment entry is above zero. Entries
  // below zero don't count as an effect.
  if (std::ranges::all_of(hit.statChanges(), [](int change) { return change == 0; }) &&
      std::ranges::none_of(ailments, [](int change) { return change > 0; })) {
    showNumber(kNoEffect, 0, place);
  }
}

// Uses the first message line that is free. With two lines taken, y is 12 + 24 * 2 = 60; with none
// free, the text goes below the last line.
void announce(int textId) {
  constexpr int kFirstLineY = 12;
  constexpr int kLineSpacing = 24;
  const auto line = static_cast<int>(std::ranges::find(MES_LINE, 0) - MES_LINE);
  mes_call3(kFirstLineY + kLineSpacing * line, 0, GetInProgramText(textId), 0);
}

// messagesShown belongs to the result, so the first target with a listed passive uses up the
// message for the others.
void announcePassive(const Hit& hit) {
  RESULT& result = hit.result;
  const int passive = result.special[hit.index];
  if (result.support || result.messagesShown || passive == 0) return;
  const auto* message = std::ranges::find(kPassiveMessages, passive, &PassiveMessage::passive);
  if (message != std::end(kPassiveMessages)) {
    announce(message->text);
    ++result.messagesShown;
  }
  // Reached for passives without a message as well.
  if (hit.alone) SndSe_Play(se::kStrike, SE_VOL / 2, kStrikeFrequency);
}

// Shows at most one message per event, however many targets and shares there are. A glancing hit
// is tested first and so wins over a critical one. If neither applies, a later share may still
// show one.
void announceHitOnce(const Hit& hit) {
  if (hit.event.messageShown) return;
  if (hit.result.hit[hit.alone ? 0 : hit.index] > kHit) {
    announce(text::kGlancingHit);
    ++hit.event.messageShown;
  } else if (hit.result.critical[hit.index]) {
    announce(text::kCriticalHit);
    SndSe_Play(se::kStrike, hit.alone ? SE_VOL / 2 : SE_VOL, kStrikeFrequency);
    ++hit.event.messageShown;
  }
}

void showDamage(const Hit& hit, std::int64_t share, const WorldPos& place) {
  // A miss leaves here, before side effects and messages.
  if (hit.result.hit[hit.index] <= kMissed) return showNumber(kNoEffect, 0, place);
  if (hit.result.killed[hit.index]) {
    showNumber(kOutright, share, place);
  } else if (!hit.result.support) {
    showNumber(kDamage, share, place);
  }
  if (hit.isFirst()) {
    showSideEffects(hit, place, kPopupInterval);
    announcePassive(hit);
  }
  announceHitOnce(hit);
}

void raiseRecord(std::int64_t& record, std::int64_t value) {
  if (value > record) record = std::min(value, kMaxDamageRecord);
}

// Everything shown as damage counts toward the total, but only the player's side sets records, and
// not with a target marked as killed.
void addToTotal(const Hit& hit, std::int64_t share) {
  combo.total.Tdamage_old = combo.total.Tdamage;
  combo.total.Tdamage += share;
  combo.total.Tdamage_t = combo.total.Tdamage_tmax = kTotalCountFrames;
  if (hit.attacker.side != kSidePlayer || hit.result.killed[hit.index]) return;
  raiseRecord(comd.bestHitDamage, share);
  raiseRecord(comd.bestComboDamage, combo.total.Tdamage);
}

void showShare(const Hit& hit, int percent, const WorldPos& place) {
  const std::int64_t share = takeShare(hit, percent);
  // Negative amounts are healing, which stays out of the total. A share that rounds to 0 takes the
  // damage branch.
  if (share < 0) {
    showNumber(kHealing, share, place);
    if (hit.isFirst()) showSideEffects(hit, place, 2 * kPopupInterval);
  } else {
    showDamage(hit, share, place);
    addToTotal(hit, share);
  }
  ++hit.event.hitCounts[hit.index];
}

}  // namespace

int Battle(EVWK* evwk, int who, int actor, int percent, int mode) {
  RESULT* result = evwk->result;
  if (!result) return 1;
  // Comes before the attacker is looked up, so the presentation is marked as done even if the
  // attacker has fallen meanwhile.
  if (mode == kPresentationDone || mode == kPresentationDoneResetCurves) result->done = 1;
  if (mode == kPresentationDoneResetCurves) Reset_BSpline();

  CHARACTER* attacker = get_Achar2(result->actors[0]);
  if (!attacker || tst_alive(attacker->status) == kFallen) return 1;
  if (mode == kApplyOutcome) {
    forEachHit(*evwk, *attacker, who, apply);
    // Runs once after the targets, so the healing is one sum and one movement of the bar.
    drain(*evwk, *attacker);
  } else if (mode == kShowShare) {
    const AO* anchor = get_Achar(actor, evwk);
    forEachHit(*evwk, *attacker, who, [=](const Hit& hit) {
      showShare(hit, percent, hit.alone && anchor ? anchor->pos : hit.target.pos);
    });
  }
  return 1;
}
