/*
 * Tests whether a battle has opened the hidden stage that belongs to its stage, and switches the
 * campaign over to it. JudgeAnotherStage goes through the conditions, judge turns each into an
 * Outcome, and actOn sets the discovery flag, shows the messages and starts the change of mode. It
 * can be called during the battle and at the victory, and the same condition may give different
 * outcomes then. The discovery flag is the memory between calls: it keeps a find from being
 * announced twice. SetAnotherStage makes the switch itself and tests no conditions.
 */
#include "game/battle/stage/hidden_stages.h"

#include <algorithm>
#include <span>
#include <utility>

#include "game/battle/action/geo_chain.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "library/sound/front_end.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/text/program_text.h"
#include "texts/tactics.h"

namespace {

constexpr int kHiddenStageOffset = 10;
/// A stage's discovery flag lies this far below the flag that unlocks it.
constexpr int kDiscoveryFlagOffset = 200;
constexpr int kRuleKeepsParty = 1;

// Stage data holds these kinds as plain numbers, so their order is fixed: one inserted in the
// middle would change the meaning of all that follow. A 0 matches none and counts as unmet.
enum ConditionKind {
  kBigBlow = 1,
  kBonusLevel,
  kBonusLevelAtEnd,
  kDamageTaken,
  kDefeatClass,
  kDefeatClassAtEnd,
  kTowerFusions,
  kFusions,
  kFusionsAtEnd,
  kAnyVictory,
  kKills,
  kTowerHeight,
  kOnlyTowerAttacks,
  kUnhurt,
  kPanelsChanged,
  kNoPanelsLeft,
  kPanelsChangedAtEnd,
  kFewFoesLeft,
  kSymbolGone,
  kTurnsPassed,
  kTurnsPassedAtEnd,
  kFewTurns,
  kFewUnits,
  kFewThrows,
  kFewSkills,
  kFewActions,
  kFewSteps,
  kHeightReached,
};

enum class Outcome {
  kUnmet,
  kNotice,     ///< Found, and the party leaves for it now unless the stage has a talk for that.
  kQuiet,      ///< Found, and the battle goes on.
  kFinal,      ///< Found by the victory.
  kLeave,      ///< Found, and the party leaves for it with no further word.
  kConfirmed,  ///< The victory leads there, whether or not it was found before.
};

struct Question {
  bool atVictory;
  int turn;
  int defeatedClass;
  int discoveryFlag;
};

// Waits until the action queue has run out, then takes the totals by setting their count to 0. A
// blow is thus judged once, and a second condition of this kind in the same pass finds nothing.
// Each total is compared by itself: 400 and 700 do not meet a threshold of 1000.
bool takeBigBlow(int threshold) {
  if (actionQueue.actdatn < actionQueue.actdats) return false;
  const int count = std::min<int>(std::exchange(stageStatistics.LastDamages, 0), kMaxDamageTotals);
  return std::ranges::any_of(std::span(stageStatistics.LastDamage, count),
                             [=](std::int64_t total) { return total >= threshold; });
}

bool hasTowerOf(int height) {
  return std::ranges::any_of(Bchr, [=](const CHARACTER& unit) {
    // Starts from the bottom unit and adds 1 for it, so height 3 needs two units on top. A unit
    // that carries nobody does not count, even for height 1.
    if (!unit.active || unit.side != kSidePlayer || unit.holderIdx >= 0) return false;
    short stack[kMaxUnits];
    return unit.carryIdx >= 0 && getTW5(&unit, stack) + 1 >= height;
  });
}

/// Counted afresh: a unit that falls is judged while the frame's walk over the units is still
/// counting them, so Npcs then holds only the foes that stand before it.
bool foesLive() {
  return std::ranges::any_of(Bchr, [](const CHARACTER& unit) {
    return unit.active && unit.side == kSideEnemy && tst_alive(unit.status) != kFallen;
  });
}

Outcome judge(int kind, int threshold, const Question& asked) {
  using enum Outcome;
  const bool playing = !asked.atVictory;
  const auto when = [](bool met, Outcome outcome) { return met ? outcome : kUnmet; };
  const auto notice = [&](bool met) { return when(met, kNotice); };
  // During the battle such a condition marks the stage as found and lets the fight go on; at the
  // victory it leads there.
  const auto atEnd = [&](bool met) { return when(met, playing ? kQuiet : kConfirmed); };
  const auto byVictory = [&](bool met) { return when(met && !playing, kFinal); };

  switch (kind) {
    case kBigBlow: return notice(takeBigBlow(threshold));
    case kBonusLevel: return when(comd.bonusLevel >= threshold, foesLive() ? kNotice : kLeave);
    case kBonusLevelAtEnd:
      return atEnd((playing ? comd.bonusLevel : victoryGauge.IGlv) >= threshold);
    case kDamageTaken: return notice(stageStatistics.StatgeDamaged >= threshold);
    case kDefeatClass: return notice(asked.defeatedClass == threshold);
    case kDefeatClassAtEnd: return atEnd(asked.defeatedClass == threshold);
    case kTowerFusions: return notice(stageStatistics.StageTFusions >= threshold);
    case kFusions: return notice(stageStatistics.StageFusions >= threshold);
    case kFusionsAtEnd: return atEnd(stageStatistics.StageFusions >= threshold);
    case kAnyVictory: return byVictory(true);
    case kKills: return notice(stageStatistics.StageKilleds >= threshold);
    case kTowerHeight: return notice(hasTowerOf(threshold));
    case kOnlyTowerAttacks: return byVictory(stageStatistics.StageTowerAtkCont == 1);
    case kUnhurt: return byVictory(stageStatistics.StatgeDamaged == 0);
    case kPanelsChanged: return notice(stageStatistics.StageGeoPanels >= threshold);
    case kNoPanelsLeft: return when(!hasGeoPanels(), foesLive() ? kNotice : kQuiet);
    case kPanelsChangedAtEnd: return byVictory(stageStatistics.StageGeoPanels >= threshold);
    case kFewFoesLeft:
      // A call that names a defeated class can come while Npcs is still being counted, so the
      // number is used in calls with -1 alone.
      return notice(playing && asked.defeatedClass == -1 &&
                    sideCounts.Npcs[kSideEnemy] <= threshold);
    case kSymbolGone:
      return notice(playing && stageSymbol.SymbolOn != kNoSymbol && stageSymbol.Symchr == kNoUnit);
    case kTurnsPassed: return notice(playing && asked.turn >= threshold);
    case kTurnsPassedAtEnd:
      // Once the stage is found, enough turns confirm it even before the victory. With a threshold
      // of 5, the first call on turn 5 gives kQuiet and sets the flag; the next gives kConfirmed,
      // and JudgeAnotherStage returns 1.
      if (f_get(asked.discoveryFlag)) return when(asked.turn >= threshold, kConfirmed);
      return atEnd(asked.turn >= threshold);
    case kFewTurns: return byVictory(asked.turn <= threshold);
    case kFewUnits: return byVictory(stageStatistics.StageUnitUess <= threshold);
    case kFewThrows: return byVictory(stageStatistics.StageThrows <= threshold);
    case kFewSkills: return byVictory(stageStatistics.StageMagics <= threshold);
    case kFewActions:
      return byVictory(stageStatistics.StageAtks + stageStatistics.StageMagics <= threshold);
    case kFewSteps: return byVictory(stageStatistics.StageMovePanels <= threshold);
    case kHeightReached:
      return notice(playing && stageStatistics.StageLastHeight >= static_cast<float>(threshold));
    default: return kUnmet;
  }
}

void showNotice(int textId, int delay) {
  mes_call(kAutomatic, 48, kAutomatic, 1, 150, COL_Bw, GetInProgramText(textId), nullptr, delay);
}

/// Returns true when the remaining conditions are not to be tested.
bool actOn(Outcome outcome, int discoveryFlag) {
  // Tested before the flag, since a stage found earlier must still be reached by the victory. The
  // other outcomes have no effect once the flag is set.
  if (outcome == Outcome::kConfirmed) return true;
  if (outcome == Outcome::kUnmet || f_get(discoveryFlag)) return false;

  f_on(discoveryFlag);
  showNotice(text::kHiddenStageFound, 0);
  SndSe_Play(se::kDiscovery, SE_VOL, 30000);
  if (outcome == Outcome::kQuiet) return false;
  if (outcome == Outcome::kFinal) return true;
  if (outcome == Outcome::kNotice) {
    if (f_get(flag::kStageHasDiscoveryTalk)) return false;
    showNotice(text::kDrawnIntoHiddenStage, 150);
  }
  go_Amode(amode::kEnterHiddenStage);
  return true;
}

}  // namespace

int JudgeAnotherStage(int atVictory, int turn, int defeatedClass) {
  if (comd.mapKind == kMapItemWorld || !f_get(flag::kHiddenStagesEnabled)) return 0;
  const stcDungeonDat* row = DUNGEONgetAD(comd.currentStage.id);
  if (!row) return 0;

  const Question asked{atVictory != 0, turn, defeatedClass, row->unlockFlag - kDiscoveryFlagOffset};
  const int count = std::min<int>(row->conditionCount, kMaxStageConditions);
  for (int i = 0; i < count; ++i) {
    // Kinds come from the current stage and thresholds from the table row, paired by index, so
    // both lists must keep the same order.
    const Outcome outcome = judge(comd.currentStage.rules[i], row->thresholds[i], asked);
    if (actOn(outcome, asked.discoveryFlag)) return 1;
  }
  return 0;
}

int SetAnotherStage() {
  // Stage 12 leads to stage 22. Without a valid row the current stage stays as it is, and the
  // result is still 1.
  const int hidden = DUNGEONgetNo(comd.currentStage.id + kHiddenStageOffset);
  if (hidden < 0 || hidden >= kStageCount) return 1;

  // Has to run before currentStage is replaced, because the rule belongs to the stage being left.
  // It searches row->rules, not the condition kinds in currentStage.rules, where 1 is kBigBlow.
  if (const stcDungeonDat* row = DUNGEONgetAD(comd.currentStage.id)) {
    const std::span rules(row->rules, std::min<int>(row->ruleCount, kMaxStageConditions));
    if (std::ranges::count(rules, kRuleKeepsParty) > 0) comd.keepsParty = 1;
  }
  comd.currentStageRow = hidden;
  comd.currentStage = comd.stages[hidden];
  return 1;
}
